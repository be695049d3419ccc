#include "core/clock.h"

namespace kerfline {

const Clock& SystemClock() {
    static const SteadyClock clock;
    return clock;
}

} // namespace kerfline
