#include "geometry/dxf_import.h"

#include "core/captions.h"
#include "core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kerfline {

namespace {

constexpr double kPi = std::numbers::pi;

// A value that is not a number, or a read error: the text of the error.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The drawing cannot become an outline; the text is the whole warning.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string OutsideMessage() {
    return Captions().Text("MSG_DXF_ERROR_OUTSIDE",
                           "DXF polyline dimension must be less than 999.999");
}

int32_t CheckedRound(double value) {
    const double rounded = RoundHalfEven(value);
    if (!(std::fabs(rounded) <= std::numeric_limits<int32_t>::max())) {
        throw std::out_of_range("coordinate beyond the measure range");
    }
    return static_cast<int32_t>(rounded);
}

// Fixed-point coordinate of a segment; beyond the measure range the drawing is refused.
int32_t Coordinate(double value) {
    try {
        return CheckedRound(value);
    } catch (const std::out_of_range&) {
        throw Refused(OutsideMessage());
    }
}

// Numbers as the drawing writes them: "." as decimal separator, an optional sign and exponent.
double Number(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] =
        std::from_chars(digits.data(), end, value, std::chars_format::general);
    const bool signed_twice = digits.size() < text.size() && !digits.empty() &&
                              (digits.front() == '-' || digits.front() == '+');
    if (digits.empty() || error != std::errc() || stop != end || signed_twice ||
        !std::isfinite(value)) {
        throw ReadError("'" + std::string(text) + "' is not a valid floating point value");
    }
    return value;
}

double Measure(std::string_view text) {
    return Number(text) * 1000.0;
}

bool Present(double value) {
    return value != kMissingDXFValue;
}

// The drawing's lines, trimmed, read one at a time or as group code / value pairs.
class Lines {
public:
    explicit Lines(const std::vector<std::string_view>& lines) : lines_(lines) {}

    bool Next(std::string_view& line) {
        if (next_ >= lines_.size()) {
            return false;
        }
        line = lines_[next_++];
        return true;
    }
    bool Pair(std::string_view& code, std::string_view& value) { return Next(code) && Next(value); }

private:
    const std::vector<std::string_view>& lines_;
    size_t next_ = 0;
};

struct Vertex {
    double x = kMissingDXFValue;
    double y = kMissingDXFValue;
    double bulge = 0.0;
};

class VertexStore {
public:
    // Group 10: a vertex that has both coordinates is followed by a new one; otherwise the current
    // vertex is cleared and used again.
    void StartX(double x) {
        if (vertices_.empty() || (Present(vertices_.back().x) && Present(vertices_.back().y))) {
            if (vertices_.size() >= static_cast<size_t>(kMaxPolylineVertices)) {
                throw Refused("DXF polyline has more than " + std::to_string(kMaxPolylineVertices) +
                              " vertices");
            }
            vertices_.emplace_back();
        } else {
            vertices_.back() = Vertex{};
        }
        vertices_.back().x = x;
    }
    Vertex& Current() {
        if (vertices_.empty()) {
            vertices_.emplace_back();
        }
        return vertices_.back();
    }
    void DropFirst() {
        if (!vertices_.empty()) {
            vertices_.erase(vertices_.begin());
        }
    }
    void Clear() { vertices_.clear(); }
    const std::vector<Vertex>& vertices() const { return vertices_; }

private:
    std::vector<Vertex> vertices_;
};

// Polar angle in [0, 2pi) of a point around a centre at distance `radius`.
double PolarAngle(double x, double y, TPoint centre, double radius) {
    const double a = std::acos(std::min(1.0, std::fabs(x - centre.x) / radius));
    if (x >= centre.x && y >= centre.y) {
        return a;
    }
    if (x <= centre.x && y >= centre.y) {
        return kPi - a;
    }
    if (x <= centre.x && y <= centre.y) {
        return kPi + a;
    }
    return 2 * kPi - a;
}

void AddPolylineSegments(const std::vector<Vertex>& vertices, bool closed, std::string_view layer,
                         TExtPolyline& outline) {
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        if (!closed && i == n - 1) {
            break;
        }
        const Vertex& from = vertices[i];
        const Vertex& to = vertices[(i + 1) % n];
        const TPoint start{Coordinate(from.x), Coordinate(from.y)};
        const TPoint end{Coordinate(to.x), Coordinate(to.y)};
        if (from.bulge == 0.0) {
            outline.AddLine(start, end, layer);
            continue;
        }
        if (start == end) {
            continue;
        }
        BulgeArc arc;
        try {
            arc = BulgeArcCentre(start, end, from.bulge);
        } catch (const std::out_of_range&) {
            throw Refused(OutsideMessage());
        }
        const double radius = std::hypot(from.x - arc.centre.x, from.y - arc.centre.y);
        outline.AddArc(arc.centre, Coordinate(radius),
                       PolarAngle(from.x, from.y, arc.centre, radius),
                       PolarAngle(to.x, to.y, arc.centre, radius), arc.conterclockwise, layer);
    }
}

// Group 70 of a polyline: bit 1 closes it (other bits, such as line-type generation, do not
// matter here).
bool ClosedFlag(std::string_view value) {
    const std::optional<int32_t> flags = ParseInt32(value);
    return flags && (*flags & 1) != 0;
}

// The pair handling shared by both kinds of polyline; other codes are ignored. Group 70 counts
// only in the polyline's own header: a classic polyline's vertices carry vertex flags there.
void PolylinePair(std::string_view code, std::string_view value, std::string& layer, bool& closed,
                  bool in_header, VertexStore& store) {
    if (code == "8") {
        layer = std::string(value);
    } else if (code == "10") {
        store.StartX(Measure(value));
    } else if (code == "20") {
        store.Current().y = Measure(value);
    } else if (code == "42") {
        store.Current().bulge = Number(value);
    } else if (code == "70" && in_header) {
        closed = ClosedFlag(value);
    }
}

void ReadPolylines(Lines lines, TExtPolyline& outline) {
    std::string_view line, code, value;
    VertexStore store;
    while (lines.Next(line)) {
        if (line != "POLYLINE") {
            continue;
        }
        std::string layer = "0";
        bool closed = false;
        bool in_header = true;
        store.Clear();
        for (;;) {
            if (!lines.Pair(code, value)) {
                return;
            }
            if (code == "0") {
                if (value == "SEQEND" || value == "ENDSEC") {
                    break;
                }
                in_header = false; // a vertex follows
                continue;
            }
            PolylinePair(code, value, layer, closed, in_header, store);
        }
        store.DropFirst(); // the header's own point
        AddPolylineSegments(store.vertices(), closed, layer, outline);
    }
}

void ReadLightweightPolylines(Lines lines, TExtPolyline& outline) {
    std::string_view line, code, value;
    VertexStore store;
    while (lines.Next(line)) {
        if (line != "LWPOLYLINE") {
            continue;
        }
        std::string layer = "0";
        bool closed = false;
        store.Clear();
        for (;;) {
            if (!lines.Pair(code, value)) {
                return;
            }
            if (code != "0") {
                PolylinePair(code, value, layer, closed, true, store);
                continue;
            }
            AddPolylineSegments(store.vertices(), closed, layer, outline);
            store.Clear();
            closed = false;
            if (value != "LWPOLYLINE") {
                break;
            }
        }
    }
}

void ReadCircles(Lines lines, TExtPolyline& outline) {
    std::string_view line, code, value;
    while (lines.Next(line)) {
        if (line != "CIRCLE") {
            continue;
        }
        std::string layer = "0";
        double x = kMissingDXFValue, y = kMissingDXFValue, r = kMissingDXFValue;
        for (;;) {
            if (!lines.Pair(code, value)) {
                return;
            }
            if (code == "0") {
                if (Present(x) && Present(y) && Present(r)) {
                    outline.AddArc({Coordinate(x), Coordinate(y)}, Coordinate(r), 0.0, 0.0, true,
                                   layer);
                }
                x = y = r = kMissingDXFValue;
                layer = "0";
                if (value != "CIRCLE") {
                    break;
                }
            } else if (code == "8") {
                layer = std::string(value);
            } else if (code == "10") {
                x = Measure(value);
            } else if (code == "20") {
                y = Measure(value);
            } else if (code == "40") {
                r = Measure(value);
            }
        }
    }
}

void ReadLines(Lines lines, TExtPolyline& outline) {
    std::string_view line, code, value;
    while (lines.Next(line)) {
        if (line != "LINE") {
            continue;
        }
        std::string layer = "0";
        double x1 = kMissingDXFValue, y1 = kMissingDXFValue;
        double x2 = kMissingDXFValue, y2 = kMissingDXFValue;
        for (;;) {
            if (!lines.Pair(code, value)) {
                return;
            }
            if (code == "8") {
                layer = std::string(value);
            } else if (code == "10") {
                x1 = Measure(value);
            } else if (code == "20") {
                y1 = Measure(value);
            } else if (code == "11") {
                x2 = Measure(value);
            } else if (code == "21") {
                y2 = Measure(value);
                break;
            }
        }
        if (Present(x1) && Present(y1) && Present(x2) && Present(y2)) {
            outline.AddLine({Coordinate(x1), Coordinate(y1)}, {Coordinate(x2), Coordinate(y2)},
                            layer);
        }
    }
}

void ReadArcs(Lines lines, TExtPolyline& outline) {
    std::string_view line, code, value;
    while (lines.Next(line)) {
        if (line != "ARC") {
            continue;
        }
        std::string layer = "0";
        double x = kMissingDXFValue, y = kMissingDXFValue, r = kMissingDXFValue;
        double start = kMissingDXFValue, end = kMissingDXFValue;
        for (;;) {
            if (!lines.Pair(code, value)) {
                return;
            }
            if (code == "8") {
                layer = std::string(value);
            } else if (code == "10") {
                x = Measure(value);
            } else if (code == "20") {
                y = Measure(value);
            } else if (code == "40") {
                r = Measure(value);
            } else if (code == "50") {
                start = Number(value);
            } else if (code == "51") {
                end = Number(value);
                break;
            }
        }
        if (Present(x) && Present(y) && Present(r) && Present(start) && Present(end)) {
            outline.AddArc({Coordinate(x), Coordinate(y)}, Coordinate(r), start * 2 * kPi / 360,
                           end * 2 * kPi / 360, true, layer);
        }
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ReadError(std::strerror(errno));
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw ReadError(std::strerror(errno));
    }
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(TrimBlanks(text.substr(0, end)));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

BulgeArc BulgeArcCentre(TPoint start, TPoint end, double bulge) {
    BulgeArc arc;
    arc.conterclockwise = bulge >= 0;
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    const double chord = std::hypot(dx, dy);
    const double theta = 4 * std::atan(std::fabs(bulge)); // included angle
    const double m = (theta <= kPi ? theta : 2 * kPi - theta) / 2;
    const double radius = (chord / 2) / std::sin(m);
    const double beta = std::atan2(dy, dx);
    const double turn = kPi / 2 - m;
    const bool left = (bulge >= 0 && bulge < 1) || bulge < -1;
    const double phi = left ? beta + turn : beta - turn;
    arc.centre = {CheckedRound(start.x + radius * std::cos(phi)),
                  CheckedRound(start.y + radius * std::sin(phi))};
    return arc;
}

bool DXFFileReadable(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    return in.is_open();
}

namespace {

std::string ReadErrorMessage(const std::string& error) {
    const std::string bracketed = "[" + error + "]";
    return bracketed + "DXF file is not found, or is opened by another software" + bracketed;
}

} // namespace

std::string ReadDXFEntities(std::string_view text, TExtPolyline& outline) {
    try {
        const std::vector<std::string_view> lines = SplitLines(text);
        ReadPolylines(Lines(lines), outline);
        ReadLightweightPolylines(Lines(lines), outline);
        ReadCircles(Lines(lines), outline);
        ReadLines(Lines(lines), outline);
        ReadArcs(Lines(lines), outline);
    } catch (const ReadError& error) {
        return ReadErrorMessage(error.what());
    } catch (const Refused& refused) {
        return refused.what();
    }
    return {};
}

std::string ReadDXFOutline(const std::filesystem::path& file, TExtPolyline& ImportedOutline) {
    ImportedOutline = TExtPolyline{};
    if (!DXFFileReadable(file)) {
        return Captions().Text("MSG_CANT_OPEN_FILE", "file is not exist or file is being used");
    }
    std::string text;
    try {
        text = ReadFile(file);
    } catch (const ReadError& error) {
        return ReadErrorMessage(error.what());
    }
    std::string message = ReadDXFEntities(text, ImportedOutline);
    if (message.empty() && ImportedOutline.IsEmpty()) {
        message =
            Captions().Text("MSG_NOT_FIND_POLYLINE_DATA", "not find any profiles in DXF file");
    }
    if (message.empty()) {
        message = ImportedOutline.FixIt();
    }
    if (!message.empty()) {
        ImportedOutline = TExtPolyline{}; // partly read or partly moved: of no use
    }
    return message;
}

} // namespace kerfline
