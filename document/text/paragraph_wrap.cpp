// A paragraph's lines broken to a width, placed by its format and measured.
#include <algorithm>

#include "document/text/text_model.h"

namespace captrix {
namespace {

// A space at which a line breaks keeps this advance at the line's end.
constexpr std::int32_t kBreakSpaceAdvance = 2;

// The character a line breaks after when `symbol` does not fit the `room`
// left (see TLParagraph::Wrap).
TLSymbol* BreakSymbol(TLSymbol& symbol, std::int64_t room, std::int64_t space_total, bool justify,
                      TLString& line) {
  if (symbol.IsSpace()) {
    return &symbol;
  }
  TLSymbol* space = nullptr;
  std::int64_t word_before = 0;  // the word's characters before `symbol`
  for (TLSymbol* earlier = symbol.Previous(); earlier != nullptr; earlier = earlier->Previous()) {
    if (earlier->IsSpace()) {
      space = earlier;
      break;
    }
    word_before += earlier->advance;
  }
  if (space == nullptr) {
    return symbol.Previous();  // a word longer than the line is split
  }
  if (justify && space_total > 0) {
    // A small overflow is squeezed into the spaces rather than moved on.
    std::int64_t overflow = symbol.advance - room;
    TLSymbol* after = symbol.Next();
    while (after != nullptr && !after->IsSpace()) {
      overflow += after->advance;
      after = after->Next();
    }
    if (overflow < room + word_before + space->advance && 2 * overflow < space_total) {
      return after != nullptr ? after : line.Symbols().Last();
    }
  }
  return space;
}

}  // namespace

std::int32_t TLParagraph::EmptyHeight() const {
  std::int64_t line = 0;
  if (font_) {
    const TEXTMETRICA& metrics = font_->TextMetrics();
    line = Scaled(metrics.tmAscent + metrics.tmDescent);
  }
  return SaturateToInt32(line + format.space_before + format.space_after);
}

std::int32_t TLParagraph::Wrap(std::int32_t wrap_width) {
  if (lines_->IsEmpty()) {
    const std::int32_t average = font_ ? font_->TextMetrics().tmAveCharWidth : 0;
    width =
        std::max(SaturateToInt32(std::int64_t{format.first_indent} + format.right_indent + average),
                 wrap_width);
    height = EmptyHeight();
    ink = Rect{};
  } else {
    OwnedList<TLString>& lines = Lines();
    JoinLines();
    if (lines.First()->Symbols().IsEmpty()) {
      lines.Clear();  // an empty line has no height: the paragraph is empty
      return Wrap(wrap_width);
    }
    // Natural spaces again: no justification and no break widths are left.
    TLSymbolMeasures measures;
    for (TLSymbol* symbol = lines.First()->Symbols().First(); symbol != nullptr;
         symbol = symbol->Next()) {
      if (symbol->IsSpace()) {
        measures.Measure(*symbol);
      }
    }
    // Broken by the advances the lines draw: a letter drawn with its marks'
    // composed glyph takes that glyph's.
    lines.First()->ChooseGlyphs();
    BreakLines(wrap_width);
    MeasureLines(true, wrap_width);
  }
  wrapped_version_ = version_;
  wrapped_width_ = wrap_width;
  wrapped_format_ = format;
  return height;
}

void TLParagraph::JoinLines() {
  TLString* first = lines_->First();
  OwnedList<TLString> later = lines_->SplitAfter(*first);
  // The end of the joined line is carried along: a long paragraph is joined
  // in one pass.
  TLSymbol* last = first->Symbols().Last();
  for (TLString* line = later.First(); line != nullptr; line = line->Next()) {
    last = first->Symbols().AppendAfter(last, std::move(line->Symbols()));
  }
}

void TLParagraph::BreakLines(std::int32_t wrap_width) {
  const bool justify = format.alignment == text_align::kJustify;
  TLString* line = lines_->First();
  std::int64_t room = std::int64_t{wrap_width} - format.right_indent - format.first_indent;
  std::int64_t space_total = 0;
  TLSymbol* symbol = line->Symbols().First();
  while (symbol != nullptr) {
    if (justify && symbol->IsSpace()) {
      space_total += symbol->advance;
    }
    // A mark stays on the line of the letter it is drawn over.
    if (symbol->advance <= room || symbol->IsMark() || symbol == line->Symbols().First()) {
      room -= symbol->advance;
      symbol = symbol->Next();
      continue;
    }
    TLSymbol* last = BreakSymbol(*symbol, room, space_total, justify, *line);
    if (last->IsSpace()) {
      last->advance = kBreakSpaceAdvance;
    }
    if (last->Next() == nullptr) {
      return;
    }
    auto next_line = std::make_unique<TLString>();
    next_line->Symbols() = line->Symbols().SplitAfter(*last);
    line = lines_->InsertAfter(std::move(next_line), line);
    room = std::int64_t{wrap_width} - format.right_indent - format.left_indent;
    space_total = 0;
    symbol = line->Symbols().First();
  }
}

void TLParagraph::Justify(TLString& line, std::int32_t spare) const {
  const TLSymbol* last = line.Symbols().Last();
  std::int64_t count = 0;
  for (const TLSymbol* s = line.Symbols().First(); s != last; s = s->Next()) {
    count += s->IsSpace() ? 1 : 0;
  }
  if (count < 1 || spare == 0) {
    return;
  }
  const std::int64_t half = spare < 0 ? -(count / 2) : count / 2;
  std::int64_t given = 0;
  std::int64_t k = 0;
  for (TLSymbol* s = line.Symbols().First(); s != last; s = s->Next()) {
    if (!s->IsSpace()) {
      continue;
    }
    ++k;
    const std::int64_t share = (k * spare + half) / count - given;
    s->advance = SaturateToInt32(s->advance + share);
    given += share;
  }
  line.CalcMetrics(0);
}

void TLParagraph::MeasureLines(bool place, std::int32_t wrap_width) {
  std::int64_t running = format.space_before;
  Rect bounds = kNoInk;
  if (place) {
    width = 0;
  }
  for (TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    line->CalcMetrics(0);
    if (place) {
      const bool first = line == lines_->First();
      line->x = first ? format.first_indent : format.left_indent;
      switch (format.alignment) {
        case text_align::kRight:
          line->x = SaturateToInt32(std::int64_t{wrap_width} - format.right_indent - line->width);
          break;
        case text_align::kCentre:
          line->x = SaturateToInt32(
              line->x +
              (std::int64_t{wrap_width} - line->x - format.right_indent - line->width) / 2);
          break;
        case text_align::kJustify: {
          const std::int64_t spare =
              std::int64_t{wrap_width} - line->x - format.right_indent - line->width;
          // The paragraph's last line is not stretched, only squeezed.
          if (spare < 0 || line->Next() != nullptr) {
            Justify(*line, SaturateToInt32(spare));
          }
          break;
        }
        default:
          break;
      }
      line->y = SaturateToInt32(Scaled(line->ascent) + running);
    }
    running += Scaled(line->ascent + line->descent);
    bounds = Union(bounds, Offset(line->ink, line->x, line->y));
  }
  height = SaturateToInt32(running + format.space_after);
  ink = bounds;
}

std::int32_t TLParagraph::CalcHeight() {
  if (lines_->IsEmpty()) {
    height = EmptyHeight();
    ink = Rect{};
    return height;
  }
  // The lines' metrics are worked out anew: they become this paragraph's.
  static_cast<void>(Lines());
  MeasureLines(false, 0);
  return height;
}

std::int32_t TLParagraph::MinWidth(std::int32_t flags) {
  if ((flags & 3) != 0) {
    for (TLString* line = Lines().First(); line != nullptr; line = line->Next()) {
      line->CalcMetrics(flags);
    }
  } else if (min_width_version_ == version_ && min_width_format_ == format) {
    return min_width_;  // nothing it depends on changed
  }
  const std::int64_t average = font_ ? font_->TextMetrics().tmAveCharWidth : 0;
  std::int64_t widest = std::int64_t{std::max(format.first_indent, format.left_indent)} + average;
  bool first = true;
  for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
      if (!s->IsSpace()) {
        const std::int32_t indent = first ? format.first_indent : format.left_indent;
        widest = std::max(widest, std::int64_t{indent} + s->advance);
      }
      first = false;
    }
  }
  min_width_ = SaturateToInt32(widest + format.right_indent);
  min_width_version_ = version_;
  min_width_format_ = format;
  return min_width_;
}

std::int32_t TLParagraph::TextWidth() const {
  std::int32_t widest = 0;
  for (const TLString* line = lines_->First(); line != nullptr; line = line->Next()) {
    widest = std::max(widest, line->width);
  }
  return SaturateToInt32(std::int64_t{format.left_indent} + widest + format.right_indent);
}

}  // namespace captrix
