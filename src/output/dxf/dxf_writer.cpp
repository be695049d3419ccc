/*
 * Builds a DXF drawing as a list of group-code and value lines in StringList. Header opens the
 * HEADER, TABLES and ENTITIES sections, the entity methods append records tagged with the current
 * layer, and Trailer closes the drawing. Layers that entities name are collected as they are
 * written and spliced by Trailer into the layer table, at the position Header recorded. Text joins
 * the lines with CR LF, encoding non-ASCII texts in the first code page that holds them all and
 * setting $DWGCODEPAGE to match. Coordinates are written as passed, except by DCircle, DRect and
 * DEllipse, which divide by 1000.
 */
#include "output/dxf/dxf_writer.h"

#include "core/captions.h"
#include "files/atomic_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iconv.h>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>

namespace kerfline {

namespace {

// FToA cuts numbers to this many characters, and SetLayer cuts layer names to this many UTF-8
// characters.
constexpr size_t kMaxNumberLength = 32;
constexpr size_t kMaxLayerLength = 32;
// The drawing's texts are written in the first of these code pages that holds all of them, and
// the header says which; the Western one when every text is plain ASCII.
struct CodePage {
    const char* dxf_name;
    const char* iconv_name;
};
// Text() tries these in this order; each entry pairs the name written into $DWGCODEPAGE with the
// name iconv knows.
constexpr CodePage kCodePages[] = {
    {"ANSI_1252", "CP1252"}, {"ANSI_1250", "CP1250"}, {"ANSI_1251", "CP1251"},
    {"ANSI_1253", "CP1253"}, {"ANSI_1254", "CP1254"}, {"ANSI_1257", "CP1257"},
    {"ANSI_932", "CP932"},   {"ANSI_936", "GBK"},     {"ANSI_949", "CP949"},
    {"ANSI_950", "CP950"},
};

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The UTF-8 text in the code page; nothing when a character has no place in it.
std::optional<std::string> Encoded(const std::string& text, const char* iconv_name) {
    const iconv_t cd = iconv_open(iconv_name, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // Closes the converter on every return path.
    const std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    std::string out(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    char* to = out.data();
    size_t out_left = out.size();
    // A failed conversion, including a character the code page lacks, gives nothing. The second
    // call, with null input, flushes any shift state the converter holds.
    if (iconv(cd, &in, &in_left, &to, &out_left) == static_cast<size_t>(-1) ||
        iconv(cd, nullptr, nullptr, &to, &out_left) == static_cast<size_t>(-1)) {
        return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out;
}

// A character the chosen code page cannot hold, written as the "\U+XXXX" escape CAD programs
// read in drawings of this kind.
std::string EscapedForWestern(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The length of the UTF-8 sequence comes from its lead byte. A text cut inside a sequence
        // gives a shorter `character`, and the decode below uses its real size.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string character = text.substr(i, length);
        i += length;
        if (const auto encoded = Encoded(character, "CP1252")) {
            out += *encoded;
            continue;
        }
        // The lead byte keeps its low 7 - length bits and each following byte its low six.
        // Example: U+0416 is bytes D0 96; 0xD0 & 0x1F is 0x10, and (0x10 << 6) | 0x16 is 0x416,
        // written as \U+0416.
        uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < character.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
        }
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
        out += escape;
    }
    return out;
}

// At most `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t seen = 0; i < text.size(); ++i) {
        // Only lead bytes are counted, so a character's continuation bytes stay with it. Example:
        // with count 2, on "a", a two-byte character and then "b", the loop stops at the lead byte
        // of "b", and the cut falls at byte 3.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) {
            break;
        }
    }
    return text.substr(0, i);
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}
// Above this many digits before the point the fixed notation gives way to the scientific one.
constexpr double kFixedLimit = 1e16;

} // namespace

TDXFOut::TDXFOut(double AFromXMin, double AFromYMin, double AFromXMax, double AFromYMax,
                 double AToXMin, double AToYMin, double AToXMax, double AToYMax, double ATextHeight,
                 uint8_t ADecimals) {
    Setup(AFromXMin, AFromYMin, AFromXMax, AFromYMax, AToXMin, AToYMin, AToXMax, AToYMax,
          ATextHeight, ADecimals);
}

void TDXFOut::Setup(double AFromXMin, double AFromYMin, double AFromXMax, double AFromYMax,
                    double AToXMin, double AToYMin, double AToXMax, double AToYMax,
                    double ATextHeight, uint8_t ADecimals) {
    FromXMin = AFromXMin;
    FromYMin = AFromYMin;
    FromXMax = AFromXMax;
    FromYMax = AFromYMax;
    ToXMin = AToXMin;
    ToYMin = AToYMin;
    ToXMax = AToXMax;
    ToYMax = AToYMax;
    TextHeight = ATextHeight;
    Decimals = ADecimals;
    Clear();
}

// Scales only: the minima enter through the widths, with no shift. With From 0..2000 and To 0..2,
// X 500 gives 0.5. A zero-width source range returns X unchanged.
double TDXFOut::ToX(double X) const {
    const double range = FromXMax - FromXMin;
    return range == 0 ? X : X * (ToXMax - ToXMin) / range;
}

double TDXFOut::ToY(double Y) const {
    const double range = FromYMax - FromYMin;
    return range == 0 ? Y : Y * (ToYMax - ToYMin) / range;
}

std::string TDXFOut::FToA(double value) const {
    // std::to_chars ignores the locale, so the separator is always a point.
    char buffer[400];
    std::to_chars_result result;
    // Below 1e16 the value is written in fixed notation with Decimals places; from 1e16 up it is
    // written in scientific notation with 15 places.
    if (std::fabs(value) < kFixedLimit) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               static_cast<int>(Decimals));
    } else {
        result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 15);
    }
    std::string text(buffer, result.ptr);
    // Example: -0.0004 with Decimals 3 prints "-0.000", which holds nothing but sign, zeros and
    // point.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1); // a value that rounds to zero is written without a sign
    }
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    // The scientific form stays under this length, while fixed forms with many decimals lose their
    // last places.
    if (text.size() > kMaxNumberLength) {
        text.resize(kMaxNumberLength);
    }
    return text;
}

void TDXFOut::Header() {
    // Resets the current layer and the collected names, so layers from an earlier drawing do not
    // reach this table.
    SetLayer("0");
    layers_.clear();
    // The code page of the texts; Text() names another when the texts need it.
    for (std::string line :
         {"0", "SECTION", "2", "HEADER", "9", "$DWGCODEPAGE", "3", "ANSI_1252", "9", "$LIMMIN"}) {
        Add(std::move(line));
    }
    // The drawing limits are written as stored in the target frame, without ToX/ToY.
    Add("10");
    Add(FToA(ToXMin));
    Add("20");
    Add(FToA(ToYMin));
    Add("9");
    Add("$LIMMAX");
    Add("10");
    Add(FToA(ToXMax));
    Add("20");
    Add(FToA(ToYMax));
    for (std::string line :
         {"0", "ENDSEC", "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "70"}) {
        Add(std::move(line));
    }
    // This is the index of the layer count line, which Trailer rewrites. It lies before the
    // insertion point, so the insert leaves it in place.
    layer_count_line_ = StringList.size();
    Add("1");
    for (std::string line : LayerEntry("0")) {
        Add(std::move(line));
    }
    // Trailer inserts the entries of further layers at this position, just before ENDTAB.
    layer_table_end_ = StringList.size();
    for (std::string line : {"0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES"}) {
        Add(std::move(line));
    }
}

std::vector<std::string> TDXFOut::LayerEntry(const std::string& name) {
    // Flags 64, colour 7, line type CONTINUOUS, as layer "0" has always been declared.
    return {"0", "LAYER", "2", name, "70", "64", "62", "7", "6", "CONTINUOUS"};
}

void TDXFOut::Trailer() {
    // Every layer an entity used gets its entry in the layer table of the header.
    if (layer_table_end_ > 0 && layer_table_end_ <= StringList.size() && !layers_.empty()) {
        std::vector<std::string> entries;
        for (const std::string& name : layers_) {
            const std::vector<std::string> entry = LayerEntry(name);
            entries.insert(entries.end(), entry.begin(), entry.end());
        }
        StringList.insert(StringList.begin() + static_cast<std::ptrdiff_t>(layer_table_end_),
                          entries.begin(), entries.end());
        // Layer "0" plus the collected ones; with layers A and B used, the count becomes 3.
        StringList[layer_count_line_] = std::to_string(1 + layers_.size());
        layer_table_end_ = 0;
    }
    for (std::string line : {"0", "ENDSEC", "0", "EOF"}) {
        Add(std::move(line));
    }
}

void TDXFOut::SetLayer(std::string_view Name) {
    LayerName = std::string(FirstCharacters(Name, kMaxLayerLength));
}

// Every entity method calls this right after its type line, so group 8 follows the entity name.
void TDXFOut::Layer() {
    Add("8");
    Add(LayerName);
    // Layer names are the same whatever their case; "0" is in the table from the start.
    const std::string key = LowerAscii(LayerName);
    // The first spelling of a name is the one declared: "Cut" after "CUT" adds nothing.
    if (key != "0" && std::none_of(layers_.begin(), layers_.end(), [&](const std::string& name) {
            return LowerAscii(name) == key;
        })) {
        layers_.push_back(LayerName);
    }
}

// Groups 10/20/30 hold the first point, written as passed, without ToX/ToY.
void TDXFOut::StartPoint(double X, double Y, double Z) {
    Add("10");
    Add(FToA(X));
    Add("20");
    Add(FToA(Y));
    Add("30");
    Add(FToA(Z));
}

// Groups 11/21/31 hold the second point.
void TDXFOut::EndPoint(double X, double Y, double Z) {
    Add("11");
    Add(FToA(X));
    Add("21");
    Add(FToA(Y));
    Add("31");
    Add(FToA(Z));
}

void TDXFOut::AddText(std::string_view Txt) {
    Add("1");
    Add(std::string(Txt));
}

void TDXFOut::Line(double X1, double Y1, double Z1, double X2, double Y2, double Z2) {
    Add("0");
    Add("LINE");
    Layer();
    StartPoint(X1, Y1, Z1);
    EndPoint(X2, Y2, Z2);
}

void TDXFOut::Point(double X, double Y, double Z) {
    Add("0");
    Add("POINT");
    Layer();
    StartPoint(X, Y, Z);
}

// The centre goes in groups 10 to 30, the radius in 40 and the start and end angles in 50 and 51,
// all written as passed.
void TDXFOut::Arc(double X1, double Y1, double Z1, double R, double A1, double A2) {
    Add("0");
    Add("ARC");
    Layer();
    StartPoint(X1, Y1, Z1);
    Add("40");
    Add(FToA(R));
    Add("50");
    Add(FToA(A1));
    Add("51");
    Add(FToA(A2));
}

// The height comes from the caller, not from TextHeight. The text goes under group 1 as UTF-8, and
// Text() later picks its encoding.
void TDXFOut::DText(double X, double Y, double Z, double Height, double Angle,
                    std::string_view Txt) {
    Add("0");
    Add("TEXT");
    Layer();
    StartPoint(X, Y, Z);
    Add("40");
    Add(FToA(Height));
    AddText(Txt);
    Add("50");
    Add(FToA(Angle));
}

// Group 66 with value 1 says that VERTEX records follow until SEQEND. The point 0, 0, 0 is the
// polyline's own point, and the vertices carry the shape.
void TDXFOut::StartPolyLine(bool /*Closed*/) {
    Add("0");
    Add("POLYLINE");
    Layer();
    Add("66");
    Add("1");
    StartPoint(0, 0, 0);
    Add("70");
    Add("1");
}

void TDXFOut::Vertex(double X, double Y, double Z) {
    Add("0");
    Add("VERTEX");
    Layer();
    StartPoint(X, Y, Z);
    Add("70");
    Add("1");
}

void TDXFOut::EndPolyLine() {
    Add("0");
    Add("SEQEND");
    Layer();
}

// Group 42 holds the bulge of the segment that starts at this vertex.
void TDXFOut::DCPolyLineArc(double X, double Y, double Z, double Arc) {
    Add("0");
    Add("VERTEX");
    Layer();
    StartPoint(X, Y, Z);
    Add("42");
    Add(FToA(Arc));
}

// Unlike Line and Arc, this method divides the centre and radius by 1000.
void TDXFOut::DCircle(double X, double Y, double Z, double R) {
    Add("0");
    Add("CIRCLE");
    Layer();
    StartPoint(X / 1000, Y / 1000, Z / 1000);
    Add("40");
    Add(FToA(R / 1000));
}

void TDXFOut::DRect(const DxfRect& OnePart) {
    const double left = OnePart.left / 1000;
    const double top = OnePart.top / 1000;
    const double right = OnePart.right / 1000;
    const double bottom = OnePart.bottom / 1000;
    // Only a caption value of exactly "Y" gives a polyline; any other value gives four separate
    // LINEs. Both forms go round left-top, right-top, right-bottom and left-bottom.
    if (Captions().Text("DXF Polyline Exporting", "Y") == "Y") {
        StartPolyLine(true);
        Vertex(left, top, 0);
        Vertex(right, top, 0);
        Vertex(right, bottom, 0);
        Vertex(left, bottom, 0);
        EndPolyLine();
        return;
    }
    Line(left, top, 0, right, top, 0);
    Line(right, top, 0, right, bottom, 0);
    Line(right, bottom, 0, left, bottom, 0);
    Line(left, bottom, 0, left, top, 0);
}

void TDXFOut::DEllipse(double X1, double Y1, double /*Z1*/, double X2, double Y2, double /*Z2*/) {
    // The upper half goes left to right and the lower half back from right to left, so the
    // vertices run round the ellipse once. The walk's first point is (X1, centre y) in both
    // halves, so it appears at the start and at the end; the Z values are not used.
    const EllipseWalk walk = WalkEllipse(X1, Y1, X2, Y2);
    StartPolyLine(true);
    for (size_t i = 0; i < walk.x.size(); ++i) {
        Vertex(walk.x[i] / 1000, walk.upper[i] / 1000, 0);
    }
    for (size_t i = walk.x.size(); i-- > 0;) {
        Vertex(walk.x[i] / 1000, walk.lower[i] / 1000, 0);
    }
    EndPolyLine();
}

std::string TDXFOut::Text() const {
    // Plain ASCII needs no conversion and keeps the ANSI_1252 that Header wrote.
    if (std::all_of(StringList.begin(), StringList.end(),
                    [](const std::string& line) { return IsAscii(line); })) {
        return JoinLinesCrLf(StringList);
    }
    // The value of $DWGCODEPAGE sits two lines after its name, following group code 3.
    const auto page_line = std::find(StringList.begin(), StringList.end(), "$DWGCODEPAGE");
    for (const CodePage& page : kCodePages) {
        std::vector<std::string> encoded;
        encoded.reserve(StringList.size());
        for (const std::string& line : StringList) {
            auto converted =
                IsAscii(line) ? std::optional<std::string>(line) : Encoded(line, page.iconv_name);
            // A line this page cannot hold leaves `encoded` short, which sends the outer loop to
            // the next page.
            if (!converted) {
                break;
            }
            encoded.push_back(std::move(*converted));
        }
        if (encoded.size() != StringList.size()) {
            continue;
        }
        // Only the encoded copy gets the page name; StringList keeps ANSI_1252.
        if (page_line != StringList.end() && page_line + 2 < StringList.end()) {
            encoded[static_cast<size_t>(page_line - StringList.begin()) + 2] = page.dxf_name;
        }
        return JoinLinesCrLf(encoded);
    }
    // No single code page holds every text: Western, with escapes for the rest.
    std::vector<std::string> escaped;
    escaped.reserve(StringList.size());
    for (const std::string& line : StringList) {
        // The header keeps ANSI_1252 here, which matches the Western bytes around the escapes.
        escaped.push_back(IsAscii(line) ? line : EscapedForWestern(line));
    }
    return JoinLinesCrLf(escaped);
}

// The text goes through Text() first, so the file gets the code page chosen there.
std::string TDXFOut::SaveToFile(const std::filesystem::path& path) const {
    return WriteFileAtomically(path, Text());
}

namespace {

// The walk of a curve symmetric about y = cy from x = X1 to x = X2, `half_height(x)` above and
// below: steps of a hundredth of the width, halved (at most ten times) where the chord of the
// upper half would be longer than that; it ends when no step is left short of X2.
template <typename HalfHeight>
EllipseWalk WalkSymmetricCurve(double X1, double X2, double cy, HalfHeight half_height) {
    constexpr int kTries = 10;
    // X1 must lie left of X2: a negative width, like a zero one, leaves only the start point.
    const double step0 = (X2 - X1) / 100;
    // Example: a width of 100 gives step0 = 1 and a longest chord of 1. A step past X2 is halved
    // until it fits; if it drops to 1/512, which is at most step0 / 500, the walk ends.
    const double maxChord2 = step0 * step0;

    EllipseWalk walk;
    walk.x.push_back(X1);
    walk.upper.push_back(cy);
    walk.lower.push_back(cy);
    // A box without width has no curve to walk (and would divide by zero).
    if (!(step0 > 0)) {
        return walk;
    }
    double dy = 0;
    // Every step is at least step0 / 1024 long, so the walk ends.
    for (;;) {
        const double xi = walk.x.back();
        const double upper = walk.upper.back();
        double step = step0;
        bool stop = false;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            const double next = xi + step;
            if (next > X2) {
                step /= 2;
                if (step <= step0 / 500) {
                    stop = true;
                    break;
                }
                continue;
            }
            // This is the height at the next point. The chord is measured on the upper half only,
            // since the lower half mirrors it.
            dy = half_height(next);
            const double chord2 = (next - xi) * (next - xi) + (cy + dy - upper) * (cy + dy - upper);
            if (chord2 <= maxChord2) {
                break;
            }
            step /= 2;
        }
        if (stop) {
            break;
        }
        walk.x.push_back(xi + step);
        walk.upper.push_back(cy + dy);
        walk.lower.push_back(cy - dy);
    }
    return walk;
}

} // namespace

// The ellipse inscribed in the box (X1, Y1)-(X2, Y2), with semi-axes of half its width and half
// its height, centred in the box.
EllipseWalk WalkEllipse(double X1, double Y1, double X2, double Y2) {
    const double a = std::fabs(X1 - X2) / 2;
    const double b = std::fabs(Y1 - Y2) / 2;
    const double cx = (X1 + X2) / 2;
    return WalkSymmetricCurve(X1, X2, (Y1 + Y2) / 2, [&](double x) {
        const double r = (x - cx) / a;
        // fabs keeps the root real where rounding puts x a hair past the ends, making r just over
        // 1.
        return b * std::sqrt(std::fabs(1 - r * r));
    });
}

// Every line, the last one included, ends in CR LF. The size is summed first so the text is
// allocated once; an empty list gives an empty text.
std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::string text;
    size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace kerfline
