#include "document/text/text_insertion.h"

#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "document/text/font_change.h"
#include "platform/fonts/letter_scripts.h"

namespace captrix {

TextInserter::TextInserter(TPageObject& box)
    : box_(box), selection_(box.GetSelection()), caret_(selection_.caret) {
  if (caret_.paragraph == nullptr) {
    // A page always holds a paragraph; the caret's is the last one when it
    // lies below the text.
    caret_ = TextPosition{box_.Page().Paragraphs().Last(), 0};
  }
  FindInsertionPoint();
}

TextInserter::~TextInserter() {
  try {
    Finish();
  } catch (const std::bad_alloc&) {
    // The text keeps the layout it had; the next edit lays it out again.
  }
}

void TextInserter::FindInsertionPoint() {
  TLParagraph& paragraph = *caret_.paragraph;
  line_ = nullptr;
  before_ = nullptr;
  after_ = nullptr;
  if (paragraph.IsEmpty()) {
    return;
  }
  before_ = paragraph.SymbolAtIndex(caret_.index);
  if (before_ != nullptr) {
    std::int32_t line_start = 0;
    line_ = paragraph.LineOfIndex(caret_.index, line_start);
    return;
  }
  caret_.index = paragraph.SymbolCount();
  line_ = paragraph.Lines().Last();
  after_ = line_->Symbols().Last();
}

void TextInserter::InsertChar(std::uint16_t code) {
  InsertSymbol(code, box_.CurrentFont());
}

bool TextInserter::InsertLetter(char32_t letter) {
  TLFont* current = box_.CurrentFont();
  const std::uint8_t charset = current->RequestedCharSet();
  const std::optional<ScriptLetter> placed = PlaceLetter(letter, charset);
  if (!placed) {
    return false;
  }
  if (placed->charset == charset) {
    InsertSymbol(placed->code, current);
    return true;
  }
  ScriptFont& font = script_fonts_[std::make_pair(current, placed->charset)];
  if (font.made == nullptr) {
    font.from = FontRef::Share(current);
    font.made = FontInScript(*current, placed->charset);
  }
  if (font.made == nullptr) {
    throw std::bad_alloc();
  }
  InsertSymbol(placed->code, font.made.get());
  return true;
}

void TextInserter::InsertSymbol(std::uint16_t code, TLFont* font) {
  auto symbol = std::make_unique<TLSymbol>(code, font, box_.CurrentEffectList());
  if (line_ == nullptr) {
    line_ = caret_.paragraph->Lines().InsertAfter(std::make_unique<TLString>(), nullptr);
  }
  if (before_ != nullptr) {
    line_->Symbols().InsertBefore(std::move(symbol), before_);
  } else {
    after_ = line_->Symbols().InsertAfter(std::move(symbol), after_);
  }
  caret_.index += 1;
  inserted_ = true;
}

void TextInserter::InsertSpace() {
  InsertChar(TLSymbol::kSpace);
}

void TextInserter::InsertParagraphBreak() {
  TLParagraph& paragraph = *caret_.paragraph;
  TLParagraph* added =
      box_.Page().Paragraphs().InsertAfter(paragraph.SplitOff(caret_.index), &paragraph);
  caret_ = TextPosition{added, 0};
  inserted_ = true;
  FindInsertionPoint();
}

void TextInserter::Finish() {
  if (finished_) {
    return;
  }
  finished_ = true;
  if (!inserted_) {
    return;
  }
  TLPage& page = box_.Page();
  page.Layout(page.layout_width);
  box_.SetSelection(selection_.backwards, caret_, selection_.start, selection_.end);
}

}  // namespace captrix
