#include "ui/lists/list_page.h"
#include "ui/main_window.h"

#include <QGuiApplication>
#include <QScreen>

// The window's position and the lists' column widths, kept in the option file.

namespace kerfline::ui {

namespace {

// The column widths the option file keeps for each list.
std::vector<int>& ColumnWidths(SettingsControls& controls, ListKind kind) {
    auto& window = controls.Window;
    switch (kind) {
    case ListKind::lkSheets:
        return window.SheetsGridColWidths;
    case ListKind::lkOffcutRack:
        return window.OffcutsGridColWidths;
    case ListKind::lkParts:
        return window.PartsGridColWidths;
    case ListKind::lkProfiles:
        return window.ProfilesGridColWidths;
    case ListKind::lkPartRack:
        break;
    }
    return window.PartsRackGridColWidths;
}

} // namespace

void MainWindow::RestorePlacement() {
    const auto& placement = app_.controls.Window;
    // The option file holds where the window's contents were, below the title bar, and they go
    // back there. A frame position would not do: before the window is shown nobody knows how
    // high the title bar will be, so it would come back one title bar off at every start.
    // A position no screen shows any more (a monitor was removed) is not restored.
    const QPoint position(placement.AppLeft, placement.AppTop);
    if (QGuiApplication::screenAt(position + QPoint(20, 20)) != nullptr) {
        if (!testAttribute(Qt::WA_Resized)) {
            adjustSize(); // the size showing would give it
        }
        setGeometry(QRect(position, size()));
    }
    if (placement.Maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    for (ListPage* page : list_pages_) {
        // Columns the option file remembers no width for (a fresh start) fit their contents.
        page->FitColumns();
        const std::vector<int>& widths = ColumnWidths(app_.controls, page->kind());
        for (size_t col = 0; col < widths.size(); ++col) {
            if (widths[col] > 0) {
                page->view()->setColumnWidth(static_cast<int>(col), widths[col]);
            }
        }
    }
}

void MainWindow::StorePlacement() {
    auto& placement = app_.controls.Window;
    placement.Maximized = (windowState() & ~Qt::WindowActive) != Qt::WindowNoState;
    if (!placement.Maximized) {
        placement.AppLeft = geometry().x();
        placement.AppTop = geometry().y();
    }
    for (ListPage* page : list_pages_) {
        std::vector<int>& widths = ColumnWidths(app_.controls, page->kind());
        const int cols = page->model()->columnCount();
        widths.resize(static_cast<size_t>(cols));
        for (int col = 0; col < cols; ++col) {
            widths[static_cast<size_t>(col)] = page->view()->columnWidth(col);
        }
    }
}

} // namespace kerfline::ui
