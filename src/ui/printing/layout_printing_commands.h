#pragma once

#include "app/lists/load_save/dialogs.h"
#include "ui/printing/layout_printing.h"
#include "ui/printing/layouts_dialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPainter;
class QPrinter;
class QWidget;

namespace kerfline {
class Application;
class JobRunner;
struct JobList;
struct ReportPage;
} // namespace kerfline

namespace kerfline::ui {

// The print commands of the window: "Print All" and "Print Current" of the "Layouts" page,
// "Print" of the "Report" page, the rack pages' "Print" and their summary window's "Print", and
// "P&rint Setup..." of the menu. They print on the printer chosen in the set-up; without an
// installed printer they write a PDF file, ask for its name (starting in the program folder) and
// say where it went. Every dialog can be replaced, so a test never waits for a person.
class LayoutPrinter {
public:
    LayoutPrinter(Application& app, JobRunner& runner, QWidget* parent);
    ~LayoutPrinter();
    LayoutPrinter(const LayoutPrinter&) = delete;
    LayoutPrinter& operator=(const LayoutPrinter&) = delete;

    void PrintAll();
    void PrintCurrent();
    void PrintReport(const ReportPage& page);
    // A rack's summary (its grouped contents under its page caption, file name and totals) and
    // the whole rack, slot by slot. `rack` is the offcut or part rack.
    void PrintRackSummary(const JobList& rack);
    void PrintRack(const JobList& rack);
    void PrinterSetup();
    // One print job: the print title is captured, then `print` draws on the printer, or on a PDF
    // file when no printer is installed (its name asked for; the user told where it went). A job
    // that cannot begin is warned about.
    void PrintJob(const std::function<void(QPainter&)>& print);

    // The printer every print goes to; a PDF file name set on it is written instead.
    QPrinter& printer() { return *printer_; }

    // The "Layouts" dialog: the choice on OK, nothing on Cancel.
    std::function<std::optional<LayoutPrintChoice>(const LayoutPrintDialogSetup&)> ask_layout_print;
    // The platform printer set-up dialog.
    std::function<void(QPrinter&)> printer_setup_dialog;
    // Whether the system has a printer at all.
    std::function<bool()> printer_installed;
    // The save dialog for the PDF file written without a printer; empty when cancelled.
    std::function<std::string(const ListDialogSetup&)> choose_pdf_name;
    // Tells where the PDF file written without a printer went.
    std::function<void(const std::string&)> tell_pdf_written;
    // The layout page's "Cut Sequence" box.
    std::function<bool()> cut_sequence_shown;

private:
    bool HasLayouts();
    // Asks the "Layouts" dialog and stores its switches; nothing when cancelled.
    std::optional<LayoutPrintChoice> AskLayouts(bool edits_enabled);
    // Prints the layouts `print` draws with the current fonts, switches and title.
    void PrintLayoutJob(const std::function<void(QPainter&, const LayoutPrintContext&)>& print);

    Application& app_;
    JobRunner& runner_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace kerfline::ui
