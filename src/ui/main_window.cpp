#include "ui/main_window.h"

#include "app/layouts/saved_result.h"
#include "app/lists/cell_values.h"
#include "app/racks/filing.h"
#include "app/racks/update_all.h"
#include "app/reports/report_page.h"
#include "app/settings/caption_set.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "ui/caption_binding.h"
#include "ui/captioned.h"
#include "ui/file_dialogs.h"
#include "ui/job/best_size_dialog.h"
#include "ui/labels/label_commands.h"
#include "ui/layouts/exports.h"
#include "ui/layouts/layout_page.h"
#include "ui/lists/list_page.h"
#include "ui/option_color.h"
#include "ui/printing/layout_printing_commands.h"
#include "ui/profiles/editor.h"
#include "ui/reports/report_tab.h"
#include "ui/settings/settings_page.h"
#include "ui/shutdown_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <initializer_list>
#include <memory>
#include <tuple>

namespace kerfline::ui {

namespace {

int TabIndex(Page page) {
    return static_cast<int>(page) - 1;
}

LabelSource LabelSourceOf(ListKind kind) {
    switch (kind) {
    case ListKind::lkSheets:
        return LabelSource::lsSheets;
    case ListKind::lkOffcutRack:
        return LabelSource::lsOffcutRack;
    case ListKind::lkParts:
        return LabelSource::lsParts;
    case ListKind::lkProfiles:
        return LabelSource::lsProfiles;
    case ListKind::lkPartRack:
        break;
    }
    return LabelSource::lsPartRack;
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
    choose_result_file = [this](const ListDialogSetup& setup, bool save) {
        return save ? ChooseFileToSave(this, setup) : ChooseFileToOpen(this, setup);
    };
    picker_sources_.material_types = [this] { return app_.type_picker.items; };
    picker_sources_.edge_types = [] { return PartEdges().Labels(); };
    picker_sources_.add_material_type = [this](const std::string& type) {
        AcceptTypedMaterialType(type, app_.type_picker, app_.types);
    };

    exports_ = std::make_unique<LayoutExports>(app_, runner_, this);
    printer_ = std::make_unique<LayoutPrinter>(app_, runner_, this);
    labels_ = std::make_unique<LabelCommands>(app_, runner_, *printer_, this);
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

void MainWindow::BuildPages() {
    pages_ = new QTabWidget(this);
    const auto add_page = [&](QWidget* page, const char* name, const char* key) {
        page->setObjectName(name);
        pages_->addTab(page, CaptionQ(key));
    };
    const auto add_list = [&](ListKind kind, const char* name, const char* key) {
        auto* page = new ListPage(app_, kind, picker_sources_, pages_);
        list_pages_[static_cast<size_t>(kind)] = page;
        page->print_label = [this, kind] { labels_->PrintLabel(LabelSourceOf(kind)); };
        if (kind == ListKind::lkOffcutRack || kind == ListKind::lkPartRack) {
            page->print_rack = [this](const JobList& rack) { printer_->PrintRack(rack); };
            page->print_rack_summary = [this](const JobList& rack) {
                printer_->PrintRackSummary(rack);
            };
        }
        add_page(page, name, key);
    };
    add_list(ListKind::lkSheets, "TabSheetSheets", "Tab Sheets");
    add_list(ListKind::lkOffcutRack, "TabSheetOffcuts", "Tab Offcuts");
    add_list(ListKind::lkParts, "TabSheetParts", "Tab Parts");
    // The profile list beside its editor.
    auto* profiles = new QWidget(pages_);
    auto* profiles_layout = new QHBoxLayout(profiles);
    auto* profile_list = new ListPage(app_, ListKind::lkProfiles, picker_sources_, profiles);
    list_pages_[static_cast<size_t>(ListKind::lkProfiles)] = profile_list;
    profile_list->print_label = [this] { labels_->PrintLabel(LabelSource::lsProfiles); };
    profile_editor_ = new ProfileEditor(app_, profiles);
    profiles_layout->addWidget(profile_list, 3);
    profiles_layout->addWidget(profile_editor_, 2);
    connect(profile_list, &ListPage::refreshed, profile_editor_, &ProfileEditor::Refresh);
    connect(profile_list, &ListPage::currentRowChanged, profile_editor_,
            &ProfileEditor::ShowProfileOfRow);
    connect(profile_editor_, &ProfileEditor::profileListChanged, profile_list, &ListPage::Refresh);
    add_page(profiles, "TabSheetAnyShape", "Tab Profiles");

    layout_page_ = new LayoutPage(app_, runner_, pages_);
    QWidget* commands = layout_page_->commandArea();
    const auto add_command = [&](const char* name, const char* key, auto command) {
        auto* button = new QPushButton(CaptionQ(key), commands);
        button->setObjectName(name);
        button->setToolTip(QString::fromStdString(CaptionHint(key)));
        connect(button, &QPushButton::clicked, this, command);
        auto* grid = static_cast<QGridLayout*>(commands->layout());
        const int placed = grid->count();
        grid->addWidget(button, placed / 2, placed % 2);
        return button;
    };
    update_all_ =
        add_command("ButtonUpdateAll", "Update All Data Button", &MainWindow::UpdateAllClicked);
    // The filing steps of "Update All", one at a time.
    filing_[0] = add_command("ButtonSaveOffcuts", "Save Offcut Button", [this] {
        FilingDone(OffcutsToSheetsClick(runner_.Optimizer().best_result, app_.lists, app_.controls,
                                        app_.options),
                   Page::pgNone);
    });
    filing_[1] = add_command("ButtonAddOffcutToRack", "Add Offcut To Rack Button", [this] {
        FilingDone(OffcutsToRackClick(runner_.Optimizer().best_result, app_.lists, app_.controls,
                                      app_.options),
                   Page::pgOffcuts);
    });
    filing_[2] = add_command("ButtonAddPartToRack", "Add Part To Rack Button", [this] {
        TOptimize2d& job = runner_.Optimizer();
        FilingDone(PartsToRackClick(job.best_result, job.parts, app_.lists, app_.options),
                   Page::pgPartRack);
    });
    add_command("ButtonPrintAll", "Print All Button", [this] { printer_->PrintAll(); });
    add_command("ButtonPrintCurrentPage", "Print Current Button",
                [this] { printer_->PrintCurrent(); });
    printer_->cut_sequence_shown = [this] { return layout_page_->showCutSequence()->isChecked(); };
    add_command("ButtonPrintLabel", "sPrintLabel",
                [this] { labels_->PrintLabel(LabelSource::lsLayouts); });
    add_command("ButtonExportDXF", "Export DXF Button", [this] { exports_->ExportDxf(); });
    add_command("ButtonSaveToHtml", "Export HTML Button", [this] {
        // The pictures are drawn by showing each layout; the view comes back to the one shown.
        const int shown = runner_.current_layout;
        exports_->ExportHtml(report_);
        if (runner_.HasResult()) {
            layout_page_->ShowLayout(shown);
        }
    });
    add_command("ButtonExportGCode", "Export G Code Button", [this] { exports_->ExportGCode(); });
    exports_->render_layout = [this](int layout) { return layout_page_->LayoutPicture(layout); };
    add_command("ButtonSaveLayout", "Save Layout Button", &MainWindow::SaveResultClicked);
    add_command("ButtonLoadLayout", "Load Layout Button", &MainWindow::LoadResultClicked);
    connect(layout_page_, &LayoutPage::layoutsChanged, this, [this] {
        if (runner_.HasResult()) {
            ShowReport();
        }
    });
    connect(layout_page_, &LayoutPage::manualEditingChanged, this, &MainWindow::LockForManual);
    connect(layout_page_, &LayoutPage::relayoutRunning, this, [this](bool running) {
        // No steps reach the bar while the work blocks this thread: it shows a busy bar.
        progress_->setRange(0, running ? 0 : kProgressMax);
        progress_action_->setVisible(running);
        if (running) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            repaint();
        } else {
            QApplication::restoreOverrideCursor();
        }
    });
    add_page(layout_page_, "TabSheetLayout", "Tab Layout");
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        // Other pages may be looked at while a layout is edited by hand, but not changed.
        if (layout_page_->ManualEditing() && index != TabIndex(Page::pgLayouts)) {
            show_warning(CaptionText("MSG_MANUAL_LOCK"));
        }
    });

    report_tab_ = new ReportTab(app_.controls, pages_);
    connect(report_tab_, &ReportTab::switchesChanged, this, [this] {
        settings_->ShowControls();
        if (runner_.HasResult()) {
            ShowReport();
        }
    });
    connect(report_tab_, &ReportTab::deleteLayoutClicked, this, &MainWindow::DeleteLayout);
    connect(report_tab_, &ReportTab::printReportClicked, this,
            [this] { printer_->PrintReport(report_); });
    add_page(report_tab_, "TabSheetReport", "Tab Report");

    add_list(ListKind::lkPartRack, "TabSheetPartHarp", "Tab Part Harp Rack");
    settings_ = new SettingsPage(app_, pages_);
    settings_->find_best_size = [this] {
        BestSizeFinder finder(app_, runner_, this);
        finder.progress_bar = progress_;
        finder.show_progress = [this](bool shown) { progress_action_->setVisible(shown); };
        finder.lists_changed = [this] {
            listPage(ListKind::lkSheets)->Refresh();
            listPage(ListKind::lkParts)->Refresh();
        };
        finder.ButtonFindBestLengthClick();
    };
    connect(settings_, &SettingsPage::rackSwitchesChanged, this, &MainWindow::ShowRackPages);
    connect(settings_, &SettingsPage::captionsChanged, this, &MainWindow::RefreshCaptions);
    connect(settings_, &SettingsPage::colorsChanged, this, &MainWindow::ShowColors);
    // The report switches are on the Settings page and on the Report page: both show the one
    // record, and a change on either builds the report again.
    for (const char* name : {"chkReportAllRawPanels", "chkReportAllParts"}) {
        if (auto* box = settings_->findChild<QCheckBox*>(name)) {
            connect(box, &QCheckBox::toggled, this, [this] {
                report_tab_->ShowControls();
                if (runner_.HasResult()) {
                    ShowReport();
                }
            });
        }
    }
    add_page(settings_, "TabSheetSetup", "Tab Configure");
    setCentralWidget(pages_);
    SetResultCommandsEnabled(false);
}

ListPage* MainWindow::listPage(ListKind kind) {
    return list_pages_[static_cast<size_t>(kind)];
}

QComboBox* MainWindow::layoutSelector() {
    return layout_page_->layoutList();
}

QPlainTextEdit* MainWindow::reportView() {
    return report_tab_->view();
}

void MainWindow::StartUp() {
    app_.StartUp();
    RefreshCaptions();
    RefreshPages();
    RestorePlacement();
}

void MainWindow::RefreshPages() {
    for (ListPage* page : list_pages_) {
        page->Refresh();
    }
    ShowColors();
    settings_->ShowControls();
    report_tab_->ShowControls();
    layout_page_->RefreshControls();
    ShowRackPages();
}

void MainWindow::ShowColors() {
    layout_page_->ShowScheme();
    const QColor sheet = ToQColor(app_.options.SHEET_COLOR);
    const QColor part = ToQColor(app_.options.PART_COLOR);
    listPage(ListKind::lkSheets)->SetPanelColor(sheet);
    listPage(ListKind::lkOffcutRack)->SetPanelColor(sheet);
    listPage(ListKind::lkParts)->SetPanelColor(part);
    listPage(ListKind::lkPartRack)->SetPanelColor(part);
}

void MainWindow::RefreshCaptions() {
    app_.lists.RefreshHeaders();
    for (ListPage* page : list_pages_) {
        page->model()->HeadersChanged();
    }
    ApplyCaptions(*this, pages_);
    settings_->RefreshCaptions();
    profile_editor_->RefreshCaptions();
}

void MainWindow::ShowRackPages() {
    pages_->setTabVisible(TabIndex(Page::pgOffcuts), !app_.controls.CheckBoxDisableOffcutsRack);
    pages_->setTabVisible(TabIndex(Page::pgPartRack), !app_.controls.CheckBoxDisablePartsRack);
}

void MainWindow::LockForManual(bool editing) {
    // While a layout is edited by hand only the Layouts page's editing controls work.
    for (QAction* action : findChild<QToolBar*>("ToolBar")->actions()) {
        action->setEnabled(!editing);
    }
    for (Page page : {Page::pgSheets, Page::pgParts, Page::pgProfiles, Page::pgReport,
                      Page::pgSettings, Page::pgOffcuts, Page::pgPartRack}) {
        pages_->widget(TabIndex(page))->setEnabled(!editing);
    }
    menuBar()->setEnabled(!editing);
}

void MainWindow::FilingDone(bool filed, Page shown) {
    for (ListPage* page : list_pages_) {
        page->Refresh();
    }
    if (!filed) {
        return;
    }
    // The result is in the lists now: filing it again, or changing it, would count it twice.
    for (QPushButton* button : filing_) {
        button->setEnabled(false);
    }
    layout_page_->SetResultCommandsEnabled(false);
    if (shown != Page::pgNone) {
        pages_->setCurrentIndex(TabIndex(shown));
    }
}

void MainWindow::SetResultCommandsEnabled(bool enabled) {
    layout_page_->SetResultCommandsEnabled(enabled);
    for (QPushButton* button : filing_) {
        button->setEnabled(enabled);
    }
    update_all_->setEnabled(enabled);
    report_tab_->deleteLayoutButton()->setEnabled(enabled);
}

void MainWindow::ShowPage(Page page) {
    pages_->setCurrentIndex(TabIndex(page));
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
            // A field of a long page may lie outside the part that is scrolled into view.
            for (QWidget* above = field->parentWidget(); above != nullptr;
                 above = above->parentWidget()) {
                if (auto* scroll = qobject_cast<QScrollArea*>(above)) {
                    scroll->ensureWidgetVisible(field);
                    break;
                }
            }
            field->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                edit->selectAll();
            }
        }
        return;
    }
    auto* list = qobject_cast<ListPage*>(page);
    if (list == nullptr) {
        list = page->findChild<ListPage*>();
    }
    if (list != nullptr && focus.row >= 0) {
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

void MainWindow::StartOptimize(JobStartFlags flags) {
    if (runner_.Running()) {
        return;
    }
    // A cell still being typed into belongs to the job.
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    runner_.StartOptimizeClick(flags);
}

void MainWindow::StopOptimize() {
    runner_.RequestStop();
}

void MainWindow::JobStarted() {
    enabled_before_job_.clear();
    for (QWidget* command : std::initializer_list<QWidget*>{
             update_all_, report_tab_->deleteLayoutButton(), layout_page_->manualButton(),
             layout_page_->layoutAgainButton(), filing_[0], filing_[1], filing_[2]}) {
        enabled_before_job_.emplace_back(command, command->isEnabled());
    }
    layout_page_->ClearForJob();
    SetResultCommandsEnabled(false);
    start_->setEnabled(false);
    job_progress_.Restart();
    progress_->setValue(job_progress_.Value());
    progress_action_->setVisible(true);
    stop_->setVisible(true);
    stop_->setEnabled(true);
    // Disabled, not hidden: the window still repaints while the worker runs.
    centralWidget()->setEnabled(false);
    menuBar()->setEnabled(false);
}

void MainWindow::StepProgress() {
    progress_->setValue(progress_->minimum() + job_progress_.Step());
}

void MainWindow::JobCompleted(const JobCompletion& completion) {
    centralWidget()->setEnabled(true);
    menuBar()->setEnabled(true);
    start_->setEnabled(true);
    stop_->setEnabled(false);
    stop_->setVisible(false);
    if (completion.stopped) {
        // The lists, the result and the commands as they were before the job started.
        for (ListPage* page : list_pages_) {
            page->Refresh();
        }
        layout_page_->FillLayoutList();
        if (completion.shown_layout > 0 && completion.shown_layout < runner_.Result().Count()) {
            layout_page_->ShowLayout(completion.shown_layout);
        }
        for (const auto& [command, enabled] : enabled_before_job_) {
            command->setEnabled(enabled);
        }
        ShowReport();
        progress_action_->setVisible(false);
        emit jobFinished();
        return;
    }
    QApplication::alert(this);
    QApplication::beep();
    // Reading the job input normalises cells; show the lists as the job read them.
    for (ListPage* page : list_pages_) {
        page->Refresh();
    }
    if (completion.succeeded) {
        layout_page_->ResetOrder();
        pages_->setCurrentIndex(TabIndex(Page::pgLayouts));
        layout_page_->FillLayoutList();
        SetResultCommandsEnabled(true);
        if (completion.focus_layouts) {
            layout_page_->layoutList()->setFocus();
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
    } else {
        RebuildReport(report_, runner_.Optimizer(), runner_.JobNotes(), app_.options,
                      app_.controls);
    }
    report_tab_->ShowReport(report_);
}

void MainWindow::DeleteLayout() {
    if (DeleteThisLayout(runner_.Optimizer(), runner_.current_layout, report_, runner_.JobNotes(),
                         app_.options, app_.controls, *this, CaptionText("Delete Layout Button"))) {
        // The selectors are filled again; the layout that took the removed one's place is shown.
        const int current = runner_.current_layout;
        layout_page_->FillLayoutList();
        if (current > 0 && current < runner_.Result().Count()) {
            layout_page_->layoutList()->setCurrentIndex(current);
        }
        if (!runner_.HasResult()) {
            SetResultCommandsEnabled(false);
        }
        report_tab_->ShowReport(report_);
    }
}

void MainWindow::SaveResultClicked() {
    if (runner_.Running() || layout_page_->ManualEditing()) {
        return;
    }
    if (!runner_.HasResult()) {
        // Says that there is nothing to save, before any dialog.
        SaveJobResult(app_, runner_, {});
        return;
    }
    const std::string chosen = choose_result_file(ResultFileDialog(app_.controls, true), true);
    if (chosen.empty()) {
        return;
    }
    RememberResultFolder(app_.controls, chosen);
    SaveJobResult(app_, runner_, chosen);
}

void MainWindow::LoadResultClicked() {
    if (runner_.Running() || layout_page_->ManualEditing()) {
        return;
    }
    const std::string chosen = choose_result_file(ResultFileDialog(app_.controls, false), false);
    if (chosen.empty()) {
        return;
    }
    RememberResultFolder(app_.controls, chosen);
    ShowLoadedResult(chosen);
}

void MainWindow::OpenFile(const std::string& file) {
    const std::string ending = std::filesystem::path(file).extension().string();
    const std::pair<const char*, ListKind> lists[] = {
        {".sht", ListKind::lkSheets},   {".prt", ListKind::lkParts},
        {".apt", ListKind::lkProfiles}, {".rck", ListKind::lkOffcutRack},
        {".prk", ListKind::lkPartRack},
    };
    for (const auto& [list_ending, kind] : lists) {
        if (ending == list_ending) {
            app_.lists.LoadChosenFile(kind, file);
            app_.lists.List(kind).history.Reset(app_.lists.List(kind).cells);
            listPage(kind)->Refresh();
            ShowFocus(FocusRequest{app_.lists.List(kind).page(), -1, -1, {}});
            return;
        }
    }
    if (ending == ".klr") {
        ShowLoadedResult(file);
        return;
    }
    Warning(BracketMessage(file, "MSG_CANT_OPEN_FILE", "file is not exist or file is being used"),
            FocusRequest{});
}

void MainWindow::ShowLoadedResult(const std::string& file) {
    if (!LoadJobResult(app_, runner_, file)) {
        return;
    }
    // Everything the result was made from is shown, then the result at the layout it showed.
    const int shown = runner_.current_layout;
    RefreshPages();
    layout_page_->FillLayoutList();
    if (shown > 0 && shown < runner_.Result().Count()) {
        layout_page_->ShowLayout(shown);
    }
    SetResultCommandsEnabled(true);
    ShowReport();
    pages_->setCurrentIndex(TabIndex(Page::pgLayouts));
}

void MainWindow::UpdateAllClicked() {
    const UpdateAllOutcome outcome =
        UpdateAll(runner_.Optimizer(), app_.lists, app_.controls, app_.options);
    for (ListPage* page : list_pages_) {
        page->Refresh();
    }
    // Filing again would count the same result twice: the next job enables these again.
    SetResultCommandsEnabled(false);
    if (outcome.page != Page::pgNone) {
        pages_->setCurrentIndex(TabIndex(outcome.page));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (runner_.Running()) {
        event->ignore();
        return;
    }
    if (!shut_down_) {
        StorePlacement();
        ask_lists_to_save();
        if (!ListsCanBeSaved()) {
            event->ignore();
            return;
        }
        app_.ShutDown();
        shut_down_ = true;
    }
    event->accept();
}

bool MainWindow::ListsCanBeSaved() {
    const SettingsControls& c = app_.controls;
    const std::tuple<ListKind, bool, const char*> ticked[] = {
        {ListKind::lkSheets, c.AutoSavePanel, "Tab Sheets"},
        {ListKind::lkParts, c.AutoSavePart, "Tab Parts"},
        {ListKind::lkProfiles, c.AutoSaveProfile, "Tab Profiles"},
        {ListKind::lkOffcutRack, c.AutoSaveOffcut, "Tab Offcuts"},
        {ListKind::lkPartRack, c.AutoSavePartRack, "Tab Part Harp Rack"},
    };
    // A list read from a file that holds no such list is written only by Save As; closing would
    // lose what was typed into it since, so the user decides.
    for (const auto& [kind, save, caption] : ticked) {
        const JobList& list = app_.lists.List(kind);
        if (save && !list.save_enabled && !list.file_name.empty()) {
            const std::string text = "\"" + CaptionText(caption) + "\" cannot be saved to \"" +
                                     list.file_name +
                                     "\": that file holds no such list. Use \"Save As\" to keep "
                                     "it. Close anyway?";
            if (!ask_question(text, false)) {
                pages_->setCurrentIndex(TabIndex(list.page()));
                return false;
            }
        }
    }
    return true;
}

} // namespace kerfline::ui
