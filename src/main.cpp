#include "app/application.h"
#include "app/job/batch_mode.h"
#include "app/program_folder.h"

#ifdef KERFLINE_WITH_WINDOW
#include "ui/labels/batch_label_printer.h"
#include "ui/main_window.h"
#include "ui/printing/batch_printing.h"
#include "ui/splash.h"
#include "ui/start_up.h"

#include <QApplication>
#endif
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

void PrintUsage() {
    std::printf(
        "Kerfline 2D %s - plans how parts are cut from stock sheets of glass, board and\n"
        "similar material.\n\n"
        "usage: kerfline [--version] [--help] [FILE]\n"
        "       kerfline [-sht:FILE] [-prt:FILE] [-apt:FILE] [-option:FILE] [-auto:yes]\n"
        "                [-hide:yes] [-report:BASE] [-dxf:BASE] [-gcode:BASE] [-print:yes]\n"
        "                [-update:yes] [-ex_sheet:FILE] [-ex_part:FILE] [-departsize:SIZE]\n"
        "                [-measure:UNIT] [-sheet:TEXTFILE] [-part:TEXTFILE]\n"
        "                [-labels:FILE.pdf | -labels:printer]\n\n"
        "  -sht: -prt: -apt:   raw panel, part and profile list files\n"
        "  -sheet: -part:      plain comma-separated raw panel and part lists\n"
        "  -auto:yes           run the job; the outputs below are written from its result\n"
        "  -report: -dxf: -gcode:  the report and its CSV files; a DXF drawing and a G-code\n"
        "                      program per layout (BASE_1.dxf, BASE_1.gnc ...)\n"
        "  -print:yes          print every layout on the default printer; without a printer\n"
        "                      write BASE_print_N.pdf (BASE of -report:) or print_N.pdf\n"
        "  -labels:FILE.pdf    after the run, a label for every piece of the result in the\n"
        "                      label scheme kept for the Layouts page, into FILE.pdf (or on\n"
        "                      the default printer with -labels:printer)\n"
        "  -hide:yes           no window: do the work and end\n\n"
        "Without -hide:yes the window opens with what the switches loaded, runs the job of\n"
        "-auto:yes and shows its result; without a display the switches are run as with\n"
        "-hide:yes. An unknown switch is ignored with a warning. A single FILE (a list or\n"
        "result file) opens in the window.\n"
        "Exit status: %d done; %d failed (a list could not be read, the job failed or cut\n"
        "nothing, or an output could not be written); %d a bad switch value; %d not complete:\n"
        "the outputs of what was cut are written, and each material type or profile left\n"
        "uncut (\"not cut: ...\") or layout neither printed nor written is named on standard\n"
        "error.\n",
        KERFLINE_VERSION, kerfline::kExitDone, kerfline::kExitFailed, kerfline::kExitBadSwitch,
        kerfline::kExitIncomplete);
}

kerfline::ProgramFolder ProgramFolder() {
    kerfline::ProgramFolder folder = kerfline::ResolveProgramFolder();
    if (!folder.error.empty()) {
        std::cerr << folder.error << '\n';
    }
    return folder;
}

#ifdef KERFLINE_WITH_WINDOW
// The window needs somewhere to show itself. A platform that draws nowhere would leave a window
// that no one can see or close, so it counts as no display.
bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0' ? std::string(value) : std::string();
    };
    if (const std::string platform = set("QT_QPA_PLATFORM"); !platform.empty()) {
        const std::string name = platform.substr(0, platform.find(':'));
        return name != "offscreen" && name != "minimal";
    }
    return !set("DISPLAY").empty() || !set("WAYLAND_DISPLAY").empty();
}

// The window, started with the switches (null without them) or with the list or result file the
// desktop asked it to open. The exit status is the switches' when they went wrong, so a calling
// system learns it once the window is closed.
int RunWindow(int argc, char** argv, const kerfline::BatchSwitches* switches,
              const std::string& file = {}) {
    QApplication qt(argc, argv);
    // The desktop finds the installed entry and icon by this name.
    QGuiApplication::setDesktopFileName("kerfline");
    // Qt sets the C library's locale from the user's; the program's own number texts ignore it,
    // and the libraries it writes files with must not follow a decimal comma either.
    std::setlocale(LC_NUMERIC, "C");
    const std::unique_ptr<QSplashScreen> splash = kerfline::ui::ShowSplash(KERFLINE_VERSION);
    kerfline::ui::MainWindow window(ProgramFolder().folder);
    kerfline::ui::BatchPrinter printing;
    kerfline::ui::BatchLabelPrinter labels;
    int status = 0;
    kerfline::ui::StartWindow(
        window, switches,
        {std::cout, {&printing, &labels}, [&status](int ended) { status = ended; }});
    splash->finish(&window);
    if (!file.empty()) {
        window.OpenFile(file);
    }
    const int closed = QApplication::exec();
    return closed != 0 ? closed : status;
}

// A calling system reads standard error for the program's own messages: Qt's notes (a missing
// runtime folder, a font stood in for another) stay out of it; only its errors get there.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << message.toStdString() << '\n';
    }
}

// Painting a printout or labels needs Qt, never a display.
bool BatchRunPaints(const kerfline::BatchSwitches& switches) {
    return switches.auto_run && (switches.print || !switches.labels.empty());
}

#endif

int RunBatch([[maybe_unused]] char* program, const kerfline::BatchSwitches& switches) {
    kerfline::StreamInterface ui(std::cerr);
    kerfline::Application app(ui, ProgramFolder().folder);
    app.StartUp();
#ifdef KERFLINE_WITH_WINDOW
    if (!BatchRunPaints(switches)) {
        return kerfline::RunBatchMode(app, switches, std::cout);
    }
    int qt_argc = 3;
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qt_argv[] = {program, platform, offscreen, nullptr};
    qInstallMessageHandler(QuietQtNotes);
    QApplication qt(qt_argc, qt_argv);
    std::setlocale(LC_NUMERIC, "C");
    kerfline::ui::BatchPrinter printing;
    kerfline::ui::BatchLabelPrinter labels;
    return kerfline::RunBatchMode(app, switches, std::cout, {&printing, &labels});
#else
    // Built without the window: nothing can paint a printout or labels.
    return kerfline::RunBatchMode(app, switches, std::cout);
#endif
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> params(argv + 1, argv + argc);
#ifdef KERFLINE_WITH_WINDOW
    if (params.empty() && HasDisplay()) {
        return RunWindow(argc, argv, nullptr);
    }
    // A file opened from the desktop: a name, not a switch.
    if (params.size() == 1 && !params[0].starts_with('-') && HasDisplay()) {
        return RunWindow(argc, argv, nullptr, params[0]);
    }
#endif
    if (params.empty() || params[0] == "--help") {
        PrintUsage();
        return 0;
    }
    if (params[0] == "--version") {
        std::printf("Kerfline 2D %s\n", KERFLINE_VERSION);
        return 0;
    }
    const kerfline::BatchParse parse = kerfline::ParseBatchSwitches(params);
    for (const std::string& warning : parse.warnings) {
        std::cerr << warning << '\n';
    }
    if (!parse.error.empty()) {
        std::cerr << parse.error << '\n';
        return kerfline::kExitBadSwitch;
    }
    if (!parse.switches.hide) {
#ifdef KERFLINE_WITH_WINDOW
        if (HasDisplay()) {
            return RunWindow(argc, argv, &parse.switches);
        }
#endif
        std::cerr << "no display to open the window on: the switches are run as with -hide:yes\n";
    }
    // A job too large for the memory ends with a message and a failed status, not an abort.
    try {
        return RunBatch(argv[0], parse.switches);
    } catch (const std::bad_alloc&) {
        std::cerr << "not enough memory for this job\n";
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
    return kerfline::kExitFailed;
}
