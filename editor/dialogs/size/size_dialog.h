#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "shell/dialog_base/e_dialog.h"

class QGridLayout;

namespace captrix {

class TIntEdit;

// The templates of the size dialogs (Resize Object's is the object
// commands', command_dialog::kResizeObject), their controls and the ranges
// of their edits.
namespace size_dialog {
inline constexpr int kResizeRegionId = 6220;
inline constexpr int kScreenSizesId = 6100;
// The base size ("Actual" or "Current"), shown as text.
inline constexpr int kBaseWidthId = 2107;
inline constexpr int kBaseHeightId = 6101;
inline constexpr int kNewWidthId = 5103;
inline constexpr int kNewHeightId = 5104;
inline constexpr int kWidthPercentId = 6201;
inline constexpr int kHeightPercentId = 6202;
// The objects' extents and the two "Fit" buttons of the region's dialog.
inline constexpr int kExtentLeftId = 6221;
inline constexpr int kExtentTopId = 6222;
inline constexpr int kExtentRightId = 6223;
inline constexpr int kExtentBottomId = 6224;
inline constexpr int kFitWidthId = 6225;
inline constexpr int kFitHeightId = 6226;
// The screen size dialog's edits share the base size's ids.
inline constexpr int kScreenWidthId = 2107;
inline constexpr int kScreenHeightId = 6101;

inline constexpr std::int32_t kMinSize = 4;
inline constexpr std::int32_t kMaxSize = 8192;
inline constexpr std::int32_t kMinPercent = 1;
inline constexpr std::int32_t kMaxPercent = 9999;
inline constexpr std::int32_t kMinScreenSize = 1;
inline constexpr std::int32_t kMaxScreenSize = 1024;
}  // namespace size_dialog

// "Resize Object" (template 6200, or another template of the same
// controls): a new width and height (4 to 8192) beside the percentages
// (1 to 9999) they are of a base size shown as "Actual". Every edit writes
// through to the caller's two variables at once; the caller acts on them
// only after OK. With equal sides the two stay equal. User-interface
// thread only.
class SizeDialog : public TEDialog {
 public:
  // A base size of 0 takes the variable's value; with `equal_sides` both
  // variables start as the smaller of the two.
  SizeDialog(QWidget* parent, std::int32_t* width, std::int32_t* height, std::int32_t base_width,
             std::int32_t base_height, int template_id, bool equal_sides);

  // The words on the controls of the dialog of `template_id` (the region's
  // with its extents and Fit buttons), in the order it shows them; its help
  // page lists them.
  static std::vector<std::string_view> ControlTexts(int template_id);

 protected:
  void SetupWindow() override;

  // Where a derived dialog adds its own rows, below the sizes.
  QGridLayout* Grid() const { return grid_; }
  // Takes `value` (held to the edit's range) as the new width (height),
  // shows it and its percentage.
  void TakeWidth(std::int32_t value);
  void TakeHeight(std::int32_t value);

 private:
  // One direction's variables and edits, so both run the same code.
  struct Side {
    std::int32_t* size;
    std::int32_t base;
    TIntEdit* size_edit;
    TIntEdit* percent_edit;
  };

  void SizeChanged(Side& side, Side& other);
  void PercentChanged(Side& side, Side& other);
  void ShowPercent(Side& side);
  void CopyToOther(const Side& side, Side& other);

  bool equal_sides_;
  QGridLayout* grid_;
  Side width_{};
  Side height_{};
};

// "Resize Region" (template 6220): the size dialog on the region's size,
// shown as "Current", with the bounds of the region's objects and a "Fit"
// button per direction that takes the objects' right or bottom edge.
class TRegionSizeDialog final : public SizeDialog {
 public:
  TRegionSizeDialog(QWidget* parent, std::int32_t* width, std::int32_t* height,
                    const Rect& extents);

 protected:
  void SetupWindow() override;

 private:
  Rect extents_;
};

// "Screen Sizes" (template 6100): the board screen's width and height,
// each 1 to 1024, read back into the caller's variables on OK.
class ScreenSizeDialog final : public TEDialog {
 public:
  ScreenSizeDialog(QWidget* parent, std::int32_t* width, std::int32_t* height);

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  std::int32_t* width_;
  std::int32_t* height_;
  TIntEdit* width_edit_;
  TIntEdit* height_edit_;
};

}  // namespace captrix
