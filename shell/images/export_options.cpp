/*
 * Reads and writes the exporter's quality option as a four-byte stream in an OptionStorage.
 * Reading falls back to the default for a null storage, a missing option, a length other than
 * four, or a value outside 1 to 100.
 */
#include "shell/images/export_options.h"

#include <array>
#include <cstdint>

#include "engine/core/field_io.h"

namespace captrix {
namespace {

// A u32, little-endian.
constexpr std::string_view kQualityOption = "JPEG Quality";

}  // namespace

ExportOptionValues ReadExportOptionValues(const OptionStorage* options) {
  ExportOptionValues values;
  const auto bytes = options != nullptr ? options->ReadOption(kQualityOption) : std::nullopt;
  // A stored 0 or 101 leaves the quality at 90.
  if (bytes && bytes->size() == 4) {
    const std::uint32_t quality = FieldReader(*bytes).U32();
    if (quality >= ExportOptionValues::kMinQuality && quality <= ExportOptionValues::kMaxQuality) {
      values.quality = static_cast<int>(quality);
    }
  }
  return values;
}

HResult WriteExportOptionValues(OptionStorage& options, const ExportOptionValues& values) {
  std::array<std::uint8_t, 4> bytes{};
  FieldWriter(bytes).U32(static_cast<std::uint32_t>(values.quality));
  return options.WriteOption(kQualityOption, bytes);
}

}  // namespace captrix
