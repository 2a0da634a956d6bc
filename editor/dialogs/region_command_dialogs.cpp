/*
 * Keeps the installed dialogs in one file-local pointer; installing overwrites it, and nothing
 * here owns or deletes them.
 */
#include "editor/dialogs/region_command_dialogs.h"

namespace captrix {

namespace {
RegionCommandDialogs* g_region_dialogs = nullptr;
}  // namespace

RegionCommandDialogs* InstalledRegionCommandDialogs() {
  return g_region_dialogs;
}

void InstallRegionCommandDialogs(RegionCommandDialogs* dialogs) {
  g_region_dialogs = dialogs;
}

}  // namespace captrix
