#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/dialogs/background/background_choice.h"
#include "shell/dialog_base/e_dialog.h"

class QButtonGroup;
class QLineEdit;

namespace captrix {

// "Region Background Image" (template 6900): the file of a region's
// background image and how it is placed: none, the region fitted to the
// image, or placed across and down (start, centre, end, tile, scale). The
// placement radios are usable only with "Place background at...". The
// name is kept when "No background" is chosen; OK then answers placement
// 0. User-interface thread only.
class TLoadBackgroundDialog final : public TEDialog {
 public:
  TLoadBackgroundDialog(QWidget* parent, const std::string& file_name, std::uint32_t placement);

  // The words on the dialog's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  // The file name, cut to `size` - 1 characters.
  std::string GetFileName(std::size_t size = background_dialog::kMaxName + 1) const;
  // 5 when the region is to fit the image, else the placement word.
  std::uint32_t GetPlacement() const;
  // The word as the radios have made it so far.
  std::uint32_t Placement() const { return placement_; }

 protected:
  void SetupWindow() override;
  bool CanClose() override;

 private:
  void RadioClicked(int id);
  void Browse();
  // Checks the radios that show the word.
  void CheckFromPlacement();
  // The placement radios are usable with "Place background at..." alone.
  void EnablePlacementRadios();
  bool IsChecked(int id) const;

  std::string file_name_;
  std::uint32_t placement_;
  QLineEdit* name_edit_;
  // The three groups of exclusive radios: the mode, across and down.
  QButtonGroup* modes_;
  QButtonGroup* horizontal_;
  QButtonGroup* vertical_;
};

}  // namespace captrix
