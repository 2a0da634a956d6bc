#pragma once

// The title the renderer is timed on, and checked against its golden image:
// "ТИТР Title 2026" centred on a 720 x 576 region in DejaVu Sans Bold at
// 72 px (Cyrillic in code page 1251), white with a 4-px black outline, a
// yellow glow and a fuzzy shadow; optionally on a rounded band with a
// vertical gradient and a bevel.

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "document/objects/graphic_object.h"
#include "document/objects/shape_objects.h"
#include "document/render/object_bands.h"
#include "document/text/page_object.h"
#include "engine/core/worker_pool.h"
#include "engine/effects/constant_color_effects.h"
#include "engine/effects/gradient_effects.h"
#include "engine/effects/lighting_effects.h"
#include "engine/masks/font.h"
#include "engine/masks/glyph_heap.h"
#include "engine/masks/glyph_mask_batch.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix::bench {

inline constexpr Rect kRegion{0, 0, 720, 576};

// "ТИТР Title 2026" in code page 1251.
inline const std::vector<std::uint16_t>& TitleCodes() {
  static const std::vector<std::uint16_t> codes{0xD2, 0xC8, 0xD2, 0xD0, ' ', 'T', 'i', 't',
                                                'l',  'e',  ' ',  '2',  '0', '2', '6'};
  return codes;
}

inline std::unique_ptr<TLBaseEffect> WithColor(std::unique_ptr<TLBaseEffect> effect,
                                               EffectColor color) {
  effect->ColorFunction()->SetColor(color);
  return effect;
}

// The title's look in its sizes (pixels): white fill, a black outline
// `outline` wide, a yellow glow `glow` wide at `glow_offset` beyond it, and
// the fuzzy shadow moved by `shift`, `shift`.
inline EffectListRef StyledTextEffects(int outline, int glow, int glow_offset, int shift) {
  EffectChain chain;
  chain.InsertAfter(WithColor(std::make_unique<TLFillColorEffect>(), 0x00FFFFFF), nullptr);
  auto outline_effect = std::make_unique<TLNOutlineEffect>();
  outline_effect->SetOffset(outline * 32);
  outline_effect->SetWidth(outline * 32);
  chain.InsertAfter(WithColor(std::move(outline_effect), 0x00000000), nullptr);
  auto glow_effect = std::make_unique<TLNGlowColorEffect>();
  glow_effect->SetGlow(glow * 32, glow_offset * 32, 1);
  chain.InsertAfter(WithColor(std::move(glow_effect), 0x00FFD000), nullptr);
  auto shadow = std::make_unique<TLNFuzzyShadowEffect>();
  shadow->SetShift(shift, shift);
  chain.InsertAfter(std::move(shadow), nullptr);
  return TLNEffectList::Intern(std::move(chain));
}

// White fill, 4-px black outline, a yellow glow about 8 px wide beyond the
// outline, and the fuzzy shadow moved by 6, 6.
inline EffectListRef TitleEffects() {
  return StyledTextEffects(4, 8, 4, 6);
}

inline EffectListRef BandEffects() {
  EffectChain chain;
  chain.InsertAfter(std::make_unique<TLNFaskaEffect>(), nullptr);
  chain.InsertAfter(std::make_unique<TLNVGradientEffect>(), nullptr);
  return TLNEffectList::Intern(std::move(chain));
}

class TitleScene {
 public:
  explicit TitleScene(bool with_band) {
    DefaultTextFont& defaults = DefaultTextFontSettings();
    defaults.font = LOGFONTA{};
    defaults.font.lfHeight = -72;
    defaults.font.lfWeight = 700;
    defaults.font.lfCharSet = kRussianCharset;
    std::strcpy(defaults.font.lfFaceName, "DejaVu Sans");
    text_ = TGObject::Create(object_type::kTextBox, kRegion.left, 0, kRegion.right, 100);
    if (!text_) {
      return;
    }
    auto& box = static_cast<TPageObject&>(*text_);
    const EffectListRef effects = TitleEffects();
    TLPage& page = box.Page();
    TLParagraph& paragraph = *page.Paragraphs().First();
    paragraph.format.alignment = text_align::kCentre;
    std::int32_t position = 0;
    for (std::uint16_t code : TitleCodes()) {
      paragraph.InsertSymbols(code, 1, box.CurrentFont(), effects.get(), position++,
                              page.WrapWidth());
    }
    // The text takes two lines; the box holds them all, centred.
    page.Layout(kRegion.Width());
    box.SetSize(kRegion.Width(), page.height);
    box.MoveTo(kRegion.left, (kRegion.Height() - page.height) / 2);
    if (with_band) {
      band_ = TGObject::Create(object_type::kRoundRectangle, 40, 208, 680, 368);
      const EffectListRef band_effects = BandEffects();
      band_->SetEffectList(band_effects.get());
    }
  }

  bool IsReady() const { return text_ != nullptr; }
  TPageObject& Text() const { return static_cast<TPageObject&>(*text_); }
  TGraphObject* Band() const { return static_cast<TGraphObject*>(band_.get()); }

  // Front to back: the text, then the band behind it.
  std::vector<DrawnObject> Objects() const {
    std::vector<DrawnObject> objects{DrawnObject{
        text_.get(),
        ReferenceRects{kRegion, text_->Rectangle(), text_->Rectangle(), text_->Rectangle()}}};
    if (band_) {
      objects.push_back(DrawnObject{
          band_.get(),
          ReferenceRects{kRegion, band_->Rectangle(), band_->Rectangle(), band_->Rectangle()}});
    }
    return objects;
  }

  // Renders the whole frame as a region renders it: on the render pool,
  // building the masks it lacks.
  void Render(PixelBuffer32& frame) const {
    const Rect& area = frame.Bounds();
    DrawObjectsInBands(Objects(), frame.Pixels(), area, area, {}, {});
  }

  // Builds every glyph mask the text needs and the band's mask, as a
  // render does: the glyphs together on the render pool.
  void BuildMasks() const {
    const std::lock_guard hold(GlyphCacheLock());
    GlyphMaskBatch batch;
    ForEachGlyph([&batch](const TLSymbol& s) {
      batch.Want(*s.Font(), s.Glyph(), TLFont::kWithMask, s.Effects()->NeededExtent());
    });
    batch.Build(RenderPool());
    ForEachGlyph([&batch](const TLSymbol& s) {
      s.Font()->GetGlyph(s.Glyph(), TLFont::kWithMask, s.Effects()->NeededExtent(), &batch);
    });
    if (band_) {
      Band()->RasteriseMask();
    }
  }

 private:
  template <typename Visit>
  void ForEachGlyph(Visit&& visit) const {
    const TLPage& page = Text().Page();
    for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
      for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
        for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
          if (!s->IsSpace()) {
            visit(*s);
          }
        }
      }
    }
  }

  GObjectRef text_;
  GObjectRef band_;
};

// Frees every glyph mask, as if none had been built yet.
inline void EvictAllGlyphMasks() {
  while (TLFont::EvictOldestGlyph()) {
  }
}

}  // namespace captrix::bench
