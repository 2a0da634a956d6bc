#pragma once

#include <string_view>
#include <vector>

#include "document/text/text_model.h"
#include "shell/dialog_base/e_dialog.h"

class QComboBox;

namespace captrix {

class TIntEdit;

// The paragraph dialog (template 2050): alignment, left and right
// indents, the first line's offset from the left indent, the spaces before
// and after, and the line spacing in percent. It writes them into the
// caller's paragraph format only when it closes with OK, each clamped to
// its edit's range; Help opens topic 2050. User-interface thread only.
class ParagraphDialog final : public TEDialog {
 public:
  // `paragraph` is the format it edits; the caller keeps it alive.
  ParagraphDialog(QWidget* parent, ParagraphFormat* paragraph);

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  ParagraphFormat* paragraph_;
  QComboBox* alignment_;
  // The edits, children of the dialog's groups.
  TIntEdit* left_indent_ = nullptr;
  TIntEdit* right_indent_ = nullptr;
  TIntEdit* first_line_offset_ = nullptr;
  TIntEdit* space_before_ = nullptr;
  TIntEdit* space_after_ = nullptr;
  TIntEdit* line_spacing_ = nullptr;
};

}  // namespace captrix
