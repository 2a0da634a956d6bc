/*
 * Binds a glow effect's width and fall-off kind to an integer edit and a combo box. The
 * constructor creates both controls on the dialog, and Setup fills them from the effect. Later
 * changes go back to the effect, the width through the dialog's EditChanged call and the fall-off
 * through the combo box's activated signal, and each is followed by a repaint.
 */
#include "effect_ui/effect_addons/glow_addon.h"

#include <QComboBox>

#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/effect_dialogs/effect_dialog_texts.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "engine/effects/effect.h"
#include "shell/numeric_edits/integer_edit.h"

namespace captrix {
namespace {

namespace dialog_ids = effect_dialog_ids;

TLGlowEffect* GlowOf(TLBaseEffect& effect) {
  return dynamic_cast<TLGlowEffect*>(&effect);
}

}  // namespace

GlowAddon::GlowAddon(TLStdEffectDialog& dialog)
    : dialog_(dialog),
      width_(new TPixelIntEdit(&dialog, dialog_ids::kWidthEdit, 64, 3200)),  // owned by the dialog
      falloff_(new QComboBox(&dialog)) {                                     // owned by the dialog
  width_->setObjectName(QString::number(dialog_ids::kWidthEdit));
  falloff_->setObjectName(QString::number(dialog_ids::kFalloffCombo));
  dialog.AddControl(dialog_ids::kFalloffCombo, falloff_);
  dialog.AddField(QString::fromLatin1(effect_dialog_texts::kSize), width_);
  dialog.AddField(QString::fromLatin1(effect_dialog_texts::kFalloff), falloff_);
  // A user's choice only: filling and setting the box is no change.
  QObject::connect(falloff_, &QComboBox::activated, &dialog,
                   [this](int index) { FalloffChosen(index); });
}

void GlowAddon::Setup() {
  // Cleared first so that a second Setup does not append the three kinds again; the item order
  // gives the indices 0, 1 and 2 that FalloffChosen passes to SetFalloffKind.
  falloff_->clear();
  falloff_->addItems(
      {QStringLiteral("linear"), QStringLiteral("slow 1/x"), QStringLiteral("fast 1/x")});
  if (TLGlowEffect* glow = GlowOf(dialog_.Effect())) {
    width_->SetValue(glow->GlowWidth(), true);
    falloff_->setCurrentIndex(glow->FalloffKind());
  }
}

bool GlowAddon::EditChanged(int id) {
  // Other edit ids are left for the dialog's other parts.
  if (id != dialog_ids::kWidthEdit) {
    return false;
  }
  if (TLGlowEffect* glow = GlowOf(dialog_.Effect())) {
    glow->SetWidth(width_->GetValue());
  }
  dialog_.Refresh();
  return true;
}

void GlowAddon::FalloffChosen(int index) {
  if (TLGlowEffect* glow = GlowOf(dialog_.Effect())) {
    glow->SetFalloffKind(index);
  }
  dialog_.Refresh();
}

}  // namespace captrix
