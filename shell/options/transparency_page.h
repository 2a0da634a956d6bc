#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/options/property_sheet.h"

class QComboBox;
class QRadioButton;

namespace captrix {

class TColorBox;
class TTranspExampleBox;

// The "Transparency" page (template 8200): the size of the grid that shows
// clear pixels, its two colours (picked on their swatches or from the
// presets) and a preview. It edits copies of the grid's values, which
// Apply hands to the engine before all documents are repainted.
// User-interface thread only.
class TranspSettingsDialog final : public TEPropertyPage {
 public:
  TranspSettingsDialog(TEPropertySheet* sheet, int* index_cell);

  // The words on the page's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  void Apply() override;

 protected:
  void SetupWindow() override;
  bool event(QEvent* event) override;

 private:
  // Grid radio `index` was clicked.
  void GridChosen(int index);
  // The swatch of `id` was pressed.
  void PickColor(int id);
  // Preset `index` was chosen from the list.
  void PresetChosen(int index);
  void ShowColors();

  std::uint32_t first_;
  std::uint32_t second_;
  int cell_size_;
  std::array<QRadioButton*, 4> grid_sizes_{};
  TColorBox* first_box_;
  TColorBox* second_box_;
  TTranspExampleBox* example_;
  QComboBox* presets_;
};

}  // namespace captrix
