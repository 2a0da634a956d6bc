#pragma once

#include <QString>
#include <string_view>
#include <vector>

class QWidget;

namespace captrix {

class TLBaseEffect;
class TLStdEffectDialog;
struct EffectDialogRow;

// Assembles the dialog of `row` for `effect`: the common parameters, then
// the row's add-ons in order (each linked to its installed tool window),
// then the kind's own controls. The window is made but not set up.
TLStdEffectDialog* BuildEffectDialog(const EffectDialogRow& row, TLBaseEffect& effect,
                                     const QString& caption, QWidget* parent, QWidget* refresh,
                                     int index);

// The words on the controls of the dialog of `row`, in the order it shows
// them: the common parameters, the add-ons' and the kind's own, and the
// buttons besides OK, Cancel and Help. The help pages list them.
std::vector<std::string_view> EffectDialogControlTexts(const EffectDialogRow& row);

}  // namespace captrix
