#pragma once

#include "app/printing/title.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "core/job_options.h"
#include "core/profile_register.h"
#include "tests/support/scratch_folder.h"
#include "ui/main_window.h"

#include <QAction>
#include <QSignalSpy>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kerfline::test {

// The process-wide records every window shares (material and edge types, profiles, captions,
// options, print title), emptied when a test's windows are gone, so the next test starts as the
// program does.
struct ProcessWideRecordsReset {
    ProcessWideRecordsReset() = default;
    ProcessWideRecordsReset(const ProcessWideRecordsReset&) = delete;
    ProcessWideRecordsReset& operator=(const ProcessWideRecordsReset&) = delete;
    ~ProcessWideRecordsReset() {
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        ProfileRegister().RemoveAll();
        Captions().Clear();
        ProcessJobOptions() = JobOptions{};
        ResetPrintTitle();
    }
};

// The window's dialogs answered by the test: warnings are recorded in `warnings`, questions take
// their default answer, the lists are saved as the boxes stand.
inline void AnswerDialogs(ui::MainWindow& window, std::vector<std::string>& warnings) {
    window.show_warning = [&warnings](const std::string& text) { warnings.push_back(text); };
    window.ask_question = [](const std::string&, bool default_answer) { return default_answer; };
    window.ask_lists_to_save = [] {};
}

// The main window with its dialogs answered by the test (a window can be opened again, as a
// restart); the process-wide records are left as they were found.
class WindowTest : public ::testing::Test {
protected:
    ~WindowTest() override { window_.reset(); }

    // A window on the test's program folder (a restart when one was open before).
    ui::MainWindow& OpenWindow() {
        window_ = std::make_unique<ui::MainWindow>(folder_.path());
        AnswerDialogs(*window_, warnings_);
        return *window_;
    }

    void SetRow(JobList& list, int row, std::initializer_list<std::string> cells) {
        int col = 0;
        for (const std::string& cell : cells) {
            list.cells.SetCell(row, col++, cell);
        }
        window_->RefreshPages();
    }

    // Starts a job from the toolbar and waits for its completion on this thread.
    bool RunJobFromWindow() {
        QSignalSpy finished(window_.get(), &ui::MainWindow::jobFinished);
        window_->startAction()->trigger();
        return finished.wait(120000);
    }

    ProcessWideRecordsReset reset_; // declared first: emptied after the window has gone
    ScratchFolder folder_;
    std::unique_ptr<ui::MainWindow> window_;
    std::vector<std::string> warnings_;
};

} // namespace kerfline::test
