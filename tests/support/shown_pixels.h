#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace captrix::testing {

// Delivers the posted events and paints, pass after pass, until every band
// a window asked for is painted.
inline void SettlePaints() {
  for (int pass = 0; pass < 60; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// What `host`'s window shows of `part` of `widget` (its own coordinates):
// what its paints left there, not a paint made for the asking.
inline QImage ShownPixels(const QWidget& host, const QWidget& widget, const QRect& part) {
  const QImage window = host.screen()->grabWindow(host.winId()).toImage();
  return window.copy(QRect(widget.mapTo(&host, part.topLeft()), part.size()))
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace captrix::testing
