// A letter stored as its base letter and marks, as code page 1258 keeps
// Vietnamese, is drawn with the face's own glyph of the composed letter
// where the face has one: the glyph drawn to fit the face's line. A face
// without it has the marks placed over the letter, in a taller line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/text/page_object.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {
namespace {

// Code page 1258's combining marks.
constexpr std::uint16_t kGrave = 0xCC;
constexpr std::uint16_t kHook = 0xD2;
constexpr std::uint16_t kTilde = 0xDE;
constexpr std::uint16_t kAcute = 0xEC;
constexpr std::uint16_t kDotBelow = 0xF2;

FontRef FaceFont(const char* face, std::uint8_t charset) {
  LOGFONTA font{};
  font.lfHeight = -40;
  font.lfWeight = 400;
  font.lfCharSet = charset;
  std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
  return TLFont::Acquire(font, 0, 100, 100);
}

EffectListRef Outlined() {
  std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(effect_kind::kOutline);
  effect->ColorFunction()->SetColor(0x00FFFFFF);
  EffectChain chain;
  chain.InsertAfter(std::move(effect), nullptr);
  return MakeRef<TLNEffectList>(std::move(chain));
}

// A text box at the origin holding `codes` in `font` with `list`, laid out.
GObjectRef Box(const std::vector<std::uint16_t>& codes, TLFont& font, TLNEffectList& list) {
  GObjectRef object = TGObject::Create(object_type::kTextBox, 0, 0, 400, 200);
  auto& box = static_cast<TPageObject&>(*object);
  box.SetCurrentFont(&font);
  TLParagraph& paragraph = *box.Page().Paragraphs().First();
  std::int32_t position = 0;
  for (const std::uint16_t code : codes) {
    paragraph.InsertSymbols(code, 1, &font, &list, position++, 400);
  }
  box.Page().Layout(400);
  return object;
}

const Rect kDrawn{-20, -20, 420, 120};

PixelBuffer32 Drawn(const GObjectRef& object) {
  PixelBuffer32 buffer(kDrawn);
  static_cast<TPageObject&>(*object).Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(),
                                          ReferenceRects{});
  return buffer;
}

const TLString& FirstLine(const GObjectRef& object) {
  return *static_cast<TPageObject&>(*object).Page().Paragraphs().First()->Lines().First();
}

bool SamePixels(const PixelBuffer32& a, const PixelBuffer32& b) {
  return std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin(), b.Pixels().end());
}

class ComposedLettersTest : public ::testing::Test {
 protected:
  ComposedLettersTest() { InstallGlyphDeviceMaker(nullptr); }

  EffectListRef plain_ = TLNEffectList::AcquireEmpty();
  EffectListRef outlined_ = Outlined();
};

// `drawn` as it would be `dy` rows lower.
PixelBuffer32 Lowered(const PixelBuffer32& drawn, std::int32_t dy) {
  PixelBuffer32 lowered(drawn.Bounds());
  const Rect& rect = drawn.Bounds();
  for (std::int32_t y = std::max(rect.top, rect.top + dy); y < rect.bottom; ++y) {
    for (std::int32_t x = rect.left; x < rect.right; ++x) {
      lowered.At(x, y) = drawn.At(x, y - dy);
    }
  }
  return lowered;
}

// Letters that code page 1258 stores as a base and a mark while code page
// 1252 has a code of their own: the same face draws them alike either way,
// pixel for pixel, with and without an effect that reaches past the glyph.
// A small letter's glyph fits the face's line; a capital's rises above it,
// and its line is that much taller, with a clear row above the ink.
TEST_F(ComposedLettersTest, ALetterWithItsMarkDrawsAsTheLettersOwnGlyph) {
  struct Case {
    const char* face;
    std::vector<std::uint16_t> stored;  // code page 1258
    std::vector<std::uint16_t> own;     // code page 1252
    bool fits;                          // within the face's line
  };
  const Case cases[] = {
      {"DejaVu Sans", {'y', kAcute}, {0xFD}, true},            // ý
      {"DejaVu Sans", {'a', kTilde, 'n'}, {0xE3, 'n'}, true},  // ãn
      {"Liberation Serif", {'o', kTilde}, {0xF5}, true},       // õ
      {"Liberation Sans", {'y', kAcute, 'y', kAcute}, {0xFD, 0xFD}, true},
      {"DejaVu Sans", {'Y', kAcute}, {0xDD}, false},             // Ý
      {"DejaVu Sans", {'O', kTilde}, {0xD5}, false},             // Õ
      {"DejaVu Serif", {'I', kGrave, 'x'}, {0xCC, 'x'}, false},  // Ìx
  };
  for (TLNEffectList* list : {plain_.get(), outlined_.get()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.stored[0]) +
                   (list == plain_.get() ? ", plain" : ", outlined"));
      const FontRef vietnamese = FaceFont(c.face, 163);
      const FontRef western = FaceFont(c.face, 0);
      ASSERT_NE(vietnamese, nullptr);
      ASSERT_NE(western, nullptr);
      const GObjectRef stored = Box(c.stored, *vietnamese, *list);
      const GObjectRef own = Box(c.own, *western, *list);
      const TLString& line = FirstLine(stored);
      EXPECT_EQ(line.width, FirstLine(own).width);
      EXPECT_EQ(line.descent, FirstLine(own).descent);
      const std::int32_t rise = line.ascent - FirstLine(own).ascent;
      if (c.fits) {
        EXPECT_EQ(rise, 0);
      } else {
        EXPECT_GT(rise, 0);
        if (list == plain_.get()) {
          EXPECT_EQ(line.ascent, 1 - line.ink.top) << "a clear row above the ink";
        }
      }
      EXPECT_TRUE(SamePixels(Drawn(stored), Lowered(Drawn(own), rise)));
    }
  }
}

// A line of Vietnamese letters that no code page holds whole keeps the
// face's own line where the face has their glyphs, each drawn as that
// glyph with its advance; a face without them (DejaVu Sans Mono has no ễ,
// ố, ẵ) places each mark over its letter, in a line taller than the face's.
TEST_F(ComposedLettersTest, AFaceWithTheComposedGlyphsKeepsItsLine) {
  struct Case {
    const char* face;
    std::vector<std::uint16_t> stored;
    std::u32string letters;  // the letters drawn whole, in order
    bool composed;
  };
  const Case cases[] = {
      {"DejaVu Sans",
       {0xEA, kTilde, ' ', 0xF4, kAcute, ' ', 0xE3, kDotBelow, ' ', 'y', kTilde},
       U"ễốặỹ",
       true},
      {"Liberation Sans", {'o', kHook, 0xEA, kGrave, 0xE2, kTilde}, U"ỏềẫ", true},
      {"DejaVu Serif", {0xE3, kTilde, 0xF5, kDotBelow}, U"ẵợ", true},
      {"DejaVu Sans Mono", {0xEA, kTilde, ' ', 0xF4, kAcute, ' ', 0xE3, kTilde}, U"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.face);
    const FontRef font = FaceFont(c.face, 163);
    ASSERT_NE(font, nullptr);
    const GObjectRef box = Box(c.stored, *font, *plain_);
    const TLString& line = FirstLine(box);
    // What the effects add to every glyph's advance.
    const std::int32_t pad = TLSymbol('x', font.get(), plain_.get()).advance -
                             font->GetGlyph('x', TLFont::kMetricsOnly)->advance;
    std::u32string drawn_whole;
    std::int32_t advances = 0;
    for (const TLSymbol* s = line.Symbols().First(); s != nullptr; s = s->Next()) {
      advances += s->advance;
      if (s->Glyph().IsLetter()) {
        drawn_whole += s->Glyph().Letter();
        const MaskInfo& glyph = *font->GetGlyph(s->Glyph(), TLFont::kMetricsOnly);
        EXPECT_EQ(s->advance - glyph.advance, pad) << "the composed glyph's own advance";
        EXPECT_TRUE(s->Next()->ShownByItsLetter());
      }
      EXPECT_EQ(s->IsMark() && !s->ShownByItsLetter(), s->IsMark() && !c.composed);
    }
    EXPECT_EQ(drawn_whole, c.letters);
    EXPECT_EQ(line.width, advances);
    if (c.composed) {
      EXPECT_EQ(line.ascent, font->TextMetrics().tmAscent);
      EXPECT_EQ(line.descent, font->TextMetrics().tmDescent);
    } else {
      EXPECT_GT(line.ascent, font->TextMetrics().tmAscent);
    }
    // The caret after the last letter stands at the line's end, where the
    // drawing ends.
    const TLParagraph& paragraph = *static_cast<TPageObject&>(*box).Page().Paragraphs().First();
    EXPECT_EQ(paragraph.CaretPoint(paragraph.SymbolCount()).x - paragraph.CaretPoint(0).x,
              line.width);
  }
}

// The composed letter is the face's glyph as the font cache gives it by
// its Unicode value, drawn where the letter's pen stands on the face's
// baseline: nothing of the base letter or of a placed mark is left.
TEST_F(ComposedLettersTest, TheDrawnLetterIsTheComposedGlyph) {
  struct Case {
    std::vector<std::uint16_t> stored;
    char32_t letter;
  };
  const Case cases[] = {
      {{0xEA, kTilde}, U'ễ'},
      {{0xF4, kAcute}, U'ố'},
      {{0xE3, kTilde}, U'ẵ'},
      {{0xE2, kDotBelow}, U'ậ'},
  };
  const FontRef font = FaceFont("DejaVu Sans", 163);
  ASSERT_NE(font, nullptr);
  for (TLNEffectList* list : {plain_.get(), outlined_.get()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(static_cast<unsigned>(c.letter)) +
                   (list == plain_.get() ? ", plain" : ", outlined"));
      ASSERT_TRUE(font->HasLetterGlyph(c.letter));
      const GObjectRef box = Box(c.stored, *font, *list);
      const TLSymbol& letter = *FirstLine(box).Symbols().First();
      PixelBuffer32 expected(kDrawn);
      const MaskInfo& glyph =
          *font->GetGlyph(GlyphKey::Letter(c.letter), TLFont::kWithMask, list->NeededExtent());
      const TLString& line = FirstLine(box);
      ReferenceRects rects;
      rects.string = Rect{0, 0, 0, line.ascent + line.descent};
      rects.symbol = Rect{0, 0, letter.advance, letter.ascent + letter.descent};
      list->Draw(expected.Pixels(), expected.Bounds(), expected.Bounds(), rects, letter.left_extent,
                 font->TextMetrics().tmAscent, glyph, 0);
      EXPECT_TRUE(SamePixels(Drawn(box), expected));
    }
  }
}

// A face without the composed letter's glyph answers none for it, and a
// code and a letter of the same number are two glyphs in the cache.
TEST_F(ComposedLettersTest, ALetterAndACodeAreKeptApart) {
  const FontRef mono = FaceFont("DejaVu Sans Mono", 163);
  const FontRef sans = FaceFont("DejaVu Sans", 163);
  ASSERT_NE(mono, nullptr);
  ASSERT_NE(sans, nullptr);
  EXPECT_FALSE(mono->HasLetterGlyph(U'ễ'));
  EXPECT_TRUE(sans->HasLetterGlyph(U'ễ'));
  // 0xC3 is Ă in code page 1258 and Ã in Unicode.
  const MaskInfo& code = *sans->GetGlyph(0xC3, TLFont::kMetricsOnly);
  const MaskInfo& letter = *sans->GetGlyph(GlyphKey::Letter(0xC3), TLFont::kMetricsOnly);
  EXPECT_NE(&code, &letter);
  EXPECT_EQ(code.key, GlyphKey(0xC3));
  EXPECT_EQ(letter.key, GlyphKey::Letter(0xC3));
}

}  // namespace
}  // namespace captrix
