#include "app/application.h"
#include "app/job/batch_mode.h"
#include "app/program_folder.h"
#include "ui/main_window.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

void PrintUsage() {
    std::printf("Kerfline 2D %s - plans how parts are cut from stock sheets of glass, board and\n"
                "similar material.\n\n"
                "usage: kerfline [--version] [--help] [FILE]\n"
                "       kerfline -sht:FILE -prt:FILE [-option:FILE] -auto:yes -hide:yes\n"
                "                [-report:BASE] [-dxf:BASE] [-gcode:BASE] [-update:yes]\n"
                "                [-ex_sheet:FILE] [-ex_part:FILE] [-departsize:SIZE]\n"
                "                [-measure:UNIT] [-sheet:TEXTFILE] [-part:TEXTFILE]\n",
                KERFLINE_VERSION);
}

// The window needs somewhere to show itself; without one the program prints its usage.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// `file`, when given, is a list or result file the desktop asked the window to open.
int RunWindow(int argc, char** argv, const std::string& file = {}) {
    QApplication qt(argc, argv);
    // The desktop finds the installed entry and icon by this name.
    QGuiApplication::setDesktopFileName("kerfline");
    const kerfline::ProgramFolder folder = kerfline::ResolveProgramFolder();
    if (!folder.error.empty()) {
        std::cerr << folder.error << '\n';
    }
    kerfline::ui::MainWindow window(folder.folder);
    window.StartUp();
    window.show();
    if (!file.empty()) {
        window.OpenFile(file);
    }
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> params(argv + 1, argv + argc);
    if (params.empty() && HasDisplay()) {
        return RunWindow(argc, argv);
    }
    // A file opened from the desktop: a name, not a switch.
    if (params.size() == 1 && !params[0].starts_with('-') && HasDisplay()) {
        return RunWindow(argc, argv, params[0]);
    }
    if (params.empty() || params[0] == "--help") {
        PrintUsage();
        return 0;
    }
    if (params[0] == "--version") {
        std::printf("Kerfline 2D %s\n", KERFLINE_VERSION);
        return 0;
    }
    const kerfline::BatchParse parse = kerfline::ParseBatchSwitches(params);
    if (!parse.error.empty()) {
        std::cerr << parse.error << '\n';
        return 2;
    }
    const kerfline::ProgramFolder folder = kerfline::ResolveProgramFolder();
    if (!folder.error.empty()) {
        std::cerr << folder.error << '\n';
    }
    kerfline::StreamInterface ui(std::cerr);
    kerfline::Application app(ui, folder.folder);
    app.StartUp();
    return kerfline::RunBatchMode(app, parse.switches, std::cout);
}
