#include "platform/fonts/unseen_letters.h"

#include <algorithm>
#include <iterator>

namespace captrix {
namespace {

struct UnseenRun {
  char32_t first;
  char32_t last;
  // The name of the run's one letter, or the stem that the letter's number
  // in its run follows ("VARIATION SELECTOR-" 1 ...), or that the ASCII
  // letter a tag letter carries follows ("TAG 'e'").
  const char* name;
  bool draws_nothing;
  // The number the run's first letter has after the stem; 0 when the run
  // is one letter named whole.
  int first_number = 0;
};

// By letter, from Unicode's names; the format characters among them are
// those of its default-ignorable letters that text from outside carries.
constexpr UnseenRun kUnseenRuns[] = {
    {0x0020, 0x0020, "SPACE", false},
    {0x00A0, 0x00A0, "NO-BREAK SPACE", false},
    {0x00AD, 0x00AD, "SOFT HYPHEN", true},
    {0x034F, 0x034F, "COMBINING GRAPHEME JOINER", true},
    {0x061C, 0x061C, "ARABIC LETTER MARK", true},
    {0x180E, 0x180E, "MONGOLIAN VOWEL SEPARATOR", true},
    {0x2000, 0x2000, "EN QUAD", false},
    {0x2001, 0x2001, "EM QUAD", false},
    {0x2002, 0x2002, "EN SPACE", false},
    {0x2003, 0x2003, "EM SPACE", false},
    {0x2004, 0x2004, "THREE-PER-EM SPACE", false},
    {0x2005, 0x2005, "FOUR-PER-EM SPACE", false},
    {0x2006, 0x2006, "SIX-PER-EM SPACE", false},
    {0x2007, 0x2007, "FIGURE SPACE", false},
    {0x2008, 0x2008, "PUNCTUATION SPACE", false},
    {0x2009, 0x2009, "THIN SPACE", false},
    {0x200A, 0x200A, "HAIR SPACE", false},
    {0x200B, 0x200B, "ZERO WIDTH SPACE", true},
    {0x200C, 0x200C, "ZERO WIDTH NON-JOINER", true},
    {0x200D, 0x200D, "ZERO WIDTH JOINER", true},
    {0x200E, 0x200E, "LEFT-TO-RIGHT MARK", true},
    {0x200F, 0x200F, "RIGHT-TO-LEFT MARK", true},
    {0x202A, 0x202A, "LEFT-TO-RIGHT EMBEDDING", true},
    {0x202B, 0x202B, "RIGHT-TO-LEFT EMBEDDING", true},
    {0x202C, 0x202C, "POP DIRECTIONAL FORMATTING", true},
    {0x202D, 0x202D, "LEFT-TO-RIGHT OVERRIDE", true},
    {0x202E, 0x202E, "RIGHT-TO-LEFT OVERRIDE", true},
    {0x202F, 0x202F, "NARROW NO-BREAK SPACE", false},
    {0x205F, 0x205F, "MEDIUM MATHEMATICAL SPACE", false},
    {0x2060, 0x2060, "WORD JOINER", true},
    {0x2061, 0x2061, "FUNCTION APPLICATION", true},
    {0x2062, 0x2062, "INVISIBLE TIMES", true},
    {0x2063, 0x2063, "INVISIBLE SEPARATOR", true},
    {0x2064, 0x2064, "INVISIBLE PLUS", true},
    {0x2066, 0x2066, "LEFT-TO-RIGHT ISOLATE", true},
    {0x2067, 0x2067, "RIGHT-TO-LEFT ISOLATE", true},
    {0x2068, 0x2068, "FIRST STRONG ISOLATE", true},
    {0x2069, 0x2069, "POP DIRECTIONAL ISOLATE", true},
    {0x3000, 0x3000, "IDEOGRAPHIC SPACE", false},
    {0xFE00, 0xFE0F, "VARIATION SELECTOR-", true, 1},
    // Unicode's formal alias: a byte-order mark is what it is met as.
    {0xFEFF, 0xFEFF, "BYTE ORDER MARK", true},
    {0xE0001, 0xE0001, "LANGUAGE TAG", true},
    // Named by the ASCII letter each tags, rather than by Unicode's name.
    {0xE0020, 0xE007E, "TAG", true},
    {0xE007F, 0xE007F, "CANCEL TAG", true},
    {0xE0100, 0xE01EF, "VARIATION SELECTOR-", true, 17},
};

static_assert(std::is_sorted(std::begin(kUnseenRuns), std::end(kUnseenRuns),
                             [](const UnseenRun& a, const UnseenRun& b) {
                               return a.last < b.first;
                             }));

const UnseenRun* RunOf(char32_t letter) {
  const auto* it = std::ranges::lower_bound(kUnseenRuns, letter, {}, &UnseenRun::last);
  return it != std::end(kUnseenRuns) && it->first <= letter ? it : nullptr;
}

}  // namespace

bool DrawsNothing(char32_t letter) {
  const UnseenRun* run = RunOf(letter);
  return run != nullptr && run->draws_nothing;
}

std::optional<std::string> UnseenLetterName(char32_t letter) {
  const UnseenRun* run = RunOf(letter);
  if (run == nullptr) {
    return std::nullopt;
  }
  if (run->first == 0xE0020) {
    return std::string(run->name) + " '" + static_cast<char>(letter - 0xE0000) + '\'';
  }
  if (run->first_number == 0) {
    return std::string(run->name);
  }
  return std::string(run->name) +
         std::to_string(run->first_number + static_cast<int>(letter - run->first));
}

}  // namespace captrix
