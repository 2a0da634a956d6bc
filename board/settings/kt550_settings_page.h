#pragma once

#include <string_view>
#include <vector>

#include "shell/options/property_sheet.h"

class QComboBox;

namespace captrix {

class KT550Device;
class TIntEdit;

namespace kt550_page {
inline constexpr int kTemplateId = 8400;
inline constexpr int kBoardIndexId = 8401;
inline constexpr int kHorizontalId = 8402;
inline constexpr int kVerticalId = 8403;
inline constexpr int kShowTimeId = 8404;
inline constexpr int kHideTimeId = 8405;
}  // namespace kt550_page

// The KT550 board's page of the options sheet: which board, where a still
// image narrower or lower than the region is taken from, and the fade
// times. Applying reopens the board only when another one was chosen (or
// it is closed). User-interface thread only.
class KT550SettingsDialog final : public TEPropertyPage {
 public:
  KT550SettingsDialog(TEPropertySheet* sheet, int* index_cell, KT550Device& device);

  // The words on the page's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  void Apply() override;

 protected:
  void SetupWindow() override;

 private:
  KT550Device& device_;
  QComboBox* board_;
  QComboBox* horizontal_;
  QComboBox* vertical_;
  TIntEdit* show_time_;
  TIntEdit* hide_time_;
};

}  // namespace captrix
