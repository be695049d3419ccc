#pragma once

#include "app/job/result_use.h"
#include "app/lists/editing/history.h"
#include "app/profiles/profile_list.h"
#include "app/user_interface.h"
#include "files/lists/text_grid.h"

#include <string>
#include <vector>

namespace kerfline {

enum class ListKind { lkSheets, lkOffcutRack, lkParts, lkProfiles, lkPartRack };

// The totals shown above a list ("Total Area ", "Qty.", "Cost"), as texts.
struct ListTotals {
    std::string area;
    std::string qty;
    std::string cost;
};

// One job list: its grid of text cells, the grid's current cell, the file it was loaded from or
// saved to, the folder its dialogs start in, and the totals shown above it.
struct JobList {
    JobList(ListKind list_kind, int rows, int cols);

    ListKind kind;
    TextGrid cells;
    int row = 1; // current cell
    int col = 0;
    std::string file_name; // the current file name shown above the grid
    std::string folder;    // the remembered folder of the list's dialogs
    // Save writes the list to its current name only while this holds: a list read from a plain
    // text list, or from a file that held no record of the list, keeps its name but would destroy
    // that file, so only Save As can write it.
    bool save_enabled = true;
    ListTotals totals;
    // Undo and redo of the list's changes (app/lists/cell_blocks.h).
    ListHistory history;

    Page page() const;
    // Column 0 of the racks and the profile list cannot be typed into.
    int FixedCols() const {
        return kind == ListKind::lkSheets || kind == ListKind::lkParts ? 0 : 1;
    }
};

// The five job lists of the main window and every operation on them that is not drawing. Bad
// cells are reported through the UserInterface with the page, row and column that hold them.
class JobLists {
public:
    explicit JobLists(UserInterface& ui);

    JobList StringGridSheets;
    JobList StringGridOffcutRack;
    JobList StringGridParts;
    JobList StringGridAnyShape;
    JobList StringGridPartRack;
    // The profile list's own operations and data (its panel lists, the editor, the DXF import);
    // its rows are StringGridAnyShape.
    ProfileList Profiles;

    // Header-click sorting: the column sorted last (-1 before any) and the direction.
    int m_SheetsSortIndex = -1;
    int m_PartsSortIndex = -1;
    bool m_SheetsDecSort = true;
    bool m_PartsDecSort = true;

    JobList& List(ListKind kind);
    const JobList& List(ListKind kind) const;
    UserInterface& ui() { return ui_; }

    // Row 0 of every grid from the interface captions (list_headers.cpp); run again after the
    // captions change.
    void RefreshHeaders();

    // Typing (list_editing.cpp).
    void PressEnter(ListKind kind);
    // Any key typed in the last row of the raw panel or part list grows it by 10 rows.
    void KeyPressed(ListKind kind);
    // Selects a cell; an empty or blank cell from row 2 down takes the text of the cell above
    // (not in the profile list). Returns true when it copied.
    bool ClickCell(ListKind kind, int row, int col);

    // Header click on the raw panel or part list (list_sort.cpp). False when a cell stopped it.
    bool HeaderClick(ListKind kind, int col);

    // Merge one record into the list (list_merge.cpp); always true.
    bool AppendToSheetsGrid(const std::string& sAppLabel, const std::string& sAppType,
                            const std::string& sAppLength, const std::string& sAppWidth,
                            const std::string& sAppQty, const std::string& sAppCost,
                            const std::string& sAppPriority, const std::string& sAppComment);
    bool AppendToParttsGrid(const std::string& sAppLabel, const std::string& sAppType,
                            const std::string& sAppLength, const std::string& sAppWidth,
                            const std::string& sAppQty, const std::string& sAppMaxQty,
                            const std::string& sAppShape, const std::string& sAppRotate,
                            const std::string& sAppComment);
    // Merges one record in the part columns as AppendToParttsGrid does; a record that gets a row
    // of its own keeps its shape and band/grinding type there too, so an appended circle stays a
    // circle with its edges (Append of a part list file and of an import).
    void AppendPartRecord(const std::vector<std::string>& record);
    void ExchangeSheetsRow(int I, int J);
    void ExchangePartsRow(int I, int J);

    // "Delete This Record", "Delete All Records", "Delete Empty" (list_delete.cpp). In the racks
    // the first two empty the slot(s) and keep the slot numbers; "Delete Empty" is for the raw
    // panel and part lists. In the profile list the first two are Profiles.AnyShapeDelete and
    // AnyShapeDeleteAll, which also change the profile register.
    void DeleteThisRecord(ListKind kind);
    void DeleteAllRecords(ListKind kind);
    void DeleteEmpty(ListKind kind);

    // Totals (list_totals.cpp). False, with the totals unchanged, when a cell is invalid.
    bool TotalOfSheets();
    bool TotalOfParts();
    bool TotalOfOffcuts();
    bool TotalOfPartsRack();
    bool RecomputeTotal(ListKind kind);

    // Lowering quantities by a result (list_update.cpp). False when the result has no layout or a
    // cell stopped it. The totals are not recomputed (a sheet quantity may now be negative).
    bool ButtonUpdateSheetsClick(const std::vector<LayoutUse>& result);
    bool ButtonUpdatePartsClick(const std::vector<LayoutUse>& result);

    // List files (list_files_ops.cpp). Missing or unreadable files read as empty ones; a failed
    // write shows a warning and leaves the file and the list as they were.
    void ReadSheetsFile(const std::string& sFileName);
    void AppendSheetsFile(const std::string& sFileName);
    bool SaveSheetsFile(const std::string& sFileName, bool bChangeEditFilename);
    void ReadPartsFile(const std::string& sFileName);
    void AppendPartsFile(const std::string& sFileName);
    bool SavePartsFile(const std::string& sFileName, bool bChangeEditFilename);
    // False when nothing was loaded (no name, no file, NUMBER of 0 or 1).
    bool ReadOffcutRackFromFile(const std::string& sFileName);
    bool ReadPartRackFromFile(const std::string& sFileName);
    // False when nothing was written (no name, nSlotQty below 2, or a failed write).
    bool WriteOffcutRackToFile(const std::string& sFileName, int nSlotQty,
                               bool bChangeEditFilename);
    bool WritePartRackToFile(const std::string& sFileName, int nSlotQty, bool bChangeEditFilename);
    // Plain text lists (the command-line switches "-sheet:" and "-part:"). A file that cannot be
    // read leaves the list as it was. The totals are not recomputed.
    bool ReadSheetsTXTFile(const std::string& filename);
    bool ReadPartsTXTFile(const std::string& filename);

    // The list buttons once the user confirmed a dialog (list_dialogs.cpp): the remembered folder
    // becomes the chosen file's, then the command runs (profiles through `Profiles`).
    void LoadChosenFile(ListKind kind, const std::string& chosen);
    void AppendChosenFile(ListKind kind, const std::string& chosen);
    bool SaveAsChosenFile(ListKind kind, const std::string& chosen);
    // "Save": the current name, no dialog; racks with the grid's slot count.
    bool SaveList(ListKind kind);

private:
    void Warn(const JobList& list, int row, int col, const std::string& text);
    void DeleteRow(JobList& list, int row);

    UserInterface& ui_;
};

} // namespace kerfline
