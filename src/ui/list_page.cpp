#include "ui/list_page.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace kerfline::ui {

namespace {

// "description|pattern|description|pattern" as Qt writes filters: "description (pattern);;…".
QString QtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        filters << (description.contains('(') ? description
                                              : description + " (" + parts[i + 1] + ")");
    }
    return filters.join(";;");
}

std::string ChooseWithDialog(QWidget* parent, ListDialog dialog, const ListDialogSetup& setup) {
    const QString title = QString::fromStdString(setup.title);
    const QString folder = QString::fromStdString(setup.initial_folder);
    const QString filter = QtFilter(setup.filter);
    QString chosen;
    if (dialog == ListDialog::ldSaveAs) {
        QFileDialog saver(parent, title, folder, filter);
        saver.setAcceptMode(QFileDialog::AcceptSave);
        saver.setDefaultSuffix(QString::fromStdString(setup.default_extension));
        if (saver.exec() == QDialog::Accepted && !saver.selectedFiles().isEmpty()) {
            chosen = saver.selectedFiles().front();
        }
    } else {
        chosen = QFileDialog::getOpenFileName(parent, title, folder, filter);
    }
    return chosen.toStdString();
}

bool Grows(ListKind kind) {
    return kind == ListKind::lkSheets || kind == ListKind::lkParts;
}

} // namespace

void GridView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        state() != EditingState) {
        event->accept();
        emit enterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The delegate ends typing with Enter by asking to submit; the move is ours, not the view's.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter) {
        emit enterPressed();
    }
}

ListPage::ListPage(JobLists& lists, ListKind kind, QWidget* parent)
    : QWidget(parent), lists_(lists), kind_(kind) {
    choose_file = [this](ListDialog dialog, const ListDialogSetup& setup) {
        return ChooseWithDialog(this, dialog, setup);
    };
    model_ = new JobListModel(list(), this);
    view_ = new GridView(this);
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::DoubleClicked);
    view_->horizontalHeader()->setSectionsClickable(true);
    file_name_ = new QLabel(this);
    file_name_->setObjectName("FileName");
    totals_ = new QLabel(this);
    totals_->setObjectName("Totals");

    auto* buttons = new QHBoxLayout;
    const auto add_button = [&](const char* name, const QString& text, void (ListPage::*slot)()) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    add_button("ButtonLoad", tr("Load"), &ListPage::Load);
    if (Grows(kind_)) {
        add_button("ButtonAppend", tr("Append"), &ListPage::Append);
    }
    save_ = add_button("ButtonSave", tr("Save"), &ListPage::Save);
    add_button("ButtonSaveAs", tr("Save As"), &ListPage::SaveAs);
    add_button("ButtonDeleteThisRecord", tr("Delete This Record"), &ListPage::DeleteThisRecord);
    add_button("ButtonDeleteAllRecords", tr("Delete All Records"), &ListPage::DeleteAllRecords);
    if (Grows(kind_)) {
        add_button("ButtonDeleteEmpty", tr("Delete Empty"), &ListPage::DeleteEmpty);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(file_name_, 1);
    top->addWidget(totals_);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);

    connect(view_, &GridView::enterPressed, this, &ListPage::EnterPressed);
    connect(view_, &QAbstractItemView::clicked, this, &ListPage::CellClicked);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ListPage::HeaderClicked);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentChanged(current); });
    Refresh();
}

void ListPage::Refresh() {
    model_->Reload();
    file_name_->setText(QString::fromStdString(list().file_name));
    // A list read from a file that cannot take it back is written only by Save As.
    save_->setEnabled(list().save_enabled);
    ShowTotals();
    ShowCurrentCell();
}

void ListPage::SelectCell(int row, int col) {
    if (list().cells.Contains(row, col) && row >= 1) {
        list().row = row;
        list().col = col;
    }
    ShowCurrentCell();
    view_->setFocus();
}

void ListPage::ShowCurrentCell() {
    const QModelIndex current = model_->index(list().row - 1, list().col);
    if (current.isValid()) {
        view_->setCurrentIndex(current);
        view_->scrollTo(current);
    }
}

void ListPage::ShowTotals() {
    const ListTotals& totals = list().totals;
    QStringList parts;
    if (!totals.area.empty()) {
        parts << tr("Total Area ") + QString::fromStdString(totals.area);
    }
    if (!totals.qty.empty()) {
        parts << tr("Qty. ") + QString::fromStdString(totals.qty);
    }
    if (!totals.cost.empty()) {
        parts << tr("Cost ") + QString::fromStdString(totals.cost);
    }
    totals_->setText(parts.join("   "));
}

void ListPage::CurrentChanged(const QModelIndex& current) {
    if (current.isValid()) {
        list().row = current.row() + 1;
        list().col = current.column();
    }
}

void ListPage::EnterPressed() {
    const QModelIndex current = view_->currentIndex();
    if (current.isValid()) {
        CurrentChanged(current);
    }
    const int rows = list().cells.RowCount();
    lists_.PressEnter(kind_);
    if (list().cells.RowCount() != rows) {
        model_->Reload();
    }
    ShowTotals();
    ShowCurrentCell();
}

void ListPage::CellClicked(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const int row = index.row() + 1;
    if (lists_.ClickCell(kind_, row, index.column())) {
        model_->CellChanged(row, index.column());
    }
}

void ListPage::HeaderClicked(int col) {
    if (!Grows(kind_)) {
        return;
    }
    lists_.HeaderClick(kind_, col);
    Refresh();
}

void ListPage::Load() {
    const std::string chosen =
        choose_file(ListDialog::ldLoad, ListDialogFor(list(), ListDialog::ldLoad));
    if (!chosen.empty()) {
        lists_.LoadChosenFile(kind_, chosen);
        Refresh();
    }
}

void ListPage::Append() {
    const std::string chosen =
        choose_file(ListDialog::ldAppend, ListDialogFor(list(), ListDialog::ldAppend));
    if (!chosen.empty()) {
        lists_.AppendChosenFile(kind_, chosen);
        Refresh();
    }
}

void ListPage::Save() {
    lists_.SaveList(kind_);
    Refresh();
}

void ListPage::SaveAs() {
    const std::string chosen =
        choose_file(ListDialog::ldSaveAs, ListDialogFor(list(), ListDialog::ldSaveAs));
    if (!chosen.empty()) {
        lists_.SaveAsChosenFile(kind_, chosen);
        Refresh();
    }
}

void ListPage::DeleteThisRecord() {
    lists_.DeleteThisRecord(kind_);
    Refresh();
}

void ListPage::DeleteAllRecords() {
    lists_.DeleteAllRecords(kind_);
    Refresh();
}

void ListPage::DeleteEmpty() {
    lists_.DeleteEmpty(kind_);
    Refresh();
}

} // namespace kerfline::ui
