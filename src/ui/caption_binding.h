#pragma once

class QTabWidget;
class QWidget;

namespace kerfline::ui {

// Puts the current caption texts on everything of the window bound to a caption key. Controls,
// menu items and toolbar actions are found by their object name, which is the key's target;
// several widgets may share one (the list pages' buttons all take the raw panel page's texts).
// Pages are the tabs of `pages` whose widget carries the target name. Texts derived from other
// keys (rack switches, "Delete Empty", the layout view's show boxes) follow their sources.
void ApplyCaptions(QWidget& root, QTabWidget* pages);

// Puts one key's caption (a label's or button's text, a group box's title) and hint on a widget.
void ShowCaption(QWidget& widget, const char* key);

} // namespace kerfline::ui
