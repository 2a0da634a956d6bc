#pragma once

#include <QImage>

#include "effect_ui/drawers/effect_samples.h"
#include "effect_ui/parameter_boxes/parameter_box.h"

namespace captrix {

// A box that shows a sample image, rebuilt when its size or content
// changes.
class SampleBox : public ParameterBox {
 public:
  using ParameterBox::ParameterBox;

 protected:
  // The sample for the current client size.
  virtual QImage MakeSample() const = 0;
  // The content changed: the sample is rebuilt at the next paint.
  void SampleChanged();

  void PaintContent(QPainter& painter, const QRect& area) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage sample_;
};

// The lighting box: a lit disc of five light values (in the order shown).
class TSunBox final : public SampleBox {
 public:
  TSunBox(QWidget* parent, int id, const ShownLights& lights);
  void SetLights(const ShownLights& lights);
  const ShownLights& Lights() const { return sample_.Lights(); }

 protected:
  QImage MakeSample() const override { return sample_.Image(size()); }

 private:
  SunSample sample_;
};

// The four-corner gradient box.
class TFlatGradientBox final : public SampleBox {
 public:
  TFlatGradientBox(QWidget* parent, int id, const FlatGradientSample::Corners& corners);
  void SetCorners(const FlatGradientSample::Corners& corners);
  FlatGradientSample::Corners Corners() const { return sample_.GetCorners(); }

 protected:
  QImage MakeSample() const override { return sample_.Image(size()); }

 private:
  FlatGradientSample sample_;
};

// The gradient box of a linear colour list, drawn as a radial, horizontal
// or vertical gradient.
class TLinearGradientBox final : public SampleBox {
 public:
  TLinearGradientBox(QWidget* parent, int id, LinearGradientSample::Shape shape,
                     const TLinearGradientColorList& list);
  // Shows `list` (a copy).
  void SetColorList(const TLinearGradientColorList& list);
  const TLinearGradientColorList* ColorList() const { return sample_.ColorList(); }
  LinearGradientSample::Shape Shape() const { return sample_.GetShape(); }

 protected:
  QImage MakeSample() const override { return sample_.Image(size()); }

 private:
  LinearGradientSample sample_;
};

// The texture box.
class TTextureBox final : public SampleBox {
 public:
  TTextureBox(QWidget* parent, int id);
  // Shows the settings; a file that cannot be read leaves the sample as it
  // was.
  void SetParams(const TextureParams& params);
  TextureParams Params() const { return sample_.Params(); }

 protected:
  QImage MakeSample() const override { return sample_.Image(size()); }

 private:
  TextureSample sample_;
};

}  // namespace captrix
