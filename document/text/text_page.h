#pragma once

#include <cstdint>
#include <memory>

#include "document/text/text_model.h"
#include "engine/core/geometry.h"
#include "engine/core/owned_list.h"

namespace captrix {

// A place in the text: a paragraph and the number of characters before the
// caret in it.
struct TextPosition {
  TLParagraph* paragraph = nullptr;
  std::int32_t index = 0;
  constexpr bool operator==(const TextPosition&) const = default;
};

// The text of a text box.
class TLPage : public ListItem<TLPage> {
 public:
  TLPage() = default;
  TLPage(const TLPage&) = delete;
  TLPage& operator=(const TLPage&) = delete;

  // Margins, layout width, height, origin and ink copied, with a clone of
  // every paragraph; null when memory runs out.
  std::unique_ptr<TLPage> Clone() const;

  // Places and wraps the paragraphs to `width`; returns the new height.
  std::int32_t Layout(std::int32_t width);
  // Height and ink bounds from the paragraphs as they are.
  std::int32_t CalcHeight();
  std::int32_t MinWidth(std::int32_t flags);
  std::int32_t TextWidth() const;
  // The width the paragraphs wrap to; stored margins may be any numbers.
  std::int32_t WrapWidth() const {
    return SaturateToInt32(std::int64_t{layout_width} - left_margin - right_margin);
  }

  // The paragraph at page-relative `py`: passed while `py` lies below it,
  // the last one when none holds it.
  TLParagraph* ParagraphAtY(std::int32_t py) const;
  // An absolute (region) point moved onto the nearest caret position.
  TextPoint SnapToCaret(TextPoint point) const;
  // The text position under a page-relative point, and back.
  TextPosition PositionAt(TextPoint point) const;
  static TextPoint PointOf(const TextPosition& position);

  // A paragraph break before character `position`: a new paragraph after
  // the given one takes the characters from there on; both are wrapped
  // again. Returns the new paragraph.
  TLParagraph* SplitParagraph(TLParagraph& paragraph, std::int32_t position);
  // Deletes the character at `position`, or joins the next paragraph at
  // the paragraph's end. Returns the change of the paragraphs' height.
  std::int32_t DeleteNext(TLParagraph& paragraph, std::int32_t position);
  // As DeleteNext, for the whole letter at `position`: its character and
  // the marks after it (see TLParagraph::LettersRight).
  std::int32_t DeleteLetter(TLParagraph& paragraph, std::int32_t position);
  // Deletes the letter before the position (its character and marks), or
  // joins the paragraph to the previous one at its start; the position
  // follows the caret.
  std::int32_t DeletePrev(TextPosition& position);

  // Caret moves, from and to page-relative points; Left and Right step
  // over letters (see TLParagraph::LettersRight).
  TextPoint NextWordPos(TextPoint point) const;
  TextPoint PrevWordPos(TextPoint point) const;
  TextPoint CaretRight(TextPoint point, std::int32_t count) const;
  TextPoint CaretLeft(TextPoint point, std::int32_t count) const;
  TextPoint CaretDown(TextPoint point, std::int32_t count) const;
  TextPoint CaretUp(TextPoint point, std::int32_t count) const;
  TextPoint LineStartPos(TextPoint point) const;
  TextPoint LineEndPos(TextPoint point) const;

  OwnedList<TLParagraph>& Paragraphs() { return paragraphs_; }
  const OwnedList<TLParagraph>& Paragraphs() const { return paragraphs_; }

  std::int32_t left_margin = 0;
  std::int32_t right_margin = 0;
  std::int32_t top_margin = 0;
  std::int32_t bottom_margin = 0;
  std::int32_t x = 0;  // the origin, in region pixels
  std::int32_t y = 0;
  std::int32_t layout_width = 0;
  std::int32_t height = 0;
  Rect ink;  // relative to the origin

 private:
  // CaretDown or CaretUp.
  TextPoint CaretVertically(TextPoint point, std::int32_t count, bool down) const;
  // LineStartPos or LineEndPos.
  TextPoint LineEdge(TextPoint point, bool end) const;
  // Deletes `count` characters from `position` on and wraps the paragraph
  // once; at the paragraph's end joins the next one, as DeleteNext.
  std::int32_t DeleteCharacters(TLParagraph& paragraph, std::int32_t position, std::int32_t count);

  OwnedList<TLParagraph> paragraphs_;
};

}  // namespace captrix
