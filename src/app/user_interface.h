#pragma once

#include <string>

namespace kerfline {

// The pages of the main window, in their order.
enum class Page {
    pgNone,
    pgSheets,   // "Raw Panels"
    pgOffcuts,  // "Scrap" (offcut rack)
    pgParts,    // "Parts"
    pgProfiles, // "Profiles"
    pgLayouts,  // "Layouts"
    pgReport,   // "Report"
    pgPartRack, // "Parts Harp Rack"
    pgSettings, // "Settings"
};

// What the window shows and selects before a warning: a grid cell (row and column of the page's
// grid) or a named field of a page (an edit of the Settings page, say).
struct FocusRequest {
    Page page = Page::pgNone;
    int row = -1;
    int col = -1;
    std::string field; // a control's name when the focus is not a grid cell
};

// How the application layer talks to the person at the machine. The window shows dialogs; batch
// mode prints warnings to standard error and answers questions with their default.
class UserInterface {
public:
    virtual ~UserInterface() = default;
    // A warning with a single "Yes" button; the page is shown and the cell or field selected first.
    virtual void Warning(const std::string& text, const FocusRequest& focus) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Question(const std::string& text, bool default_answer) = 0;
};

} // namespace kerfline
