#include "ui/layouts/exports.h"

#include "app/application.h"
#include "app/job/runner.h"
#include "app/layouts/export_dialogs.h"
#include "app/printing/title.h"
#include "app/reports/html_export.h"
#include "files/reports/html.h"
#include "output/cut_lines/merge_line.h"
#include "output/dxf/layout_dxf.h"
#include "output/gcode/gcode.h"
#include "output/output_settings.h"
#include "ui/file_dialogs.h"

#include <QDesktopServices>
#include <QUrl>

namespace kerfline::ui {

namespace {

// What one export writes with: the settings of the Settings page, the print title the last print
// command took (the layout blocks carry it), its own cut-line engine and the time stamp.
struct ExportRun {
    ExportRun(const SettingsControls& controls, const TSchemes& result)
        : settings(OutputSettingsFrom(controls, PrintTitle())), context{result, cut_lines, settings,
                                                                        CurrentLayoutStamp()} {}

    OutputSettings settings;
    TMergeLine cut_lines;
    OutputContext context;
};

} // namespace

LayoutExports::LayoutExports(Application& app, JobRunner& runner, QWidget* parent)
    : app_(app), runner_(runner) {
    choose_save_name = [parent](const ListDialogSetup& setup) {
        return ChooseFileToSave(parent, setup);
    };
    open_file = [](const std::string& file) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
    };
}

bool LayoutExports::HasLayouts() {
    if (runner_.HasResult()) {
        return true;
    }
    app_.ui().Warning(LayoutListEmptyMessage(), FocusRequest{});
    return false;
}

std::string LayoutExports::ChooseName(ExportKind kind) {
    if (!HasLayouts()) {
        return {};
    }
    std::string chosen = choose_save_name(ExportDialogFor(kind, app_.controls));
    if (!chosen.empty()) {
        RememberExportFolder(kind, chosen, app_.controls);
    }
    return chosen;
}

void LayoutExports::ExportDxf() {
    const std::string chosen = ChooseName(ExportKind::ekDxf);
    if (chosen.empty()) {
        return;
    }
    ExportRun run(app_.controls, runner_.Result());
    const OutputContext& context = run.context;
    const ExportAllOutcome written =
        ExportLayoutsDXF(context, ExportBaseName(ExportKind::ekDxf, chosen));
    if (!written) {
        app_.ui().Warning("[" + written.error + "]", FocusRequest{});
        return;
    }
    if (!written.file_names.empty() && app_.ui().Question("Open DXF file ?", true)) {
        open_file(written.file_names.front());
    }
}

void LayoutExports::ExportGCode() {
    const std::string chosen = ChooseName(ExportKind::ekGCode);
    if (chosen.empty()) {
        return;
    }
    ExportRun run(app_.controls, runner_.Result());
    const OutputContext& context = run.context;
    const ExportAllOutcome written =
        ExportLayoutsGCode(context, ExportBaseName(ExportKind::ekGCode, chosen), true);
    if (!written) {
        app_.ui().Warning("[" + written.error + "]", FocusRequest{});
        return;
    }
    // The first program and its cut drawing.
    for (size_t i = 0; i < written.file_names.size() && i < 2; ++i) {
        open_file(written.file_names[i]);
    }
}

void LayoutExports::ExportHtml(const ReportPage& page) {
    const std::string chosen = ChooseName(ExportKind::ekHtml);
    if (chosen.empty()) {
        return;
    }
    const int count = runner_.Result().Count();
    const HtmlExportNames names = HtmlExportFileNames(chosen, count);
    const bool with_pictures = static_cast<bool>(render_layout);
    for (int k = 0; with_pictures && k < count; ++k) {
        const QString picture = QString::fromStdString(names.pictures[static_cast<size_t>(k)]);
        if (!render_layout(k).save(picture, "JPG")) {
            app_.ui().Warning("[cannot write '" + picture.toStdString() + "']", FocusRequest{});
            return;
        }
    }
    ExportRun run(app_.controls, runner_.Result());
    const OutputContext& context = run.context;
    if (!ExportHtmlReport(chosen, page, runner_.Optimizer(), app_.options, context, app_.ui(),
                          with_pictures)) {
        return;
    }
    for (const std::string* file : {&names.layouts_csv, &names.labels_csv, &names.positions_csv,
                                    &names.report_csv, &names.page}) {
        open_file(*file);
    }
}

} // namespace kerfline::ui
