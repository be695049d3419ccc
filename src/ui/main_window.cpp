#include "ui/main_window.h"

#include "ui/list_page.h"
#include "ui/settings_page.h"
#include "ui/shutdown_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace kerfline::ui {

namespace {

constexpr int kProgressMax = 1024;
enum EditCommands { ecCut, ecCopy, ecPaste };

int TabIndex(Page page) {
    return static_cast<int>(page) - 1;
}

} // namespace

MainWindow::MainWindow(std::filesystem::path program_folder, QWidget* parent)
    : QMainWindow(parent), app_(*this, std::move(program_folder)), runner_(app_, signals_) {
    setWindowTitle("Kerfline 2D");
    show_warning = [this](const std::string& text) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), QString::fromStdString(text),
                        QMessageBox::Yes, this);
        box.exec();
    };
    ask_question = [this](const std::string& text, bool default_answer) {
        QMessageBox box(QMessageBox::Question, windowTitle(), QString::fromStdString(text),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(default_answer ? QMessageBox::Yes : QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    ask_lists_to_save = [this] {
        ShutdownDialog dialog(app_.controls, this);
        dialog.exec();
    };

    BuildPages();
    BuildActions();

    signals_.on_started = [this] { JobStarted(); };
    signals_.on_completed = [this](const JobCompletion& completion) { JobCompleted(completion); };
    // The worker emits these; the queued connections deliver them on this thread.
    connect(&signals_, &JobSignals::stepped, this, &MainWindow::StepProgress, Qt::QueuedConnection);
    connect(
        &signals_, &JobSignals::repaintRequested, this, [this] { update(); }, Qt::QueuedConnection);
    connect(
        &signals_, &JobSignals::workerFinished, this, [this] { runner_.ThreadDone(); },
        Qt::QueuedConnection);
}

MainWindow::~MainWindow() {
    // A job still running when the window goes must end before the state it reads does.
    if (runner_.Running()) {
        disconnect(&signals_, nullptr, this, nullptr);
        signals_.on_started = nullptr;
        signals_.on_completed = nullptr;
        runner_.WaitForJob();
    }
    // The pages show the application state, which goes before the base class deletes its
    // children: take them down first.
    const std::unique_ptr<QWidget> pages(takeCentralWidget());
}

void MainWindow::BuildActions() {
    const auto edit_action = [this](const QString& text, QKeySequence::StandardKey key,
                                    int command) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, [this, command] { EditCommand(command); });
        return action;
    };
    QAction* cut = edit_action(tr("Cut"), QKeySequence::Cut, ecCut);
    QAction* copy = edit_action(tr("Copy"), QKeySequence::Copy, ecCopy);
    QAction* paste = edit_action(tr("Paste"), QKeySequence::Paste, ecPaste);

    start_ = new QAction(tr("Start Optimize"), this);
    start_->setObjectName("StartOptimize");
    connect(start_, &QAction::triggered, this, &MainWindow::StartOptimize);

    auto* about = new QAction(tr("About"), this);
    connect(about, &QAction::triggered, this, [this] {
        QMessageBox::about(this, tr("About Kerfline 2D"),
                           tr("Kerfline 2D\nPlans how parts are cut from stock sheets."));
    });
    auto* help = new QAction(tr("Help"), this);
    connect(help, &QAction::triggered, about, &QAction::trigger);

    auto* print_setup = new QAction(tr("Print Setup"), this);
    print_setup->setEnabled(false);
    print_setup->setStatusTip(tr("Printing is not available yet"));
    auto* exit = new QAction(tr("Exit"), this);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* file_menu = menuBar()->addMenu(tr("File"));
    file_menu->addAction(print_setup);
    file_menu->addSeparator();
    file_menu->addAction(exit);
    QMenu* edit_menu = menuBar()->addMenu(tr("Edit"));
    edit_menu->addActions({cut, copy, paste});
    QMenu* help_menu = menuBar()->addMenu(tr("Help"));
    help_menu->addAction(about);

    QToolBar* toolbar = addToolBar(tr("Toolbar"));
    toolbar->setObjectName("ToolBar");
    toolbar->addActions({cut, copy, paste});
    toolbar->addSeparator();
    toolbar->addAction(start_);
    toolbar->addAction(help);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, kProgressMax);
    progress_->setValue(0);
    // A widget on a tool bar is shown and hidden through its action.
    progress_action_ = toolbar->addWidget(progress_);
    progress_action_->setVisible(false);
    statusBar();
}

void MainWindow::BuildPages() {
    pages_ = new QTabWidget(this);
    JobLists& lists = app_.lists;
    const auto add_list = [&](ListKind kind, const QString& caption) {
        auto* page = new ListPage(lists, kind, pages_);
        list_pages_[static_cast<size_t>(kind)] = page;
        pages_->addTab(page, caption);
    };
    add_list(ListKind::lkSheets, tr("Raw Panels"));
    add_list(ListKind::lkOffcutRack, tr("Scrap"));
    add_list(ListKind::lkParts, tr("Parts"));
    add_list(ListKind::lkProfiles, tr("Profiles"));

    auto* layouts = new QWidget(pages_);
    auto* layouts_layout = new QVBoxLayout(layouts);
    layout_selector_ = new QComboBox(layouts);
    layout_selector_->setObjectName("ListBoxLayouts");
    layouts_layout->addWidget(layout_selector_);
    auto* placeholder = new QLabel(tr("The layout view is not available yet."), layouts);
    placeholder->setAlignment(Qt::AlignCenter);
    layouts_layout->addWidget(placeholder, 1);
    pages_->addTab(layouts, tr("Layouts"));

    report_view_ = new QPlainTextEdit(pages_);
    report_view_->setObjectName("MemoReport");
    report_view_->setReadOnly(true);
    report_view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_view_->setFont(QFont("Monospace"));
    pages_->addTab(report_view_, tr("Report"));

    add_list(ListKind::lkPartRack, tr("Parts Harp Rack"));
    settings_ = new SettingsPage(app_.controls, pages_);
    pages_->addTab(settings_, tr("Settings"));
    setCentralWidget(pages_);
}

ListPage* MainWindow::listPage(ListKind kind) {
    return list_pages_[static_cast<size_t>(kind)];
}

void MainWindow::StartUp() {
    app_.StartUp();
    RefreshPages();
}

void MainWindow::RefreshPages() {
    for (ListPage* page : list_pages_) {
        page->Refresh();
    }
    settings_->ShowControls();
}

void MainWindow::ShowFocus(const FocusRequest& focus) {
    if (focus.page == Page::pgNone) {
        return;
    }
    QWidget* page = pages_->widget(TabIndex(focus.page));
    if (page == nullptr) {
        return;
    }
    pages_->setCurrentWidget(page);
    if (!focus.field.empty()) {
        if (auto* field = page->findChild<QWidget*>(QString::fromStdString(focus.field))) {
            field->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                edit->selectAll();
            }
        }
        return;
    }
    if (auto* list = qobject_cast<ListPage*>(page); list != nullptr && focus.row >= 0) {
        list->SelectCell(focus.row, std::max(focus.col, 0));
    }
}

void MainWindow::Warning(const std::string& text, const FocusRequest& focus) {
    ShowFocus(focus);
    show_warning(text);
}

bool MainWindow::Question(const std::string& text, bool default_answer) {
    return ask_question(text, default_answer);
}

void MainWindow::StartOptimize() {
    if (runner_.Running()) {
        return;
    }
    // A cell still being typed into belongs to the job.
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    runner_.StartOptimizeClick();
}

void MainWindow::JobStarted() {
    layout_selector_->clear();
    start_->setEnabled(false);
    progress_->setValue(0);
    progress_action_->setVisible(true);
    // Disabled, not hidden: the window still repaints while the worker runs.
    centralWidget()->setEnabled(false);
    menuBar()->setEnabled(false);
}

void MainWindow::StepProgress() {
    const int next = progress_->value() + 1;
    progress_->setValue(next > progress_->maximum() ? progress_->minimum() : next);
}

void MainWindow::JobCompleted(const JobCompletion& completion) {
    centralWidget()->setEnabled(true);
    menuBar()->setEnabled(true);
    start_->setEnabled(true);
    QApplication::alert(this);
    QApplication::beep();
    // Reading the job input normalises cells; show the lists as the job read them.
    for (ListPage* page : list_pages_) {
        page->Refresh();
    }
    if (completion.succeeded) {
        for (const std::string& entry : completion.layout_list) {
            layout_selector_->addItem(QString::fromStdString(entry));
        }
        layout_selector_->setCurrentIndex(0);
        pages_->setCurrentIndex(TabIndex(Page::pgLayouts));
        if (completion.focus_layouts) {
            layout_selector_->setFocus();
        }
        progress_->setValue(progress_->maximum());
    }
    ShowReport();
    progress_action_->setVisible(false);
    emit jobFinished();
}

void MainWindow::ShowReport() {
    if (!runner_.HasResult()) {
        report_ = ReportPage{};
        report_view_->clear();
        return;
    }
    RebuildReport(report_, runner_.Optimizer(), runner_.JobNotes(), app_.options, app_.controls);
    QStringList lines;
    for (const std::string& line : report_.lines) {
        lines << QString::fromStdString(line);
    }
    report_view_->setPlainText(lines.join('\n'));
}

void MainWindow::EditCommand(int command) {
    QWidget* focused = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
        command == ecCut ? edit->cut() : command == ecCopy ? edit->copy() : edit->paste();
        return;
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(focused)) {
        if (command == ecCopy) {
            text->copy();
        }
        return;
    }
    auto* grid = qobject_cast<GridView*>(focused);
    if (grid == nullptr) {
        return;
    }
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid()) {
        return;
    }
    QAbstractItemModel* model = grid->model();
    if (command == ecPaste) {
        if (model->flags(current) & Qt::ItemIsEditable) {
            model->setData(current, QApplication::clipboard()->text(), Qt::EditRole);
        }
        return;
    }
    QApplication::clipboard()->setText(model->data(current, Qt::EditRole).toString());
    if (command == ecCut && (model->flags(current) & Qt::ItemIsEditable)) {
        model->setData(current, QString(), Qt::EditRole);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (runner_.Running()) {
        event->ignore();
        return;
    }
    if (!shut_down_) {
        ask_lists_to_save();
        app_.ShutDown();
        shut_down_ = true;
    }
    event->accept();
}

} // namespace kerfline::ui
