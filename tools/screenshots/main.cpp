// Takes the README's pictures of the window with the sample glass job: the main window, a nested
// layout, a guillotine layout with its cut sequence, the label window over its pieces and a layout
// holding profiles. Run it under
// Xvfb: xvfb-run -a -s "-screen 0 1280x800x24" build/tools/screenshots/kerfline_screenshots docs
// It works in a temporary program folder, so no file of the user's is touched.

#include "app/labels/label_data.h"
#include "app/lists/job_lists.h"
#include "core/profile_register.h"
#include "files/lists/columns.h"
#include "files/settings/label_scheme_file.h"
#include "files/settings/option_file.h"
#include "ui/labels/label_commands.h"
#include "ui/labels/label_window.h"
#include "ui/layouts/layout_page.h"
#include "ui/lists/list_page.h"
#include "ui/lists/text_grid_model.h"
#include "ui/main_window.h"
#include "ui/profiles/editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kerfline::Page;
using kerfline::ui::MainWindow;

// Runs a local event loop for the given time so queued paints and layout changes reach the widgets
// before anything reads them; a single-shot timer quits the loop.
void Settle(int milliseconds = 300) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Settles first so the grab shows the window's latest state, then renders it to an image whose
// format follows the file's suffix. Returns false, with a message on stderr, when the file cannot
// be written.
bool Save(MainWindow& window, const fs::path& file) {
    Settle();
    if (!window.grab().save(QString::fromStdString(file.string()))) {
        std::cerr << "cannot write " << file << '\n';
        return false;
    }
    std::cout << "wrote " << file.string() << '\n';
    return true;
}

// The cut mode is put into the controls and the pages refreshed before the job starts, so the job
// runs in that mode. The loop is connected to jobFinished before StartOptimize, and the function
// blocks until that signal quits it. Returns false with the runner's error text when the finished
// job left no result.
bool RunJob(MainWindow& window, int cut_mode) {
    window.app().controls.RadioGroupCutMode = cut_mode;
    window.RefreshPages();
    QEventLoop loop;
    const auto finished =
        QObject::connect(&window, &MainWindow::jobFinished, &loop, &QEventLoop::quit);
    window.StartOptimize();
    loop.exec();
    QObject::disconnect(finished);
    if (!window.runner().HasResult()) {
        std::cerr << "the job failed: " << window.runner().JobErrorText() << '\n';
        return false;
    }
    return true;
}

// Shows the first layout for which `wanted` holds.
bool ShowLayoutWhere(MainWindow& window,
                     const std::function<bool(const kerfline::TPacket&)>& wanted) {
    // The selector is set to the same index as the matching packet, so its entries follow the
    // result's order. Returns false when no layout matches.
    const kerfline::TSchemes& result = window.runner().Result();
    for (int i = 0; i < result.Count(); ++i) {
        if (wanted(result[i])) {
            window.layoutSelector()->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Chooses the shape by its shown name, then writes the values in order into column 1 of the
// parameter rows starting at row 0, e.g. {"800", "250"} fills rows 0 and 1. Label and quantity are
// set last and the add button commits the profile.
void AddProfile(MainWindow& window, const char* shape, const std::vector<const char*>& values,
                const char* label, const char* qty) {
    kerfline::ui::ProfileEditor* editor = window.profileEditor();
    editor->shapePicker()->setCurrentIndex(editor->shapePicker()->findText(shape));
    kerfline::ui::TextGridModel* model = editor->parameterModel();
    for (size_t i = 0; i < values.size(); ++i) {
        model->setData(model->index(static_cast<int>(i), 1), values[i], Qt::EditRole);
    }
    editor->labelEdit()->setText(label);
    editor->qtyEdit()->setText(qty);
    editor->addButton()->click();
}

// A sheet of 3 x 8 labels in mm with the job title across the top and a 3 x 2 body of fields.
kerfline::LabelScheme SampleLabelScheme() {
    // The sizes are given as text, as the scheme's edit fields hold them. Each of the three body
    // rows has four cells, matching the four column widths.
    kerfline::LabelScheme scheme;
    scheme.ComboBoxMeasure = 1;
    scheme.EditLabelColNumber = "3";
    scheme.EditLabelRowNumber = "8";
    scheme.EditLabelHorizontalGap = "3";
    scheme.EditWidthMarge = "12";
    scheme.EditLengthMarge = "8";
    scheme.CheckBoxTopTitle = true;
    scheme.EditTopTitleCaption = "Job:";
    scheme.ComboBoxTopTitleData = kerfline::lfPrintTitle;
    scheme.EditTopTitleWidth = "7";
    scheme.ScrollBarLabelRowCount = 3;
    scheme.ScrollBarLabelColCount = 2;
    scheme.cells[0] = {"name", "Layouts", "", ""};
    scheme.cells[1] = {"length X width", "Panels Type", "", ""};
    scheme.cells[2] = {"note", "date", "", ""};
    scheme.column_widths = {90, 60, 20, 20};
    return scheme;
}

// Opens the label window over the pieces of the result and takes its picture.
bool SaveLabelWindow(MainWindow& window, const fs::path& folder, const fs::path& file) {
    // The scheme goes into the program folder's default option file before the label window is
    // opened; a non-empty error text stops here.
    const std::string error = kerfline::SaveLabelScheme(kerfline::OptionFilePath(folder, "default"),
                                                        SampleLabelScheme(), 1);
    if (!error.empty()) {
        std::cerr << error << '\n';
        return false;
    }
    window.app().controls.EditPrintTitle = "Kitchen 12";
    window.app().controls.LayoutsLabelPrintIndex = 0;
    bool saved = false;
    // Replaces the hook that shows the label window, so the picture is taken while the window is
    // open. `saved` stays false if PrintLabel never calls the hook.
    window.labels().show_label_window = [&](kerfline::ui::LabelWindow& labels) {
        labels.resize(1240, 760);
        labels.show();
        labels.dataGrid()->selectRow(2);
        Settle();
        saved = labels.grab().save(QString::fromStdString(file.string()));
        std::cout << (saved ? "wrote " : "cannot write ") << file.string() << '\n';
    };
    window.labels().PrintLabel(kerfline::LabelSource::lsLayouts);
    return saved;
}

} // namespace

// The QApplication is built before the argument check because every widget below needs it. Exit
// code 2 means wrong usage, 1 a failed picture or job, 0 all pictures written.
int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: kerfline_screenshots OUTPUT_FOLDER\n";
        return 2;
    }
    const fs::path out = argv[1];
    // The temporary folder and the copies in it are removed when `temporary` goes out of scope at
    // the end of main.
    QTemporaryDir temporary;
    const fs::path folder = temporary.path().toStdString();
    const fs::path samples = KERFLINE_SAMPLES;
    for (const auto& [from, to] :
         {std::pair{"glass.sht", "default.sht"}, std::pair{"glass.prt", "default.prt"},
          std::pair{"glass.opt", "default.opt"}, std::pair{"glass.edg", "default.edg"}}) {
        // Each sample is copied under the name default, so the window opens them as its default
        // files. KERFLINE_SAMPLES comes from the build.
        fs::copy_file(samples / from, folder / to);
    }

    MainWindow window(folder);
    // Nothing is asked: the pictures are taken without anybody at the machine.
    window.show_warning = [](const std::string& text) { std::cerr << "warning: " << text << '\n'; };
    window.ask_question = [](const std::string&, bool answer) { return answer; };
    window.ask_lists_to_save = [] {};
    // Started after the dialog hooks are set, so any dialog raised while starting up goes to them.
    window.StartUp();
    // As the window is on a 1280 x 800 screen, less its title bar.
    window.resize(1280, 760);
    window.move(0, 0);
    window.show();
    kerfline::ui::LayoutPage* layouts = window.layoutPage();
    // An interval of 1 keeps the wait for the cut animation below short.
    layouts->SetCutAnimationInterval(1);

    bool ok = Save(window, out / "main-window.png");

    // Each `ok &&` skips the later jobs and pictures once a step has failed; the profile additions
    // and page changes still run.
    ok = ok && RunJob(window, 0);
    ok = ok && Save(window, out / "layout-nested.png");

    ok = ok && RunJob(window, 1);
    if (ok) {
        layouts->showCutSequence()->setChecked(true);
        Settle();
        // Polls every 50 ms until the animation ends, so the picture shows the whole cut sequence;
        // the box is unchecked afterwards so later pictures don't show it.
        while (layouts->CutAnimationRunning()) {
            Settle(50);
        }
        ok = Save(window, out / "layout-guillotine-cut-sequence.png");
        layouts->showCutSequence()->setChecked(false);
    }
    // The label window works on the pieces of the guillotine result just computed.
    ok = ok && SaveLabelWindow(window, folder, out / "label-window.png");

    AddProfile(window, "Trapezium2", {"900", "300", "500"}, "TR1", "3");
    AddProfile(window, "Disc1", {"800", "250"}, "ARC1", "2");
    // The profiles are cut from the sample's glass.
    kerfline::JobList& profiles = window.app().lists.StringGridAnyShape;
    for (int row = 1; row <= 2; ++row) {
        profiles.cells.SetCell(row, kerfline::profile_col::kType, "Glass 4mm");
    }
    window.pages()->setCurrentIndex(3);
    window.listPage(kerfline::ListKind::lkProfiles)->SelectCell(1, 0);
    ok = ok && Save(window, out / "profiles-page.png");
    window.pages()->setCurrentIndex(7);
    ok = ok && Save(window, out / "settings-page.png");

    // A new job is needed so the result includes the profiles added above.
    ok = ok && RunJob(window, 0);
    // Picks the first layout holding a piece of any shape, so the picture shows a profile; no such
    // layout makes the run fail.
    ok = ok && ShowLayoutWhere(window, [](const kerfline::TPacket& layout) {
             for (int i = 0; i < layout.used_parts.Count(); ++i) {
                 if (layout.used_parts[i].p_shape == kerfline::shAnyShape) {
                     return true;
                 }
             }
             return false;
         });
    ok = ok && Save(window, out / "layout-profiles.png");
    // The process-wide profile register is emptied before the window is destroyed at the end of
    // main.
    kerfline::ProfileRegister().RemoveAll();
    return ok ? 0 : 1;
}
