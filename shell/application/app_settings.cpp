#include "shell/application/app_settings.h"

#include "document/commands/change_tree_ask.h"
#include "document/undo/undo_store.h"
#include "engine/effects/effect_tables.h"
#include "engine/raster/pixel_buffer.h"
#include "shell/dialogs/file_families.h"

namespace captrix {
namespace {

std::int32_t ReadInt(const Setting<std::uint32_t>& setting) {
  return static_cast<std::int32_t>(ReadSetting(setting));
}

void WriteInt(const Setting<std::uint32_t>& setting, std::int32_t value) {
  WriteSetting(setting, static_cast<std::uint32_t>(value));
}

}  // namespace

void ReadRegionFontSettings(ApplicationSettings& settings) {
  settings.fon_color = ReadSetting(kFonColorSetting);
  settings.font_name = ReadSetting(kFontNameSetting).substr(0, kMaxFaceNameLength);
  settings.font_size = ReadInt(kFontSizeSetting);
  settings.font_weight = ReadInt(kFontWeightSetting);
  settings.font_italic = static_cast<std::uint8_t>(ReadSetting(kFontItalicSetting));
  settings.font_char_set = static_cast<std::uint8_t>(ReadSetting(kFontCharSetSetting));
  settings.font_angle = ReadInt(kFontAngleSetting);
  settings.font_width_scale = ReadInt(kFontWidthScaleSetting);
  settings.font_kerning_scale = ReadInt(kFontKerningScaleSetting);
  settings.auto_save = ReadSetting(kAutoSaveSetting) != 0;
  settings.save_period = ReadInt(kSavePeriodSetting);
}

void ReadDirectorySettings(ApplicationSettings& settings, std::string_view program_directory) {
  ReadFileFamilyFolders(program_directory);
  settings.new_region_width = ReadInt(kNewRegionWidthSetting);
  settings.new_region_height = ReadInt(kNewRegionHeightSetting);
}

void ReadColorAndApplicationSettings(ApplicationSettings& settings) {
  for (std::size_t i = 0; i < kUserColorCount; ++i) {
    settings.user_colors[i] = ReadSetting(Setting<std::uint32_t>{
        kUserColorSettings[i].section, kUserColorSettings[i].name, settings.user_colors[i]});
  }
  LoadTransparencySettings();
  settings.show_start_dialog = ReadSetting(kShowStartDialogSetting) != 0;
  LoadChangeTreeAsk();
  settings.change_tool_state_by_dbl_clk = ReadSetting(kChangeToolStateByDblClkSetting) != 0;
  LoadUndoLevel();
  settings.flat_gradient_colors = {
      ReadSetting(kLeftUpperColorSetting), ReadSetting(kRightUpperColorSetting),
      ReadSetting(kLeftLowerColorSetting), ReadSetting(kRightLowerColorSetting)};
}

void WriteApplicationSettings(const ApplicationSettings& settings) {
  WriteSetting(kFonColorSetting, settings.fon_color);
  WriteSetting(kFontNameSetting, settings.font_name);
  WriteInt(kFontSizeSetting, settings.font_size);
  WriteInt(kFontWeightSetting, settings.font_weight);
  WriteSetting(kFontItalicSetting, settings.font_italic);
  WriteSetting(kFontCharSetSetting, settings.font_char_set);
  WriteInt(kFontAngleSetting, settings.font_angle);
  WriteInt(kFontWidthScaleSetting, settings.font_width_scale);
  WriteInt(kFontKerningScaleSetting, settings.font_kerning_scale);
  WriteSetting(kAutoSaveSetting, settings.auto_save ? 1u : 0u);
  WriteInt(kSavePeriodSetting, settings.save_period);
  WriteFileFamilyFolders();
  WriteInt(kNewRegionWidthSetting, settings.new_region_width);
  WriteInt(kNewRegionHeightSetting, settings.new_region_height);
  SaveEdgeType();
  for (std::size_t i = 0; i < kUserColorCount; ++i) {
    WriteSetting(kUserColorSettings[i], settings.user_colors[i]);
  }
  SaveTransparencySettings();
  WriteSetting(kShowStartDialogSetting, settings.show_start_dialog ? 1u : 0u);
  SaveChangeTreeAsk();
  WriteSetting(kChangeToolStateByDblClkSetting, settings.change_tool_state_by_dbl_clk ? 1u : 0u);
  SaveUndoLevel();
}

void WriteFlatGradientSettings(const ApplicationSettings& settings) {
  WriteSetting(kLeftUpperColorSetting, settings.flat_gradient_colors[0]);
  WriteSetting(kRightUpperColorSetting, settings.flat_gradient_colors[1]);
  WriteSetting(kLeftLowerColorSetting, settings.flat_gradient_colors[2]);
  WriteSetting(kRightLowerColorSetting, settings.flat_gradient_colors[3]);
}

}  // namespace captrix
