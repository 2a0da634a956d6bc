#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "effect_ui/drawers/light_order.h"

namespace captrix {

class SunDisc;
class TSunControlThread;
struct SunRequest;
class PixelBuffer32;

// The lighting window's preview: the disc lit by the five light values. Its
// worker draws each picture; the picture comes back by a queued call and
// replaces the one shown, so painting and drawing never share a buffer.
// Without a worker (it could not start) the preview draws on the
// user-interface thread when painted. User-interface thread only.
class TSunEffectDrawer : public QWidget {
 public:
  TSunEffectDrawer(QWidget* parent, int id, const ShownLights& lights);
  ~TSunEffectDrawer() override;

  // Clamps and keeps the values and asks for a new picture.
  void SetLight(const ShownLights& lights);
  const ShownLights& Lights() const { return lights_; }
  // Whether a worker draws the pictures.
  bool HasWorker() const { return worker_ != nullptr; }
  // The picture shown now (null before the first one).
  const QImage& Picture() const { return picture_; }
  int Id() const { return id_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Request();
  // A picture of the worker, on the user-interface thread.
  void TakePicture(const PixelBuffer32& picture, const SunRequest& shown);

  int id_;
  ShownLights lights_;
  QImage picture_;
  std::unique_ptr<TSunControlThread> worker_;
  std::unique_ptr<SunDisc> own_disc_;  // drawn here when there is no worker
};

// The preview on which the user picks the light's direction: a press of
// the left button and moves while it is held set elevation and azimuth
// from the point and tell the dialog (the box-clicked notice with the
// control's id); the right button offers "Apply", which makes the dialog
// tell its clients. User-interface thread only.
class TSunControl final : public TSunEffectDrawer {
 public:
  // The command of the "Apply" item.
  static constexpr int kApplyCommand = 1900;

  TSunControl(QWidget* parent, int id, const ShownLights& lights);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Pick(const QPoint& at);

  bool dragging_ = false;
};

}  // namespace captrix
