#pragma once

#include <cstdint>
#include <functional>

#include "document/export/export_bands.h"

class QWidget;

namespace captrix {

class TTreeObjectManager;

// Region window commands whose work lives above the shell, beside the
// region editor (the YUV file exports and the board commands of the video
// board output): the
// output installs a handler per command id at start-up, and a region window
// routes those commands here with what the handler needs of it.
// User-interface thread only.

// What a region window hands to an export.
struct RegionExportSource {
  QWidget* window = nullptr;              // parent of the export's dialogs
  TTreeObjectManager* manager = nullptr;  // hides its text caret meanwhile
  std::int32_t width = 0;                 // the region's size
  std::int32_t height = 0;
  std::int32_t scroll_x = 0;  // the window's scroll position, in pixels
  std::int32_t scroll_y = 0;
  RegionRenderer render;                 // draws the region
  std::function<void()> restore_cursor;  // the window's own cursor again
};

using RegionExport = std::function<void(const RegionExportSource& source)>;

// Installs the handler of `command`; an empty one removes it.
void InstallRegionExport(int command, RegionExport run);
// Whether `command` has a handler (its enabler asks this).
bool HasRegionExport(int command);
// Runs the handler of `command`; false when there is none.
bool RunRegionExport(int command, const RegionExportSource& source);

}  // namespace captrix
