#include "shell/batch/batch_lines.h"

#include <algorithm>

#include "engine/core/saturate.h"
#include "platform/base/handed_text.h"

namespace captrix {
namespace {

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

// Drops the start of a UTF-8 character that a cut left at the end of
// `text`.
void DropCutCharacter(std::string& text) {
  std::size_t start = text.size();
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80 &&
         text.size() - start < 3) {
    --start;
  }
  if (start == 0) {
    return;
  }
  const auto lead = static_cast<unsigned char>(text[start - 1]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (lead >= 0xC0 && text.size() - (start - 1) < length) {
    text.resize(start - 1);
  }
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

std::vector<std::string> TokenizeBatchLine(std::string_view line) {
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
    if (token.size() > kMaxBatchTokenLength) {
      token.resize(kMaxBatchTokenLength);
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::optional<BatchLine> ParseBatchLine(std::string_view line) {
  std::vector<std::string> tokens = TokenizeBatchLine(line);
  if (tokens.size() < 3) {
    return std::nullopt;
  }
  BatchLine job{std::move(tokens[0]), std::move(tokens[1]), std::move(tokens[2]), {}, {}, {}};
  if (tokens.size() >= 5) {
    job.collection = std::move(tokens[3]);
    job.style = ParseStyleNumber(tokens[4]);
    job.style_token = std::move(tokens[4]);
  }
  return job;
}

std::vector<SubstitutionPair> ReadSubstitutionList(std::istream& file, bool utf8,
                                                   std::int32_t* cut_line) {
  if (cut_line != nullptr) {
    *cut_line = 0;
  }
  std::vector<SubstitutionPair> pairs;
  std::string line;
  std::int32_t number = 0;
  bool cut = false;
  HandedTextLines lines(file, kMaxBatchLineLength);
  while (lines.Next(line, &cut)) {
    ++number;
    if (cut && cut_line != nullptr && *cut_line == 0) {
      *cut_line = number;
    }
    if (utf8 && cut) {
      DropCutCharacter(line);
    }
    std::size_t i = 0;
    std::string name;
    while (i < line.size() && !IsSpaceOrTab(line[i]) && !IsControl(line[i])) {
      if (name.size() < kMaxSubstitutionName) {
        name += line[i];
      }
      ++i;
    }
    if (name.empty()) {
      continue;
    }
    while (i < line.size() && IsSpaceOrTab(line[i])) {
      ++i;
    }
    std::string text;
    while (i < line.size() && !IsControl(line[i]) && text.size() < kMaxSubstitutionText) {
      text += line[i++];
    }
    if (utf8) {
      DropCutCharacter(name);
      DropCutCharacter(text);
    }
    pairs.push_back({std::move(name), std::move(text), number});
  }
  return {pairs.rbegin(), pairs.rend()};
}

}  // namespace captrix
