#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/objects/graphic_object.h"
#include "document/text/page_object.h"
#include "engine/effects/effect_list.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix::testing {

// A text box `width` pixels wide holding `codes` of `font` (one byte a
// character) in one paragraph, with the empty effect list, drawn over clear
// pixels 20 pixels wider on every side: what the box itself shows of them.
inline PixelBuffer32 DrawnTextBoxOf(std::string_view codes, TLFont& font, std::int32_t width) {
  const EffectListRef empty = TLNEffectList::AcquireEmpty();
  const GObjectRef object = TGObject::Create(object_type::kTextBox, 0, 0, width, 80);
  auto& box = static_cast<TPageObject&>(*object);
  TLParagraph& paragraph = *box.Page().Paragraphs().First();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    paragraph.InsertSymbols(static_cast<std::uint8_t>(codes[i]), 1, &font, empty.get(),
                            static_cast<std::int32_t>(i), 1000);
  }
  box.Page().Layout(width);
  PixelBuffer32 drawn(Rect{-20, -20, width + 20, 100});
  box.Draw(drawn.Pixels(), drawn.Bounds(), drawn.Bounds(), ReferenceRects{});
  return drawn;
}

// The bounds of the pixels of `image` that differ from `paper`; empty (right
// left of left) where none do.
inline Rect InkBoundsOf(const PixelBuffer32& image, Pixel32 paper) {
  const Rect b = image.Bounds();
  Rect ink{b.right, b.bottom, b.left, b.top};
  for (std::int32_t y = b.top; y < b.bottom; ++y) {
    for (std::int32_t x = b.left; x < b.right; ++x) {
      if (image.At(x, y) != paper) {
        ink = Rect{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
      }
    }
  }
  return ink;
}

}  // namespace captrix::testing
