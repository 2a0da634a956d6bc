#pragma once

#include <cstdint>
#include <string_view>

#include "engine/support/setting.h"

namespace captrix {

// The keys of a persistent tool dialog's own section, each declared once
// with the default it is read with: where the dialog stood (its outer
// top-left corner; when absent, the place it was made, or its first place
// when made without one, held on the screen, stands in), whether it was
// minimised, and whether it was open (absent: closed, so that with no
// settings the start-up restore opens no tool dialog, and a dialog made to
// be shown is shown by that call).
struct ToolDialogSettings {
  Setting<std::uint32_t> x_pos;
  Setting<std::uint32_t> y_pos;
  Setting<std::uint32_t> iconic;
  Setting<std::uint32_t> visible;
};

constexpr ToolDialogSettings ToolDialogSection(std::string_view section) {
  return {Setting<std::uint32_t>{section, "XPos", 0}, Setting<std::uint32_t>{section, "YPos", 0},
          Setting<std::uint32_t>{section, "Iconic", 0},
          Setting<std::uint32_t>{section, "Visible", 0}};
}

// The sections of the program's tool dialogs, read by the dialogs and
// by the start-up restore of the tool-window registry.
inline constexpr ToolDialogSettings kColorDialogSettings = ToolDialogSection("COLOR_DIALOG");
inline constexpr ToolDialogSettings kSunDialogSettings = ToolDialogSection("SUN_DIALOG");
inline constexpr ToolDialogSettings kFlatGradientDialogSettings =
    ToolDialogSection("FLAT_GRADIENT_DIALOG");
inline constexpr ToolDialogSettings kLinearGradientDialogSettings =
    ToolDialogSection("LINEAR_GRADIENT_DIALOG");
inline constexpr ToolDialogSettings kTextureDialogSettings = ToolDialogSection("TEXTURE_DIALOG");

}  // namespace captrix
