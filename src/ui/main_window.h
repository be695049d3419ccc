#pragma once

#include "app/application.h"
#include "app/job/job_progress.h"
#include "app/job/runner.h"
#include "app/lists/load_save/dialogs.h"
#include "app/reports/report_page.h"
#include "app/user_interface.h"
#include "ui/job/job_signals.h"
#include "ui/lists/picker_delegate.h"

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace kerfline::ui {

class LabelCommands;
class LayoutExports;
class LayoutPage;
class LayoutPrinter;
class ListPage;
class ProfileEditor;
class ReportTab;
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
    // Puts the current caption texts on every control, menu item, toolbar hint and grid header.
    void RefreshCaptions();
    // Window position and the lists' column widths from the Settings record (start-up).
    void RestorePlacement();
    // The lists' previews (and the layout drawing) take the colours of the options.
    void ShowColors();
    // Shows or hides the two rack pages by their switches on the Settings page.
    void ShowRackPages();
    // The commands that need a result: enabled by a finished job, disabled by "Update All".
    void SetResultCommandsEnabled(bool enabled);

    void Warning(const std::string& text, const FocusRequest& focus) override;
    bool Question(const std::string& text, bool default_answer) override;
    // Shows one of the eight pages.
    void ShowPage(Page page);
    // Shows the page and selects the cell or field a warning is about.
    void ShowFocus(const FocusRequest& focus);

    // "Start Optimize" (F9, or the job of "-auto:yes", `flags`): the job runs on the worker
    // thread; the window stays disabled until the completion has been handled on this thread.
    void StartOptimize(JobStartFlags flags = {});
    // "Stop" beside the progress bar (Escape): the job ends and everything is as before it.
    void StopOptimize();

    Application& app() { return app_; }
    JobRunner& runner() { return runner_; }
    QTabWidget* pages() { return pages_; }
    ListPage* listPage(ListKind kind);
    SettingsPage* settingsPage() { return settings_; }
    ProfileEditor* profileEditor() { return profile_editor_; }
    QPlainTextEdit* reportView();
    ReportTab* reportTab() { return report_tab_; }
    QPushButton* updateAllButton() { return update_all_; }
    LayoutExports& exports() { return *exports_; }
    LayoutPrinter& printer() { return *printer_; }
    LabelCommands& labels() { return *labels_; }
    QComboBox* layoutSelector();
    LayoutPage* layoutPage() { return layout_page_; }
    QProgressBar* progressBar() { return progress_; }
    QAction* startAction() { return start_; }
    QAction* stopAction() { return stop_; }
    // The list page that Cut, Copy, Paste, Undo and Redo work on: the one holding the focus, else
    // the one shown; null when neither is a list page that can be changed now.
    ListPage* EditedListPage();

    // How the window asks the user; replaced by tests. The defaults show message boxes.
    std::function<void(const std::string&)> show_warning;
    std::function<bool(const std::string&, bool)> ask_question;
    // The shutdown save dialog; the lists follow the ticks it leaves in the Settings record.
    std::function<void()> ask_lists_to_save;
    // Help contents: the user manual, shown in a window of its own unless replaced.
    std::function<void()> show_manual;
    // The file dialog of "Save Result" (save true) and "Load Result"; an empty name when
    // cancelled. QFileDialog unless replaced.
    std::function<std::string(const ListDialogSetup&, bool save)> choose_result_file;

    // Opens a file the desktop hands the program: a list file into its list (by its ending:
    // ".sht", ".prt", ".apt", ".rck", ".prk") or a result file; anything else is warned about.
    void OpenFile(const std::string& file);

    // "Save Result" and "Load Result" on the Layouts page.
    void SaveResultClicked();
    void LoadResultClicked();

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
    void UndoCommand(bool undo);
    // After one filing step of the result: the lists shown again and, when something was filed,
    // the filing commands, "Manual" and "Auto Rearrange" disabled and the receiving page shown.
    void FilingDone(bool filed, Page shown);
    // Whether every list the shutdown dialog ticked can be written, or the user closes anyway.
    bool ListsCanBeSaved();
    // Manual editing of a layout locks the toolbar, the menu and the other pages.
    void LockForManual(bool editing);
    void DeleteLayout();
    void UpdateAllClicked();
    // Reads a result file and shows it, or warns and changes nothing.
    void ShowLoadedResult(const std::string& file);
    // The lists' column widths into the Settings record (shutdown).
    void StorePlacement();

    // Units of the progress bar.
    static constexpr int kProgressMax = 1024;

    Application app_;
    // Where the search's steps have taken the bar in the running job.
    JobProgress job_progress_{kProgressMax};
    JobSignals signals_;
    JobRunner runner_;
    ReportPage report_;
    std::unique_ptr<LayoutExports> exports_;
    std::unique_ptr<LayoutPrinter> printer_;
    std::unique_ptr<LabelCommands> labels_;
    bool shut_down_ = false;

    QTabWidget* pages_ = nullptr;
    PickerSources picker_sources_;
    std::array<ListPage*, 5> list_pages_{};
    SettingsPage* settings_ = nullptr;
    ProfileEditor* profile_editor_ = nullptr;
    ReportTab* report_tab_ = nullptr;
    QPushButton* update_all_ = nullptr;
    std::array<QPushButton*, 3> filing_{}; // offcuts to sheets, offcuts to rack, parts to rack
    LayoutPage* layout_page_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QAction* progress_action_ = nullptr;
    QAction* start_ = nullptr;
    QAction* stop_ = nullptr;
    // The result commands' states when a job started, for a stopped job to put back.
    std::vector<std::pair<QWidget*, bool>> enabled_before_job_;
};

} // namespace kerfline::ui
