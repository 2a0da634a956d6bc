/*
 * Sends the transparency grid's colour dialog through one replaceable runner.
 * InstallGridColorDialog stores a callback, and RunGridColorDialog calls that callback when one is
 * set and otherwise falls back to QColorDialog.
 */
#include "shell/options/grid_color_dialog.h"

#include <QColorDialog>

namespace captrix {
namespace {

GridColorDialogRunner g_grid_color_dialog;

std::optional<std::uint32_t> RunPlatformColorDialog(QWidget* parent, std::uint32_t colour) {
  // QColor::fromRgb ignores the alpha byte of a QRgb, so the dialog opens on an opaque colour.
  const QColor chosen = QColorDialog::getColor(QColor::fromRgb(static_cast<QRgb>(colour)), parent,
                                               QStringLiteral("Color"));
  // QColorDialog returns an invalid colour when it is cancelled.
  if (!chosen.isValid()) {
    return std::nullopt;
  }
  // rgb() is 0xAARRGGBB, and the mask drops the alpha byte to leave a 24-bit colour.
  return static_cast<std::uint32_t>(chosen.rgb()) & 0xFFFFFF;
}

}  // namespace

void InstallGridColorDialog(GridColorDialogRunner runner) {
  g_grid_color_dialog = std::move(runner);
}

std::optional<std::uint32_t> RunGridColorDialog(QWidget* parent, std::uint32_t colour) {
  return g_grid_color_dialog ? g_grid_color_dialog(parent, colour)
                             : RunPlatformColorDialog(parent, colour);
}

}  // namespace captrix
