#pragma once

#include <QPoint>
#include <cstdint>
#include <optional>

namespace captrix {

// Where the eyedropper reads the screen: the colour reference (red in the
// lowest byte) of the pixel at a global position, or none where the
// screen cannot be read. Tests install their own. User-interface thread
// only.
class ScreenPixelSource {
 public:
  virtual ~ScreenPixelSource() = default;
  virtual std::optional<std::uint32_t> ReadPixel(const QPoint& global) = 0;
};

// The installed source, or the platform's screen.
ScreenPixelSource& InstalledScreenPixelSource();
// Installs `source` (null: the platform's screen again); the caller keeps
// it alive while installed.
void InstallScreenPixelSource(ScreenPixelSource* source);

// The status text shown when the screen cannot be read.
inline constexpr const char* kScreenUnreadableText =
    "The screen cannot be read here: pick the colour in the colour window";

}  // namespace captrix
