#include "document/files/region/region_document.h"

#include <memory>

#include "document/files/region/background_name.h"
#include "document/files/shared/document_scopes.h"
#include "document/files/shared/root_streams.h"

namespace captrix {
namespace {

using namespace region_tags;

std::unique_ptr<Stream> CreateStream(Storage& storage, const char* name) {
  std::unique_ptr<Stream> stream;
  CheckStorage(storage.CreateStream(name, stream));
  return stream;
}

std::unique_ptr<Stream> OpenStream(Storage& storage, const char* name) {
  std::unique_ptr<Stream> stream;
  CheckStorage(storage.OpenStream(name, stream));
  return stream;
}

Rect Grown(const Rect& rect, std::int32_t by) {
  return Rect{SaturateToInt32(std::int64_t{rect.left} - by),
              SaturateToInt32(std::int64_t{rect.top} - by),
              SaturateToInt32(std::int64_t{rect.right} + by),
              SaturateToInt32(std::int64_t{rect.bottom} + by)};
}

}  // namespace

HResult SaveRegionDocument(const RegionModel& region, Storage* root, std::string_view region_path) {
  if (root == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  const DocumentWriteScope writing;
  try {
    UsedResources used;
    region.Objects().CollectResources(used.fonts, used.lists, used.symbols);
    WriteRootStreams(*root, used);
    std::unique_ptr<Storage> storage;
    CheckStorage(root->CreateStorage(kRegionStorageName, storage));
    WriteRegionStorage(region, *storage, region_path);
  } catch (const StorageFailure& failure) {
    return failure.Code();
  }
  return hr::kOk;
}

void WriteRegionStorage(const RegionModel& region, Storage& storage, std::string_view region_path) {
  {
    const std::unique_ptr<Stream> stream = CreateStream(storage, kRegionWindowStreamName);
    RecordWriter writer(*stream);
    writer.WriteString(kName, region.Name());
    writer.WriteRect(kFrameRect, region.FrameRect());
  }
  WriteRegionStream(region, storage, region_path);
}

void WriteRegionStream(const RegionModel& region, Storage& storage, std::string_view region_path) {
  {
    const RegionState& state = region.State();
    const std::unique_ptr<Stream> stream = CreateStream(storage, kRegionStreamName);
    RecordWriter writer(*stream);
    writer.WriteInt(kBackgroundColor, static_cast<std::int32_t>(state.background_color));
    writer.WriteInt(kPlacement, static_cast<std::int32_t>(state.placement));
    writer.WriteString(kBackgroundName, StoredBackgroundName(state.background_name, region_path));
    writer.WriteInt(kWidth, state.width);
    writer.WriteInt(kHeight, state.height);
  }
  region.Objects().WriteStreams(&storage);
}

HResult LoadRegionDocument(RegionModel& region, Storage* root, FrameHost* host) {
  if (root == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  HResult result = hr::kOk;
  std::optional<Rect> frame;
  try {
    const DocumentReadScope reading;
    ReadRootStreams(*root);
    std::unique_ptr<Storage> storage;
    CheckStorage(root->OpenStorage(kRegionStorageName, storage));
    frame = ReadRegionStorage(region, *storage, host);
  } catch (const StorageFailure& failure) {
    result = failure.Code();
  } catch (...) {
    if (host != nullptr) {
      host->Close();
    }
    throw;
  }
  if (host == nullptr) {
    return result;
  }
  if (Failed(result)) {
    host->Close();
    return result;
  }
  // Without a stored rectangle the frame keeps the place it was given.
  if (frame.has_value() && !host->IsMaximized()) {
    host->MoveFrame(Grown(*frame, 2));
    host->MoveFrame(*frame);
  }
  host->Show();
  return result;
}

std::optional<Rect> ReadRegionStorage(RegionModel& region, Storage& storage, FrameHost* host) {
  std::optional<Rect> frame;
  {
    const std::unique_ptr<Stream> stream = OpenStream(storage, kRegionWindowStreamName);
    RecordReader reader(*stream);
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
  ReadRegionStream(region, storage);
  if (frame.has_value()) {
    region.SetFrameRect(*frame);
  }
  return frame;
}

void ReadRegionStream(RegionModel& region, Storage& storage) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t placement = kFitToImagePlacement;
  std::uint32_t color = region.State().background_color;
  std::string background;
  {
    const std::unique_ptr<Stream> stream = OpenStream(storage, kRegionStreamName);
    RecordReader reader(*stream);
    while (const std::optional<RecordHeader> header = reader.ReadHeaderOrEnd()) {
      switch (header->tag) {
        case kBackgroundColor:
          color = static_cast<std::uint32_t>(reader.ReadInt(*header));
          break;
        case kBackgroundName:
          background = reader.ReadString(*header);
          break;
        case kWidth:
          width = reader.ReadInt(*header);
          break;
        case kHeight:
          height = reader.ReadInt(*header);
          break;
        case kPlacement:
          placement = static_cast<std::uint32_t>(reader.ReadInt(*header));
          break;
        default:
          reader.Skip(*header);
      }
    }
  }
  region.Objects().ReadStreams(&storage);
  // A size that is no size (none stored, or not positive) gives the default.
  region.SetSize(width > 0 ? width : kDefaultRegionWidth,
                 height > 0 ? height : kDefaultRegionHeight);
  region.SetBackgroundColor(color);
  region.SetBackgroundImage(background, placement);
  region.DropEmptyBackground();
  region.SetModified(false);
}

}  // namespace captrix
