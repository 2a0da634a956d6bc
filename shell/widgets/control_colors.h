#pragma once

#include <QColor>
#include <cstdint>

namespace captrix {

// A colour given as a Windows colour reference (red in the lowest byte).
QColor FromColorReference(std::uint32_t reference);

// The colours the small controls paint with: the system's highlight and
// window colours as they stood when first asked for (a later change of the
// colour scheme is not followed), and the progress bar's own three.
struct ControlColors {
  QColor highlight_text;
  QColor highlight;
  QColor window_text;
  QColor window;
  QColor progress;       // blue
  QColor track;          // light grey
  QColor progress_text;  // red
};

// The process's one set, read from the application palette on first use.
// User-interface thread only.
const ControlColors& SharedControlColors();

}  // namespace captrix
