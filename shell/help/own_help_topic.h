#pragma once

class QWidget;

namespace captrix {

// A window with a help topic of its own: F1 in it, or in anything inside
// it, opens that topic (a context id) rather than the index. User-interface
// thread only.
void SetOwnHelpTopic(QWidget& window, unsigned id);

// The topic of the nearest of `widget` and the windows it lies in that has
// one; 0 when none has (or `widget` is null).
unsigned OwnHelpTopic(const QWidget* widget);

}  // namespace captrix
