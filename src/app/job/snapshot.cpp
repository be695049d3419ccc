#include "app/job/snapshot.h"

#include "app/lists/load_save/names.h"
#include "files/atomic_file.h"
#include "files/lists/list_files.h"

namespace kerfline {

namespace {

void Collect(std::string& reasons, const std::string& reason) {
    if (!reason.empty()) {
        reasons += reason;
        reasons += '\n';
    }
}

void DumpRack(std::string& reasons, const JobList& list, RackKind kind,
              const std::filesystem::path& file) {
    const int slots = list.cells.RowCount() - 1;
    if (slots > 1) {
        Collect(reasons, WriteRackFile(file, kind, list.cells, slots));
    }
}

} // namespace

std::string WriteListDumps(JobLists& lists, const std::filesystem::path& program_folder) {
    std::string reasons;
    Collect(reasons, WriteFileAtomically(DumpListFile(ListKind::lkSheets, program_folder),
                                         SheetsFileText(lists.StringGridSheets.cells)));
    Collect(reasons, WriteFileAtomically(DumpListFile(ListKind::lkParts, program_folder),
                                         PartsFileText(lists.StringGridParts.cells)));
    Collect(reasons, lists.Profiles.WriteDump(DumpListFile(ListKind::lkProfiles, program_folder)));
    DumpRack(reasons, lists.StringGridOffcutRack, RackKind::rkOffcut,
             DumpListFile(ListKind::lkOffcutRack, program_folder));
    DumpRack(reasons, lists.StringGridPartRack, RackKind::rkPart,
             DumpListFile(ListKind::lkPartRack, program_folder));
    return reasons;
}

} // namespace kerfline
