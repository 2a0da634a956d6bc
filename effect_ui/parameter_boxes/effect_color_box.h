#pragma once

#include <cstdint>

#include "effect_ui/parameter_boxes/parameter_box.h"

namespace captrix {

// The colour box: the colour word its owner keeps, over the transparency
// grid when it is transparent.
class TEffectColorBox final : public ParameterBox {
 public:
  TEffectColorBox(QWidget* parent, int id, const std::uint32_t* colour);

  std::uint32_t Colour() const { return *colour_; }

 protected:
  void PaintContent(QPainter& painter, const QRect& area) override;

 private:
  const std::uint32_t* colour_;
};

}  // namespace captrix
