#include "app/lists/cell_values.h"
#include "app/lists/job_lists.h"
#include "core/captions.h"
#include "files/atomic_file.h"
#include "files/lists/columns.h"
#include "files/lists/list_files.h"

#include <algorithm>

namespace kerfline {

namespace {

FocusRequest PageFocus(Page page) {
    FocusRequest focus;
    focus.page = page;
    return focus;
}

std::string CantWriteMessage(const std::string& reason) {
    return BracketMessage(reason, "MSG_CANT_OPEN_FILE", "file is not exist or file is being used");
}

// Replaces every record of the list by `records`; the list keeps one empty record row after them.
void FillRecords(JobList& list, const std::vector<GridRow>& records) {
    TextGrid& cells = list.cells;
    cells.ClearRecords();
    cells.SetRowCount(static_cast<int>(records.size()) + 2);
    for (size_t i = 0; i < records.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        for (int col = 0; col < cells.ColCount() && col < static_cast<int>(records[i].size());
             ++col) {
            cells.SetCell(row, col, records[i][static_cast<size_t>(col)]);
        }
    }
    list.row = std::clamp(list.row, 1, cells.LastRow());
}

// A file is safe to write the list back to unless it exists and held nothing the reader
// understood: writing would replace a file of another kind, or junk the user may still need.
bool SafeToWriteBack(const ListFileContents& contents, size_t records_read) {
    if (records_read > 0 || !contents.exists) {
        return true;
    }
    return contents.readable && contents.blank;
}

} // namespace

void JobLists::ReadSheetsFile(const std::string& sFileName) {
    const ListFileContents contents = ReadListFile(sFileName);
    const std::vector<GridRow> records = ReadSheetRecords(contents.ini);
    FillRecords(StringGridSheets, records);
    StringGridSheets.file_name = sFileName;
    StringGridSheets.save_enabled = SafeToWriteBack(contents, records.size());
    TotalOfSheets();
}

void JobLists::ReadPartsFile(const std::string& sFileName) {
    const ListFileContents contents = ReadListFile(sFileName);
    std::vector<GridRow> records = ReadPartRecords(contents.ini);
    for (GridRow& record : records) {
        record[part_col::kRotate] = NormalRotate(record[part_col::kRotate]);
        record[part_col::kShape] = NormalShape(record[part_col::kShape]);
    }
    FillRecords(StringGridParts, records);
    StringGridParts.file_name = sFileName;
    StringGridParts.save_enabled = SafeToWriteBack(contents, records.size());
    TotalOfParts();
}

void JobLists::AppendSheetsFile(const std::string& sFileName) {
    const ListFileContents contents = ReadListFile(sFileName);
    for (const GridRow& r : ReadSheetRecords(contents.ini)) {
        AppendToSheetsGrid(r[sheet_col::kLabel], r[sheet_col::kType], r[sheet_col::kLength],
                           r[sheet_col::kWidth], r[sheet_col::kQty], r[sheet_col::kCost],
                           r[sheet_col::kPriority], r[sheet_col::kComment]);
    }
    TotalOfSheets();
}

void JobLists::AppendPartsFile(const std::string& sFileName) {
    const ListFileContents contents = ReadListFile(sFileName);
    // A part keeps its shape and band/grinding type, normalised as Load does: a circle must not
    // come back as a square without its grinding allowance.
    for (GridRow& record : ReadPartRecords(contents.ini)) {
        record[part_col::kShape] = NormalShape(record[part_col::kShape]);
        AppendPartRecord(record);
    }
    TotalOfParts();
}

bool JobLists::SaveSheetsFile(const std::string& sFileName, bool bChangeEditFilename) {
    const std::string error =
        WriteFileAtomically(sFileName, SheetsFileText(StringGridSheets.cells));
    if (!error.empty()) {
        ui_.Warning(CantWriteMessage(error), PageFocus(Page::pgSheets));
        return false;
    }
    if (bChangeEditFilename) {
        StringGridSheets.file_name = sFileName;
        StringGridSheets.save_enabled = true;
    }
    return true;
}

bool JobLists::SavePartsFile(const std::string& sFileName, bool bChangeEditFilename) {
    const std::string error = WriteFileAtomically(sFileName, PartsFileText(StringGridParts.cells));
    if (!error.empty()) {
        ui_.Warning(CantWriteMessage(error), PageFocus(Page::pgParts));
        return false;
    }
    if (bChangeEditFilename) {
        StringGridParts.file_name = sFileName;
        StringGridParts.save_enabled = true;
    }
    return true;
}

namespace {

// Loads a rack file into the rack list; nothing changes unless the file names more than one slot.
bool ReadRack(JobList& list, RackKind kind, const std::string& sFileName) {
    if (sFileName.empty()) {
        return false;
    }
    const ListFileContents contents = ReadListFile(sFileName);
    const int32_t number = RackSlotNumber(contents.ini);
    if (number <= 1 || number > kMaxRackSlots) {
        return false;
    }
    list.cells.SetRowCount(number + 1);
    const std::vector<GridRow> slots = ReadRackSlots(contents.ini, kind, number);
    for (size_t i = 0; i < slots.size(); ++i) {
        for (int col = 0; col < list.cells.ColCount(); ++col) {
            list.cells.SetCell(static_cast<int>(i) + 1, col, slots[i][static_cast<size_t>(col)]);
        }
    }
    list.row = std::clamp(list.row, 1, list.cells.LastRow());
    list.file_name = sFileName;
    list.save_enabled = true;
    return true;
}

} // namespace

bool JobLists::ReadOffcutRackFromFile(const std::string& sFileName) {
    if (!ReadRack(StringGridOffcutRack, RackKind::rkOffcut, sFileName)) {
        return false;
    }
    TotalOfOffcuts();
    return true;
}

bool JobLists::ReadPartRackFromFile(const std::string& sFileName) {
    if (!ReadRack(StringGridPartRack, RackKind::rkPart, sFileName)) {
        return false;
    }
    TotalOfPartsRack();
    return true;
}

namespace {

// Writes a rack over its file. Slot sections beyond the new count stay in the file; they are
// never read, because NUMBER says where the rack ends.
std::string WriteRack(JobList& list, RackKind kind, const std::string& sFileName, int nSlotQty) {
    list.cells.SetRowCount(nSlotQty + 1);
    list.row = std::clamp(list.row, 1, list.cells.LastRow());
    return WriteRackFile(sFileName, kind, list.cells, nSlotQty);
}

} // namespace

bool JobLists::WriteOffcutRackToFile(const std::string& sFileName, int nSlotQty,
                                     bool bChangeEditFilename) {
    if (sFileName.empty() || nSlotQty <= 1 || nSlotQty > kMaxRackSlots) {
        return false;
    }
    const std::string error =
        WriteRack(StringGridOffcutRack, RackKind::rkOffcut, sFileName, nSlotQty);
    if (!error.empty()) {
        ui_.Warning(CantWriteMessage(error), PageFocus(Page::pgOffcuts));
        return false;
    }
    if (bChangeEditFilename) {
        StringGridOffcutRack.file_name = sFileName;
    }
    return true;
}

bool JobLists::WritePartRackToFile(const std::string& sFileName, int nSlotQty,
                                   bool bChangeEditFilename) {
    if (sFileName.empty() || nSlotQty <= 1 || nSlotQty > kMaxRackSlots) {
        return false;
    }
    const std::string error = WriteRack(StringGridPartRack, RackKind::rkPart, sFileName, nSlotQty);
    if (!error.empty()) {
        ui_.Warning(CantWriteMessage(error), PageFocus(Page::pgPartRack));
        return false;
    }
    if (bChangeEditFilename) {
        StringGridPartRack.file_name = sFileName;
    }
    return true;
}

namespace {

// Reads a plain text list into `list`; the file is read before the list is touched, so a file
// that cannot be read leaves the list as it was.
bool ReadTextList(JobList& list, const std::string& filename, UserInterface& ui) {
    std::string text;
    std::string error = ReadFileText(filename, text);
    TextListLines read;
    if (error.empty()) {
        read = ReadTextListLines(text, list.cells.ColCount());
        error = read.error;
    }
    if (!error.empty()) {
        ui.Warning(BracketMessage(error, "MSG_CANT_READ_IMPORT_TXT_FILE", "Can not read file"),
                   PageFocus(list.page()));
        return false;
    }
    const std::vector<GridRow>& lines = read.lines;
    list.cells.ClearRecords();
    list.cells.SetRowCount(static_cast<int>(lines.size()) + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        for (int col = 0; col < list.cells.ColCount(); ++col) {
            list.cells.SetCell(static_cast<int>(i) + 1, col, lines[i][static_cast<size_t>(col)]);
        }
    }
    list.row = std::clamp(list.row, 1, list.cells.LastRow());
    // Writing list sections into the text file would destroy it: only Save As may write now.
    list.save_enabled = false;
    list.file_name = filename;
    return true;
}

} // namespace

bool JobLists::ReadSheetsTXTFile(const std::string& filename) {
    return ReadTextList(StringGridSheets, filename, ui_);
}

bool JobLists::ReadPartsTXTFile(const std::string& filename) {
    return ReadTextList(StringGridParts, filename, ui_);
}

} // namespace kerfline
