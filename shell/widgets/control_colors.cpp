/*
 * Supplies the colours the small controls paint with. It reads the system colours once from the
 * application palette and adds three fixed progress-bar colours converted from colour references.
 * The set is kept in a function-local static, so later calls return the same set.
 */
#include "shell/widgets/control_colors.h"

#include <QApplication>
#include <QPalette>

namespace captrix {
namespace {

// Colour references of the progress bar.
constexpr std::uint32_t kProgressColor = 0xFF0000;
constexpr std::uint32_t kTrackColor = 0xC0C0C0;
constexpr std::uint32_t kProgressTextColor = 0x0000FF;

ControlColors ReadControlColors() {
  const QPalette palette = QApplication::palette();
  ControlColors colors;
  colors.highlight_text = palette.color(QPalette::HighlightedText);
  colors.highlight = palette.color(QPalette::Highlight);
  colors.window_text = palette.color(QPalette::WindowText);
  colors.window = palette.color(QPalette::Base);
  colors.progress = FromColorReference(kProgressColor);
  colors.track = FromColorReference(kTrackColor);
  colors.progress_text = FromColorReference(kProgressTextColor);
  return colors;
}

}  // namespace

// Red is taken from the lowest byte and blue from the third, so 0xFF0000 becomes blue and 0x0000FF
// becomes red.
QColor FromColorReference(std::uint32_t reference) {
  return QColor(static_cast<int>(reference & 0xFF), static_cast<int>((reference >> 8) & 0xFF),
                static_cast<int>((reference >> 16) & 0xFF));
}

const ControlColors& SharedControlColors() {
  static const ControlColors colors = ReadControlColors();
  return colors;
}

}  // namespace captrix
