#pragma once

#include <string_view>
#include <vector>

#include "editor/dialogs/region_command_dialogs.h"
#include "shell/dialog_base/e_dialog.h"

namespace captrix {

class TIntEdit;

// "Multiple Objects Resize" (template 6600): for the width and for the
// height, no change, the smallest, the largest or a value entered (2 to
// 524287, its edit enabled only while that choice holds). After OK the
// caller reads `Choice()`. User-interface thread only.
class TMultiSizeDialog final : public TEDialog {
 public:
  explicit TMultiSizeDialog(QWidget* parent);

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  const MultiSizeChoice& Choice() const { return choice_; }

 protected:
  void SetupWindow() override;

 private:
  void Choose(int id);
  void EnableEdits();

  MultiSizeChoice choice_;
  TIntEdit* width_edit_ = nullptr;   // a child of its group
  TIntEdit* height_edit_ = nullptr;  // a child of its group
};

}  // namespace captrix
