#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "effect_ui/effect_dialogs/effect_addon.h"
#include "shell/tool_dialogs/tool_dialog.h"

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace captrix {

class TLBaseEffect;
class TIntEdit;
class TPixelIntEdit;

// The modeless edit dialog of one effect: the parameters every effect has
// (shift, offset, "+width to Cell"), the parts its kind adds, placement
// beside its opener, and Apply/Cancel against the effect's saved short
// record. Every change goes into the effect at once and repaints the
// refresh window. The window goes when it is closed; it then stores its
// position in the effect and drops the effect's link to it.
// User-interface thread only.
class TLStdEffectDialog final : public TToolDialog {
 public:
  // `caption` is the effect's name; `refresh` (may be null) is repainted
  // after every change; `index` is the effect's line in its opener.
  TLStdEffectDialog(QWidget* parent, int resource_id, const QString& caption, QWidget* refresh,
                    TLBaseEffect& effect, int index);
  ~TLStdEffectDialog() override;

  TLBaseEffect& Effect() const { return effect_; }
  int Index() const { return index_; }

  // The parts, added in order after construction; the kind's own part is
  // offered messages first and set up last.
  void AddAddon(std::unique_ptr<EffectAddon> addon);
  void SetKindPart(std::unique_ptr<EffectAddon> part);

  // Where the parts put their controls.
  void AddBox(QWidget* box);
  void AddField(const QString& label, QWidget* field);
  void AddGroup(QWidget* group);

  // Repaints the refresh window.
  void Refresh();
  // The Apply button's mark: set after a change that Apply would keep.
  void MarkApply(bool pending);
  bool ApplyPending() const { return apply_pending_; }

  // The common parameters' handler of an edit's change.
  void BaseEditChanged(int id);
  // Apply: the current values become what Cancel returns to.
  void ApplyChanges();
  // Cancel: the effect goes back to the saved values and the dialog closes.
  void CancelChanges();
  // "Set as default": the effect's values become the stored default of
  // effects of its name.
  void SaveAsDefault();
  // Closes the window without touching the effect.
  void CloseWindow();

  // Every TToolDialog menu text is empty: an effect dialog has no menu item.
  QString GetShowMenuText() const override { return {}; }
  QString GetHideMenuText() const override { return {}; }
  int GetShowMenuId() const override { return 0; }
  int GetHideMenuId() const override { return 0; }

 protected:
  void SetupWindow() override;
  void Destroy(int result) override;
  void reject() override;
  bool event(QEvent* event) override;

 private:
  void EditChanged(int id);
  bool OfferMessage(int message, std::uintptr_t wparam, std::intptr_t lparam);
  void Place();

  TLBaseEffect& effect_;
  QPointer<QWidget> refresh_;
  int index_;
  TIntEdit* x_edit_ = nullptr;
  TIntEdit* y_edit_ = nullptr;
  TPixelIntEdit* offset_edit_ = nullptr;
  QCheckBox* cell_check_ = nullptr;
  QPushButton* apply_ = nullptr;
  QHBoxLayout* boxes_ = nullptr;
  QFormLayout* fields_ = nullptr;
  QVBoxLayout* groups_ = nullptr;
  std::vector<std::unique_ptr<EffectAddon>> addons_;
  std::unique_ptr<EffectAddon> kind_part_;
  bool apply_pending_ = false;
  bool torn_down_ = false;
};

}  // namespace captrix
