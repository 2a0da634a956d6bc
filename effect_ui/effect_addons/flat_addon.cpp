/*
 * Adds the placement choice to an effect dialog: two group boxes of four radio buttons each, one
 * for width and one for height, exclusive within each box. Setup checks the buttons named by the
 * effect's placement word, and each click rebuilds that word from the checked buttons. Button ids
 * run contiguously from kFirstPlacementButton, width first.
 */
#include "effect_ui/effect_addons/flat_addon.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "effect_ui/effect_dialogs/dialog_placement.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/effect_dialogs/effect_dialog_texts.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "engine/effects/effect.h"

namespace captrix {
namespace {

namespace dialog_ids = effect_dialog_ids;
namespace texts = effect_dialog_texts;

}  // namespace

FlatAddon::FlatAddon(TLStdEffectDialog& dialog) : dialog_(dialog) {
  auto* row = new QWidget(&dialog);  // owned by the dialog
  auto* columns = new QHBoxLayout(row);
  columns->setContentsMargins(0, 0, 0, 0);
  for (int group = 0; group < 2; ++group) {
    auto* box = new QGroupBox(
        QString::fromLatin1(group == 0 ? texts::kPlacementWidth : texts::kPlacementHeight),
        row);  // owned by the row
    auto* lines = new QVBoxLayout(box);
    auto* exclusive = new QButtonGroup(box);  // owned by its group box
    for (int i = 0; i < 4; ++i) {
      // Width buttons take ids first to first + 3, height buttons first + 4 to first + 7, the same
      // order as buttons_.
      const int id = dialog_ids::kFirstPlacementButton + group * 4 + i;
      auto* button =
          new QRadioButton(QString::fromLatin1(texts::kPlacements[static_cast<std::size_t>(i)]),
                           box);  // owned by its group box
      button->setObjectName(QString::number(id));
      exclusive->addButton(button);
      lines->addWidget(button);
      dialog.AddControl(id, button);
      buttons_[static_cast<std::size_t>(group * 4 + i)] = button;
      // The connection ends with the dialog but captures this, so the addon must live as long as
      // the dialog.
      QObject::connect(button, &QRadioButton::clicked, &dialog, [this] { ButtonClicked(); });
    }
    columns->addWidget(box);
  }
  dialog.AddGroup(row);
}

QRadioButton* FlatAddon::Button(int id) const {
  const int index = id - dialog_ids::kFirstPlacementButton;
  // Ids outside the eight give null.
  return index >= 0 && index < 8 ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

void FlatAddon::Setup() {
  const PlacementButtons checked = PlacementButtonsOf(dialog_.Effect().GetPlacement());
  // Both ids must lie within the eight, since the result is dereferenced unchecked.
  Button(checked.width_button)->setChecked(true);
  Button(checked.height_button)->setChecked(true);
}

void FlatAddon::ButtonClicked() {
  std::optional<int> width;
  std::optional<int> height;
  // The button groups allow at most one checked button per column; a column with none leaves its
  // optional empty for PlacementWordOf.
  for (int id = dialog_ids::kFirstPlacementButton; id <= dialog_ids::kLastPlacementButton; ++id) {
    if (Button(id)->isChecked()) {
      (id < dialog_ids::kFirstHeightPlacementButton ? width : height) = id;
    }
  }
  // The new word reaches the effect before the dialog redraws.
  dialog_.Effect().SetPlacement(PlacementWordOf(width, height));
  dialog_.Refresh();
}

}  // namespace captrix
