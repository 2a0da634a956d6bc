/*
 * Builds the modal effect chooser: the grid, whose double click calls accept(), stacked above the
 * standard button box. CanClose writes the selected kind's code through kind_ when kind_ is set,
 * and never refuses to close.
 */
#include "effect_ui/chooser/select_effect_dialog.h"

#include <QVBoxLayout>

#include "effect_ui/chooser/effect_select_control.h"
#include "engine/effects/effect_kind.h"

namespace captrix {

SelectEffectDialog::SelectEffectDialog(QWidget* parent, std::uint32_t* kind)
    : TEDialog(parent, kTemplateId),
      kind_(kind),
      grid_(new TEffectSelectControl(this, [this] { accept(); })) {  // a child of this dialog
  setWindowTitle(QStringLiteral("Select Effect"));
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  layout->addWidget(grid_);
  layout->addWidget(MakeButtonBox());
}

bool SelectEffectDialog::CanClose() {
  // A null kind_ means the choice is read only through Grid().
  if (kind_ != nullptr) {
    *kind_ = EffectKindCode(grid_->Selected());
  }
  return true;
}

}  // namespace captrix
