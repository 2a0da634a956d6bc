/*
 * Provides the drawing steps of the effect list preview. It builds a sample text line from
 * code-page bytes and reads it back, trims it to a width, renders the line or a graphic object
 * with an effect list into a pixel buffer, and lays the background under the result. Text is
 * centred in the bounds and drawn pass by pass, only for the passes some effect of the list uses,
 * with every visible symbol drawn at each such pass. An object is drawn with the list swapped in
 * for the time of the call, moved so that its bounds' centre meets the preview's centre.
 */
#include "effect_ui/previews/preview_render.h"

#include <algorithm>
#include <new>

#include "engine/core/saturate.h"
#include "engine/masks/font.h"
#include "platform/fonts/code_page.h"
#include "shell/collection/clip_render.h"

namespace captrix {
namespace {

int CodePageOf(const TLFont& font) {
  return CodePageOfCharset(font.LogicalFont().lfCharSet);
}

// The passes any effect of `list` paints, one bit each.
std::uint32_t PassesOf(const TLNEffectList& list) {
  if (list.Effects().IsEmpty()) {
    return 1;  // an empty list paints its shape at pass 0
  }
  std::uint32_t passes = 0;
  for (const TLBaseEffect* e = list.Effects().First(); e != nullptr; e = e->Next()) {
    // Pass numbers outside 0 to kLastPass are left out; effects at passes 0 and 2 give 0b101 = 5.
    if (e->PassNumber() >= 0 && e->PassNumber() <= kLastPass) {
      passes |= std::uint32_t{1} << e->PassNumber();
    }
  }
  return passes;
}

// Puts an object's own list back when the drawing ends, however it ends.
class OwnListKeeper {
 public:
  explicit OwnListKeeper(TGObject& object)
      : object_(object), own_(EffectListRef::Share(object.GetEffectList())) {}
  ~OwnListKeeper() {
    // Runs in the destructor, so the object gets its own list back and is updated again even when
    // drawing throws.
    object_.SetEffectList(own_.get());
    object_.Update();
  }
  OwnListKeeper(const OwnListKeeper&) = delete;
  OwnListKeeper& operator=(const OwnListKeeper&) = delete;

 private:
  TGObject& object_;
  EffectListRef own_;
};

}  // namespace

std::unique_ptr<TLString> MakeSampleLine(std::string_view text, TLFont& font, TLNEffectList& list) {
  try {
    auto line = std::make_unique<TLString>();
    const int code_page = CodePageOf(font);
    for (std::size_t at = 0; at < text.size();) {
      const auto byte = static_cast<std::uint8_t>(text[at++]);
      std::uint16_t code = byte;
      // A lead byte joins the next byte into one code, high byte first: 0x82 then 0xA0 gives
      // 0x82A0. A lead byte at the very end stays a single-byte code.
      if (IsLeadByte(code_page, byte) && at < text.size()) {
        code = static_cast<std::uint16_t>(byte << 8 | static_cast<std::uint8_t>(text[at++]));
      }
      line->Symbols().InsertAfter(std::make_unique<TLSymbol>(code, &font, &list), nullptr);
    }
    return line;
  } catch (const std::bad_alloc&) {
    // Only bad_alloc is caught; a null result makes SetText keep its old line.
    return nullptr;
  }
}

std::string SampleLineText(const TLString& line) {
  std::string text;
  for (const TLSymbol* s = line.Symbols().First(); s != nullptr; s = s->Next()) {
    // Codes above 0xFF came from two bytes and are written back high byte first.
    const bool double_byte = s->Code() > 0xFF;
    // Stops before a symbol that would pass kSampleTextBytes, so a double-byte code is never
    // split.
    if (text.size() + (double_byte ? 2 : 1) > kSampleTextBytes) {
      break;
    }
    if (double_byte) {
      text += static_cast<char>(s->Code() >> 8);
    }
    text += static_cast<char>(s->Code() & 0xFF);
  }
  return text;
}

void TrimSampleLine(TLString& line, std::int32_t width) {
  line.CalcMetrics(TLString::kSymbolMetrics);
  std::int64_t run = 0;
  TLSymbol* s = line.Symbols().First();
  for (; s != nullptr; s = s->Next()) {
    // A mark stays or goes with its letter.
    if (!s->IsMark() && run + s->advance / 2 > width) {
      break;
    }
    run += s->advance;
  }
  // Every symbol from the first cut one to the end is unlinked and freed when removed leaves
  // scope; next is read before the unlink.
  while (s != nullptr) {
    TLSymbol* next = s->Next();
    const std::unique_ptr<TLSymbol> removed = line.Symbols().Unlink(*s);
    s = next;
  }
  line.CalcMetrics(0);
}

void RenderSampleLine(TLString& line, const TLNEffectList& list, std::span<Pixel32> pixels,
                      const Rect& bounds, const Rect& clip) {
  line.CalcMetrics(TLString::kSymbolMetrics);
  // Centres the line's height: bounds 96, ascent 30 and descent 10 give a baseline of (96 - 40) /
  // 2 + 30 = 58.
  const std::int64_t baseline =
      (std::int64_t{bounds.Height()} - (std::int64_t{line.ascent} + line.descent)) / 2 +
      line.ascent;
  // A line wider than the bounds gets a negative left and is clipped on both sides.
  const std::int64_t left = (std::int64_t{bounds.Width()} - line.width) / 2;
  ReferenceRects rects{bounds, bounds, {}, {}};
  rects.string = Rect{SaturateToInt32(left), SaturateToInt32(baseline - line.ascent),
                      SaturateToInt32(left + line.width), SaturateToInt32(baseline + line.descent)};
  // Passes no effect uses are skipped whole; an empty list still draws pass 0.
  const std::uint32_t passes = PassesOf(list);
  const std::int16_t needed_extent = list.NeededExtent();
  for (std::int32_t pass = 0; pass <= kLastPass; ++pass) {
    if (((passes >> pass) & 1) == 0) {
      continue;
    }
    std::int64_t pen = left;
    // pen moves by every symbol's advance, skipped spaces included, so later letters keep their
    // places.
    for (const TLSymbol* s = line.Symbols().First(); s != nullptr;
         pen += s->advance, s = s->Next()) {
      if (s->IsSpace() || s->ShownByItsLetter()) {
        continue;
      }
      // A mark, drawn over its letter as the box draws it, takes the
      // letter's cell as its own.
      if (!s->IsMark() || s == line.Symbols().First()) {
        rects.symbol =
            Rect{SaturateToInt32(pen), SaturateToInt32(baseline - s->ascent),
                 SaturateToInt32(pen + s->advance), SaturateToInt32(baseline + s->descent)};
      }
      // Looked up right before use: another glyph may have evicted it.
      const MaskInfo& glyph = *s->Font()->GetGlyph(s->Glyph(), TLFont::kWithMask, needed_extent);
      // Each glyph is placed at the pen plus its left extent and mark offset, with its mask looked
      // up at the list's needed extent.
      list.Draw(pixels, bounds, clip, rects, SaturateToInt32(pen + s->left_extent + s->mark_x),
                SaturateToInt32(baseline + s->mark_y), glyph, pass);
    }
  }
}

void RenderObjectSample(TGObject& object, TLNEffectList& list, std::span<Pixel32> pixels,
                        const Rect& bounds, const Rect& clip) {
  // Declared before the list is swapped in, so the object's own list is captured and comes back at
  // the end.
  const OwnListKeeper keeper(object);
  object.SetEffectList(&list);
  object.Update();
  const Rect drawn = object.GetBounds();
  // Centres are computed in 64 bits so the sum of two large edges cannot overflow. An object drawn
  // from 100 to 300 in a 320-wide preview gives cx 200 and dx 200 - 160 = 40, so the view runs 40
  // to 360 and its centre is 200.
  const std::int64_t cx = (std::int64_t{drawn.left} + drawn.right) / 2;
  const std::int64_t cy = (std::int64_t{drawn.top} + drawn.bottom) / 2;
  const std::int32_t dx = SaturateToInt32(cx - bounds.Width() / 2);
  const std::int32_t dy = SaturateToInt32(cy - bounds.Height() / 2);
  const Rect view = Offset(bounds, dx, dy);
  const Rect view_clip = Offset(clip, dx, dy);
  object.Draw(pixels, view, view_clip,
              ReferenceRects{view, object.Rectangle(), object.Rectangle(), object.Rectangle()});
}

void FinishPreview(std::span<Pixel32> pixels, const Rect& bounds, std::uint32_t background) {
  PutBackgroundUnder(pixels, background);
  // The background is put under the pixels in every case, but compositing runs only when its top
  // byte is non-zero.
  if ((background >> 24) != 0) {
    CompositeOverBackground(pixels, bounds);
  }
}

}  // namespace captrix
