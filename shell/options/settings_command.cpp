/*
 * Runs the settings sheet. It opens the sheet at the page index stored in the start-page setting
 * and adds the General, Region and Transparency pages. An open board device adds its own page, and
 * every page is given the address of the same index cell. After the sheet closes, all documents
 * are refreshed if it was confirmed, and the cell's final value is stored as the next start page.
 */
#include "shell/options/settings_command.h"

#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"
#include "shell/board_link/board_device.h"
#include "shell/frame/document_repaints.h"
#include "shell/options/general_page.h"
#include "shell/options/property_sheet.h"
#include "shell/options/region_settings_page.h"
#include "shell/options/transparency_page.h"

namespace captrix {

bool RunSettingsCommand(QWidget* parent, ApplicationSettings& settings) {
  const auto start_page = static_cast<int>(ReadSetting(kStartPageSetting));
  int index_cell = 0;
  TEPropertySheet sheet(parent, QString::fromStdString(LoadResString(ids::kSettingsCaption)),
                        start_page);
  // Owned by the sheet.
  new GeneralDialog(&sheet, &index_cell, settings);
  new RegionSettingsDialog(&sheet, &index_cell);
  new TranspSettingsDialog(&sheet, &index_cell);
  if (BoardDevice* device = CurrentBoardDevice(); device != nullptr && device->IsOpen()) {
    device->AddSettingsPage(sheet, &index_cell);
  }
  index_cell = start_page;
  // Only a result of 1 counts as OK; any other result is treated as cancelled.
  const bool confirmed = sheet.Execute() == 1;
  if (confirmed) {
    RefreshAllDocuments();
  }
  WriteSetting(kStartPageSetting, static_cast<std::uint32_t>(index_cell));
  return confirmed;
}

}  // namespace captrix
