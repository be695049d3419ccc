#pragma once

#include <cstdint>

namespace kerfline {

// The position of a job's progress bar. The search reports single steps without knowing how many
// will follow, so the bar cannot show a share of the work done; it shows that the job goes on and
// never runs backwards. The first half of the range moves one unit a step; after that every further
// half range of steps closes half of what is left, so the bar slows down but never wraps round and
// never reaches its end: the job sets the maximum when it finishes.
class JobProgress {
public:
    explicit JobProgress(int maximum) : maximum_(maximum > 0 ? maximum : 0) {}

    // A new job: back to 0.
    void Restart() { steps_ = 0; }
    // One step of the search; the bar's new position.
    int Step();
    int Value() const;
    int Maximum() const { return maximum_; }

private:
    int maximum_;
    int64_t steps_ = 0;
};

} // namespace kerfline
