#pragma once

#include "core/job_options.h"

namespace kerfline {

// Sets the cutting mode of an option record for a scope and puts the previous mode back when the
// scope is left, by return or by exception.
class ScopedCutMode {
public:
    ScopedCutMode(JobOptions& options, CUT_MODE mode)
        : options_(options), saved_(options.cut_mode) {
        options_.cut_mode = mode;
    }
    ~ScopedCutMode() { options_.cut_mode = saved_; }
    ScopedCutMode(const ScopedCutMode&) = delete;
    ScopedCutMode& operator=(const ScopedCutMode&) = delete;

    CUT_MODE saved() const { return saved_; }

private:
    JobOptions& options_;
    CUT_MODE saved_;
};

} // namespace kerfline
