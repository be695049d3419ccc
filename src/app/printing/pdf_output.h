#pragma once

#include "app/lists/load_save/dialogs.h"

#include <filesystem>
#include <string>

namespace kerfline {

// Without a printer a printout is written as a PDF file. Its save dialog starts in the program
// folder with the print title as the name.
ListDialogSetup PrintToPdfDialog(const std::filesystem::path& program_folder,
                                 const std::string& print_title);

// What the user is told once the PDF file is written.
std::string PrintedToPdfMessage(const std::string& file);

} // namespace kerfline
