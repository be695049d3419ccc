#pragma once

#include "app/job/best_size_search.h"
#include "app/job/job_progress.h"
#include "core/progress.h"

#include <QDialog>
#include <functional>

class QProgressBar;
class QPushButton;
class QTableView;

namespace kerfline {
class Application;
class JobRunner;
class UserInterface;
} // namespace kerfline

namespace kerfline::ui {

class TextGridModel;

// The best-size window: the input grid (one row per material type of the parts; width and the
// range of lengths typed in), the result grid, and the buttons. It works on the search's grids
// and flags; the caller runs the search between its two showings.
class TFormFindBestSize : public QDialog {
    Q_OBJECT

public:
    TFormFindBestSize(TFindBestSize& search, UserInterface& ui, QWidget* parent = nullptr);
    ~TFormFindBestSize() override;

    // The grids were changed behind the window's back; the buttons follow what can be done.
    void Refresh();

    QTableView* inputGrid() { return input_view_; }
    QTableView* resultGrid() { return result_view_; }

private:
    void ButtonStartToFindBestSizeClick();
    void ButtonDeleteOneMaterialTypeClick();
    void ButtonAppendClick();
    void ButtonCancelClick();

    TFindBestSize& search_;
    UserInterface& ui_;
    TextGridModel* input_model_ = nullptr;
    TextGridModel* result_model_ = nullptr;
    QTableView* input_view_ = nullptr;
    QTableView* result_view_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* append_ = nullptr;
};

// Steps a progress bar while the search runs on the GUI thread, and lets the window paint (user
// input waits until the search is done).
class ProgressBarSink final : public ProgressSink {
public:
    explicit ProgressBarSink(QProgressBar* bar);
    void Step() override;
    void RequestRepaint() override;

private:
    QProgressBar* bar_;
    JobProgress progress_;
};

// "Find best size" on the Settings page: the parts are read, the window asks for the stock of
// each material type, the search runs, the window shows the lengths found and "Append" adds
// them to the raw panel list.
class BestSizeFinder {
public:
    BestSizeFinder(Application& app, JobRunner& runner, QWidget* parent);

    void ButtonFindBestLengthClick();

    // Runs the window modally; replaced by tests.
    std::function<int(TFormFindBestSize& dialog)> run_dialog;
    // The progress bar the search steps (may be null) and how it is shown and hidden.
    QProgressBar* progress_bar = nullptr;
    std::function<void(bool shown)> show_progress;
    // The raw panel list changed ("Append"); the lists were read in any case.
    std::function<void()> lists_changed;

private:
    Application& app_;
    JobRunner& runner_;
    QWidget* parent_;
};

} // namespace kerfline::ui
