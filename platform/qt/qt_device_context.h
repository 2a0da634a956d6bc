#pragma once

#include <QColor>
#include <QList>
#include <QPainter>

#include "platform/services/device_context.h"

namespace captrix {

// A device context over a QPainter. The bit depth defaults to the depth of
// the painter's device and can be forced to draw as a lower-depth screen would.
class QtDeviceContext final : public DeviceContext {
 public:
  explicit QtDeviceContext(QPainter& painter);
  QtDeviceContext(QPainter& painter, int bits_per_pixel);

  int BitsPerPixel() const override { return bits_per_pixel_; }
  void SelectAndRealizePalette(std::span<const PaletteEntry> palette) override;
  void SetBitsToDevice(int x, int y, int width, int height, const BitmapHeader& header,
                       const void* bits) override;
  int TextWidth(std::string_view text) const override;

 private:
  QPainter& painter_;
  int bits_per_pixel_;
  QList<QRgb> palette_;
};

}  // namespace captrix
