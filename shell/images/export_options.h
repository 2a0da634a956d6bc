#pragma once

#include "platform/services/image_exporter.h"

namespace captrix {

// The options of the image exporter's formats, as it keeps them in its
// option storage.
struct ExportOptionValues {
  static constexpr int kMinQuality = 1;
  static constexpr int kMaxQuality = 100;
  static constexpr int kDefaultQuality = 90;

  // JPEG and WebP quality, 1 (smallest) to 100 (best).
  int quality = kDefaultQuality;
};

// The values `options` holds (null: the defaults); a value missing or out
// of range reads as its default.
ExportOptionValues ReadExportOptionValues(const OptionStorage* options);
HResult WriteExportOptionValues(OptionStorage& options, const ExportOptionValues& values);

}  // namespace captrix
