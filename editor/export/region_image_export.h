#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/export/export_bands.h"
#include "engine/raster/pixel_buffer.h"

class QWidget;

namespace captrix {

class ImageExporter;
class TTreeRegionWindow;

// What an exported image holds.
enum class ExportPixels {
  kStraightColor,  // the colours made straight, the opacity as alpha
  kAlpha,          // a grey image of the opacity, with that opacity as alpha
};

// The region's whole image, width x height pixels with rows bottom-up,
// rendered band by band and made ready to write. Throws Errors
// (kOutOfMemory when the image cannot be held, kBadParameter for a size
// that is not positive).
std::vector<Pixel32> RenderExportImage(const RegionRenderer& render, std::int32_t width,
                                       std::int32_t height, ExportPixels pixels);

// Renders the region and writes it to `path` through `exporter` (its type
// follows the extension) with the stored export settings. 0 or an Errors
// code: kImageExportLibraryMissing without an exporter, kFatal when the
// settings cannot be opened, kOutOfMemory, kWriteFailure, and
// kImageExportLibraryMissing too when no codec writes the file's format.
int WriteRegionImage(const RegionRenderer& render, std::int32_t width, std::int32_t height,
                     const std::string& path, ExportPixels pixels, ImageExporter* exporter);

// The export commands of a region window and the batch export, with the
// installed exporter. User-interface thread only.

// Exports to `path` without a dialog; a failure is shown ("Export Image").
// True when written.
bool ExportImageFile(TTreeRegionWindow& window, const std::string& path);
// The region's image in straight colour for the file `path`, written
// later by the caller; none after a failure was shown ("Export Image").
std::optional<std::vector<Pixel32>> RenderImageForFile(TTreeRegionWindow& window,
                                                       const std::string& path);
// Asks for a file with the exporter's formats, then exports the image or
// its alpha. The text caret is hidden meanwhile.
void CmExportImage(TTreeRegionWindow& window, ExportPixels pixels);
// The same with the image `render` draws, `width` x `height` pixels, in
// place of the region's.
void CmExportImage(TTreeRegionWindow& window, const RegionRenderer& render, std::int32_t width,
                   std::int32_t height, ExportPixels pixels);
// Puts the region's image on the clipboard as a 24-bit bitmap.
void CmCopyImage(TTreeRegionWindow& window);

// The renderer of a region window's whole region.
RegionRenderer WindowRenderer(TTreeRegionWindow& window);

}  // namespace captrix
