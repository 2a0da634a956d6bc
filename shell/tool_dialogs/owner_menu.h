#pragma once

#include <QString>

class QMainWindow;

namespace captrix {

// Puts the item of command `from_id` in the menu bar of `main_window` into
// the form of command `to_id` with the text `text`: the action of `to_id`
// among the window's actions takes its place, or, when the window has none,
// the item itself takes the id and the text. False when no item of
// `from_id` is in the menus. User-interface thread only.
bool SwitchMenuItem(QMainWindow* main_window, int from_id, int to_id, const QString& text);

}  // namespace captrix
