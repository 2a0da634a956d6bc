#pragma once

// The one Qt application of a benchmark that paints widgets, drawing
// offscreen. It is made by the main of offscreen_main.cpp, which every such
// benchmark links (captrix_widget_benchmark).

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace captrix::bench {

inline QApplication& OffscreenApp() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr) {
    std::fputs("no Qt application: link bench/offscreen_main.cpp\n", stderr);
    std::abort();
  }
  return *app;
}

}  // namespace captrix::bench
