#pragma once

#include "core/geometry_types.h"
#include "core/outline.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kerfline {

// A polyline holds at most this many vertices (for a classic polyline the first is its header's
// own point); a longer one is refused.
inline constexpr int kMaxPolylineVertices = 1001;

// Drawing values are measures in drawing units, stored times 1000; this value (-0.999 drawing
// units) marks a value the entity did not give.
inline constexpr double kMissingDXFValue = -999.0;

struct BulgeArc {
    TPoint centre;
    bool conterclockwise = true; // bulge >= 0
};

// Centre of the arc that a polyline vertex with `bulge` draws from `start` to `end` (Y upwards,
// as in the drawing). Throws std::out_of_range when the centre lies beyond the measure range (a
// bulge so close to 0 that the arc is nearly straight).
BulgeArc BulgeArcCentre(TPoint start, TPoint end, double bulge);

// The five passes over a drawing's text (polylines, lightweight polylines, circles, lines, arcs),
// appending their segments to `outline` as drawn (Y upwards, not normalized). Returns an empty text
// or the warning for a value that is not a number, a polyline of too many vertices or a coordinate
// beyond the measure range.
std::string ReadDXFEntities(std::string_view text, TExtPolyline& outline);

// True when the file can be opened for reading.
bool DXFFileReadable(const std::filesystem::path& file);

// Reads every polyline, lightweight polyline, circle, line and arc of an ASCII DXF drawing into
// one outline and normalizes it with FixIt. Numbers are read with "." as the decimal separator
// whatever the user's setting, which is left alone. Returns an empty text on success, otherwise
// the warning to show; `ImportedOutline` is then empty.
std::string ReadDXFOutline(const std::filesystem::path& file, TExtPolyline& ImportedOutline);

} // namespace kerfline
