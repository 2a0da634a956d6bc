/*
 * Builds the region in memory in one constructor: it registers the class records, creates the 720
 * x 576 model, then makes the shared resources (two fonts, ten effect lists, three star symbols)
 * before any object refers to them. It then fills a tree of one root, ten groups and twenty
 * objects per group, and hands the root to the model. Objects take raw pointers from the `fonts_`,
 * `lists_` and `symbols_` vectors. Because those vectors are declared before `region_`, they are
 * destroyed after it, so the objects always go first.
 */
#pragma once

// The region the file benchmark saves and opens: 200 objects in 10 groups
// of 20 on a 720 x 576 region: 150 shapes (12 of them vector symbols of 3
// symbols) and 50 text boxes of 200 characters in two fonts, among them 10
// shared effect lists.

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/objects/graphic_object.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/effects/effect_list.h"
#include "engine/masks/font.h"
#include "engine/vector/ai_symbol.h"

namespace captrix::bench {

inline constexpr int kGroupCount = 10;
inline constexpr int kObjectsPerGroup = 20;
inline constexpr int kTextBoxEvery = 4;  // every fourth object is a text box
inline constexpr int kTextLength = 200;

inline FontRef SceneFont(const char* face, std::int32_t height) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = 400;
  // The face is copied with at most size - 1 bytes into a zeroed struct, so the last byte stays
  // zero and a long face name is cut, still terminated.
  std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
  return TLFont::Acquire(font, 0, 100, 100);
}

// A star of `points` points drawn with curves.
inline AISymbolRef StarSymbol(int points, float size) {
  AISymbolRef symbol = AISymbol::Create();
  symbol->width = size;
  symbol->height = size;
  symbol->contours = std::make_unique<FloatContour>(size / 2, 0.0f);
  // Walks 2 * points vertices round a full turn, outer and inner in turn. For points 5 and size
  // 40: i = 1 is at 36 degrees with radius 40 / 3 / 2 ≈ 6.67, and i = 2 at 72 degrees with radius
  // 20. i = 10 comes back to 360 degrees at (20, 0), the contour's start.
  for (int i = 1; i <= 2 * points; ++i) {
    const double angle = 3.14159265358979 * i / points;
    const double radius =
        (i % 2 == 0 ? static_cast<double>(size) : static_cast<double>(size) / 3) / 2.0;
    const auto x = static_cast<float>(radius * std::cos(angle));
    const auto y = static_cast<float>(radius * std::sin(angle));
    symbol->contours->AppendNode(std::make_unique<FloatBezier>(x / 2, y / 2, x, y / 2, x, y));
  }
  symbol->contours->orientation = 1;
  return symbol;
}

class RegionScene {
 public:
  RegionScene() {
    RegisterClassRecords();
    region_ = std::make_unique<RegionModel>(720, 576);
    fonts_ = {SceneFont("DejaVu Sans", -24), SceneFont("Liberation Serif", -28)};
    // Each list is a fill colour followed by one of these kinds. The first kind is itself a fill
    // colour, so list 0 holds two fills.
    const std::uint32_t kinds[] = {effect_kind::kFillColor,      effect_kind::kOutline,
                                   effect_kind::kGlow,           effect_kind::kShadow,
                                   effect_kind::kFuzzyShadow,    effect_kind::kBevel,
                                   effect_kind::kRoundedBevel,   effect_kind::kVerticalGradient,
                                   effect_kind::kRadialGradient, effect_kind::kOutlineGlow};
    for (const std::uint32_t kind : kinds) {
      EffectChain chain;
      chain.InsertAfter(CreateEffectByKind(effect_kind::kFillColor), nullptr);
      chain.InsertAfter(CreateEffectByKind(kind), nullptr);
      lists_.push_back(TLNEffectList::Intern(std::move(chain)));
    }
    symbols_ = {StarSymbol(5, 40), StarSymbol(7, 50), StarSymbol(12, 60)};

    RegionModel* window = region_.get();
    auto root = std::make_unique<TTreeGGroup>("Region", window, tree_flag::kState1);
    int shapes = 0;
    for (int g = 0; g < kGroupCount; ++g) {
      auto group = std::make_unique<TTreeGGroup>("Group" + std::to_string(g + 1), window,
                                                 tree_flag::kState1);
      for (int i = 0; i < kObjectsPerGroup; ++i) {
        // `n` numbers objects 0 to 199 across all groups. Positions wrap: n = 17 gives left 629 %
        // 600 = 29 and top 391.
        const int n = g * kObjectsPerGroup + i;
        const std::int32_t left = (n * 37) % 600;
        const std::int32_t top = (n * 23) % 500;
        std::unique_ptr<TTreeObject> node;
        // n = 0, 4, ..., 196 gives the 50 text boxes. The other 150 objects are shapes, numbered 0
        // to 149 by `shapes` rather than by `n`.
        if (n % kTextBoxEvery == 0) {
          node = std::make_unique<TTreePageObject>(
              "Text" + std::to_string(n), TextBox(left, top, n), window, tree_flag::kState1);
        } else {
          node = std::make_unique<TTreeGObject>(
              "Shape" + std::to_string(n), Shape(left, top, shapes++), window, tree_flag::kState1);
        }
        group->AddChild(std::move(node), true);
      }
      root->AddChild(std::move(group), true);
    }
    region_->Objects().SetRoot(std::move(root));
    region_->SetName("bench.rgn");
  }

  RegionModel& Region() { return *region_; }

 private:
  GObjectRef Shape(std::int32_t left, std::int32_t top, int number) {
    // A shape's type cycles through these five by number % 5. Its effect list is number % 10.
    static constexpr std::int32_t kTypes[] = {2, 3, 6, 8, 9};
    // Every 12th shape a vector symbol: 12 of the 150.
    GObjectRef object =
        number % 12 == 11
            ? TGObject::Create(object_type::kVectorSymbol, left, top, left + 60, top + 60,
                               symbols_[static_cast<std::size_t>(number) % symbols_.size()].get())
            : TGObject::Create(kTypes[number % 5], left, top, left + 80, top + 40);
    object->SetEffectList(lists_[static_cast<std::size_t>(number) % lists_.size()].get());
    return object;
  }

  GObjectRef TextBox(std::int32_t left, std::int32_t top, int number) {
    GObjectRef object = TGObject::Create(object_type::kTextBox, left, top, left + 300, top + 80);
    auto& box = static_cast<TPageObject&>(*object);
    TLParagraph* paragraph = box.Page().Paragraphs().First();
    // Text boxes sit at multiples of 4, so n % 10 is only ever 0, 2, 4, 6 or 8. They use just the
    // even-numbered lists.
    TLNEffectList* list = lists_[static_cast<std::size_t>(number) % lists_.size()].get();
    paragraph->SetFont(fonts_[0].get());
    paragraph->SetEffects(list);
    TLString* line = nullptr;
    for (int i = 0; i < kTextLength; ++i) {
      // A new line starts at i = 0, 40, 80, 120 and 160, giving five lines of 40 symbols each.
      // Each line is placed after the previous one.
      if (line == nullptr || i % 40 == 0) {
        line = paragraph->Lines().InsertAfter(std::make_unique<TLString>(), line);
      }
      // Every seventh symbol is a space. The others step through the alphabet by five: i = 1 gives
      // 'f'.
      const auto code = static_cast<std::uint16_t>(i % 7 == 6 ? ' ' : 'a' + (i * 5) % 26);
      line->Symbols().InsertAfter(
          std::make_unique<TLSymbol>(code, fonts_[(i / 20) % 2].get(), list), nullptr);
    }
    // The layout width matches the box's width of 300.
    box.Page().Layout(300);
    return object;
  }

  std::vector<FontRef> fonts_;
  std::vector<EffectListRef> lists_;
  std::vector<AISymbolRef> symbols_;
  std::unique_ptr<RegionModel> region_;
};

}  // namespace captrix::bench
