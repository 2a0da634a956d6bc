#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "shell/options/option_values.h"
#include "shell/options/property_sheet.h"

class QCheckBox;
class QRadioButton;

namespace captrix {

// The "Object" page (template 8100): the frames a region window draws
// around selected and focused objects and while moving and resizing, and
// the warning on object tree changes. Applying returns every region window
// to its resting frames and redraws all documents. User-interface thread
// only.
class RegionSettingsDialog final : public TEPropertyPage {
 public:
  RegionSettingsDialog(TEPropertySheet* sheet, int* index_cell);

  // The words on the page's controls, in the order it shows them; its
  // help page lists them.
  static std::vector<std::string_view> ControlTexts();

  void Apply() override;

 protected:
  void SetupWindow() override;

 private:
  // A group's radio buttons by choice: thick, thin and (when offered) none.
  using Group = std::array<QRadioButton*, 3>;

  Group MakeGroup(const char* title, int thick_id, int thin_id, int none_id);
  static void Check(const Group& group, FrameChoice choice);
  static FrameChoice Checked(const Group& group);

  Group select_{};
  Group focus_{};
  Group move_{};
  Group size_{};
  QCheckBox* tree_warning_;
};

}  // namespace captrix
