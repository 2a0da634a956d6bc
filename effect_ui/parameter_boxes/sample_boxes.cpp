/*
 * Gives sample boxes a cached image. SampleBox keeps the last built QImage and rebuilds it through
 * MakeSample only when its size differs from the paint area. Each setter of a derived box first
 * updates its own sample object, then calls SampleChanged to drop the image and schedule a paint.
 */
#include "effect_ui/parameter_boxes/sample_boxes.h"

#include <QPainter>

namespace captrix {

void SampleBox::SampleChanged() {
  // A null QImage is 0 x 0, so it fails to match any non-empty area and forces a rebuild at the
  // next paint.
  sample_ = QImage();
  update();
}

void SampleBox::PaintContent(QPainter& painter, const QRect& area) {
  if (sample_.size() != area.size()) {
    sample_ = MakeSample();
  }
  painter.drawImage(area.topLeft(), sample_);
}

void SampleBox::resizeEvent(QResizeEvent* event) {
  // The old image is freed at once on resize; PaintContent would also rebuild on the size
  // mismatch.
  sample_ = QImage();
  ParameterBox::resizeEvent(event);
}

TSunBox::TSunBox(QWidget* parent, int id, const ShownLights& lights) : SampleBox(parent, id) {
  // This sample_ is TSunBox's own SunSample, not the base class's cached image.
  sample_.SetLights(lights);
}

void TSunBox::SetLights(const ShownLights& lights) {
  sample_.SetLights(lights);
  SampleChanged();
}

TFlatGradientBox::TFlatGradientBox(QWidget* parent, int id,
                                   const FlatGradientSample::Corners& corners)
    : SampleBox(parent, id), sample_(corners) {}

void TFlatGradientBox::SetCorners(const FlatGradientSample::Corners& corners) {
  sample_.SetCorners(corners);
  SampleChanged();
}

TLinearGradientBox::TLinearGradientBox(QWidget* parent, int id, LinearGradientSample::Shape shape,
                                       const TLinearGradientColorList& list)
    : SampleBox(parent, id), sample_(shape, list) {}

void TLinearGradientBox::SetColorList(const TLinearGradientColorList& list) {
  sample_.SetColorList(list);
  SampleChanged();
}

TTextureBox::TTextureBox(QWidget* parent, int id) : SampleBox(parent, id) {}

void TTextureBox::SetParams(const TextureParams& params) {
  sample_.SetParams(params);
  SampleChanged();
}

}  // namespace captrix
