#pragma once

// The heavy titles of heavy_title_bench and of the screen's own timing
// (scripts/screen-latency, through heavy_title_file): a results board of a
// 1920 x 1080 region in rows of text boxes, each white with a black
// outline, a yellow glow and a fuzzy shadow (more than 200 rows go on below
// the board's bottom, in a region as tall as they need), and a roll: a
// text box of 10 to 2,000 lines in the same style.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/title_scene.h"
#include "document/manager/object_manager.h"
#include "document/rtf/plain_text_paste.h"
#include "document/text/page_object.h"
#include "document/text/text_reformat.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"

namespace captrix::bench {

inline constexpr int kRegionWidth = 1920;
inline constexpr int kRegionHeight = 1080;
inline constexpr int kColumns = 10;
inline constexpr int kCellWidth = kRegionWidth / kColumns;  // 192
inline constexpr int kCellHeight = 54;                      // 20 rows fill 1080
inline constexpr int kBoxWidth = 176;
inline constexpr int kFontHeight = 26;
inline constexpr int kLongTextLines = 500;
inline constexpr int kMaxBoardBoxes = 500;
inline constexpr int kMaxLongTextLines = 2000;

// The height of a region holding `boxes` rows of the board.
inline int BoardRegionHeight(int boxes) {
  const int rows = (boxes + kColumns - 1) / kColumns;
  return rows * kCellHeight > kRegionHeight ? rows * kCellHeight : kRegionHeight;
}

// A board's row style: white, a 2-px black outline, a yellow glow 5 px
// wide and a fuzzy shadow moved by 3, 3.
inline EffectListRef BoardEffects() {
  return StyledTextEffects(2, 5, 3, 3);
}

inline LOGFONTA BoardFontDescription(std::int32_t height) {
  LOGFONTA font{};
  font.lfHeight = -height;
  font.lfWeight = 700;
  std::strncpy(font.lfFaceName, "DejaVu Sans", sizeof font.lfFaceName - 1);
  return font;
}

inline FontRef BoardFont(std::int32_t height) {
  return TLFont::Acquire(BoardFontDescription(height), 0, 100, 100);
}

// Adds `boxes` rows of the board, ten to a line from the top left.
inline void AddBoardRows(TTreeObjectManager& objects, int boxes) {
  const EffectListRef effects = BoardEffects();
  const FontRef font = BoardFont(kFontHeight);
  for (int n = 0; n < boxes; ++n) {
    const int left = (n % kColumns) * kCellWidth + 8;
    const int top = (n / kColumns) * kCellHeight + 4;
    GObjectRef object =
        TGObject::Create(object_type::kTextBox, left, top, left + kBoxWidth, top + kCellHeight - 8);
    auto& box = static_cast<TPageObject&>(*object);
    TLPage& page = box.Page();
    TLParagraph& paragraph = *page.Paragraphs().First();
    char text[32];
    std::snprintf(text, sizeof text, "Club %03d  %2d", n + 1, (n * 7) % 40);
    std::int32_t position = 0;
    for (const char* c = text; *c != '\0'; ++c) {
      paragraph.InsertSymbols(static_cast<std::uint8_t>(*c), 1, font.get(), effects.get(),
                              position++, page.WrapWidth());
    }
    page.Layout(kBoxWidth);
    objects.AddNode(
        objects.Root(),
        std::make_unique<TTreePageObject>("Row" + std::to_string(n + 1), std::move(object), nullptr,
                                          tree_flag::kState1),
        true);
  }
}

// Adds a text box of `lines` lines (one paragraph each) 1200 px wide at
// (40, 40), in the board's style at 20 px (the new text font becomes that),
// as tall as its text; the box node.
inline TTreePageObject* AddLongText(TTreeObjectManager& objects, int lines = kLongTextLines) {
  DefaultTextFontSettings().font = BoardFontDescription(20);
  GObjectRef object = TGObject::Create(object_type::kTextBox, 40, 40, 1240, 100);
  auto& box = static_cast<TPageObject&>(*object);
  std::string text;
  for (int line = 0; line < lines; ++line) {
    char row[96];
    std::snprintf(row, sizeof row, "Line %03d of the results: the quick brown fox jumps\n",
                  line + 1);
    text += row;
  }
  TReformatData data;
  box.BeginReformat(data);
  PasteMemoryText(box, text.data(), static_cast<std::int32_t>(text.size()))
      .Paste(LineFeeds::kParagraphBreaks);
  data.selection = box.GetSelection();
  box.SetSize(1200, box.EndReformat(data, 0, true) - 40);
  objects.AddNode(
      objects.Root(),
      std::make_unique<TTreePageObject>("Results", std::move(object), nullptr, tree_flag::kState1),
      true);
  auto* node = static_cast<TTreePageObject*>(objects.Root()->LastChild());
  const EffectListRef effects = BoardEffects();
  objects.ApplyEffectListToItem(node, effects.get());
  return node;
}

// Puts the long box's caret in the middle of its fifth line (of its
// `line`th, counting from 1): every roll has lines above and below it.
inline void PutCaretInLongText(TTreePageObject& node, int line = 5) {
  TLPage& page = node.Box()->Page();
  TLParagraph* tenth = page.Paragraphs().First();
  for (int passed = 1; passed < line && tenth->Next() != nullptr; ++passed) {
    tenth = tenth->Next();
  }
  const TextPoint middle = TLPage::PointOf(TextPosition{tenth, 20});
  node.SetCaretAt(middle.x + page.x, middle.y + page.y);
}

}  // namespace captrix::bench
