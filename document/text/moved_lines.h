#pragma once

#include <cstddef>
#include <cstdint>

#include "document/text/text_reformat.h"
#include "engine/core/geometry.h"

namespace captrix {

class RegionModel;
class RegionView;

// When the window may move the pixels of the lines a text edit moved whole
// instead of painting them again: the whole rule in one place. Painting
// again is always right; moving is allowed only where the moved pixels are
// exactly what a fresh paint gives there:
// - the lines moved whole: every line of the tail with its characters and
//   columns as they were, all moved by the same rows (FindMovedTail);
// - the box keeps its size (a box that grows is painted again whole);
// - the window shows the region one to one;
// - the region behind them is an opaque colour with no image placed, and
//   no other object's bounds meet where they were or where they went;
// - every effect of every character drawn there declares that it paints
//   alike wherever its line lies (TLBaseEffect::MovesWithItsLine; an
//   effect that does not declare it is painted again).
// Where the moved pixels held other ink, or meet other ink where they
// went, that ink is repainted (InvalidateChangedLines).

// The last lines of a text that an edit moved up or down whole: paragraph
// by paragraph from the last recorded one up (paragraph `p` before the
// edit is `p + shift` after it), every line with its characters, columns
// and height as they were, all moved by the same rows. Only the last
// paragraph recorded on either side may have lost lines to the box's
// bottom edge; the lines it lacks are not part of the tail.
struct MovedTail {
  std::size_t before_from = 0;  // the tail's first paragraph, before
  std::size_t before_to = 0;    // and one past its last
  std::int32_t dy = 0;          // 0: no tail
  Rect from;
};
MovedTail FindMovedTail(const RecordedLines& before, const RecordedLines& after,
                        std::int64_t shift);

// Adds to `data.invalid` the old and new rectangles of every line that
// changed (its place, size or characters), comparing `data.lines` with
// `now` (the page holding `paragraphs_now` paragraphs); the tail of lines
// moved whole is left to `data.moved`. Where the moved pixels held other
// ink (a line above's glow, a highlight taken away), they are repainted
// where they went; where other ink meets them there, it is repainted too.
void InvalidateChangedLines(TReformatData& data, const RecordedLines& now,
                            std::size_t paragraphs_now);

// Has `view` move the pixels of the lines `moved` of `box` where the rule
// above allows it (`grows`: the edit grows the box; `region`: the box's
// region, null when it has none), else repaints where they were and where
// they went.
void ShowMovedLines(RegionView& view, const TPageObject& box, const MovedLines& moved, bool grows,
                    const RegionModel* region);

}  // namespace captrix
