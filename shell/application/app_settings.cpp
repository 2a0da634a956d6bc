/*
 * Moves the application's settings between the settings store and an ApplicationSettings value,
 * and between that value and the shared default text font. Three readers each fill one group: the
 * region font and auto-save, the folders and new-region size, and the colours with the other
 * application options. WriteApplicationSettings writes all of these groups except the four
 * gradient colours, which WriteFlatGradientSettings writes on its own. Several steps load or save
 * state kept outside the struct (folders, transparency, tree-change asking, undo level), and the
 * writer also saves the edge type, which none of the readers here loads.
 */
#include "shell/application/app_settings.h"

#include <algorithm>

#include "document/commands/change_tree_ask.h"
#include "document/text/page_object.h"
#include "document/undo/undo_store.h"
#include "engine/effects/effect_tables.h"
#include "engine/raster/pixel_buffer.h"
#include "shell/dialogs/file_families.h"

namespace captrix {
void ReadRegionFontSettings(ApplicationSettings& settings) {
  settings.fon_color = ReadSetting(kRegionBackgroundColorSetting);
  // The face name is cut to kMaxFaceNameLength characters.
  settings.font_name = ReadSetting(kFontNameSetting).substr(0, kMaxFaceNameLength);
  settings.font_size = ReadSignedSetting(kFontSizeSetting);
  settings.font_weight = ReadSignedSetting(kFontWeightSetting);
  // The stored values are wider than a byte and are narrowed, so anything above 255 wraps.
  settings.font_italic = static_cast<std::uint8_t>(ReadSetting(kFontItalicSetting));
  settings.font_char_set = static_cast<std::uint8_t>(ReadSetting(kFontCharSetSetting));
  settings.font_angle = ReadSignedSetting(kFontAngleSetting);
  settings.font_width_scale = ReadSignedSetting(kFontWidthScaleSetting);
  settings.font_kerning_scale = ReadSignedSetting(kFontKerningScaleSetting);
  // Any non-zero stored value counts as on.
  settings.auto_save = ReadSetting(kAutoSaveSetting) != 0;
  settings.save_period = ReadSignedSetting(kSavePeriodSetting);
}

void InstallDefaultTextFont(const ApplicationSettings& settings) {
  // Starts from a fresh font, so fields not set below keep DefaultTextFont's defaults. The
  // assignment at the end then replaces the shared default as a whole.
  DefaultTextFont font;
  font.font.lfHeight = settings.font_size;
  font.font.lfWeight = settings.font_weight;
  font.font.lfItalic = settings.font_italic;
  font.font.lfCharSet = settings.font_char_set;
  // Copies at most one byte less than the array size. For a 32-byte field, a 40-letter name copies
  // 31 bytes.
  const std::size_t length = std::min(settings.font_name.size(), sizeof(font.font.lfFaceName) - 1);
  std::copy_n(settings.font_name.data(), length, font.font.lfFaceName);
  font.slant = settings.font_angle;
  font.width_scale = settings.font_width_scale;
  font.kerning_scale = settings.font_kerning_scale;
  DefaultTextFontSettings() = font;
}

void TakeDefaultTextFont(ApplicationSettings& settings) {
  const DefaultTextFont& font = DefaultTextFontSettings();
  const char* const name = font.font.lfFaceName;
  // Finds the face length by looking for the terminator only within the array, so an unterminated
  // field counts as its full size and nothing past it is read.
  const std::string_view face(
      name,
      static_cast<std::size_t>(std::find(name, name + sizeof(font.font.lfFaceName), '\0') - name));
  if (face.empty()) {
    return;  // nothing was ever made current: the stored settings stand
  }
  // Cut again to kMaxFaceNameLength before it goes into the settings.
  settings.font_name = std::string(face.substr(0, kMaxFaceNameLength));
  settings.font_size = font.font.lfHeight;
  settings.font_weight = font.font.lfWeight;
  settings.font_italic = font.font.lfItalic;
  settings.font_char_set = font.font.lfCharSet;
  settings.font_angle = font.slant;
  settings.font_width_scale = font.width_scale;
  settings.font_kerning_scale = font.kerning_scale;
}

void ReadDirectorySettings(ApplicationSettings& settings, std::string_view default_folder) {
  // The folders go to the file families themselves, with default_folder handed on to their reader.
  ReadFileFamilyFolders(default_folder);
  settings.new_region_width = ReadSignedSetting(kNewRegionWidthSetting);
  settings.new_region_height = ReadSignedSetting(kNewRegionHeightSetting);
}

void ReadColorAndApplicationSettings(ApplicationSettings& settings) {
  // Each user colour is read with the struct's current value as its default, so a colour missing
  // from the store keeps what the struct already held.
  for (std::size_t i = 0; i < kUserColorCount; ++i) {
    settings.user_colors[i] = ReadSetting(Setting<std::uint32_t>{
        kUserColorSettings[i].section, kUserColorSettings[i].name, settings.user_colors[i]});
  }
  LoadTransparencySettings();
  settings.show_start_dialog = ReadSetting(kShowStartDialogSetting) != 0;
  LoadChangeTreeAsk();
  settings.change_tool_state_by_dbl_clk = ReadSetting(kChangeToolStateByDblClkSetting) != 0;
  LoadUndoLevel();
  // Order is left upper, right upper, left lower, right lower (indices 0 to 3), the same indices
  // WriteFlatGradientSettings writes back.
  settings.flat_gradient_colors = {
      ReadSetting(kLeftUpperColorSetting), ReadSetting(kRightUpperColorSetting),
      ReadSetting(kLeftLowerColorSetting), ReadSetting(kRightLowerColorSetting)};
}

void WriteApplicationSettings(const ApplicationSettings& settings) {
  WriteSetting(kRegionBackgroundColorSetting, settings.fon_color);
  WriteSetting(kFontNameSetting, settings.font_name);
  WriteSignedSetting(kFontSizeSetting, settings.font_size);
  WriteSignedSetting(kFontWeightSetting, settings.font_weight);
  WriteSetting(kFontItalicSetting, settings.font_italic);
  WriteSetting(kFontCharSetSetting, settings.font_char_set);
  WriteSignedSetting(kFontAngleSetting, settings.font_angle);
  WriteSignedSetting(kFontWidthScaleSetting, settings.font_width_scale);
  WriteSignedSetting(kFontKerningScaleSetting, settings.font_kerning_scale);
  // Booleans are stored as 1 or 0, matching the readers' test for non-zero.
  WriteSetting(kAutoSaveSetting, settings.auto_save ? 1u : 0u);
  WriteSignedSetting(kSavePeriodSetting, settings.save_period);
  WriteFileFamilyFolders();
  WriteSignedSetting(kNewRegionWidthSetting, settings.new_region_width);
  WriteSignedSetting(kNewRegionHeightSetting, settings.new_region_height);
  SaveEdgeType();
  for (std::size_t i = 0; i < kUserColorCount; ++i) {
    // The whole setting description is passed, section and name included.
    WriteSetting(kUserColorSettings[i], settings.user_colors[i]);
  }
  SaveTransparencySettings();
  WriteSetting(kShowStartDialogSetting, settings.show_start_dialog ? 1u : 0u);
  SaveChangeTreeAsk();
  WriteSetting(kChangeToolStateByDblClkSetting, settings.change_tool_state_by_dbl_clk ? 1u : 0u);
  SaveUndoLevel();
}

// Writes only the gradient colours; WriteApplicationSettings leaves them out.
void WriteFlatGradientSettings(const ApplicationSettings& settings) {
  WriteSetting(kLeftUpperColorSetting, settings.flat_gradient_colors[0]);
  WriteSetting(kRightUpperColorSetting, settings.flat_gradient_colors[1]);
  WriteSetting(kLeftLowerColorSetting, settings.flat_gradient_colors[2]);
  WriteSetting(kRightLowerColorSetting, settings.flat_gradient_colors[3]);
}

}  // namespace captrix
