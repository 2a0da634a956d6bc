#pragma once

class QDialog;

namespace captrix {

// Gives a dialog about to run modally the frame of one: a title bar with
// its menu and Close, neither Minimize nor Maximize, and a size fixed to
// its contents, since window managers offer to maximise any window they
// may resize. User-interface thread only.
void FixModalFrame(QDialog& dialog);

}  // namespace captrix
