#include "document/files/region/region_content.h"

#include <exception>
#include <memory>

#include "document/files/region/region_document.h"
#include "document/region/region_model.h"
#include "platform/storage/compound_storage.h"

namespace captrix {

std::vector<std::uint8_t> RegionContentBytes(const RegionModel& region) {
  std::vector<std::uint8_t> bytes;
  try {
    const std::unique_ptr<CompoundFile> file = CompoundFile::Create();
    const std::unique_ptr<Storage> root = file->Root();
    // The region's own path only places a background image relative to
    // it: both sides of a comparison are written alike without one.
    if (Failed(SaveRegionDocument(region, root.get(), {})) || Failed(file->SaveToBytes(bytes))) {
      bytes.clear();
    }
  } catch (const std::exception&) {
    bytes.clear();
  }
  return bytes;
}

UnchangedRegionCheck::UnchangedRegionCheck(RegionModel& region)
    : region_(region), was_modified_(region.IsModified()) {
  if (!was_modified_) {
    before_ = RegionContentBytes(region_);
  }
}

UnchangedRegionCheck::~UnchangedRegionCheck() {
  if (was_modified_ || !region_.IsModified() || before_.empty()) {
    return;
  }
  if (RegionContentBytes(region_) == before_) {
    region_.SetModified(false);
  }
}

}  // namespace captrix
