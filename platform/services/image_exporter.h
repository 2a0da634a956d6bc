#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result_codes.h"

namespace captrix {

// Where the image exporter keeps its options between runs: named values of
// bytes. The program keeps them in the settings and hands them to the
// exporter for every export and for its options dialog.
class OptionStorage {
 public:
  virtual ~OptionStorage() = default;
  // The value `name`, or none when it was never written.
  virtual std::optional<std::vector<std::uint8_t>> ReadOption(std::string_view name) const = 0;
  // Replaces the value `name`; a failure leaves the old value.
  virtual HResult WriteOption(std::string_view name, std::span<const std::uint8_t> bytes) = 0;
};

// Writes exported images. The application installs one at start-up; without
// one, image exports fail.
class ImageExporter {
 public:
  virtual ~ImageExporter() = default;

  // The formats it writes, as a file-dialog filter list: descriptions and
  // patterns in turn, each followed by a bar ("PNG (*.png)|*.png|...").
  virtual HResult GetFilterList(std::string& filters) = 0;

  // Writes `pixels` (width x height words 0xAARRGGBB, straight colour,
  // alpha 255 opaque, rows bottom-up) to `file_name` (UTF-8) in the format
  // its extension names, with the options `options` holds (may be null: the
  // defaults). The old file is replaced only by a complete new one.
  // hr::kComponentNotFound when no codec writes that format.
  virtual HResult Write(std::string_view file_name, std::span<const std::uint32_t> pixels,
                        std::int32_t width, std::int32_t height, const OptionStorage* options) = 0;

  // A write of one file whose format and options were settled when it was
  // prepared: it takes the pixels (as Write takes them) and may run once,
  // on any thread.
  using PreparedWrite = std::function<HResult(std::vector<std::uint32_t> pixels, std::int32_t width,
                                              std::int32_t height)>;
  // Prepares the write of `file_name` with `options` (read now, not kept),
  // so that the encode can run on a worker thread. Empty when this exporter
  // writes only on the thread that calls Write.
  virtual PreparedWrite PrepareWrite(std::string_view /*file_name*/,
                                     const OptionStorage* /*options*/) {
    return {};
  }

  // Shows the format options, owned by `owner` (a window of the user
  // interface, may be null), starting on the format `format_index` (-1: the
  // one shown last). Negative when cancelled or failed: `options` is then
  // left as it was.
  virtual HResult EditOptions(void* owner, int format_index, OptionStorage& options) = 0;
};

// The installed exporter (holding it keeps it alive), or null.
std::shared_ptr<ImageExporter> InstalledImageExporter();
void InstallImageExporter(std::shared_ptr<ImageExporter> exporter);

}  // namespace captrix
