#pragma once

class QWidget;

namespace captrix {

// Whether a tool window's show operation takes the value it is given:
// when bit 1 of `flags` is set (a double click), or when the option
// "ChangeToolStateByDblClk" is off and the window (`open`, null when there
// is none) is missing or hidden. User-interface thread only, as below.
bool ToolTakesValue(int flags, const QWidget* open);

// The parent of the tool windows: the application's main window, or
// `fallback` when there is none.
QWidget* ToolWindowParent(QWidget* fallback = nullptr);

}  // namespace captrix
