#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/files/frame_host.h"
#include "document/region/region_model.h"
#include "document/streams/stream_records.h"

namespace captrix {

// A region file ("*.rgn"): a compound file with the root streams of the
// shared items ("Font Stream", "Effect List Stream", "AI Symbol Stream")
// and the sub-storage "Region Storage", which holds "Region Window Stream"
// (name and frame rectangle), "Region Stream" (size and background) and the
// object manager's two streams.
namespace region_tags {
inline constexpr std::uint32_t kName = 3002;
inline constexpr std::uint32_t kFrameRect = 3003;
inline constexpr std::uint32_t kBackgroundColor = 3004;
inline constexpr std::uint32_t kBackgroundName = 3006;
inline constexpr std::uint32_t kWidth = 3007;
inline constexpr std::uint32_t kHeight = 3008;
inline constexpr std::uint32_t kPlacement = 3009;
}  // namespace region_tags

inline constexpr char kRegionStorageName[] = "Region Storage";
inline constexpr char kRegionWindowStreamName[] = "Region Window Stream";
inline constexpr char kRegionStreamName[] = "Region Stream";

// The size of a region read without one.
inline constexpr std::int32_t kDefaultRegionWidth = 640;
inline constexpr std::int32_t kDefaultRegionHeight = 480;

// Writes the region into a new, empty root storage: the shared items its
// objects use, numbered, then "Region Storage". `region_path` is the file's
// own path, against which the background image's folder is compared.
// Returns 0 or the storage failure that ended the write; format failures
// are raised. The saved indexes are 0 again afterwards however it ends.
HResult SaveRegionDocument(const RegionModel& region, Storage* root, std::string_view region_path);

// Reads a region from an opened root storage into `region`, whose object
// tree is replaced only when everything was read. Then, unless the frame
// is maximized, the frame moves to the stored rectangle (first grown by 2
// on every side) and is shown; on a failure it is asked to close instead.
// Returns 0 or the storage failure that ended the read; format failures are
// raised, after the frame was asked to close. Every way out releases what
// the reading numbered (see DocumentReadScope).
HResult LoadRegionDocument(RegionModel& region, Storage* root, FrameHost* host);

// The two streams of "Region Storage", then the object manager's.
void WriteRegionStorage(const RegionModel& region, Storage& storage, std::string_view region_path);
// Sets the name (and the frame's caption) as it is read; answers the frame
// rectangle when the file holds one.
std::optional<Rect> ReadRegionStorage(RegionModel& region, Storage& storage, FrameHost* host);

// Places a region's frame at `rect`, first grown by 2 on every side, so
// that the frame lays its region out afresh.
void PlaceRegionFrame(FrameHost& host, const Rect& rect);

// What a region file holds of the region itself, as read.
struct StoredRegionState {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t placement = kFitToImagePlacement;
  std::uint32_t background_color = 0;
  std::string background_name;
};
// A region side as read: larger than kMaxRegionSide it fails with hr::kFail
// (a size no dialog gives, which only costs memory without end).
std::int32_t ReadRegionSide(RecordReader& reader, const RecordHeader& header);
// Gives the region the state read: a size that is no size (none stored, or
// not positive) gives 640 by 480; no image name means no background image.
// The region is not modified afterwards.
void ApplyStoredRegionState(RegionModel& region, const StoredRegionState& stored);

// "Region Stream", then the object manager's streams. A background image
// name the file cannot hold whole raises FormatFailure(hr::kInvalidName).
void WriteRegionStream(const RegionModel& region, Storage& storage, std::string_view region_path);
// Without a size the region is 640 by 480; without a placement word it is
// kFitToImagePlacement; without an image name there is no background
// image. The colour keeps its value unless the file holds one. The region
// is not modified afterwards.
void ReadRegionStream(RegionModel& region, Storage& storage);

}  // namespace captrix
