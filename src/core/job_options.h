#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kerfline {

enum class CUT_MODE : uint8_t { cmNested, cmGuillotine, cmRolling };

// A colour as the option file stores it: 0x00BBGGRR, blue in the high byte.
using OptionColor = uint32_t;

// The five printer fonts: layout headers, piece labels, sizes, positions and cut numbers.
enum class PrinterFontKind : uint8_t { pfNormal, pfLabel, pfDimension, pfPosition, pfCutSequence };
inline constexpr size_t kPrinterFontCount = 5;

struct PrinterFontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;

    bool operator==(const PrinterFontStyles&) const = default;
};

// `size` is the character height in printer pixels.
struct PrinterFont {
    std::string name = "MS Mincho";
    int size = 72;
    PrinterFontStyles styles;

    bool operator==(const PrinterFont&) const = default;
};

// The options one optimization job runs with, captured from the Settings page when the job starts.
// Field names are the option-file keys; a measure keeps the text exactly as typed beside its value.
struct JobOptions {
    CUT_MODE cut_mode = CUT_MODE::cmNested; // key GUILLOTINE

    int32_t BLADE_WIDTH = 0;
    std::string BLADE_WIDTH_TEXT;
    int32_t WIDTH_EDGE = 0; // trim at both ends along x
    std::string WIDTH_EDGE_TEXT;
    int32_t LENGTH_EDGE = 0; // trim at both ends along y
    std::string LENGTH_EDGE_TEXT;
    int32_t SCRAP_LEN1 = 0; // minimum length of a reusable offcut
    std::string SCRAP_LEN1_TEXT;
    int32_t SCRAP_LEN2 = 0; // minimum width of a reusable offcut
    std::string SCRAP_LEN2_TEXT;
    bool OFFCUT_LEN_ROTATABLE = true;
    std::string OFFCUTS_PREFIX = "Scrap_";
    int32_t DEPARTABLE_SIZE = 0; // narrowest strip that can be cut or broken off
    bool COST_OPTIMIZE = false;
    int TRACK_OPTIMIZE_SPEED = 0; // 0..2
    int WHICH_CORNER = 1;         // 1..4
    std::string MEASURE = "inch";
    // After the selection, search on for layouts with fewer sheets (or a lower price), for at
    // most this many seconds per material type.
    bool IMPROVE_RESULT = false;
    int IMPROVE_SECONDS = 10;

    // Kept in the option file, fixed during a job.
    int32_t OVERCUT = 0;
    std::string OVERCUT_TEXT;
    int32_t MIN_OFFCUT_SIZE = 0;
    std::string MIN_OFFCUT_SIZE_TEXT = "0";
    bool FAST_OPTIMIZE = false;
    bool ORDER_OPTIMIZE = true;

    // Captured for the layout view, the rack previews, printing and the DXF export.
    OptionColor EDGE_COLOR = 8421504;  // grey
    OptionColor SHEET_COLOR = 32768;   // green
    OptionColor PART_COLOR = 16776960; // aqua
    OptionColor OFFCUT_COLOR = 65280;  // lime
    double DXF_FONT_SIZE = 4.0;        // DXF text height in units
    std::array<PrinterFont, kPrinterFontCount> printer_fonts{};

    PrinterFont& printer_font(PrinterFontKind kind) {
        return printer_fonts[static_cast<size_t>(kind)];
    }
    const PrinterFont& printer_font(PrinterFontKind kind) const {
        return printer_fonts[static_cast<size_t>(kind)];
    }

    bool operator==(const JobOptions&) const = default;

    bool IsGuillotine() const { return cut_mode == CUT_MODE::cmGuillotine; }
    bool IsRolling() const { return cut_mode == CUT_MODE::cmRolling; }
};

// The options every consumer reads: those installed on this thread by a ScopedJobOptions, else
// the process-wide record that the window's jobs capture into. Tests and concurrent jobs install
// their own record, so no job sees another's options.
JobOptions& CurrentJobOptions();
JobOptions& ProcessJobOptions();

class ScopedJobOptions {
public:
    explicit ScopedJobOptions(JobOptions& options);
    ~ScopedJobOptions();
    ScopedJobOptions(const ScopedJobOptions&) = delete;
    ScopedJobOptions& operator=(const ScopedJobOptions&) = delete;

private:
    JobOptions* previous_;
};

} // namespace kerfline
