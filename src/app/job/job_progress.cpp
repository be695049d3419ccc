#include "app/job/job_progress.h"

#include <algorithm>
#include <cmath>

namespace kerfline {

int JobProgress::Step() {
    ++steps_;
    return Value();
}

int JobProgress::Value() const {
    if (maximum_ <= 1) {
        return 0; // no room to move short of the end
    }
    const int64_t linear = maximum_ / 2;
    if (steps_ <= linear) {
        return static_cast<int>(steps_);
    }
    // Half of what is left for every `linear` steps beyond the first half; below the maximum.
    const double left = maximum_ - linear;
    const double beyond = static_cast<double>(steps_ - linear) / static_cast<double>(linear);
    const double covered = left - left * std::exp2(-beyond);
    return static_cast<int>(std::min<double>(linear + std::floor(covered), maximum_ - 1));
}

} // namespace kerfline
