#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/text/font_change.h"
#include "document/text/page_object.h"  // TPageObject's editing operations
#include "document/text/text_range.h"
#include "engine/core/saturate.h"
#include "engine/support/scratch_strings.h"
#include "platform/fonts/code_page.h"
#include "platform/services/ui_hooks.h"

namespace captrix {
namespace {

// The sample text of an empty selection: "AaZz" and the Cyrillic capital
// and small A and YA of code page 1251.
constexpr char kSampleFallback[] = "AaZz\xC0\xE0\xDF\xFF";
constexpr std::size_t kSampleLength = 16;

// One character of a sample: a blank of a paragraph break has no font.
struct SampleChar {
  TLFont* font;
  std::uint16_t code;
  bool mark;
};

// The code of `own`'s character `code` in `font`; none when `font`'s
// script does not hold its letter. Blanks and control codes are the same in
// every script.
std::optional<std::uint16_t> CodeIn(const TLFont& font, const TLFont& own, std::uint16_t code) {
  if (&font == &own || code <= TLSymbol::kSpace) {
    return code;
  }
  const std::optional<char32_t> letter = own.LetterOf(code);
  if (!letter) {
    return std::nullopt;
  }
  return UnicodeToCode(font.CodePage(), *letter);
}

// Whether `font` is `other`'s face, size and look in another script, as the
// letters a box holds in another script are.
bool SameFaceInAnotherScript(const TLFont& font, const TLFont& other) {
  DefaultTextFont described = DescribeFont(font);
  described.font.lfCharSet = other.RequestedCharSet();
  return SameFont(described, DescribeFont(other));
}

// The first of the run's fonts whose script holds every letter of the run;
// null when none does.
TLFont* FontHoldingRun(const std::vector<SampleChar>& run) {
  for (const SampleChar& candidate : run) {
    if (candidate.font == nullptr) {
      continue;
    }
    if (std::all_of(run.begin(), run.end(), [&candidate](const SampleChar& c) {
          return c.font == nullptr || CodeIn(*candidate.font, *c.font, c.code).has_value();
        })) {
      return candidate.font;
    }
  }
  return nullptr;
}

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

std::string TPageObject::CollectSample(bool one_font, TLFont** font, const TLFont* wanted,
                                       bool across_scripts) const {
  const TextSelection selection = GetSelection();
  // The run's characters in order, a blank of a paragraph break without a
  // font; `letter_bytes` counts the bytes of the letters, not their marks.
  std::vector<SampleChar> run;
  std::size_t letter_bytes = 0;
  std::size_t bytes = 0;
  TLFont* first_font = nullptr;
  // Whether the run went on into another paragraph: another script goes on
  // the run only within the paragraph it starts in, where a box keeps the
  // letters its script lacks.
  bool crossed = false;
  if (selection.start.paragraph != nullptr) {
    // A paragraph break shows as a blank between the characters it
    // separates, so that two paragraphs do not read as one word.
    std::size_t breaks = 0;
    const TLParagraph* first = selection.start.paragraph;
    WalkTextRange(
        selection.start, selection.end,
        [&breaks, first](const TLParagraph& paragraph) { breaks += &paragraph != first ? 1 : 0; },
        [&](const TLSymbol* symbol) {
          if (symbol == nullptr) {
            return true;
          }
          if (first_font == nullptr && wanted != nullptr && symbol->Font() != wanted) {
            breaks = 0;
            return true;  // not yet in the font asked for
          }
          if (first_font == nullptr) {
            first_font = symbol->Font();
          } else if (one_font && symbol->Font() != first_font &&
                     !(across_scripts && !crossed && breaks == 0 &&
                       SameFaceInAnotherScript(*symbol->Font(), *first_font))) {
            return false;  // the run ends
          }
          const std::size_t size = symbol->Code() > 0xFF ? 2 : 1;
          // A mark goes with its letter and takes no room of the limit's;
          // a letter with very many marks is cut at twice the limit.
          if (symbol->IsMark() && !run.empty()) {
            if (bytes + size > 2 * kSampleLength) {
              return false;
            }
            run.push_back({symbol->Font(), symbol->Code(), true});
            bytes += size;
            return true;
          }
          if (!run.empty() && breaks > 0) {
            if (letter_bytes + breaks >= kSampleLength) {
              return false;  // no room for the character after the blanks
            }
            run.insert(run.end(), breaks, SampleChar{nullptr, TLSymbol::kSpace, false});
            crossed = true;
            letter_bytes += breaks;
            bytes += breaks;
          }
          breaks = 0;
          if (letter_bytes >= kSampleLength || letter_bytes + size > kSampleLength) {
            return false;  // a double-byte character is not cut in two
          }
          run.push_back({symbol->Font(), symbol->Code(), false});
          letter_bytes += size;
          bytes += size;
          return true;
        },
        [](const TLParagraph&) {});
  }
  if (one_font && first_font != nullptr) {
    *font = first_font;
    if (TLFont* holder = FontHoldingRun(run); holder != nullptr) {
      *font = holder;
    } else {
      // No one script holds them all: the run up to the first letter in
      // another font, without the marks and blanks before it.
      auto cut = std::find_if(run.begin(), run.end(), [first_font](const SampleChar& c) {
        return c.font != nullptr && c.font != first_font;
      });
      // A mark in another font takes its letter out with it.
      if (cut != run.end() && cut->mark) {
        while (cut != run.begin() && (cut - 1)->mark) {
          --cut;
        }
        if (cut != run.begin()) {
          --cut;
        }
      }
      while (cut != run.begin() && (cut - 1)->font == nullptr) {
        --cut;
      }
      run.erase(cut, run.end());
    }
  }
  std::string sample;
  for (const SampleChar& c : run) {
    const std::uint16_t written =
        c.font != nullptr && one_font ? CodeIn(**font, *c.font, c.code).value_or(c.code) : c.code;
    if (written > 0xFF) {
      sample += static_cast<char>(written >> 8);
    }
    sample += static_cast<char>(written & 0xFF);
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

SampleRun TPageObject::GetLetterSample() const {
  SampleRun run{CurrentFont(), nullptr};
  const std::string sample = CollectSample(true, &run.font, nullptr, true);
  run.text = ScratchStringBuilder().Begin().AppendString(sample.c_str()).Finish(0);
  return run;
}

std::u32string TPageObject::GetSampleLettersIn(TLFont* font) const {
  TLFont* run_font = font;
  const std::string sample = CollectSample(true, &run_font, font, true);
  const int code_page = run_font->CodePage();
  std::u32string letters;
  for (std::size_t at = 0; at < sample.size();) {
    const auto byte = static_cast<std::uint8_t>(sample[at++]);
    std::uint16_t code = byte;
    if (IsLeadByte(code_page, byte) && at < sample.size()) {
      code = static_cast<std::uint16_t>(byte << 8 | static_cast<std::uint8_t>(sample[at++]));
    }
    if (const std::optional<char32_t> letter = CodeToUnicode(code_page, code)) {
      letters += *letter;
    }
  }
  return letters;
}

SampleRun TPageObject::GetSampleRunIn(TLFont* font) const {
  SampleRun run{font, nullptr};
  const std::string sample = CollectSample(true, &run.font, font);
  run.text = ScratchStringBuilder().Begin().AppendString(sample.c_str()).Finish(0);
  return run;
}

}  // namespace captrix
