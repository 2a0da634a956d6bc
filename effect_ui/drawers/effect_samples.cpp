/*
 * Builds the small preview images the parameter boxes show, each sample class owning one engine
 * effect and painting it on request. Image builds a mask of the client size, Paint draws the
 * effect over it into a transparent buffer, CompositeOverBackground lays the result over the
 * background, and ImageOfPixels turns the bottom-up buffer into an opaque QImage. The radial
 * sample paints into a larger buffer and crops its centre back to the client size. Setters reach
 * the effect's colour function through a dynamic_cast and change nothing when the function is of
 * another type. An empty size or a missing effect yields a solid fill instead.
 */
#include "effect_ui/drawers/effect_samples.h"

#include <algorithm>
#include <cmath>

#include "effect_ui/drawers/gradient_masks.h"
#include "effect_ui/drawers/pixel_image.h"
#include "engine/effects/gradient_effects.h"
#include "engine/raster/pixel_buffer.h"
#include "shell/support/qt_rect.h"

namespace captrix {
namespace {

// Two pixels inside the shape, for the samples that fill their whole area.
constexpr std::int16_t kInside = 64;

// `effects` painted in order over `mask` (its cells at the buffer's
// origin) into a fresh buffer of `size`, laid out over `reference`.
PixelBuffer32 Paint(std::initializer_list<const TLBaseEffect*> effects, const MaskInfo& mask,
                    QSize size, const Rect& reference) {
  // Buffer, target and clip share one origin-based rectangle, so mask cell (x, y) lines up with
  // buffer pixel (x, y).
  const Rect frame{0, 0, size.width(), size.height()};
  PixelBuffer32 buffer(frame, kTransparentPixel);
  // Without mask cells nothing is drawn and the transparent buffer is returned as is.
  if (!mask.HasMask()) {
    return buffer;
  }
  // All four reference rectangles are `reference`, so a gradient spreads over it rather than over
  // the frame; the axis sample passes a shortened rectangle here.
  const ReferenceRects rects{reference, reference, reference, reference};
  // Effects paint in list order, each over what the earlier ones left.
  for (const TLBaseEffect* effect : effects) {
    effect->Draw(buffer.Pixels(), frame, frame, rects, 0, 0, mask);
  }
  return buffer;
}

QImage Filled(QSize size, QRgb colour) {
  // expandedTo keeps the image at least 1 by 1 so fill always has pixels, e.g. a 0 by 5 size gives
  // a 1 by 5 image.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

template <typename Function>
Function* FunctionOf(const TLBaseEffect* effect) {
  // Null for a null effect and for a colour function of another type, which callers take as
  // nothing to do.
  return effect ? dynamic_cast<Function*>(effect->ColorFunction()) : nullptr;
}

bool Empty(QSize size) {
  return size.width() <= 0 || size.height() <= 0;
}

}  // namespace

// ---- four corners

FlatGradientSample::FlatGradientSample(const Corners& corners)
    : effect_(std::make_unique<TLNFlatGradientEffect>()) {
  // Corners not reaching the effect (a function that is not a TLFlatGradientImage) are dropped
  // without notice.
  SetCorners(corners);
}

FlatGradientSample::~FlatGradientSample() = default;

void FlatGradientSample::SetCorners(const Corners& corners) {
  if (auto* image = FunctionOf<TLFlatGradientImage>(effect_.get())) {
    image->SetCornerColors(corners);
  }
}

FlatGradientSample::Corners FlatGradientSample::GetCorners() const {
  if (auto* image = FunctionOf<TLFlatGradientImage>(effect_.get())) {
    return image->GetCornerColors();
  }
  return {};
}

QImage FlatGradientSample::Image(QSize size) const {
  if (Empty(size) || !effect_) {
    return Filled(size, 0xFF000000);
  }
  // Every cell is 64, two pixels inside in the mask's 1/32-pixel units, so the whole area is
  // painted.
  const MaskInfo mask = UniformMask(size.width(), size.height(), kInside);
  PixelBuffer32 buffer = Paint({effect_.get()}, mask, size, RectOf(QRect(QPoint(), size)));
  CompositeOverBackground(buffer.Pixels(), buffer.Bounds());
  return ImageOfPixels(buffer);
}

// ---- linear colour lists

LinearGradientSample::LinearGradientSample(Shape shape, const TLinearGradientColorList& list)
    : shape_(shape) {
  // Image falls back to its grey fill whenever effect_ is null.
  switch (shape) {
    case Shape::kRadial:
      effect_ = std::make_unique<TLNRadialGradientEffect>();
      break;
    case Shape::kHorizontal:
      effect_ = std::make_unique<TLNHGradientEffect>();
      break;
    case Shape::kVertical:
      effect_ = std::make_unique<TLNVGradientEffect>();
      break;
  }
  SetColorList(list);
}

LinearGradientSample::~LinearGradientSample() = default;

void LinearGradientSample::SetColorList(const TLinearGradientColorList& list) {
  // The constructor goes through this check too, so a starting list of fewer than two points
  // leaves the effect's own list in place.
  if (list.Count() < 2) {
    return;
  }
  try {
    // The radial function is tried first; the horizontal and vertical effects both go through the
    // axis function.
    if (auto* radial = FunctionOf<TLRadialGradient>(effect_.get())) {
      radial->SetColorList(&list);
    } else if (auto* axis = FunctionOf<TLAxisGradient>(effect_.get())) {
      axis->SetColorList(&list);
    }
  } catch (...) {
    // The sample keeps the list it had.
  }
}

// Points into the list held by the effect's colour function; null when neither function type is
// found.
const TLinearGradientColorList* LinearGradientSample::ColorList() const {
  if (auto* radial = FunctionOf<TLRadialGradient>(effect_.get())) {
    return &radial->ColorList();
  }
  if (auto* axis = FunctionOf<TLAxisGradient>(effect_.get())) {
    return &axis->ColorList();
  }
  return nullptr;
}

QImage LinearGradientSample::Image(QSize size) const {
  if (Empty(size) || !effect_) {
    return Filled(size, 0xFFC0C0C0);
  }
  if (shape_ == Shape::kRadial) {
    // For a 150 by 100 client r = 100 / 2 - 6 = 44 and the mask stays 150 by 100 (2r + 2 = 90); a
    // 10 by 10 client gets r = 10 and a 22 by 22 mask.
    const int r = RadialSampleRadius(size.width(), size.height());
    const QSize mask_size = RadialSampleSize(size.width(), size.height(), r);
    // kRadial always built a TLNRadialGradientEffect in the constructor, which this cast relies
    // on.
    auto* stripe = static_cast<TLStripeEffect*>(effect_.get());
    // The stripe width is in the mask's 1/32-pixel units: r * 24 is three quarters of the radius,
    // e.g. r = 44 gives 1056, 33 pixels.
    stripe->SetWidth(r * 24);
    const MaskInfo mask = RadialSampleMask(mask_size, r);
    PixelBuffer32 buffer =
        Paint({effect_.get()}, mask, mask_size, RectOf(QRect(QPoint(), mask_size)));
    CompositeOverBackground(buffer.Pixels(), buffer.Bounds());
    // The sample is centred in the client.
    const QImage whole = ImageOfPixels(buffer);
    // The crop offset is half the growth: a 22 by 22 mask for a 10 by 10 client is cut from (6,
    // 6).
    return whole.copy((mask_size.width() - size.width()) / 2,
                      (mask_size.height() - size.height()) / 2, size.width(), size.height());
  }
  const MaskInfo mask = AxisSampleMask(size);
  PixelBuffer32 buffer =
      Paint({effect_.get()}, mask, size, RectOf(AxisSampleRect(size, shape_ == Shape::kVertical)));
  CompositeOverBackground(buffer.Pixels(), buffer.Bounds());
  return ImageOfPixels(buffer);
}

// ---- lighting

SunSample::SunSample() = default;

SunSample::~SunSample() = default;

float SunSample::Radius(QSize size) {
  return SunDisc::Radius(size.width(), size.height());
}

QImage SunSample::Image(QSize size) const {
  if (Empty(size)) {
    // A non-empty size whose render fails gets light blue instead, so the two cases can be told
    // apart.
    return Filled(size, 0xFF0000FF);
  }
  const PixelBuffer32 buffer = disc_.Render(size.width(), size.height());
  // Render gives an empty buffer when its mask cells cannot be had.
  if (buffer.Width() == 0) {
    return Filled(size, 0xFFADD8E6);
  }
  return ImageOfPixels(buffer);
}

// ---- texture

TextureSample::TextureSample() : effect_(std::make_unique<TLNTextureEffect>()) {
  effect_->SetOffset(0);
}

TextureSample::~TextureSample() = default;

bool TextureSample::SetParams(const TextureParams& params) {
  auto* texture = static_cast<TLNTextureEffect*>(effect_.get());
  TextureParams named = params;
  named.terminator = 0;
  // An empty name skips loading; a non-zero result from SetTextureFile returns before
  // SetTextureParams, so the sample keeps its old settings.
  if (named.file_name[0] != 0 && texture->SetTextureFile(named.file_name.data(), true) != 0) {
    return false;
  }
  texture->SetTextureParams(named, false);
  return true;
}

TextureParams TextureSample::Params() const {
  TextureParams params;
  static_cast<const TLNTextureEffect*>(effect_.get())->GetTextureParams(params);
  return params;
}

QImage TextureSample::Image(QSize size) const {
  if (Empty(size) || !effect_) {
    return Filled(size, 0xFF0000FF);
  }
  // The same whole-area mask as the flat sample, so the texture covers every pixel.
  const MaskInfo mask = UniformMask(size.width(), size.height(), kInside);
  PixelBuffer32 buffer = Paint({effect_.get()}, mask, size, RectOf(QRect(QPoint(), size)));
  CompositeOverBackground(buffer.Pixels(), buffer.Bounds());
  return ImageOfPixels(buffer);
}

}  // namespace captrix
