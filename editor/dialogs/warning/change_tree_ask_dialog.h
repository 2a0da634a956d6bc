#pragma once

#include <string_view>
#include <vector>

#include "shell/dialog_base/e_dialog.h"

class QCheckBox;

namespace captrix {

// The controls of the tree-change warning, whose template is the object
// commands' (command_dialog::kChangeTreeWarning).
namespace change_tree_ask {
inline constexpr int kDoNotShowBoxId = 7206;
// The button that lets the change go ahead ends the dialog with this id;
// command 7 ends it with 7.
inline constexpr int kContinueId = 6;
inline constexpr int kDeclineId = 7;
}  // namespace change_tree_ask

// "Warning!" (template 7300): asks whether a command may move items out
// of their groups, and offers to stop asking. The answer is yes exactly
// when it ended with its OK button (6); Cancel ends it with 2.
// User-interface thread only.
class ChangeTreeAskDialog final : public TEDialog {
 public:
  explicit ChangeTreeAskDialog(QWidget* parent);

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  // "Do not show this dialog again" is ticked.
  bool StopAsking() const;

 private:
  QCheckBox* do_not_show_;
};

}  // namespace captrix
