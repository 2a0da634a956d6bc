#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

namespace captrix {

class TNewColorDialog;

// The one colour window of the program, or null.
TNewColorDialog* OpenColorDialog();
// Forgets `dialog` when it is the open one (its window goes).
void ForgetColorDialog(const TNewColorDialog* dialog);

// Shows the colour window for `client` (may be null). The colour is taken
// when bit 1 of `flags` is set, or when the option "ChangeToolStateByDblClk"
// is off and the window is missing or hidden; the client joins its list;
// bit 0 shows it normally and activated, else minimised. `fresh` closes an
// open window and answers a new one not yet shown, for the caller to run
// modally. The dialog, or null when none could be made. User-interface
// thread only, as below.
TNewColorDialog* ShowColorDialog(QWidget* client, int flags, std::uint32_t colour, int resource_id,
                                 std::uint32_t tool_flags, bool fresh);
// Takes `client` off the open window's list (the window hides when none is
// left).
void RemoveColorClient(QWidget* client);

// Runs the modal colour window on `colour` for `parent`: the colour chosen
// (with its transparency) on OK, none on Cancel.
std::optional<std::uint32_t> RunModalColorWindow(QWidget* parent, std::uint32_t colour);
// Runs the transparency grid's colour window on `colour`: the opaque
// colour chosen on OK, none on Cancel.
std::optional<std::uint32_t> RunGridColorWindow(QWidget* parent, std::uint32_t colour);

}  // namespace captrix
