#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/region/region_model.h"
#include "engine/support/setting.h"

namespace captrix {

// The settings the application object reads at start-up and writes back at
// exit, each declared once here; "ChangeTreeAsk" and "UndoLevel" belong to
// the document, which keeps them for the process (change_tree_ask.h,
// undo_store.h).
inline constexpr Setting<std::string_view> kFontNameSetting{"REGION", "FontName", "Arial"};
inline constexpr Setting<std::uint32_t> kFontSizeSetting{"REGION", "FontSize",
                                                         static_cast<std::uint32_t>(-24)};
inline constexpr Setting<std::uint32_t> kFontWeightSetting{"REGION", "FontWeight", 400};
inline constexpr Setting<std::uint32_t> kFontItalicSetting{"REGION", "FontItalic", 0};
// The stock system font's character set, ANSI, is the default.
inline constexpr Setting<std::uint32_t> kFontCharSetSetting{"REGION", "FontCharSet", 0};
inline constexpr Setting<std::uint32_t> kFontAngleSetting{"REGION", "FontAngle", 0};
inline constexpr Setting<std::uint32_t> kFontWidthScaleSetting{"REGION", "FontWidthScale", 100};
inline constexpr Setting<std::uint32_t> kFontKerningScaleSetting{"REGION", "FontKerningScale", 100};
inline constexpr Setting<std::uint32_t> kAutoSaveSetting{"REGION", "AutoSave", 0};
inline constexpr Setting<std::uint32_t> kSavePeriodSetting{"REGION", "SavePeriod", 5};
inline constexpr Setting<std::uint32_t> kNewRegionWidthSetting{"REGION", "NewRegionWidth", 640};
inline constexpr Setting<std::uint32_t> kNewRegionHeightSetting{"REGION", "NewRegionHeight", 480};

inline constexpr Setting<std::uint32_t> kShowStartDialogSetting{"APPLICATION", "ShowStartDialog",
                                                                1};
inline constexpr Setting<std::uint32_t> kChangeToolStateByDblClkSetting{
    "APPLICATION", "ChangeToolStateByDblClk", 0};
// The main window's show state at start: 3 maximised, 1 normal.
inline constexpr Setting<std::uint32_t> kShowSetting{"APPLICATION", "Show", 3};

inline constexpr Setting<std::uint32_t> kLeftUpperColorSetting{"FLAT_GRADIENT", "LeftUpperColor",
                                                               0xFF00};
inline constexpr Setting<std::uint32_t> kRightUpperColorSetting{"FLAT_GRADIENT", "RightUpperColor",
                                                                0xFFFF};
inline constexpr Setting<std::uint32_t> kLeftLowerColorSetting{"FLAT_GRADIENT", "LeftLowerColor",
                                                               0xFF00};
inline constexpr Setting<std::uint32_t> kRightLowerColorSetting{"FLAT_GRADIENT", "RightLowerColor",
                                                                0xFFFF};

// "USER_COLORS": "Color0" to "Color15", each defaulting to its entry of the
// standard table.
inline constexpr std::size_t kUserColorCount = 16;
inline constexpr std::array<std::uint32_t, kUserColorCount> kStandardUserColors = {
    0x000000, 0x808080, 0x800000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080,
    0xFFFFFF, 0xC0C0C0, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF};
inline constexpr std::array<Setting<std::uint32_t>, kUserColorCount> kUserColorSettings = {{
    {"USER_COLORS", "Color0", kStandardUserColors[0]},
    {"USER_COLORS", "Color1", kStandardUserColors[1]},
    {"USER_COLORS", "Color2", kStandardUserColors[2]},
    {"USER_COLORS", "Color3", kStandardUserColors[3]},
    {"USER_COLORS", "Color4", kStandardUserColors[4]},
    {"USER_COLORS", "Color5", kStandardUserColors[5]},
    {"USER_COLORS", "Color6", kStandardUserColors[6]},
    {"USER_COLORS", "Color7", kStandardUserColors[7]},
    {"USER_COLORS", "Color8", kStandardUserColors[8]},
    {"USER_COLORS", "Color9", kStandardUserColors[9]},
    {"USER_COLORS", "Color10", kStandardUserColors[10]},
    {"USER_COLORS", "Color11", kStandardUserColors[11]},
    {"USER_COLORS", "Color12", kStandardUserColors[12]},
    {"USER_COLORS", "Color13", kStandardUserColors[13]},
    {"USER_COLORS", "Color14", kStandardUserColors[14]},
    {"USER_COLORS", "Color15", kStandardUserColors[15]},
}};

// The face names of fonts hold at most 31 characters.
inline constexpr std::size_t kMaxFaceNameLength = 31;

// The user settings the program keeps in memory for the whole run.
struct ApplicationSettings {
  std::uint32_t fon_color = kRegionBackgroundColorSetting.default_value;
  std::string font_name{kFontNameSetting.default_value};
  std::int32_t font_size = -24;
  std::int32_t font_weight = 400;
  std::uint8_t font_italic = 0;
  std::uint8_t font_char_set = 0;
  std::int32_t font_angle = 0;
  std::int32_t font_width_scale = 100;
  std::int32_t font_kerning_scale = 100;
  bool auto_save = false;
  std::int32_t save_period = 5;  // minutes
  std::int32_t new_region_width = 640;
  std::int32_t new_region_height = 480;
  std::array<std::uint32_t, kUserColorCount> user_colors = kStandardUserColors;
  bool show_start_dialog = true;
  bool change_tool_state_by_dbl_clk = false;
  std::array<std::uint32_t, 4> flat_gradient_colors = {0xFF00, 0xFFFF, 0xFF00, 0xFFFF};
};

// Reads "REGION" up to "SavePeriod", in table order.
void ReadRegionFontSettings(ApplicationSettings& settings);
// New text boxes start with the font of `settings` ("FontName" to
// "FontKerningScale").
void InstallDefaultTextFont(const ApplicationSettings& settings);
// The font new text boxes start with now (the last one made current) goes
// back into `settings`, to be stored.
void TakeDefaultTextFont(ApplicationSettings& settings);
// Reads the folders of the file dialog families (`default_folder` where
// none is stored) and the new region size.
void ReadDirectorySettings(ApplicationSettings& settings, std::string_view default_folder);
// Reads "USER_COLORS", "APPLICATION" (four keys, not "Show") and
// "FLAT_GRADIENT"; the transparency grid in between goes to the engine,
// the tree-change warning flag and the undo depth to the document.
void ReadColorAndApplicationSettings(ApplicationSettings& settings);

// Writes "REGION", the effect tables' settings, "USER_COLORS",
// "TRANSPARENCY" and "APPLICATION" (four keys), in that order.
void WriteApplicationSettings(const ApplicationSettings& settings);
// Writes "FLAT_GRADIENT".
void WriteFlatGradientSettings(const ApplicationSettings& settings);

}  // namespace captrix
