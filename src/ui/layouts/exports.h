#pragma once

#include "app/layouts/export_dialogs.h"
#include "app/lists/load_save/dialogs.h"

#include <QImage>
#include <functional>
#include <string>

class QWidget;

namespace kerfline {
class Application;
class JobRunner;
struct ReportPage;
} // namespace kerfline

namespace kerfline::ui {

// "Export DXF", "Export G Code" and "Export HTML/csv" of the current result: a save dialog
// starting in the export's remembered folder, the files, then the files opened with the
// desktop's associated programs. Every way the export talks to the desktop can be replaced.
class LayoutExports {
public:
    LayoutExports(Application& app, JobRunner& runner, QWidget* parent);

    void ExportDxf();
    void ExportGCode();
    void ExportHtml(const ReportPage& page);

    // The save dialog: the chosen file, empty when cancelled.
    std::function<std::string(const ListDialogSetup&)> choose_save_name;
    // Opens a written file with the program the desktop associates with it.
    std::function<void(const std::string&)> open_file;
    // The picture of a layout as the layout view draws it; without one the page has no pictures.
    std::function<QImage(int layout)> render_layout;

private:
    bool HasLayouts();
    // Warns without a layout; otherwise the name chosen in the export's save dialog (its folder
    // remembered), empty when cancelled.
    std::string ChooseName(ExportKind kind);

    Application& app_;
    JobRunner& runner_;
};

} // namespace kerfline::ui
