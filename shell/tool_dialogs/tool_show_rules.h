#pragma once

class QWidget;

namespace captrix {

class TToolDialog;

// The rule by which a tool window's show operation takes the value its
// caller passes: when `flags` has kShowTakesValue (a double click), or when the
// option "ChangeToolStateByDblClk" is off and the window (`open`, null when
// missing) is not shown. User-interface thread only, as below.
bool TakesPassedValue(int flags, const QWidget* open);

// The parent of a tool window: the main window, or `fallback` when there is
// none (tests without one).
QWidget* ToolWindowParent(QWidget* fallback = nullptr);

}  // namespace captrix
