#pragma once

// The one Qt application of a benchmark that paints widgets, made on first
// use and drawing offscreen.

#include <QApplication>
#include <QByteArray>

namespace captrix::bench {

inline QApplication& OffscreenApp() {
  static int argc = 1;
  static char name[] = "captrix_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

}  // namespace captrix::bench
