#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/dialogs/new_region/new_region_units.h"
#include "shell/dialog_base/e_dialog.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace captrix {

class TFloatEdit;
class TIntEdit;

// "New Region" (template 6800): the name and the image size of a new
// region. Each side is entered in pixels, inches or centimetres; the
// resolution links the units and stays as given (only its unit of display
// changes). The sides are kept in pixels as the user goes and held within
// 4..8192 on OK, whatever unit they were entered in. User-interface thread
// only.
class TNewRegionDialog final : public TEDialog {
 public:
  // `clamp_size` holds a side converted on a change of unit within
  // 4..8192.
  TNewRegionDialog(QWidget* parent, const std::string& name, std::int32_t width,
                   std::int32_t height, float resolution,
                   int template_id = new_region_dialog::kTemplateId, bool clamp_size = true);

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  // The name, cut to `size` - 1 and to 259 characters.
  std::string GetName(std::size_t size = new_region_dialog::kMaxName + 1) const;
  std::int32_t Width() const { return width_.pixels; }
  std::int32_t Height() const { return height_.pixels; }
  float Resolution() const { return resolution_; }

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  // One side's value, unit and controls, so both run the same code.
  struct Side {
    std::int32_t pixels = 0;
    LengthUnit unit = LengthUnit::kPixels;
    TIntEdit* pixel_edit = nullptr;
    TFloatEdit* unit_edit = nullptr;
    QComboBox* units = nullptr;
    QLabel* caption = nullptr;
  };

  void AddSide(QGridLayout* grid, Side& side, int row, const QString& caption, int pixel_id,
               int unit_id, int units_id);
  void UnitValueChanged(Side& side);
  void UnitChanged(Side& side, int index);
  void ResolutionChanged();
  void ResolutionUnitChanged(int index);
  // The side's value in pixels from the edit its unit shows.
  std::int32_t ReadPixels(const Side& side) const;
  // Shows the side in its unit: the value written into that unit's edit,
  // which alone shows.
  void ShowSide(Side& side);

  std::string name_;
  float resolution_;
  ResolutionUnit resolution_unit_ = ResolutionUnit::kPerInch;
  bool clamp_size_;
  Side width_;
  Side height_;
  QLineEdit* name_edit_;
  TFloatEdit* resolution_edit_;
  QComboBox* resolution_units_;
};

}  // namespace captrix
