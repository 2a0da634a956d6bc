#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/dialog_base/e_dialog.h"

namespace captrix {

class TEffectSelectControl;

// "Select Effect" (template 3200): the modal chooser of an effect kind. It
// starts with the first kind selected whatever the caller's variable
// holds; OK (or a double click in the grid) writes the selected kind's code
// into it, Cancel leaves it. User-interface thread only.
class SelectEffectDialog final : public TEDialog {
 public:
  static constexpr int kTemplateId = 3200;

  // `kind` must outlive the dialog.
  SelectEffectDialog(QWidget* parent, std::uint32_t* kind);

  TEffectSelectControl& Grid() const { return *grid_; }

  // The words on the dialog's controls: none besides OK, Cancel and Help,
  // the grid of kinds being a picture.
  static std::vector<std::string_view> ControlTexts() { return {}; }

 protected:
  bool CanClose() override;

 private:
  std::uint32_t* kind_;
  TEffectSelectControl* grid_;  // a child of this dialog
};

}  // namespace captrix
