// The lines an edit moved whole (FindMovedTail): every line of the tail
// keeps its characters and columns and moves by the same rows; the first
// paragraph up that does not ends it.
#include "document/text/moved_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace captrix {
namespace {

// One line a paragraph, 10 rows apart from row 10 on, columns 20 to 100;
// its characters are its number.
struct Line {
  std::uint64_t content;
  std::int32_t top;
  std::int32_t left = 20;
};

RecordedLines Recorded(const std::vector<Line>& lines) {
  RecordedLines recorded;
  for (const Line& line : lines) {
    recorded.BeginParagraph();
    recorded.Add(RecordedLine{Rect{line.left, line.top, 100, line.top + 8}, line.content});
  }
  return recorded;
}

struct TailCase {
  const char* name;
  std::vector<Line> after;  // of the four lines 1 to 4 at rows 10 to 40
  std::int64_t shift;       // paragraphs the edit added
  std::size_t before_from;  // the tail, before the edit
  std::int32_t dy;          // 0: no tail
};

TEST(MovedLinesTest, TheTailKeepsItsCharactersAndColumnsAndMovesByTheSameRows) {
  const RecordedLines before = Recorded({{1, 10}, {2, 20}, {3, 30}, {4, 40}});
  const TailCase cases[] = {
      {"a line put in after the first", {{1, 10}, {9, 20}, {2, 30}, {3, 40}, {4, 50}}, 1, 1, 10},
      {"the second line's columns change",
       {{1, 10}, {9, 20}, {2, 30, 50}, {3, 40}, {4, 50}},
       1,
       2,
       10},
      {"the second line's characters change",
       {{1, 10}, {9, 20}, {7, 30}, {3, 40}, {4, 50}},
       1,
       2,
       10},
      {"the second line taken out", {{1, 10}, {3, 20}, {4, 30}}, -1, 2, -10},
      {"the lines below move by different rows", {{1, 10}, {2, 25}, {3, 35}, {4, 50}}, 0, 3, 10},
      {"nothing moved", {{1, 10}, {5, 20}, {3, 30}, {4, 40}}, 0, 0, 0},
  };
  for (const TailCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MovedTail tail = FindMovedTail(before, Recorded(c.after), c.shift);
    EXPECT_EQ(tail.dy, c.dy);
    if (c.dy != 0) {
      EXPECT_EQ(tail.before_from, c.before_from);
      EXPECT_EQ(tail.before_to, 4u);
      EXPECT_EQ(tail.from.top, before[c.before_from][0].rect.top);
      EXPECT_EQ(tail.from.bottom, 48);
    }
  }
}

}  // namespace
}  // namespace captrix
