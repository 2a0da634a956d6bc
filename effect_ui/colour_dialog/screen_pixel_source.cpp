#include "effect_ui/colour_dialog/screen_pixel_source.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace captrix {
namespace {

// Reads the screen through the window system. Offscreen and on Wayland
// compositors that keep other windows' pixels to themselves the grab is
// empty or meaningless, and nothing is read.
class PlatformScreenPixels final : public ScreenPixelSource {
 public:
  std::optional<std::uint32_t> ReadPixel(const QPoint& global) override {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
        platform.startsWith(QLatin1String("wayland"))) {
      return std::nullopt;
    }
    QScreen* screen = QGuiApplication::screenAt(global);
    if (screen == nullptr) {
      return std::nullopt;
    }
    const QPoint local = global - screen->geometry().topLeft();
    const QImage image = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1) {
      return std::nullopt;
    }
    const QRgb pixel = image.pixel(0, 0);
    return static_cast<std::uint32_t>(qRed(pixel)) |
           (static_cast<std::uint32_t>(qGreen(pixel)) << 8) |
           (static_cast<std::uint32_t>(qBlue(pixel)) << 16);
  }
};

PlatformScreenPixels g_platform_pixels;
ScreenPixelSource* g_screen_pixels = nullptr;

}  // namespace

ScreenPixelSource& InstalledScreenPixelSource() {
  return g_screen_pixels != nullptr ? *g_screen_pixels : g_platform_pixels;
}

void InstallScreenPixelSource(ScreenPixelSource* source) {
  g_screen_pixels = source;
}

}  // namespace captrix
