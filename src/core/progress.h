#pragma once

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

} // namespace kerfline
