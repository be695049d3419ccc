#include "ui/lists/list_page.h"
#include "ui/main_window.h"
#include "ui/printing/layout_printing_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

// The menu, the toolbar and the edit commands of the main window.

// The manual lives in the ui library's resources, which a static library must register itself.
static void InitManualResource() {
    Q_INIT_RESOURCE(manual);
}

namespace kerfline::ui {

namespace {

enum EditCommands { ecCut, ecCopy, ecPaste };

// The user manual, compiled into the program, in a window of its own.
void ShowManualWindow(QWidget* parent) {
    auto* window = new QDialog(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QObject::tr("Kerfline 2D Manual"));
    auto* browser = new QTextBrowser(window);
    browser->setObjectName("ManualBrowser");
    browser->setSource(QUrl("qrc:/manual/manual.html"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    window->resize(760, 640);
    window->show();
}

} // namespace

void MainWindow::BuildActions() {
    InitManualResource();
    show_manual = [this] { ShowManualWindow(this); };
    // Menu items carry captions, toolbar buttons hints: each is its own action.
    const auto action = [this](const char* name) {
        auto* made = new QAction(this);
        made->setObjectName(name);
        return made;
    };
    const auto edit_action = [&](const char* name, int command) {
        QAction* made = action(name);
        connect(made, &QAction::triggered, this, [this, command] { EditCommand(command); });
        return made;
    };
    QAction* cut_item = edit_action("CutItem", ecCut);
    QAction* copy_item = edit_action("CopyItem", ecCopy);
    QAction* paste_item = edit_action("PasteItem", ecPaste);
    cut_item->setShortcut(QKeySequence::Cut);
    copy_item->setShortcut(QKeySequence::Copy);
    paste_item->setShortcut(QKeySequence::Paste);
    QAction* cut_button = edit_action("CutButton", ecCut);
    QAction* copy_button = edit_action("CopyButton", ecCopy);
    QAction* paste_button = edit_action("PasteButton", ecPaste);
    // The desktop's icons where it has them; the buttons keep their texts either way.
    cut_button->setIcon(QIcon::fromTheme("edit-cut"));
    copy_button->setIcon(QIcon::fromTheme("edit-copy"));
    paste_button->setIcon(QIcon::fromTheme("edit-paste"));
    cut_button->setIconText(tr("Cut"));
    copy_button->setIconText(tr("Copy"));
    paste_button->setIconText(tr("Paste"));

    QAction* undo_item = action("UndoItem");
    undo_item->setShortcut(QKeySequence::Undo);
    connect(undo_item, &QAction::triggered, this, [this] { UndoCommand(true); });
    QAction* redo_item = action("RedoItem");
    redo_item->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(redo_item, &QAction::triggered, this, [this] { UndoCommand(false); });

    start_ = action("StartOptimize");
    start_->setIconText(tr("Start Optimize"));
    start_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    start_->setShortcut(Qt::Key_F9);
    connect(start_, &QAction::triggered, this, [this] { StartOptimize(); });
    // Shown, with its Escape key, only while a job runs.
    stop_ = action("StopOptimize");
    stop_->setIconText(tr("Stop"));
    stop_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    stop_->setShortcut(Qt::Key_Escape);
    stop_->setVisible(false);
    stop_->setEnabled(false);
    connect(stop_, &QAction::triggered, this, &MainWindow::StopOptimize);

    QAction* about = action("HelpAboutItem");
    connect(about, &QAction::triggered, this, [this] {
        QMessageBox::about(this, tr("About Kerfline 2D"),
                           tr("Kerfline 2D %1\nPlans how parts are cut from stock sheets of "
                              "glass, board and similar material.")
                               .arg(QApplication::applicationVersion()));
    });
    QAction* contents = action("Contents1");
    contents->setShortcut(QKeySequence::HelpContents);
    connect(contents, &QAction::triggered, this, [this] { show_manual(); });
    QAction* help = action("HelpButton");
    help->setIconText(tr("Help"));
    help->setIcon(QIcon::fromTheme("help-contents"));
    connect(help, &QAction::triggered, contents, &QAction::trigger);

    QAction* print_setup = action("PrintSetup1");
    connect(print_setup, &QAction::triggered, this, [this] { printer_->PrinterSetup(); });
    QAction* exit = action("FileExitItem");
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* file_menu = menuBar()->addMenu(QString());
    file_menu->menuAction()->setObjectName("File1");
    file_menu->addAction(print_setup);
    file_menu->addSeparator();
    file_menu->addAction(exit);
    QMenu* edit_menu = menuBar()->addMenu(QString());
    edit_menu->menuAction()->setObjectName("Edit1");
    edit_menu->addActions({undo_item, redo_item});
    edit_menu->addSeparator();
    edit_menu->addActions({cut_item, copy_item, paste_item});
    QMenu* help_menu = menuBar()->addMenu(QString());
    help_menu->menuAction()->setObjectName("Help1");
    help_menu->addAction(about);
    help_menu->addAction(contents);

    QToolBar* toolbar = addToolBar(tr("Toolbar"));
    toolbar->setObjectName("ToolBar");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->addActions({cut_button, copy_button, paste_button});
    toolbar->addSeparator();
    toolbar->addAction(start_);
    toolbar->addAction(help);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, kProgressMax);
    progress_->setValue(0);
    // A widget on a tool bar is shown and hidden through its action.
    progress_action_ = toolbar->addWidget(progress_);
    progress_action_->setVisible(false);
    toolbar->addAction(stop_);
    statusBar();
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
    // A list works on blocks of cells, as a spreadsheet does.
    if (auto* page = qobject_cast<ListPage*>(grid->parentWidget())) {
        if (page != EditedListPage()) {
            return;
        }
        if (command == ecPaste) {
            page->PasteText(QApplication::clipboard()->text().toStdString());
            return;
        }
        QApplication::clipboard()->setText(QString::fromStdString(page->SelectionText()));
        if (command == ecCut) {
            page->CutSelection();
        }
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

ListPage* MainWindow::EditedListPage() {
    if (runner_.Running()) {
        return nullptr;
    }
    ListPage* page = nullptr;
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr && page == nullptr;
         widget = widget->parentWidget()) {
        page = qobject_cast<ListPage*>(widget);
    }
    if (page == nullptr && pages_->currentWidget() != nullptr) {
        page = qobject_cast<ListPage*>(pages_->currentWidget());
        if (page == nullptr) {
            page = pages_->currentWidget()->findChild<ListPage*>();
        }
    }
    // A page locked while a layout is edited by hand is looked at, not changed.
    return page != nullptr && page->isEnabled() ? page : nullptr;
}

void MainWindow::UndoCommand(bool undo) {
    if (ListPage* page = EditedListPage()) {
        undo ? page->Undo() : page->Redo();
    }
}

} // namespace kerfline::ui
