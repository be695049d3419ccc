#include "ui/job/best_size_dialog.h"

#include "app/application.h"
#include "app/job/runner.h"
#include "app/settings/caption_set.h"
#include "app/user_interface.h"
#include "ui/captioned.h"
#include "ui/lists/text_grid_model.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kerfline::ui {

namespace {

QTableView* GridView(QAbstractItemModel* model, const char* name, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

} // namespace

TFormFindBestSize::TFormFindBestSize(TFindBestSize& search, UserInterface& ui, QWidget* parent)
    : QDialog(parent), search_(search), ui_(ui) {
    setObjectName("TFormFindBestSize");
    setWindowTitle(CaptionQ("Find Best Size"));
    auto* layout = new QVBoxLayout(this);

    // The material type column comes from the parts: it is not typed into.
    input_model_ = new TextGridModel(search_.input, 1, this);
    result_model_ = new TextGridModel(search_.result, best_size_col::kResultCols, this);
    input_view_ = GridView(input_model_, "StringGridFindBestSize", this);
    result_view_ = GridView(result_model_, "StringGridFindBestSizeResult", this);
    layout->addWidget(input_view_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // The start button carries the Settings page button's caption.
    start_ =
        AddCaptionedButton(*buttons, this, "ButtonStartToFindBestSize", "Find Best Size", false);
    delete_ = AddCaptionedButton(*buttons, this, "ButtonDeleteOneMaterialType",
                                 "Delete Material Type Caption", false);
    buttons->addStretch();
    layout->addWidget(result_view_);

    auto* closing = new QHBoxLayout;
    layout->addLayout(closing);
    closing->addStretch();
    append_ = new QPushButton("Append", this);
    append_->setObjectName("ButtonAppend");
    append_->setAutoDefault(false);
    closing->addWidget(append_);
    QPushButton* cancel =
        AddCaptionedButton(*closing, this, "ButtonCancel", "Cancel Data Caption", false);

    connect(start_, &QPushButton::clicked, this,
            &TFormFindBestSize::ButtonStartToFindBestSizeClick);
    connect(delete_, &QPushButton::clicked, this,
            &TFormFindBestSize::ButtonDeleteOneMaterialTypeClick);
    connect(append_, &QPushButton::clicked, this, &TFormFindBestSize::ButtonAppendClick);
    connect(cancel, &QPushButton::clicked, this, &TFormFindBestSize::ButtonCancelClick);
    Refresh();
}

TFormFindBestSize::~TFormFindBestSize() = default;

void TFormFindBestSize::Refresh() {
    search_.RefreshHeaders();
    input_model_->Reload();
    result_model_->Reload();
    // The input is asked for first; once the lengths are found they can only be appended.
    const bool has_result = !search_.result.Cell(1, best_size_col::kWidth).empty();
    start_->setEnabled(!has_result);
    delete_->setEnabled(!has_result);
    input_view_->setEnabled(!has_result);
    append_->setEnabled(has_result);
}

void TFormFindBestSize::ButtonStartToFindBestSizeClick() {
    if (const std::optional<BestSizeInputFault> fault = search_.StartToFindBestSize()) {
        const QModelIndex cell = input_model_->index(fault->row - 1, fault->col);
        input_view_->setCurrentIndex(cell);
        input_view_->scrollTo(cell);
        input_view_->setFocus();
        ui_.Warning(fault->text, {});
        return;
    }
    accept();
}

void TFormFindBestSize::ButtonDeleteOneMaterialTypeClick() {
    const QModelIndex current = input_view_->currentIndex();
    if (!current.isValid()) {
        return;
    }
    search_.DeleteOneMaterialType(current.row() + 1);
    input_model_->Reload();
    const int row = std::min(current.row(), input_model_->rowCount() - 1);
    input_view_->setCurrentIndex(input_model_->index(row, current.column()));
}

void TFormFindBestSize::ButtonAppendClick() {
    search_.append_chosen = true;
    accept();
}

void TFormFindBestSize::ButtonCancelClick() {
    search_.Cancel();
    reject();
}

ProgressBarSink::ProgressBarSink(QProgressBar* bar)
    : bar_(bar), progress_(bar != nullptr ? bar->maximum() - bar->minimum() : 0) {}

void ProgressBarSink::Step() {
    const int value = progress_.Step();
    if (bar_ != nullptr) {
        bar_->setValue(bar_->minimum() + value);
    }
    RequestRepaint();
}

void ProgressBarSink::RequestRepaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

BestSizeFinder::BestSizeFinder(Application& app, JobRunner& runner, QWidget* parent)
    : app_(app), runner_(runner), parent_(parent) {
    run_dialog = [](TFormFindBestSize& dialog) { return dialog.exec(); };
}

void BestSizeFinder::ButtonFindBestLengthClick() {
    if (runner_.Running()) {
        return;
    }
    TFindBestSize search;
    const bool has_input = search.FillInput(app_.lists);
    // Reading the parts normalises their cells, as a job does.
    if (lists_changed) {
        lists_changed();
    }
    if (!has_input) {
        return;
    }
    TFormFindBestSize dialog(search, app_.ui(), parent_);
    run_dialog(dialog);
    if (!search.active) {
        return;
    }
    if (progress_bar != nullptr) {
        progress_bar->setValue(0);
    }
    if (show_progress) {
        show_progress(true);
    }
    ProgressBarSink progress(progress_bar);
    search.Search(runner_, app_.ui(), progress);
    if (show_progress) {
        show_progress(false);
    }
    if (!search.FillResult()) {
        search.Clear();
        return;
    }
    dialog.Refresh();
    run_dialog(dialog);
    if (search.append_chosen) {
        search.Append(app_.lists);
        if (lists_changed) {
            lists_changed();
        }
    }
    search.Clear();
}

} // namespace kerfline::ui
