#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "document/tree/graphic_object_node.h"

namespace captrix {

class RegionModel;

// The entry points through which a batch run fills a region window's
// template, sizes it to its text and exports it. The region window
// provides them. User-interface thread only.
class RegionBatchEntry {
 public:
  virtual ~RegionBatchEntry() = default;

  virtual RegionModel& Region() = 0;
  // Every text box, in display order, named as one of the pairs (the first
  // that matches, any case) takes its text as its whole text and joins the
  // selection.
  virtual void SetTextBoxTexts(std::span<const NamedText> texts) = 0;
  // False when the region has no text box or the file cannot be read.
  virtual bool LoadFirstTextBoxFile(const std::string& path) = 0;
  virtual bool FitRegionToText(std::int32_t margin_x, std::int32_t margin_y) = 0;
  // Writes the region's image to `path`, its type following the extension;
  // false, after the error was shown, when it could not be written.
  virtual bool ExportImageFile(const std::string& path) = 0;
};

}  // namespace captrix
