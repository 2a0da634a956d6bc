#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/dialog_base/e_dialog.h"

namespace captrix {

// "Alignment" (template 6500): how the selected items line up, one choice
// across and one down, offered by how many items are selected. After OK
// the caller reads `Alignment()`, low byte the horizontal choice and high
// byte the vertical one. User-interface thread only.
class TAlignDialog final : public TEDialog {
 public:
  TAlignDialog(QWidget* parent, int count);

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  std::uint16_t Alignment() const { return alignment_; }

 protected:
  void SetupWindow() override;

 private:
  void Choose(int id);

  std::uint16_t alignment_;
  int count_;
};

}  // namespace captrix
