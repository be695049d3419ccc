#include "core/job_options.h"

namespace kerfline {

namespace {
thread_local JobOptions* t_installed = nullptr;
}

JobOptions& ProcessJobOptions() {
    static JobOptions options;
    return options;
}

JobOptions& CurrentJobOptions() {
    return t_installed ? *t_installed : ProcessJobOptions();
}

ScopedJobOptions::ScopedJobOptions(JobOptions& options) : previous_(t_installed) {
    t_installed = &options;
}

ScopedJobOptions::~ScopedJobOptions() {
    t_installed = previous_;
}

} // namespace kerfline
