// One character typed into a text box of 200 characters, from the key to
// the rectangles the view is asked to repaint: the undo snapshot, the copy
// on write, the insertion, the new layout and the invalidation, as the
// region window's character handler runs them. The goal is under 8 ms warm.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "document/rtf/plain_text_paste.h"
#include "document/text/page_object.h"
#include "document/text/text_reformat.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/class_records.h"

namespace captrix {
namespace {

// A view at 1:1 that counts what it is asked to repaint.
class CountingView final : public RegionView {
 public:
  WindowHandle Handle() const override { return nullptr; }
  Rect ToViewRect(const Rect& rect) const override { return rect; }
  Point ToViewPoint(Point point) const override { return point; }
  Rect ClientRect() const override { return Rect{0, 0, 720, 576}; }
  void InvalidateRect(const Rect& /*rect*/, bool /*erase*/) override { ++invalidated; }
  void InvalidateAll(bool /*erase*/) override { ++invalidated; }
  void HideFrame(const TTreeObject& /*item*/, const Rect& /*clip*/) override {}
  void ShowFrame(const TTreeObject& /*item*/, const Rect& /*clip*/) override {}
  void HideTextCaret(TTreePageObject& /*node*/) override {}
  void ShowTextCaret(TTreePageObject& /*node*/) override {}
  void SetRegionSize(std::int32_t /*width*/, std::int32_t /*height*/) override {}
  void RestoreRegionSize(std::int32_t /*width*/, std::int32_t /*height*/) override {}
  void UpdateBackground() override {}

  std::int64_t invalidated = 0;
};

// Sentences of 44 characters with their spaces.
constexpr std::string_view kWords = "the quick brown fox jumps over the lazy dog ";
constexpr std::size_t kTextLength = 200;

// A 720 x 576 region holding one text box, 400 px wide in 24 px Arial,
// with 200 characters, selected and focused with its caret in the middle.
struct TypingRegion {
  TypingRegion() {
    RegisterClassRecords();
    LOGFONTA font;
    font.lfHeight = -24;
    font.lfWeight = 400;
    font.lfCharSet = kRussianCharset;
    std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "Arial");
    DefaultTextFontSettings().font = font;

    GObjectRef object = TGObject::Create(object_type::kTextBox, 40, 40, 440, 100);
    auto& box = static_cast<TPageObject&>(*object);
    std::string text;
    while (text.size() < kTextLength) {
      text += kWords[text.size() % kWords.size()];
    }
    TReformatData data;
    box.BeginReformat(data);
    PasteMemoryText(box, text.data(), static_cast<std::int32_t>(text.size()))
        .Paste(LineFeeds::kParagraphBreaks);
    data.selection = box.GetSelection();
    box.SetSize(400, box.EndReformat(data, 576, true) - 40);

    auto root = std::make_unique<TTreeGGroup>("root", &region, tree_flag::kState1);
    root->AddChild(
        std::make_unique<TTreePageObject>("Text", std::move(object), &region, tree_flag::kState1),
        true);
    region.ReplaceObjects(
        std::make_unique<TTreeObjectManager>(region, &view, nullptr, std::move(root)));
    TTreeObjectManager& manager = region.Objects();
    node = static_cast<TTreePageObject*>(manager.Root()->FirstChild());
    manager.Select(node, select_mode::kOnly);
    manager.SetFocus(node, true, false);
    TPageObject& edited = *node->Box();
    const TextPoint middle = TLPage::PointOf(TextPosition{
        edited.Page().Paragraphs().First(), static_cast<std::int32_t>(kTextLength / 2)});
    node->SetCaretAt(middle.x + edited.Page().x, middle.y + edited.Page().y);
  }

  CountingView view;
  RegionModel region{720, 576};
  TTreePageObject* node = nullptr;
};

void BM_TypeOneCharacter(benchmark::State& state) {
  TypingRegion typing;
  TTreeObjectManager& manager = typing.region.Objects();
  std::int64_t rects = 0;
  for (auto _ : state) {
    const std::int64_t before = typing.view.invalidated;
    manager.TextChar('x', 1);
    // Back to 200 characters, out of the timing.
    state.PauseTiming();
    rects += typing.view.invalidated - before;
    manager.TextKeyDown(vk::kBack, 1);
    state.ResumeTiming();
  }
  state.counters["rects_per_key"] =
      benchmark::Counter(static_cast<double>(rects), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix
