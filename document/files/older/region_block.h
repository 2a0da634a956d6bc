#pragma once

#include <cstdint>
#include <optional>

#include "document/files/frame_host.h"
#include "document/region/region_model.h"
#include "document/streams/stream_records.h"

namespace captrix {

// The "Region" block that ends an older region file: the region's name,
// its frame's rectangle and the region data (size, background, objects),
// in the record tags of the region file's streams. Failures are raised as
// the reader raises them. User-interface thread only.
namespace older_region_tags {
inline constexpr std::uint32_t kBlock = 3001;  // container of the block
inline constexpr std::uint32_t kData = 3000;   // container in kBlock
}  // namespace older_region_tags

// Reads the block into `region`: the name, shown in the frame's caption
// (`host` may be null) as soon as it is read, and the region data. Answers
// the frame rectangle when the block holds one.
std::optional<Rect> ReadRegionBlock(RegionModel& region, RecordReader& reader, FrameHost* host);

// Reads the region data's payload of `length` bytes: as "Region Stream"
// holds them (see ApplyStoredRegionState), with the objects of an object
// list or of oldest object records among them. The region is not modified
// afterwards, unless an oldest placement value was converted.
void ReadRegionData(RegionModel& region, RecordReader& reader, std::int32_t length);

// The oldest files' placement values 1, 2 and 3 become 0x22000000,
// 0x44000000 and 0x55000000; true when `placement` was one of them.
bool ConvertBackgroundPlacement(std::uint32_t& placement);

}  // namespace captrix
