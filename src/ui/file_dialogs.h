#pragma once

#include "app/lists/load_save/dialogs.h"

#include <string>

class QWidget;

namespace kerfline::ui {

// Shows the open or save dialog a setup describes; the chosen file, empty when cancelled.
std::string ChooseFileToOpen(QWidget* parent, const ListDialogSetup& setup);
std::string ChooseFileToSave(QWidget* parent, const ListDialogSetup& setup);

} // namespace kerfline::ui
