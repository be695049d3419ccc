#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

// A fixed-point rectangle (left, top, right, bottom) as the DXF output draws it; in the drawing's
// Y-up frame `top` is the larger Y.
struct DxfRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Builds a plain text DXF drawing (HEADER, TABLES, ENTITIES) line by line: each group code on one
// line, its value on the next. Coordinates are written in the measurement unit; the operations
// marked fixed-point take fixed-point measures (1000 per unit) and divide themselves. Texts and
// layer names are held as UTF-8 and written in a code page the header declares ($DWGCODEPAGE),
// so that CAD programs read them back as they were; the layer table declares every layer an
// entity uses (filled in by Trailer).
class TDXFOut {
public:
    double FromXMin = 0, FromXMax = 0, FromYMin = 0, FromYMax = 0;
    // Target range, also the drawing limits of the header.
    double ToXMin = 0, ToXMax = 0, ToYMin = 0, ToYMax = 0;
    double TextHeight = 0;
    uint8_t Decimals = 0;
    // Current layer of every entity written (at most 32 characters).
    std::string LayerName = "0";
    std::vector<std::string> StringList;

    TDXFOut() = default;
    TDXFOut(double AFromXMin, double AFromYMin, double AFromXMax, double AFromYMax, double AToXMin,
            double AToYMin, double AToXMax, double AToYMax, double ATextHeight, uint8_t ADecimals);
    // Stores the values and empties the drawing.
    void Setup(double AFromXMin, double AFromYMin, double AFromXMax, double AFromYMax,
               double AToXMin, double AToYMin, double AToXMax, double AToYMax, double ATextHeight,
               uint8_t ADecimals);

    // Scales from the source range to the target range; the value itself when the source range
    // is empty.
    double ToX(double X) const;
    double ToY(double Y) const;

    // A real value with exactly `Decimals` decimals and a point whatever the locale, at most 32
    // characters.
    std::string FToA(double value) const;

    // File structure. The header's layer table gets its entries when the trailer is written.
    void Header();
    void Trailer();
    // At most 32 characters are kept.
    void SetLayer(std::string_view Name);

    // Group-code building blocks.
    void Layer();
    void StartPoint(double X, double Y, double Z);
    void EndPoint(double X, double Y, double Z);
    void AddText(std::string_view Txt);

    // Entities, values in units.
    void Line(double X1, double Y1, double Z1, double X2, double Y2, double Z2);
    void Point(double X, double Y, double Z);
    // Angles in degrees, counter-clockwise from A1 to A2.
    void Arc(double X1, double Y1, double Z1, double R, double A1, double A2);
    void DText(double X, double Y, double Z, double Height, double Angle, std::string_view Txt);
    // The polyline is always flagged closed, whatever `Closed` says.
    void StartPolyLine(bool Closed);
    void Vertex(double X, double Y, double Z);
    void EndPolyLine();
    void DCPolyLineArc(double X, double Y, double Z, double Arc);

    // Entities, fixed-point values.
    void DCircle(double X, double Y, double Z, double R);
    // A closed polyline, or four lines when the caption "DXF Polyline Exporting" is not "Y".
    void DRect(const DxfRect& OnePart);
    // A closed polyline approximating the ellipse inscribed in the box.
    void DEllipse(double X1, double Y1, double Z1, double X2, double Y2, double Z2);

    // The drawing as file text: every line followed by CR LF, in the first code page among the
    // Western, Central European, Cyrillic, Greek, Turkish, Baltic, Japanese, Chinese and Korean
    // ones that holds all of its texts (declared in the header); when none does, Western with
    // "\U+XXXX" escapes for the characters it lacks.
    std::string Text() const;
    // Writes the drawing atomically; an empty text on success, otherwise the reason.
    std::string SaveToFile(const std::filesystem::path& path) const;
    void Clear() {
        StringList.clear();
        layers_.clear();
        layer_count_line_ = layer_table_end_ = 0;
    }

private:
    void Add(std::string line) { StringList.push_back(std::move(line)); }
    static std::vector<std::string> LayerEntry(const std::string& name);

    // Layers used by entities besides "0", in order of first use.
    std::vector<std::string> layers_;
    // Where the layer count and the end of the layer table are in StringList (0: no header).
    size_t layer_count_line_ = 0;
    size_t layer_table_end_ = 0;
};

// The point walk of an elliptical piece over the fixed-point box X1..X2 x Y1..Y2: x ascending
// with the upper and lower points of the ellipse at each x. It starts at (X1, centre Y), refines
// its step near the steep ends so that a chord is no longer than a hundredth of the width, and
// goes on until it reaches the far end, however tall the ellipse.
struct EllipseWalk {
    std::vector<double> x;
    std::vector<double> upper;
    std::vector<double> lower;
};
EllipseWalk WalkEllipse(double X1, double Y1, double X2, double Y2);

// Lines joined for a file: each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

} // namespace kerfline
