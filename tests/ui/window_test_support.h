#pragma once

#include "app/printing/title.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "core/job_options.h"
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

// The main window with its dialogs answered by the test: warnings are recorded, questions take
// their default answer, the lists are saved as the boxes stand. The process-wide records every
// window shares are left as they were found.
class WindowTest : public ::testing::Test {
protected:
    ~WindowTest() override {
        window_.reset();
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        Captions().Clear();
        ProcessJobOptions() = JobOptions{};
        ResetPrintTitle();
    }

    // A window on the test's program folder (a restart when one was open before).
    ui::MainWindow& OpenWindow() {
        window_ = std::make_unique<ui::MainWindow>(folder_.path());
        window_->show_warning = [this](const std::string& text) { warnings_.push_back(text); };
        window_->ask_question = [](const std::string&, bool default_answer) {
            return default_answer;
        };
        window_->ask_lists_to_save = [] {};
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

    ScratchFolder folder_;
    std::unique_ptr<ui::MainWindow> window_;
    std::vector<std::string> warnings_;
};

} // namespace kerfline::test
