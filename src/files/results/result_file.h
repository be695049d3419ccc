#pragma once

#include "core/job_options.h"
#include "core/part_edge.h"
#include "core/profile_register.h"
#include "engine/schemes.h"
#include "files/lists/columns.h"
#include "files/lists/text_grid.h"
#include "geometry/profile_parts.h"
#include "optimizer/settings_controls.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

// A job's result as the window shows it: the layouts (with hand edits, re-layouts and deleted
// layouts as they are now), the first layout as the job made it, the job's parts (maximum and
// required quantities), its stock and the stock left, and the notes of material types that could
// not be solved.
struct JobResult {
    TSchemes layouts;
    TPacket first_layout;
    TPanels parts;
    TPanels min_parts;
    TPanels sheets;
    TPanels rest_sheets;
    std::vector<std::string> notes;
};

// What a result was made from: the options the job captured, the Settings page, and the raw panel
// and part lists as the job read them.
struct JobSource {
    JobOptions options;
    SettingsControls controls;
    TextGrid sheets{2, sheet_col::kCount};
    TextGrid parts{2, part_col::kCount};
};

// Everything "Save Result" keeps: the result, the layout shown, its source, the profile list
// (whose shapes the profile pieces are drawn and cut from) and the edge types the panels point at.
struct ResultFile {
    JobResult result;
    int current_layout = 0;
    JobSource source;
    ProfilePartLists profile_parts;
    std::vector<TTrapezium> profiles;
    // When read: the edge types, owned here, that the panels point at.
    std::vector<std::shared_ptr<const TPartEdge>> edges;
};

// The result file ("<name>.klr"): an INI file in the system's way. Section KERFLINE_RESULT names
// the format ("FORMAT=Kerfline 2D result") and its version, and holds the layout count, the layout
// shown, the job notes and the edge types; JOB_OPTIONS the captured options by their option-file
// names; OPTION the Settings page as the option file writes it; SHEETS_LIST and PARTS_LIST the
// two lists row by row; JOB_PARTS, JOB_REQUIRED, JOB_SHEETS and JOB_STOCK_LEFT the job's panels;
// FIRST_LAYOUT and LAYOUT1 … LAYOUTn the layouts with their counts, pieces and free rectangles;
// PROFILE_LIST and PROFILE1 … the profile list with each shape's outlines. Each panel, row and
// outline segment is one record (record_fields.h); every number is kept exactly.
inline constexpr std::string_view kResultFileFormat = "Kerfline 2D result";
inline constexpr int kResultFileVersion = 1;
inline constexpr std::string_view kResultFileExtension = "klr";

// What is written, by reference to where it lives: copying a panel would drop its rack slot.
struct ResultToWrite {
    const TSchemes& layouts;
    const TPacket& first_layout;
    const TPanels& parts;
    const TPanels& min_parts;
    const TPanels& sheets;
    const TPanels& rest_sheets;
    const std::vector<std::string>& notes;
    int current_layout;
    const JobSource& source;
    const ProfilePartLists& profile_parts;
    std::vector<const TTrapezium*> profiles;
};
ResultToWrite ToWrite(const ResultFile& file);

// The file's text, and the file written through a temporary name (an empty text on success,
// otherwise the reason; the file is then unchanged).
std::string ResultFileText(const ResultToWrite& file);
std::string WriteResultFile(const std::filesystem::path& path, const ResultToWrite& file);

enum class ResultFileProblem { rpNone, rpUnreadable, rpForeign, rpNewer, rpDamaged };

struct ResultFileReading {
    ResultFileProblem problem = ResultFileProblem::rpNone;
    std::string detail; // what was wrong and where, for the message
    ResultFile file;    // complete when there was no problem

    explicit operator bool() const { return problem == ResultFileProblem::rpNone; }
};

// Reads a whole result file. A file that cannot be read, holds no result, was written by a newer
// version or is damaged in any record gives its problem and nothing else: a result is used whole
// or not at all.
ResultFileReading ReadResultFile(const std::filesystem::path& path);
ResultFileReading ReadResultText(std::string_view text);

} // namespace kerfline
