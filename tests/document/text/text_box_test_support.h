#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "document/text/page_object.h"
#include "document/text/text_insertion.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix::testing {

// Text boxes in the fixed-advance font: letters 10 px wide, spaces 6 px,
// lines 10 px high with the baseline 8 px down (with the empty effect list).
// The user interface is recorded.
class TextBoxTest : public ::testing::Test {
 protected:
  TextBoxTest() : saved_defaults_(DefaultTextFontSettings()) {
    DefaultTextFontSettings().font = FixedAdvanceFonts::Request();
  }
  ~TextBoxTest() override { DefaultTextFontSettings() = saved_defaults_; }

  // A box at (left, top), `width` wide and `height` high, holding `text`
  // ("\n" between paragraphs), its caret at the start.
  static GObjectRef Box(std::string_view text, std::int32_t left = 20, std::int32_t top = 30,
                        std::int32_t width = 100, std::int32_t height = 100) {
    GObjectRef object =
        TGObject::Create(object_type::kTextBox, left, top, left + width, top + height);
    TPageObject& box = Text(object);
    Type(box, text);
    box.caret = box.Page().SnapToCaret(TextPoint{left, top});
    box.anchor = box.caret;
    box.end = box.caret;
    return object;
  }

  // Types `text` at the caret ("\n" breaks the paragraph); bytes are codes.
  static void Type(TPageObject& box, std::string_view text) {
    TextInserter inserter(box);
    for (const char c : text) {
      if (c == '\n') {
        inserter.InsertParagraphBreak();
      } else {
        inserter.InsertChar(static_cast<std::uint8_t>(c));
      }
    }
  }

  static TPageObject& Text(const GObjectRef& object) { return static_cast<TPageObject&>(*object); }

  // The codes of the text, one byte each (a double-byte code as two),
  // paragraphs separated by "|".
  static std::string Content(const TPageObject& box) {
    std::string content;
    for (const TLParagraph* p = box.Page().Paragraphs().First(); p != nullptr; p = p->Next()) {
      if (p != box.Page().Paragraphs().First()) {
        content += '|';
      }
      for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
        for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
          if (s->Code() > 0xFF) {
            content += static_cast<char>(s->Code() >> 8);
          }
          content += static_cast<char>(s->Code() & 0xFF);
        }
      }
    }
    return content;
  }

  // The paragraph `number` (from 0) of the box.
  static TLParagraph& Paragraph(TPageObject& box, int number) {
    TLParagraph* p = box.Page().Paragraphs().First();
    for (int i = 0; i < number; ++i) {
      p = p->Next();
    }
    return *p;
  }

  // The caret point before character `index` of paragraph `number`, in
  // region pixels.
  static TextPoint PointAt(TPageObject& box, int number, std::int32_t index) {
    const TextPoint point = TLPage::PointOf(TextPosition{&Paragraph(box, number), index});
    return TextPoint{point.x + box.Page().x, point.y + box.Page().y};
  }

  // The fixed-advance font under another face, size, weight, slant or
  // character set.
  static FontRef Font(const char* face, std::int32_t height = -10, std::int32_t weight = 400,
                      bool italic = false, std::uint8_t charset = 0,
                      std::uint8_t pitch_and_family = 0) {
    LOGFONTA font = FixedAdvanceFonts::Request();
    std::strncpy(font.lfFaceName, face, kLfFaceSize - 1);
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 255 : 0;
    font.lfCharSet = charset;
    font.lfPitchAndFamily = pitch_and_family;
    return TLFont::Acquire(font, 0, 100, 100);
  }

  // A list of one effect of `kind` in `color` (not interned).
  static EffectListRef List(std::uint32_t kind, EffectColor color, std::int32_t pass = 0) {
    std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
    effect->ColorFunction()->SetColor(color);
    effect->SetPassNumber(pass);
    EffectChain chain;
    chain.InsertAfter(std::move(effect), nullptr);
    return MakeRef<TLNEffectList>(std::move(chain));
  }

  FixedAdvanceFonts fonts_;
  RecordingUiHooks ui_;

 private:
  DefaultTextFont saved_defaults_;
};

}  // namespace captrix::testing
