/*
 * Draws through a QPainter for the device-context interface. A bottom-up bitmap is wrapped in a
 * QImage over the caller's bytes, given the stored palette when indexed, flipped top-down and
 * drawn unscaled. Text is measured in the painter's current font. SelectAndRealizePalette only
 * stores colours, so it has to come before an 8-bit SetBitsToDevice for that bitmap to use them.
 */
#include "platform/qt/qt_device_context.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <algorithm>

namespace captrix {
namespace {

// Maps a bit count to the Qt format with the same byte layout. Any other count, such as 1 or 4,
// gives Format_Invalid, and SetBitsToDevice then draws nothing.
QImage::Format FormatOf(const BitmapHeader& header) {
  switch (header.bit_count) {
    case 8:
      return QImage::Format_Indexed8;
    case 16:
      return QImage::Format_RGB555;
    case 24:
      return QImage::Format_BGR888;
    case 32:
      return QImage::Format_RGB32;
    default:
      return QImage::Format_Invalid;
  }
}

}  // namespace

// Without a device, the depth falls back to 32.
QtDeviceContext::QtDeviceContext(QPainter& painter)
    : QtDeviceContext(painter, painter.device() != nullptr ? painter.device()->depth() : 32) {}

QtDeviceContext::QtDeviceContext(QPainter& painter, int bits_per_pixel)
    : painter_(painter), bits_per_pixel_(bits_per_pixel) {}

void QtDeviceContext::SelectAndRealizePalette(std::span<const PaletteEntry> palette) {
  palette_.clear();
  for (const PaletteEntry& entry : palette) {
    palette_.push_back(qRgb(entry.red, entry.green, entry.blue));
  }
}

void QtDeviceContext::SetBitsToDevice(int x, int y, int width, int height,
                                      const BitmapHeader& header, const void* bits) {
  const QImage::Format format = FormatOf(header);
  if (format == QImage::Format_Invalid || bits == nullptr || header.width <= 0 ||
      header.height <= 0) {
    return;
  }
  // The bitmap's rows are bottom-up: flip them into a top-down image.
  QImage rows(static_cast<const uchar*>(bits), header.width, header.height, header.Stride(),
              format);
  if (format == QImage::Format_Indexed8) {
    QList<QRgb> table = palette_;
    // Indices past the stored palette show black, and a palette longer than 256 entries is cut to
    // 256.
    table.resize(256, qRgb(0, 0, 0));
    rows.setColorTable(table);
  }
  QImage image = rows.mirrored(false, true);
  if (format == QImage::Format_RGB32) {
    // Qt reads the top byte of RGB32 as alpha on targets that have it; the
    // bitmap's pixels are opaque whatever that byte holds.
    for (int row = 0; row < image.height(); ++row) {
      auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
      for (int column = 0; column < image.width(); ++column) {
        pixels[column] |= 0xFF000000u;
      }
    }
  }
  // The source origin is the lower-left corner of the bitmap.
  const int source_width = std::min(width, header.width);
  const int source_height = std::min(height, header.height);
  // Example: a 100x80 bitmap drawn into 50x30 gives the source x 0, y 50, size 50x30. These are
  // the last 30 rows of the flipped image, which are the bitmap's first 30 stored rows.
  const QRect source(0, header.height - source_height, source_width, source_height);
  painter_.drawImage(QPoint(x, y), image, source);
}

int QtDeviceContext::TextWidth(std::string_view text) const {
  const QFontMetrics metrics(painter_.font());
  return metrics.horizontalAdvance(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace captrix
