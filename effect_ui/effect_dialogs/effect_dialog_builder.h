#pragma once

#include <QString>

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

}  // namespace captrix
