#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/dialog_base/e_dialog.h"
#include "shell/mdi/main_screen.h"
#include "shell/settings/version_info.h"
#include "shell/support/centred_over_owner.h"

class QButtonGroup;
class QCheckBox;

namespace captrix {

namespace start_dialog {
inline constexpr int kTemplateId = 7200;
inline constexpr int kNewRegionId = 7201;
inline constexpr int kOpenRegionId = 7202;
inline constexpr int kOpenCopyId = 7203;
inline constexpr int kOpenSessionId = 7204;
inline constexpr int kExitId = 7205;
inline constexpr int kDoNotShowAgainId = 7206;
}  // namespace start_dialog

// The start dialog: the first thing to do (new region, open region, open
// as copy, open session or exit) and whether to ask again at the next
// start. Its answers are taken whenever it closes. User-interface thread
// only.
class TAppStartDialog final : public TEDialog {
 public:
  // `version` must outlive the dialog.
  TAppStartDialog(QWidget* parent, const TVersionInfo& version);

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  // 1 when "Do not show this dialog again" was left clear.
  std::uint8_t ShowAgain() const { return show_again_; }
  // The chosen action, 0 (new region) to 4 (exit).
  std::int32_t Choice() const { return choice_; }

  void done(int result) override;

 protected:
  void SetupWindow() override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Over the main window, which at the start may still be taking its size
  // and place when the dialog shows. First: event() reads it, and the
  // children made below send events.
  CentredOverOwner centring_;
  const TVersionInfo& version_;
  QButtonGroup* choices_;
  QCheckBox* do_not_show_again_;
  std::uint8_t show_again_ = 1;
  std::int32_t choice_ = 0;
};

// Runs the start dialog over `parent` with the application's version
// block: the answers on OK, none on Cancel.
std::optional<StartDialogAnswer> RunAppStartDialog(QWidget* parent);

}  // namespace captrix
