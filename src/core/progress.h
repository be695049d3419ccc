#pragma once

#include <atomic>
#include <exception>

namespace kerfline {

// How long-running work reports back. The optimizer calls these from the worker thread; the
// window turns them into queued signals (widgets are only touched on the GUI thread), batch mode
// ignores them.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // Advances the progress bar by one step.
    virtual void Step() = 0;
    // Asks for the main window to be repainted now and then during a long search.
    virtual void RequestRepaint() = 0;
};

// Reports nowhere.
class NoProgress final : public ProgressSink {
public:
    void Step() override {}
    void RequestRepaint() override {}
};

// Thrown from a progress step of work that was asked to stop. The work unwinds through it and
// leaves no result; whoever asked for the stop catches it.
class WorkStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the work was stopped"; }
};

// A request to stop long-running work: set on one thread, seen by the worker at its next progress
// step. Reading it costs one relaxed load, so work that is not stopped runs as it always did.
class StopRequest {
public:
    void Request() { requested_.store(true, std::memory_order_relaxed); }
    void Clear() { requested_.store(false, std::memory_order_relaxed); }
    bool Requested() const { return requested_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> requested_{false};
};

// Passes every report on to its target; a step taken after a stop was requested throws
// WorkStopped instead.
class StoppableProgress final : public ProgressSink {
public:
    StoppableProgress(ProgressSink& target, const StopRequest& stop)
        : target_(&target), stop_(&stop) {}

    void SetTarget(ProgressSink& target) { target_ = &target; }
    void Step() override {
        if (stop_->Requested()) {
            throw WorkStopped();
        }
        target_->Step();
    }
    void RequestRepaint() override { target_->RequestRepaint(); }

private:
    ProgressSink* target_;
    const StopRequest* stop_;
};

} // namespace kerfline
