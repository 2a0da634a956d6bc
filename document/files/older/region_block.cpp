/*
 * Reads the older "Region" block through the shared block framing, with callbacks that set and
 * show the region's name and read the region data. The data's records are gathered into a
 * StoredRegionState while objects are loaded as they come. The state is then applied once at the
 * end.
 */
#include "document/files/older/region_block.h"

#include <array>

#include "document/files/older/block_framing.h"
#include "document/files/older/object_list_block.h"
#include "document/files/region/region_document.h"

namespace captrix {

std::optional<Rect> ReadRegionBlock(RegionModel& region, RecordReader& reader, FrameHost* host) {
  const std::optional<Rect> frame = ReadDocumentBlock(
      reader, older_signatures::kRegion, older_region_tags::kBlock,
      DocumentBlock{region_tags::kName, region_tags::kFrameRect, older_region_tags::kData,
                    [&](const std::string& name) {
                      region.SetName(name);
                      if (host != nullptr) {
                        host->SetCaption(region.Name());
                      }
                    },
                    [&](std::int32_t length) { ReadRegionData(region, reader, length); }});
  if (frame.has_value()) {
    region.SetFrameRect(*frame);
  }
  return frame;
}

void ReadRegionData(RegionModel& region, RecordReader& reader, std::int32_t length) {
  using namespace region_tags;
  StoredRegionState stored;
  // Starting from the current color keeps it when the data holds no background color record.
  stored.background_color = region.State().background_color;
  bool converted = false;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kBackgroundColor:
        stored.background_color = static_cast<std::uint32_t>(reader.ReadInt(header));
        return true;
      case kBackgroundName:
        stored.background_name = reader.ReadString(header);
        return true;
      case kWidth:
        stored.width = ReadRegionSide(reader, header);
        return true;
      case kHeight:
        stored.height = ReadRegionSide(reader, header);
        return true;
      case kPlacement:
        stored.placement = static_cast<std::uint32_t>(reader.ReadInt(header));
        // The call comes before `|| converted`, so a later placement record is still converted
        // after an earlier one was.
        converted = ConvertBackgroundPlacement(stored.placement) || converted;
        return true;
      case older_object_tags::kOldestObject:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          PasteObjects(region.Objects(), reader, record.length);
        });
        return true;
      case older_object_tags::kObjectList:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          LoadObjectList(region.Objects(), reader, record.length);
        });
        return true;
      default:
        return false;
    }
  });
  // Applied once after every record is read, so size and background take effect together, whatever
  // order they were stored in.
  ApplyStoredRegionState(region, stored);
  // A converted placement is a change to the region that saving keeps.
  region.SetModified(converted);
}

bool ConvertBackgroundPlacement(std::uint32_t& placement) {
  constexpr std::array<std::uint32_t, 3> kConverted = {0x22000000, 0x44000000, 0x55000000};
  // For example, placement 2 becomes kConverted[1], 0x44000000. Values 0 and above 3 stay as they
  // are and answer false.
  if (placement < 1 || placement > kConverted.size()) {
    return false;
  }
  placement = kConverted[placement - 1];
  return true;
}

}  // namespace captrix
