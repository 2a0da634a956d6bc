#pragma once

#include <QImage>
#include <QWidget>

#include "effect_ui/drawers/effect_samples.h"

namespace captrix {

// The 4-point gradient window's preview: a real four-corner gradient
// effect over the whole client area, on the transparency grid. A double
// click sends WM_USER+98 (its id, 1) to the dialog. User-interface thread
// only.
class TFlatGradientDrawer final : public QWidget {
 public:
  using Corners = TLFlatGradientImage::Corners;

  TFlatGradientDrawer(QWidget* parent, int id, const Corners& colours);

  void SetColors(const Corners& colours);
  Corners GetColors() const { return sample_.GetCorners(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int id_;
  FlatGradientSample sample_;
  QImage image_;
  bool rendered_ = false;
};

}  // namespace captrix
