#pragma once

#include <cstdint>
#include <string>

namespace kerfline {

// One edge type: grinding allowance and banding thickness for each side of a part. Top and bottom
// run along the part's length (they change its width); left and right change its length. The
// numbers are derived from the typed texts once, when the record is made.
struct TPartEdge {
    std::string sEdgeLabel;
    int32_t nGT = 0, nGB = 0, nGL = 0, nGR = 0;
    int32_t nBT = 0, nBB = 0, nBL = 0, nBR = 0;
    std::string sGT, sGB, sGL, sGR;
    std::string sBT, sBB, sBL, sBR;
};

} // namespace kerfline
