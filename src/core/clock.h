#pragma once

#include <chrono>

namespace kerfline {

// Elapsed wall time for the search's time limits; tests replace it to reach a limit at once.
class Clock {
public:
    using duration = std::chrono::steady_clock::duration;
    using time_point = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual time_point Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    time_point Now() const override { return std::chrono::steady_clock::now(); }
};

// The clock of the process when nobody passes another.
const Clock& SystemClock();

} // namespace kerfline
