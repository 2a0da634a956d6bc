// A title's image is the title's alone: titles in one font drawn with
// different effect lists, each rendered alone in a fresh process of this
// program, then here alone, in pairs in both orders, interleaved on render
// pools of 1, 2, 3 and 8 threads and two at once, every image byte for byte
// the fresh process's. A text edited in a copy (as undo keeps the text it
// had) is drawn as the same text made whole, and its source as it was. And
// the characters without an outline paint nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "document/render/object_bands.h"
#include "engine/core/class_records.h"
#include "engine/core/worker_pool.h"
#include "engine/effects/constant_color_effects.h"
#include "tests/document/render/render_scenes.h"
#include "tests/support/file_contents.h"
#include "tests/support/fresh_process.h"

namespace captrix {
namespace {

using testing::EvictEveryGlyphMask;
using testing::Kind;
using testing::ListOf;
using testing::SceneText;

// Tells the fresh process which title to render and where to write it.
constexpr char kAloneVariable[] = "CAPTRIX_TITLE_ALONE";
constexpr Rect kRegion{0, 0, 300, 96};

enum class Look { kPlain, kOutline, kWideGlow, kFuzzyShadow, kOutlineGlow };

struct TitleCase {
  const char* name;
  Look look;
  std::int32_t height;
  const char* text;  // code page 1251
};

// One font (DejaVu Sans Bold) at two sizes; the lines share their letters,
// the last two are Cyrillic.
constexpr TitleCase kTitles[] = {
    {"plain", Look::kPlain, 40, "Wave Ag"},
    {"outline", Look::kOutline, 40, "Wave Ag"},
    {"wide glow", Look::kWideGlow, 40, "Wave Ag"},
    {"fuzzy shadow", Look::kFuzzyShadow, 40, "Wave Ag"},
    {"outline glow", Look::kOutlineGlow, 40, "Wave Ag"},
    {"small plain", Look::kPlain, 26, "Wave Ag"},
    {"small wide glow", Look::kWideGlow, 26, "Wave Ag"},
    {"small fuzzy shadow", Look::kFuzzyShadow, 26, "Wave Ag"},
    {"Cyrillic plain", Look::kPlain, 40, "\xD2\xE8\xF2\xF0 Ag"},
    {"Cyrillic outline glow", Look::kOutlineGlow, 40, "\xD2\xE8\xF2\xF0 Ag"},
};
constexpr std::size_t kTitleCount = std::size(kTitles);

EffectListRef ListFor(Look look) {
  std::vector<std::unique_ptr<TLBaseEffect>> effects;
  switch (look) {
    case Look::kPlain:
      break;
    case Look::kOutline:
      effects.push_back(Kind(effect_kind::kFillColor));
      effects.push_back(Kind(effect_kind::kOutline));
      break;
    case Look::kWideGlow: {
      effects.push_back(Kind(effect_kind::kFillColor));
      auto glow = std::make_unique<TLNGlowColorEffect>();
      glow->SetWidth(24 * 32);  // 24 pixels: a margin far beyond the plain one
      effects.push_back(std::move(glow));
      break;
    }
    case Look::kFuzzyShadow:
      effects.push_back(Kind(effect_kind::kFillColor));
      effects.push_back(Kind(effect_kind::kFuzzyShadow));
      break;
    case Look::kOutlineGlow:
      effects.push_back(Kind(effect_kind::kFillColor));
      effects.push_back(Kind(effect_kind::kOutlineGlow));
      break;
  }
  return ListOf(std::move(effects));
}

GObjectRef MakeTitle(const TitleCase& title) {
  return SceneText(Rect{4, 4, kRegion.right - 4, kRegion.bottom - 4}, title.text, title.height,
                   ListFor(title.look));
}

std::vector<Pixel32> Render(TGObject& title) {
  PixelBuffer32 frame(kRegion);
  const DrawnObject drawn{
      &title, ReferenceRects{kRegion, title.Rectangle(), title.Rectangle(), title.Rectangle()}};
  DrawObjectsInBands(std::span(&drawn, 1), frame.Pixels(), kRegion, kRegion,
                     [&](const Rect& band) { FillRectTransparent(frame.Pixels(), kRegion, band); },
                     {});
  return std::vector<Pixel32>(frame.Pixels().begin(), frame.Pixels().end());
}

// Renders on a pool of `threads` threads.
std::vector<Pixel32> RenderOn(std::size_t threads, TGObject& title) {
  WorkerPool pool(threads);
  InstallRenderPool(&pool);
  std::vector<Pixel32> pixels = Render(title);
  InstallRenderPool(nullptr);
  return pixels;
}

bool WritePixels(const std::string& path, const std::vector<Pixel32>& pixels) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(pixels.data()),
             static_cast<std::streamsize>(pixels.size() * sizeof(Pixel32)));
  return static_cast<bool>(file);
}

std::vector<Pixel32> ReadPixels(const std::string& path) {
  const std::vector<std::uint8_t> bytes = testing::FileBytes(path);
  std::vector<Pixel32> pixels(bytes.size() / sizeof(Pixel32));
  std::memcpy(pixels.data(), bytes.data(), pixels.size() * sizeof(Pixel32));
  return pixels;
}

bool SomethingPainted(const std::vector<Pixel32>& pixels) {
  return std::any_of(pixels.begin(), pixels.end(),
                     [](Pixel32 pixel) { return pixel != kTransparentPixel; });
}

class TitleIsolationTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterClassRecords(); }
};

TEST_F(TitleIsolationTest, EveryTitleIsDrawnAsAloneInAFreshProcess) {
  // The fresh process's part: "index:file", the title rendered alone.
  if (const auto part = testing::FreshProcessPart(kAloneVariable)) {
    const std::size_t index = std::stoul(part->substr(0, part->find(':')));
    const GObjectRef title = MakeTitle(kTitles[index]);
    ASSERT_TRUE(WritePixels(part->substr(part->find(':') + 1), RenderOn(1, *title)));
    return;
  }

  std::vector<std::vector<Pixel32>> alone;
  const std::string folder = ::testing::TempDir();
  for (std::size_t i = 0; i < kTitleCount; ++i) {
    const std::string path = folder + "/title_alone_" + std::to_string(i);
    ASSERT_TRUE(testing::RunInFreshProcess({testing::ThisGoogleTestFilter()}, kAloneVariable,
                                           std::to_string(i) + ":" + path))
        << kTitles[i].name;
    alone.push_back(ReadPixels(path));
    std::remove(path.c_str());
    ASSERT_EQ(alone.back().size(), PixelCount(kRegion.Width(), kRegion.Height()));
    ASSERT_TRUE(SomethingPainted(alone.back())) << kTitles[i].name;
  }

  // Every title made (and laid out) before any is drawn, as in a region or
  // a session that holds them all.
  std::vector<GObjectRef> titles;
  for (const TitleCase& title : kTitles) {
    titles.push_back(MakeTitle(title));
  }
  const auto expect_alone = [&](std::size_t index, const std::vector<Pixel32>& pixels,
                                const std::string& how) {
    EXPECT_TRUE(pixels == alone[index]) << kTitles[index].name << ", " << how;
  };

  for (std::size_t i = 0; i < kTitleCount; ++i) {
    EvictEveryGlyphMask();
    expect_alone(i, RenderOn(1, *titles[i]), "alone beside the others");
  }

  // Pairs of one size, which share their glyphs, in both orders, cold.
  for (std::size_t first = 0; first < kTitleCount; ++first) {
    for (std::size_t second = 0; second < kTitleCount; ++second) {
      if (first == second || kTitles[first].height != kTitles[second].height) {
        continue;
      }
      EvictEveryGlyphMask();
      const std::string pair = std::string("drawn after ") + kTitles[first].name;
      const std::vector<Pixel32> before = RenderOn(1, *titles[first]);
      expect_alone(second, RenderOn(1, *titles[second]), pair);
      expect_alone(first, before, std::string("drawn before ") + kTitles[second].name);
    }
  }

  // Every title twice in a shuffled order, each on the next pool size, with
  // the masks of the earlier ones kept.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < 2 * kTitleCount; ++i) {
    order.push_back(i % kTitleCount);
  }
  std::shuffle(order.begin(), order.end(), std::mt19937(58));
  constexpr std::size_t kThreadCounts[] = {1, 2, 3, 8};
  EvictEveryGlyphMask();
  for (std::size_t step = 0; step < order.size(); ++step) {
    const std::size_t threads = kThreadCounts[step % std::size(kThreadCounts)];
    expect_alone(order[step], RenderOn(threads, *titles[order[step]]),
                 "interleaved, " + std::to_string(threads) + " threads");
  }

  // Two at once from two threads, on one pool, cold.
  for (const std::size_t threads : {2U, 8U}) {
    WorkerPool pool(threads);
    InstallRenderPool(&pool);
    for (std::size_t first = 0; first + 1 < kTitleCount; ++first) {
      const std::size_t second = first + 1;
      EvictEveryGlyphMask();
      std::vector<Pixel32> one;
      std::vector<Pixel32> other;
      std::thread a([&] { one = Render(*titles[first]); });
      std::thread b([&] { other = Render(*titles[second]); });
      a.join();
      b.join();
      const std::string beside = "at once beside " + std::string(kTitles[second].name) + ", " +
                                 std::to_string(threads) + " threads";
      expect_alone(first, one, beside);
      expect_alone(second, other, "at once beside " + std::string(kTitles[first].name));
    }
    InstallRenderPool(nullptr);
  }
}

// A text of four paragraphs, and what the edits below make of it.
constexpr const char* kUnedited[] = {"Wave Ag", "Ag Wave", "Wave", "Ag"};
constexpr const char* kEdited[] = {"Wave xAg", "Ag ", "Wave", "Waveg"};
constexpr char kWholeVariable[] = "CAPTRIX_TEXT_WHOLE";

// A text box of `paragraphs` made whole, in one font and the outline glow.
template <std::size_t N>
GObjectRef MakeParagraphs(const char* const (&paragraphs)[N]) {
  const EffectListRef list = ListFor(Look::kOutlineGlow);
  GObjectRef object =
      SceneText(Rect{4, 4, kRegion.right - 4, kRegion.bottom - 4}, paragraphs[0], 18, list);
  TLPage& page = static_cast<TPageObject&>(*object).Page();
  TLParagraph* last = page.Paragraphs().First();
  for (std::size_t p = 1; p < N; ++p) {
    last = page.Paragraphs().InsertAfter(TLParagraph::MakeLike(*last), last);
    std::int32_t position = 0;
    for (const char* letter = paragraphs[p]; *letter != '\0'; ++letter) {
      last->InsertSymbols(static_cast<std::uint8_t>(*letter), 1, last->Font(), list.get(),
                          position++, page.WrapWidth());
    }
  }
  page.Layout(page.layout_width);
  return object;
}

// A copy of the unedited text, edited as keys edit it: a letter typed, a
// paragraph broken, a letter deleted and two paragraphs joined.
GObjectRef EditedCopyOf(const TGObject& unedited) {
  GObjectRef copy = unedited.Clone();
  auto& box = static_cast<TPageObject&>(*copy);
  TLPage& page = box.Page();
  TLParagraph& first = *page.Paragraphs().First();
  first.InsertSymbols('x', 1, box.CurrentFont(), first.SymbolAtIndex(0)->Effects(), 5,
                      page.WrapWidth());
  page.SplitParagraph(*first.Next(), 3);
  TLParagraph& last = *page.Paragraphs().Last();
  page.DeleteNext(last, 0);
  page.DeleteNext(*last.Previous(), last.Previous()->SymbolCount());
  page.Layout(page.layout_width);
  return copy;
}

TEST_F(TitleIsolationTest, AnEditedCopyIsDrawnAsItsTextMadeWholeAndItsSourceAsItWas) {
  // The fresh process's part: "edited:file" or "unedited:file".
  if (const auto part = testing::FreshProcessPart(kWholeVariable)) {
    const bool edited = part->substr(0, part->find(':')) == "edited";
    const GObjectRef title = edited ? MakeParagraphs(kEdited) : MakeParagraphs(kUnedited);
    ASSERT_TRUE(WritePixels(part->substr(part->find(':') + 1), RenderOn(1, *title)));
    return;
  }
  std::vector<Pixel32> whole[2];
  for (const int edited : {0, 1}) {
    const std::string path = ::testing::TempDir() + "/text_whole_" + std::to_string(edited);
    ASSERT_TRUE(testing::RunInFreshProcess({testing::ThisGoogleTestFilter()}, kWholeVariable,
                                           (edited != 0 ? "edited:" : "unedited:") + path));
    whole[edited] = ReadPixels(path);
    std::remove(path.c_str());
    ASSERT_TRUE(SomethingPainted(whole[edited]));
  }
  ASSERT_FALSE(whole[0] == whole[1]);

  const GObjectRef unedited = MakeParagraphs(kUnedited);
  // Drawn before it is copied and edited, so that what was worked out for
  // it is there to be shared.
  EXPECT_TRUE(RenderOn(1, *unedited) == whole[0]) << "before the copy";
  const GObjectRef edited = EditedCopyOf(*unedited);
  for (const std::size_t threads : {1U, 2U, 3U, 8U}) {
    EvictEveryGlyphMask();
    const std::vector<Pixel32> edited_first = RenderOn(threads, *edited);
    EXPECT_TRUE(RenderOn(threads, *unedited) == whole[0])
        << "after the edited copy, " << threads << " threads";
    EXPECT_TRUE(edited_first == whole[1]) << threads << " threads";
    EXPECT_TRUE(RenderOn(threads, *edited) == whole[1])
        << "after its source, " << threads << " threads";
  }
}

// A no-break space, a tab and the zero-width joiners and marks have no
// outline: they paint nothing, whatever the list and the pool size, and
// take the advance a space takes.
TEST_F(TitleIsolationTest, CharactersWithoutAnOutlinePaintNothing) {
  constexpr std::uint8_t kArabicCharset = 178;
  struct Blank {
    const char* name;
    const char* text;
    std::uint8_t charset;
  };
  const Blank blanks[] = {
      {"no-break space", "\xA0", kAnsiCharset},
      {"tab", "\t", kAnsiCharset},
      {"zero-width non-joiner", "\x9D", kArabicCharset},
      {"zero-width joiner", "\x9E", kArabicCharset},
      {"left-to-right mark", "\xFD", kArabicCharset},
  };
  for (const Look look : {Look::kPlain, Look::kWideGlow, Look::kFuzzyShadow}) {
    const EffectListRef list = ListFor(look);
    for (const Blank& blank : blanks) {
      for (const std::size_t threads : {1U, 2U, 8U}) {
        EvictEveryGlyphMask();
        const GObjectRef alone = SceneText(kRegion, blank.text, 40, list, blank.charset);
        EXPECT_FALSE(SomethingPainted(RenderOn(threads, *alone)))
            << blank.name << ", " << threads << " threads";
      }
    }
    // Between two letters, as a space.
    for (const char* text : {"A\xA0g", "A\tg"}) {
      const GObjectRef spaced = SceneText(kRegion, "A g", 40, list, kAnsiCharset);
      const GObjectRef blanked = SceneText(kRegion, text, 40, list, kAnsiCharset);
      for (const std::size_t threads : {1U, 8U}) {
        EXPECT_TRUE(RenderOn(threads, *blanked) == RenderOn(threads, *spaced))
            << static_cast<int>(text[1]) << ", " << threads << " threads";
      }
    }
  }
}

}  // namespace
}  // namespace captrix
