#include <cstddef>
#include <memory>
#include <string>

#include "document/text/page_object.h"  // TPageObject's editing operations
#include "document/text/text_range.h"
#include "engine/core/saturate.h"
#include "engine/support/scratch_strings.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

// The sample text of an empty selection: "AaZz" and the Cyrillic capital
// and small A and YA of code page 1251.
constexpr char kSampleFallback[] = "AaZz\xC0\xE0\xDF\xFF";
constexpr std::size_t kSampleLength = 16;

// True when `later` is `first` or follows it in the page.
bool IsAtOrAfter(const TLParagraph* first, const TLParagraph* later) {
  for (const TLParagraph* p = first; p != nullptr; p = p->Next()) {
    if (p == later) {
      return true;
    }
  }
  return false;
}

// Deletes the text from `start` to `end` as deleting one character after
// another would (a paragraph break counting as one), but wraps once: the
// start paragraph keeps its format, font and effect list and takes the
// text after the end.
void DeleteRange(TLPage& page, const TextPosition& start, const TextPosition& end) {
  TLParagraph& first = *start.paragraph;
  std::unique_ptr<TLParagraph> rest = end.paragraph->SplitOff(end.index);
  std::unique_ptr<TLParagraph> removed = first.SplitOff(start.index);
  if (end.paragraph != &first) {
    for (;;) {
      TLParagraph* next = first.Next();
      const bool was_end = next == end.paragraph;
      static_cast<void>(page.Paragraphs().Unlink(*next));
      if (was_end) {
        break;
      }
    }
  }
  first.Lines().Append(std::move(rest->Lines()));
  first.Wrap(page.WrapWidth());
}

}  // namespace

void TPageObject::DeleteSelection() {
  const TextSelection selection = GetSelection();
  if (anchor == end || selection.start.paragraph == nullptr || selection.end.paragraph == nullptr ||
      !IsAtOrAfter(selection.start.paragraph, selection.end.paragraph)) {
    Ui().Beep(kBeepExclamation);
    return;
  }
  DeleteRange(*page_, selection.start, selection.end);
  caret = Absolute(TLPage::PointOf(selection.start));
  anchor = caret;
  end = caret;
  SetSelection(false, selection.start, selection.start, selection.start);
  UpdateCaretStyle();
}

void TPageObject::SelectAll() {
  const TextPoint origin{page_->x, page_->y};
  anchor = page_->SnapToCaret(origin);
  end = page_->SnapToCaret(TextPoint{SaturateToInt32(std::int64_t{origin.x} + page_->layout_width),
                                     SaturateToInt32(std::int64_t{origin.y} + page_->height)});
}

void TPageObject::SelectParagraph() {
  const TLParagraph* paragraph = GetCaretPosition().paragraph;
  if (paragraph == nullptr) {
    return;
  }
  const std::int64_t top = std::int64_t{page_->y} + paragraph->y;
  anchor = page_->SnapToCaret(
      TextPoint{SaturateToInt32(std::int64_t{page_->x} + paragraph->x), SaturateToInt32(top)});
  end = page_->SnapToCaret(TextPoint{SaturateToInt32(std::int64_t{page_->x} + page_->layout_width),
                                     SaturateToInt32(top + paragraph->height - 1)});
}

void TPageObject::UpdateCaretStyle() {
  const TextPosition at = GetCaretPosition();
  const TLParagraph* paragraph = at.paragraph;
  if (paragraph == nullptr) {
    paragraph = page_->Paragraphs().First();
    if (paragraph == nullptr) {
      return;
    }
    SetCurrentFont(paragraph->Font());
    SetCurrentEffectList(paragraph->Effects());
    return;
  }
  // The character before the caret; at the very start of the text the
  // caret cannot move left, so the first character's.
  const TLSymbol* symbol = nullptr;
  if (at.index > 0) {
    symbol = paragraph->SymbolAtIndex(at.index - 1);
  } else if (paragraph->Previous() == nullptr) {
    symbol = paragraph->SymbolAtIndex(0);
  }
  SetCurrentFont(symbol != nullptr ? symbol->Font() : paragraph->Font());
  SetCurrentEffectList(symbol != nullptr ? symbol->Effects() : paragraph->Effects());
}

std::string TPageObject::CollectSample(bool one_font, TLFont** font, const TLFont* wanted) const {
  const TextSelection selection = GetSelection();
  std::string sample;
  if (selection.start.paragraph != nullptr) {
    // A paragraph break shows as a blank between the characters it
    // separates, so that two paragraphs do not read as one word.
    std::size_t breaks = 0;
    const TLParagraph* first = selection.start.paragraph;
    bool run_started = false;
    WalkTextRange(
        selection.start, selection.end,
        [&breaks, first](const TLParagraph& paragraph) { breaks += &paragraph != first ? 1 : 0; },
        [&sample, &breaks, &run_started, one_font, font, wanted](const TLSymbol* symbol) {
          if (symbol == nullptr) {
            return true;
          }
          if (!run_started && wanted != nullptr && symbol->Font() != wanted) {
            breaks = 0;
            return true;  // not yet in the font asked for
          }
          if (one_font) {
            if (!run_started) {
              run_started = true;
              *font = symbol->Font();
            } else if (symbol->Font() != *font) {
              return false;  // the run ends
            }
          }
          if (!sample.empty() && breaks > 0) {
            if (sample.size() + breaks >= kSampleLength) {
              return false;  // no room for the character after the blanks
            }
            sample.append(breaks, ' ');
          }
          breaks = 0;
          const std::uint16_t code = symbol->Code();
          if (code > 0xFF) {
            if (sample.size() + 2 > kSampleLength) {
              return false;  // a double-byte character is not cut in two
            }
            sample += static_cast<char>(code >> 8);
          }
          sample += static_cast<char>(code & 0xFF);
          return sample.size() < kSampleLength;
        },
        [](const TLParagraph&) {});
  }
  if (sample.empty()) {
    sample = kSampleFallback;
  }
  return sample;
}

const char* TPageObject::GetSampleText() const {
  const std::string sample = CollectSample(false, nullptr);
  return ScratchStringBuilder().Begin().AppendString(sample.c_str()).Finish(0);
}

SampleRun TPageObject::GetSampleRun() const {
  SampleRun run{CurrentFont(), nullptr};
  const std::string sample = CollectSample(true, &run.font);
  run.text = ScratchStringBuilder().Begin().AppendString(sample.c_str()).Finish(0);
  return run;
}

SampleRun TPageObject::GetSampleRunIn(TLFont* font) const {
  SampleRun run{font, nullptr};
  const std::string sample = CollectSample(true, &run.font, font);
  run.text = ScratchStringBuilder().Begin().AppendString(sample.c_str()).Finish(0);
  return run;
}

}  // namespace captrix
