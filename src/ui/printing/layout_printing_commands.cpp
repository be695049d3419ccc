#include "ui/printing/layout_printing_commands.h"

#include "app/application.h"
#include "app/job/runner.h"
#include "app/printing/fonts.h"
#include "app/printing/pdf_output.h"
#include "app/printing/title.h"
#include "app/racks/summary.h"
#include "app/reports/report_page.h"
#include "core/job_options.h"
#include "output/cut_lines/merge_line.h"
#include "output/output_settings.h"
#include "ui/file_dialogs.h"
#include "ui/printing/layout_printing.h"

#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kerfline::ui {

LayoutPrinter::LayoutPrinter(Application& app, JobRunner& runner, QWidget* parent)
    : app_(app), runner_(runner), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // The marks beside the sheet keep fixed pixel distances, made for a 600 dpi page.
    printer_->setResolution(600);
    ask_layout_print = [this, parent](const LayoutPrintDialogSetup& setup) {
        return AskLayoutPrint(
            setup, [this](const std::string& text) { app_.ui().Warning(text, FocusRequest{}); },
            parent);
    };
    printer_setup_dialog = [parent](QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.exec();
    };
    printer_installed = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    choose_pdf_name = [parent](const ListDialogSetup& setup) {
        return ChooseFileToSave(parent, setup);
    };
    tell_pdf_written = [parent](const std::string& file) {
        QMessageBox::information(parent, QString(),
                                 QString::fromStdString(PrintedToPdfMessage(file)));
    };
    cut_sequence_shown = [] { return false; };
}

LayoutPrinter::~LayoutPrinter() = default;

bool LayoutPrinter::HasLayouts() {
    if (runner_.HasResult()) {
        return true;
    }
    app_.ui().Warning(LayoutListEmptyMessage(), FocusRequest{});
    return false;
}

std::optional<LayoutPrintChoice> LayoutPrinter::AskLayouts(bool edits_enabled) {
    const SettingsControls& controls = app_.controls;
    LayoutPrintDialogSetup setup;
    setup.rows = controls.EditLayoutsPrintRow;
    setup.columns = controls.EditLayoutsPrintCol;
    setup.parts_in_layout = controls.CheckBoxLayoutsPrintParts;
    setup.comment = controls.CheckBoxPrintingComment;
    setup.edits_enabled = edits_enabled;
    setup.rolling = CurrentJobOptions().IsRolling();
    std::optional<LayoutPrintChoice> choice = ask_layout_print(setup);
    if (choice) {
        app_.controls.CheckBoxPartsInLayout = choice->parts_in_layout;
        app_.controls.CheckBoxPrintingComment = choice->comment;
    }
    return choice;
}

void LayoutPrinter::PrintJob(const std::function<void(QPainter&)>& print) {
    CapturePrintTitle(app_.controls);
    // A PDF file named in the set-up is the printer the user chose.
    const bool chosen_file =
        printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty();
    std::string pdf_file;
    if (!chosen_file && !printer_installed()) {
        pdf_file = choose_pdf_name(PrintToPdfDialog(app_.ProgramFolder(), PrintTitle()));
        if (pdf_file.empty()) {
            return;
        }
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(pdf_file));
    }
    QPainter painter;
    const bool begun = painter.begin(printer_.get());
    if (begun) {
        print(painter);
        painter.end();
    }
    if (!pdf_file.empty()) {
        // The next print asks again rather than overwriting this file.
        printer_->setOutputFileName(QString());
    }
    if (!begun) {
        const std::string where =
            pdf_file.empty() ? printer_->printerName().toStdString() : pdf_file;
        app_.ui().Warning("[cannot print to " + where + "]", FocusRequest{});
        return;
    }
    if (!pdf_file.empty()) {
        tell_pdf_written(pdf_file);
    }
}

void LayoutPrinter::PrintLayoutJob(
    const std::function<void(QPainter&, const LayoutPrintContext&)>& print) {
    PrintJob([&](QPainter& painter) {
        WithLayoutPrintContext(app_.controls, runner_.Result(), printer_->width(),
                               [&](const LayoutPrintContext& context) { print(painter, context); });
    });
}

void LayoutPrinter::PrintAll() {
    if (!HasLayouts()) {
        return;
    }
    const std::optional<LayoutPrintChoice> choice = AskLayouts(true);
    if (!choice) {
        return;
    }
    const LayoutPrintSwitches switches = ViewSwitchesOf(app_.controls, cut_sequence_shown());
    bool printed = false;
    PrintLayoutJob([&](QPainter& painter, const LayoutPrintContext& context) {
        PrintLayouts(painter, SurfaceOf(*printer_), context, choice->nLayoutRowQty,
                     choice->nLayoutColumnQty, switches);
        printed = true;
    });
    if (printed) {
        app_.controls.EditLayoutsPrintCol = choice->columns;
        app_.controls.EditLayoutsPrintRow = choice->rows;
        app_.controls.CheckBoxLayoutsPrintParts = choice->parts_in_layout;
    }
}

void LayoutPrinter::PrintCurrent() {
    const int current = runner_.current_layout;
    if (current < 0 || current >= runner_.Result().Count()) {
        app_.ui().Warning(LayoutListEmptyMessage(), FocusRequest{});
        return;
    }
    if (!AskLayouts(false)) {
        return;
    }
    const LayoutPrintSwitches switches = ViewSwitchesOf(app_.controls, cut_sequence_shown());
    PrintLayoutJob([&](QPainter& painter, const LayoutPrintContext& context) {
        PrintLayout(painter, SurfaceOf(*printer_), context, current, 1, 1, switches, 0);
    });
}

void LayoutPrinter::PrintReport(const ReportPage& page) {
    if (!HasLayouts()) {
        return;
    }
    PrintJob([&](QPainter& painter) {
        const PrintFonts fonts = ReadPrintFonts(app_.controls, printer_->width());
        PrintReportLines(painter, SurfaceOf(*printer_), page.lines,
                         FontOf(fonts, PrinterFontKind::pfNormal), PrintTitle(),
                         CurrentLayoutStamp());
    });
}

void LayoutPrinter::PrintRackSummary(const JobList& rack) {
    const RackPrintout printout = SummaryPrintout(SummarizeRack(rack), rack.file_name);
    PrintJob([&](QPainter& painter) {
        const PrintFonts fonts = ReadPrintFonts(app_.controls, printer_->width());
        PrintRackLines(painter, SurfaceOf(*printer_), printout,
                       FontOf(fonts, PrinterFontKind::pfNormal), PrintTitle(),
                       CurrentLayoutStamp());
    });
}

void LayoutPrinter::PrintRack(const JobList& rack) {
    const RackPrintout printout = RackListPrintout(rack);
    PrintJob([&](QPainter& painter) {
        const PrintFonts fonts = ReadPrintFonts(app_.controls, printer_->width());
        PrintRackLines(painter, SurfaceOf(*printer_), printout,
                       FontOf(fonts, PrinterFontKind::pfNormal), PrintTitle(),
                       CurrentLayoutStamp());
    });
}

void LayoutPrinter::PrinterSetup() {
    printer_setup_dialog(*printer_);
}

} // namespace kerfline::ui
