#pragma once

#include <string_view>
#include <vector>

#include "shell/dialog_base/e_dialog.h"
#include "shell/settings/version_info.h"

namespace captrix {

class TEwwwControl;

namespace about_dialog {
inline constexpr int kTemplateId = 22000;
inline constexpr int kVersionId = 22001;
inline constexpr int kCopyrightId = 22002;
inline constexpr int kCompanyId = 22004;
inline constexpr int kProductId = 22005;
inline constexpr int kTechSupportId = 22006;
inline constexpr int kSpecialThanksId = 22007;
inline constexpr int kWebSiteId = 22009;
}  // namespace about_dialog

// The about box: the values of the version block, each in its own control
// (a value the block lacks leaves the control's own text), and the web site
// as a link. User-interface thread only.
class CaptrixAboutDlg final : public TEDialog {
 public:
  // `version` must outlive the dialog.
  CaptrixAboutDlg(QWidget* parent, const TVersionInfo& version);

  // The words on the dialog's controls besides the version block's
  // values; its help page lists them.
  static std::vector<std::string_view> ControlTexts();

 protected:
  void SetupWindow() override;

 private:
  const TVersionInfo& version_;
};

}  // namespace captrix
