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

// Builds a plain ASCII DXF drawing (HEADER, TABLES, ENTITIES) line by line: each group code on one
// line, its value on the next. Coordinates are written in the measurement unit; the operations
// marked fixed-point take fixed-point measures (1000 per unit) and divide themselves.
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

    // File structure.
    void Header();
    void Trailer();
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

    // The drawing as file text: every line followed by CR LF.
    std::string Text() const;
    // Writes the drawing atomically; an empty text on success, otherwise the reason.
    std::string SaveToFile(const std::filesystem::path& path) const;
    void Clear() { StringList.clear(); }

private:
    void Add(std::string line) { StringList.push_back(std::move(line)); }
};

// The point walk of an elliptical piece over the fixed-point box X1..X2 x Y1..Y2: x ascending
// with the upper and lower points of the ellipse at each x. It starts at (X1, centre Y), refines
// its step near the steep ends so no chord is longer than a hundredth of the width, and adds at
// most 1000 further points.
struct EllipseWalk {
    std::vector<double> x;
    std::vector<double> upper;
    std::vector<double> lower;
};
EllipseWalk WalkEllipse(double X1, double Y1, double X2, double Y2);

// Lines joined for a file: each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

} // namespace kerfline
