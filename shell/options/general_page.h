#pragma once

#include <string_view>
#include <vector>

#include "shell/options/property_sheet.h"

class QCheckBox;
class QComboBox;

namespace captrix {

class TIntEdit;
struct ApplicationSettings;

// The "General" page (template 8000): the start dialog, the effects' edge
// type, tool parameters on double-click only and the undo depth (1 to
// 100). Applying sets the edge type at once. User-interface thread only.
class GeneralDialog final : public TEPropertyPage {
 public:
  // `settings` are the application's, which it keeps alive.
  GeneralDialog(TEPropertySheet* sheet, int* index_cell, ApplicationSettings& settings);

  // The words on the page's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  void Apply() override;

 protected:
  void SetupWindow() override;

 private:
  ApplicationSettings& settings_;
  QCheckBox* show_start_dialog_;
  QComboBox* edge_type_;
  QCheckBox* double_click_;
  TIntEdit* undo_level_;
};

}  // namespace captrix
