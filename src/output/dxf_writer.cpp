#include "output/dxf_writer.h"

#include "core/captions.h"
#include "files/atomic_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kerfline {

namespace {

constexpr size_t kMaxNumberLength = 32;
constexpr size_t kMaxLayerLength = 32;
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
    StringList.clear();
}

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
    if (std::fabs(value) < kFixedLimit) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               static_cast<int>(Decimals));
    } else {
        result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 15);
    }
    std::string text(buffer, result.ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1); // a value that rounds to zero is written without a sign
    }
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    if (text.size() > kMaxNumberLength) {
        text.resize(kMaxNumberLength);
    }
    return text;
}

void TDXFOut::Header() {
    SetLayer("0");
    for (std::string line : {"0", "SECTION", "2", "HEADER", "9", "$LIMMIN"}) {
        Add(std::move(line));
    }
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
         {"0",  "ENDSEC",     "0", "SECTION", "2", "TABLES", "0",  "TABLE",   "2",  "LAYER",
          "70", "1",          "0", "LAYER",   "2", "0",      "70", "64",      "62", "7",
          "6",  "CONTINUOUS", "0", "ENDTAB",  "0", "ENDSEC", "0",  "SECTION", "2",  "ENTITIES"}) {
        Add(std::move(line));
    }
}

void TDXFOut::Trailer() {
    for (std::string line : {"0", "ENDSEC", "0", "EOF"}) {
        Add(std::move(line));
    }
}

void TDXFOut::SetLayer(std::string_view Name) {
    LayerName = std::string(Name.substr(0, kMaxLayerLength));
}

void TDXFOut::Layer() {
    Add("8");
    Add(LayerName);
}

void TDXFOut::StartPoint(double X, double Y, double Z) {
    Add("10");
    Add(FToA(X));
    Add("20");
    Add(FToA(Y));
    Add("30");
    Add(FToA(Z));
}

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

void TDXFOut::DCPolyLineArc(double X, double Y, double Z, double Arc) {
    Add("0");
    Add("VERTEX");
    Layer();
    StartPoint(X, Y, Z);
    Add("42");
    Add(FToA(Arc));
}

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
    return JoinLinesCrLf(StringList);
}

std::string TDXFOut::SaveToFile(const std::filesystem::path& path) const {
    return WriteFileAtomically(path, Text());
}

EllipseWalk WalkEllipse(double X1, double Y1, double X2, double Y2) {
    constexpr int kMaxFurtherPoints = 1000;
    constexpr int kTries = 10;
    const double step0 = (X2 - X1) / 100;
    const double maxChord2 = step0 * step0;
    const double a = std::fabs(X1 - X2) / 2;
    const double b = std::fabs(Y1 - Y2) / 2;
    const double cx = (X1 + X2) / 2;
    const double cy = (Y1 + Y2) / 2;

    EllipseWalk walk;
    walk.x.push_back(X1);
    walk.upper.push_back(cy);
    walk.lower.push_back(cy);
    // A box without width has no curve to walk (and would divide by zero).
    if (!(step0 > 0)) {
        return walk;
    }
    double dy = 0;
    for (int n = 0; n < kMaxFurtherPoints; ++n) {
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
            const double r = (next - cx) / a;
            dy = b * std::sqrt(std::fabs(1 - r * r));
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
