#pragma once

// The title of the title benchmark as a region template file: a 720 x 576
// region over an opaque dark blue background holding the title's text box,
// named "Title", for batch runs to fill.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "bench/title_scene.h"
#include "document/files/region/region_file.h"
#include "document/region/region_model.h"
#include "document/tree/graphic_object_node.h"

namespace captrix::bench {

// Writes the template, over `background` (0x00BBGGRR); false when it
// could not be written.
inline bool WriteTitleTemplate(const std::filesystem::path& path,
                               std::uint32_t background = 0x00203050) {
  const TitleScene scene(false);
  if (!scene.IsReady()) {
    return false;
  }
  RegionModel region(kRegion.Width(), kRegion.Height());
  region.SetName(path.filename().string());
  region.SetBackgroundColor(background);
  TTreeObjectManager& objects = region.Objects();
  objects.AddNode(objects.Root(),
                  std::make_unique<TTreePageObject>("Title", GObjectRef::Share(&scene.Text()),
                                                    nullptr, tree_flag::kState1),
                  true);
  return SaveRegionFile(region, path).Succeeded();
}

}  // namespace captrix::bench
