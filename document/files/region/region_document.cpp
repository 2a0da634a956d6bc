/*
 * Saves a region into compound storage and loads it back. Saving goes through WriteDocument, which
 * first collects the resources the region's objects use. It then calls WriteRegionStorage, which
 * writes the window stream with name and frame, then the region stream with size and background,
 * then the object manager's streams. Loading runs ReadDocument with ReadRegionStorage, which reads
 * the same streams in that order and applies the frame rectangle last. ReadDocument is also handed
 * PlaceRegionFrame to place the frame.
 */
#include "document/files/region/region_document.h"

#include <memory>

#include "document/files/region/background_name.h"
#include "document/files/shared/document_steps.h"
#include "document/files/shared/storage_streams.h"

namespace captrix {
namespace {

Rect Grown(const Rect& rect, std::int32_t by) {
  // Each side is computed in 64 bits and saturated, so growing a rectangle at the edge of the
  // int32 range clamps instead of wrapping. For example, left INT32_MIN + 1 grown by 2 gives
  // INT32_MIN.
  return Rect{SaturateToInt32(std::int64_t{rect.left} - by),
              SaturateToInt32(std::int64_t{rect.top} - by),
              SaturateToInt32(std::int64_t{rect.right} + by),
              SaturateToInt32(std::int64_t{rect.bottom} + by)};
}

}  // namespace

HResult SaveRegionDocument(const RegionModel& region, Storage* root, std::string_view region_path) {
  return WriteDocument(
      root, kRegionStorageName,
      [&](UsedResources& used) {
        region.Objects().CollectResources(used.fonts, used.lists, used.symbols);
      },
      [&](Storage& storage) { WriteRegionStorage(region, storage, region_path); });
}

void WriteRegionStorage(const RegionModel& region, Storage& storage, std::string_view region_path) {
  using namespace region_tags;
  {
    // The block destroys the writer, then the stream, before the region stream is opened.
    const std::unique_ptr<Stream> stream = CreateNamedStream(storage, kRegionWindowStreamName);
    RecordWriter writer(*stream);
    writer.WriteString(kName, region.Name());
    writer.WriteRect(kFrameRect, region.FrameRect());
  }
  WriteRegionStream(region, storage, region_path);
}

void WriteRegionStream(const RegionModel& region, Storage& storage, std::string_view region_path) {
  using namespace region_tags;
  {
    const RegionState& state = region.State();
    const std::unique_ptr<Stream> stream = CreateNamedStream(storage, kRegionStreamName);
    RecordWriter writer(*stream);
    writer.WriteInt(kBackgroundColor, static_cast<std::int32_t>(state.background_color));
    writer.WriteInt(kPlacement, static_cast<std::int32_t>(state.placement));
    // The length is checked on the stored form, which can be shorter than the full path once the
    // shared folder is dropped.
    const std::string background = StoredBackgroundName(state.background_name, region_path);
    if (!BackgroundNameFits(background)) {
      throw FormatFailure(hr::kInvalidName);  // never cut: the save fails instead
    }
    writer.WriteString(kBackgroundName, background);
    writer.WriteInt(kWidth, state.width);
    writer.WriteInt(kHeight, state.height);
  }
  region.Objects().WriteStreams(&storage);
}

HResult LoadRegionDocument(RegionModel& region, Storage* root, FrameHost* host) {
  return ReadDocument(
      root, kRegionStorageName, host,
      [&](Storage& storage) { return ReadRegionStorage(region, storage, host); }, [] {},
      &PlaceRegionFrame);
}

void PlaceRegionFrame(FrameHost& host, const Rect& rect) {
  // The first move makes the second one a real change even when the frame already stands at rect.
  host.MoveFrame(Grown(rect, 2));
  host.MoveFrame(rect);
}

std::optional<Rect> ReadRegionStorage(RegionModel& region, Storage& storage, FrameHost* host) {
  using namespace region_tags;
  std::optional<Rect> frame;
  {
    const std::unique_ptr<Stream> stream = OpenNamedStream(storage, kRegionWindowStreamName);
    RecordReader reader(*stream);
    // Unknown tags are skipped, and a repeated tag overwrites the earlier value.
    while (const std::optional<RecordHeader> header = reader.ReadHeaderOrEnd()) {
      switch (header->tag) {
        case kName:
          region.SetName(reader.ReadString(*header));
          if (host != nullptr) {
            host->SetCaption(region.Name());
          }
          break;
        case kFrameRect:
          frame = reader.ReadRect(*header);
          break;
        default:
          reader.Skip(*header);
      }
    }
  }
  // The frame rectangle is applied only after the region stream and the objects were read, so a
  // failure thrown there leaves it unchanged.
  ReadRegionStream(region, storage);
  if (frame.has_value()) {
    region.SetFrameRect(*frame);
  }
  return frame;
}

void ReadRegionStream(RegionModel& region, Storage& storage) {
  using namespace region_tags;
  StoredRegionState stored;
  stored.background_color = region.State().background_color;
  {
    const std::unique_ptr<Stream> stream = OpenNamedStream(storage, kRegionStreamName);
    RecordReader reader(*stream);
    while (const std::optional<RecordHeader> header = reader.ReadHeaderOrEnd()) {
      switch (header->tag) {
        case kBackgroundColor:
          stored.background_color = static_cast<std::uint32_t>(reader.ReadInt(*header));
          break;
        case kBackgroundName:
          stored.background_name = reader.ReadString(*header);
          break;
        case kWidth:
          stored.width = ReadRegionSide(reader, *header);
          break;
        case kHeight:
          stored.height = ReadRegionSide(reader, *header);
          break;
        case kPlacement:
          stored.placement = static_cast<std::uint32_t>(reader.ReadInt(*header));
          break;
        default:
          reader.Skip(*header);
      }
    }
  }
  // Objects are read before the stored state is applied. The state comes last so that the modified
  // flag is cleared after everything read has changed the region.
  region.Objects().ReadStreams(&storage);
  ApplyStoredRegionState(region, stored);
}

std::int32_t ReadRegionSide(RecordReader& reader, const RecordHeader& header) {
  const std::int32_t side = reader.ReadInt(header);
  // This is only an upper bound: zero or negative sides pass here and become the default size in
  // ApplyStoredRegionState.
  if (side > kMaxRegionSide) {
    throw FormatFailure(hr::kFail);
  }
  return side;
}

void ApplyStoredRegionState(RegionModel& region, const StoredRegionState& stored) {
  // For example, width -5 and height 300 give a region of 640 by 300.
  region.SetSize(stored.width > 0 ? stored.width : kDefaultRegionWidth,
                 stored.height > 0 ? stored.height : kDefaultRegionHeight);
  region.SetBackgroundColor(stored.background_color);
  region.SetBackgroundImage(stored.background_name, stored.placement);
  region.DropEmptyBackground();
  region.SetModified(false);
}

}  // namespace captrix
