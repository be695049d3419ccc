#pragma once

#include "app/application.h"
#include "app/job_runner.h"
#include "app/report_page.h"
#include "app/user_interface.h"
#include "ui/job_signals.h"

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QTabWidget;

namespace kerfline::ui {

class ListPage;
class SettingsPage;

// The main window: toolbar, menu and the eight pages over the application state it owns. It is
// the application's UserInterface: warnings are message boxes with a single "Yes" button, shown
// after the page and the cell or field they name have been selected.
class MainWindow : public QMainWindow, public UserInterface {
    Q_OBJECT

public:
    explicit MainWindow(std::filesystem::path program_folder, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Loads every file the program starts from and shows what was loaded.
    void StartUp();
    // Shows every page again after the application state changed outside the window.
    void RefreshPages();

    void Warning(const std::string& text, const FocusRequest& focus) override;
    bool Question(const std::string& text, bool default_answer) override;
    // Shows the page and selects the cell or field a warning is about.
    void ShowFocus(const FocusRequest& focus);

    // "Start Optimize": the job runs on the worker thread; the window stays disabled until the
    // completion has been handled on this thread.
    void StartOptimize();

    Application& app() { return app_; }
    JobRunner& runner() { return runner_; }
    QTabWidget* pages() { return pages_; }
    ListPage* listPage(ListKind kind);
    SettingsPage* settingsPage() { return settings_; }
    QPlainTextEdit* reportView() { return report_view_; }
    QComboBox* layoutSelector() { return layout_selector_; }
    QProgressBar* progressBar() { return progress_; }
    QAction* startAction() { return start_; }

    // How the window asks the user; replaced by tests. The defaults show message boxes.
    std::function<void(const std::string&)> show_warning;
    std::function<bool(const std::string&, bool)> ask_question;
    // The shutdown save dialog; the lists follow the ticks it leaves in the Settings record.
    std::function<void()> ask_lists_to_save;

signals:
    // The completion of a job has been handled (the window is enabled again).
    void jobFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildPages();
    void JobStarted();
    void JobCompleted(const JobCompletion& completion);
    void StepProgress();
    void ShowReport();
    void EditCommand(int command);

    Application app_;
    JobSignals signals_;
    JobRunner runner_;
    ReportPage report_;
    bool shut_down_ = false;

    QTabWidget* pages_ = nullptr;
    std::array<ListPage*, 5> list_pages_{};
    SettingsPage* settings_ = nullptr;
    QPlainTextEdit* report_view_ = nullptr;
    QComboBox* layout_selector_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QAction* progress_action_ = nullptr;
    QAction* start_ = nullptr;
};

} // namespace kerfline::ui
