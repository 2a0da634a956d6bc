#include "shell/batch/batch_lines.h"

#include <algorithm>
#include <iterator>

#include "engine/core/saturate.h"
#include "platform/base/handed_text.h"
#include "platform/base/utf8.h"
#include "platform/fonts/letter_composition.h"

namespace captrix {
namespace {

// The parts (a base letter and marks) a letter of decomposed text is read
// in, at most.
constexpr std::size_t kMaxLetterParts = 4;

// UTF-8 `text` with each letter joined with the marks after it, as limits
// count letters: decomposed text counts as the letters it stands for.
std::string ComposedUtf8(std::string_view text) {
  std::u32string letters;
  for (std::size_t i = 0; i < text.size();) {
    letters += NextUtf8(text, i);
  }
  std::string composed;
  for (const char32_t letter : ComposeLetters(letters)) {
    AppendUtf8(composed, letter);
  }
  return composed;
}

bool IsSpaceOrTab(char c) {
  return c == ' ' || c == '\t';
}

bool IsControl(char c) {
  return static_cast<unsigned char>(c) < 0x20;
}

// A token ends at a blank or the line's end; the line's end is its first
// control character other than a tab.
bool EndsLine(char c) {
  return IsControl(c) && c != '\t';
}

// The bytes of the character at `i` of `line`: a letter of UTF-8 text
// (joined with its marks, see ComposedUtf8), or a byte of code-page text.
// Limits count these, letters as they are read.
std::size_t CharacterSize(std::string_view line, std::size_t i, bool utf8) {
  if (!utf8) {
    return 1;
  }
  std::size_t next = i;
  NextUtf8(line, next);
  return next - i;
}

// The bytes of the first `max_characters` characters of `line`.
std::size_t CharactersEnd(std::string_view line, std::size_t max_characters, bool utf8) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < line.size() && count < max_characters; ++count) {
    end += CharacterSize(line, end, utf8);
  }
  return end;
}

// A decimal integer of any length, with an optional sign, held within
// 32 bits: a number past that range names no style either.
std::optional<std::int32_t> ParseStyleNumber(std::string_view number) {
  std::size_t i = 0;
  const bool negative = !number.empty() && number[0] == '-';
  if (!number.empty() && (number[0] == '-' || number[0] == '+')) {
    ++i;
  }
  if (i == number.size()) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (; i < number.size(); ++i) {
    if (number[i] < '0' || number[i] > '9') {
      return std::nullopt;
    }
    value = std::min<std::int64_t>(value * 10 + (number[i] - '0'), std::int64_t{1} << 32);
  }
  return SaturateToInt32(negative ? -value : value);
}

}  // namespace

std::size_t BatchLineCharacters(std::string_view text) {
  if (!IsValidUtf8(text)) {
    return text.size();
  }
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> TokenizeBatchLine(std::string_view line, std::vector<std::size_t>* cut) {
  const bool utf8 = IsValidUtf8(line);
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const auto at_end = [&] { return i >= line.size() || EndsLine(line[i]); };
  while (true) {
    while (!at_end() && IsSpaceOrTab(line[i])) {
      ++i;
    }
    if (at_end()) {
      break;
    }
    std::string token;
    if (line[i] == '@') {
      token += '@';
      ++i;
    }
    if (!at_end() && line[i] == '"') {
      ++i;
      while (!at_end() && line[i] != '"') {
        token += line[i++];
      }
      if (!at_end()) {
        ++i;  // the closing quote
      }
    } else {
      while (!at_end() && !IsSpaceOrTab(line[i])) {
        token += line[i++];
      }
    }
    if (const std::size_t end = CharactersEnd(token, kMaxBatchTokenLength, utf8);
        end < token.size()) {
      token.resize(end);
      if (cut != nullptr) {
        cut->push_back(tokens.size() + 1);
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::optional<BatchLine> ParseBatchLine(std::string_view line) {
  std::vector<std::size_t> cut;
  std::vector<std::string> tokens = TokenizeBatchLine(line, &cut);
  if (tokens.size() < 3) {
    return std::nullopt;
  }
  BatchLine job{
      std::move(tokens[0]), std::move(tokens[1]), std::move(tokens[2]), {}, {}, {}, {}, 0};
  // A token the line ignores (see `ignored`) names nothing, cut or whole.
  const std::size_t used = tokens.size() >= 5 ? 5 : 3;
  if (!cut.empty() && cut.front() <= used) {
    job.cut_token = cut.front();
  }
  if (tokens.size() == 4) {
    job.ignored.push_back(std::move(tokens[3]));
  }
  if (tokens.size() >= 5) {
    job.collection = std::move(tokens[3]);
    job.style = ParseStyleNumber(tokens[4]);
    job.style_token = std::move(tokens[4]);
    job.ignored.assign(std::make_move_iterator(tokens.begin() + 5),
                       std::make_move_iterator(tokens.end()));
  }
  return job;
}

std::vector<SubstitutionPair> ReadSubstitutionList(std::istream& file, bool utf8,
                                                   std::int32_t* cut_line,
                                                   std::int32_t* cut_text_line) {
  for (std::int32_t* line : {cut_line, cut_text_line}) {
    if (line != nullptr) {
      *line = 0;
    }
  }
  std::vector<SubstitutionPair> pairs;
  std::string line;
  std::int32_t number = 0;
  bool cut = false;
  // A UTF-8 line is read far enough to hold the line limit's letters at
  // their longest, each a base letter and marks, then joined into its
  // letters and cut at that many of them.
  HandedTextLines lines(
      file, utf8 ? kMaxBatchLineLength * kMaxUtf8Bytes * kMaxLetterParts : kMaxBatchLineLength);
  while (lines.Next(line, &cut)) {
    ++number;
    if (utf8) {
      line = ComposedUtf8(line);
    }
    if (const std::size_t end = CharactersEnd(line, kMaxBatchLineLength, utf8); end < line.size()) {
      line.resize(end);
      cut = true;
    }
    if (cut && cut_line != nullptr && *cut_line == 0) {
      *cut_line = number;
    }
    std::size_t i = 0;
    std::string name;
    for (std::size_t count = 0; i < line.size() && !IsSpaceOrTab(line[i]) && !IsControl(line[i]);
         ++count) {
      const std::size_t size = CharacterSize(line, i, utf8);
      if (count < kMaxSubstitutionName) {
        name.append(line, i, size);
      }
      i += size;
    }
    if (name.empty()) {
      continue;
    }
    while (i < line.size() && IsSpaceOrTab(line[i])) {
      ++i;
    }
    // A tab inside the text is a space, as in handed text: a spreadsheet's
    // cells stay apart instead of ending the text at the first of them.
    std::string text;
    std::size_t count = 0;
    for (; i < line.size() && (line[i] == '\t' || !IsControl(line[i])) &&
           count < kMaxSubstitutionText;
         ++count) {
      if (line[i] == '\t') {
        text += ' ';
        ++i;
        continue;
      }
      const std::size_t size = CharacterSize(line, i, utf8);
      text.append(line, i, size);
      i += size;
    }
    const bool text_cut = i < line.size() && (line[i] == '\t' || !IsControl(line[i]));
    if (text_cut && cut_text_line != nullptr && *cut_text_line == 0) {
      *cut_text_line = number;
    }
    pairs.push_back({std::move(name), std::move(text), number});
  }
  return {pairs.rbegin(), pairs.rend()};
}

}  // namespace captrix
