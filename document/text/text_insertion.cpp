/*
 * Puts typed characters, letters and paragraph breaks into a text box's page at its caret, keeping
 * the insertion point between calls and laying the page out only once, at the end. The constructor
 * copies the box's selection and finds the line and the neighbouring characters (before_, after_)
 * that the next character goes between. Each insertion then moves caret_.index on by one.
 * InsertLetter joins a combining mark to the letter before it by rewriting that letter's codes,
 * which it remembers in last_letter_ and last_count_. Finish lays out the page and moves the
 * caret, but only when something was inserted.
 */
#include "document/text/text_insertion.h"

#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "document/text/font_change.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"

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

// Only bad_alloc is swallowed here, so that the destructor can still run Finish after an edit was
// cut short.
TextInserter::~TextInserter() {
  try {
    Finish();
  } catch (const std::bad_alloc&) {
    // The text keeps the layout it had; the next edit lays it out again.
  }
}

// After this call, before_ is the character the caret stands in front of. When before_ is null,
// after_ is the last character of the last line and new characters go after it. All three pointers
// are null for an empty paragraph, where InsertSymbol makes the first line. A caret index past the
// end is clamped to the paragraph's SymbolCount.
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
  TLFont* font = box_.CurrentFont();
  InsertSymbol(code, font);
  last_font_ = font;
  // A symbol font's codes are no letters that marks could join.
  const std::optional<char32_t> letter = font->CodePage() == kSymbolCodePage ? std::nullopt
                                         : code < 0x80 ? std::optional<char32_t>(code)
                                                       : CodeToUnicode(font->CodePage(), code);
  last_letter_ = letter ? std::u32string(1, *letter) : std::u32string();
  last_count_ = 1;
}

std::optional<WrittenLetter> TextInserter::InsertLetter(char32_t letter) {
  const std::uint8_t charset = box_.CurrentFont()->RequestedCharSet();
  // A combining mark after a remembered letter is tried as one composed letter; for example, a
  // base letter followed by a combining accent becomes a single precomposed letter. This happens
  // only when composition yields exactly one letter that can be written in the font's charset. The
  // codes written for the letter are then replaced, and last_letter_ keeps the uncomposed sequence
  // so that a further mark composes with all of it.
  if (CombiningClass(letter) != 0 && !last_letter_.empty()) {
    const std::u32string joined = ComposeLetters(last_letter_ + letter);
    if (joined.size() == 1) {
      if (std::optional<WrittenLetter> written = WriteLetter(joined[0], charset)) {
        RewriteLast(last_count_, *written);
        last_letter_ += letter;
        last_count_ = written->codes.size();
        written->look_alike.clear();  // the mark is written, as part of its letter
        return written;
      }
    }
  }
  std::optional<WrittenLetter> written = WriteLetter(letter, charset);
  if (!written || written->left_out) {
    return written;  // a mark after a letter left out still joins the one before
  }
  InsertWritten(*written);
  // A space ends the letter, so a mark typed after it has nothing to join.
  if (written->codes == u" ") {
    last_letter_.clear();
  } else {
    last_letter_ = !written->look_alike.empty() ? written->look_alike : std::u32string(1, letter);
    last_count_ = written->codes.size();
  }
  return written;
}

void TextInserter::InsertWritten(const WrittenLetter& written) {
  if (written.codes == u" ") {
    InsertSpace();  // a space's look-alike is a space in every script
    return;
  }
  TLFont* current = box_.CurrentFont();
  TLFont* font = current;
  // A letter in another script goes in a font made once for each pair of current font and charset,
  // and kept in script_fonts_. `from` holds a share of the current font. If no font can be made,
  // bad_alloc is thrown.
  if (written.charset != current->RequestedCharSet()) {
    ScriptFont& made = script_fonts_[std::make_pair(current, written.charset)];
    if (made.made == nullptr) {
      made.from = FontRef::Share(current);
      made.made = FontInScript(*current, written.charset);
    }
    if (made.made == nullptr) {
      throw std::bad_alloc();
    }
    font = made.made.get();
  }
  for (const char16_t code : written.codes) {
    InsertSymbol(code, font);
  }
  last_font_ = font;
}

void TextInserter::RewriteLast(std::size_t count, const WrittenLetter& written) {
  RemoveBefore(count);
  InsertWritten(written);
}

// Unlinks up to `count` characters just before the insertion point, within the current line only,
// and stops at that line's start. When the removed character is after_, after_ steps back first,
// so it never names an unlinked character.
void TextInserter::RemoveBefore(std::size_t count) {
  for (; count > 0 && line_ != nullptr; --count) {
    TLSymbol* last = before_ != nullptr ? before_->Previous() : after_;
    if (last == nullptr) {
      return;
    }
    if (last == after_) {
      after_ = after_->Previous();
    }
    line_->Symbols().Unlink(*last);
    caret_.index -= 1;
  }
}

// New characters go in front of the fixed before_, or after after_, which then advances; either
// way, successive calls land in the order they were typed.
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
  InsertSymbol(TLSymbol::kSpace, box_.CurrentFont());
  last_letter_.clear();
}

// The text after the caret becomes a new paragraph after this one. The caret moves to the new
// paragraph's start, and the insertion point is found again there.
void TextInserter::InsertParagraphBreak() {
  TLParagraph& paragraph = *caret_.paragraph;
  TLParagraph* added =
      box_.Page().Paragraphs().InsertAfter(paragraph.SplitOff(caret_.index), &paragraph);
  caret_ = TextPosition{added, 0};
  inserted_ = true;
  last_letter_.clear();
  FindInsertionPoint();
}

// finished_ makes a second call do nothing, so calling Finish explicitly and then the destructor
// lays the page out only once. The selection keeps its original start, end and direction, with the
// caret at caret_.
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
