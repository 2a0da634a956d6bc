#include "shell/batch/batch_lines.h"

#include <charconv>

namespace captrix {
namespace {

bool IsBlank(char c) {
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

}  // namespace

std::vector<std::string> TokenizeBatchLine(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const auto at_end = [&] { return i >= line.size() || EndsLine(line[i]); };
  while (true) {
    while (!at_end() && IsBlank(line[i])) {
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
      while (!at_end() && !IsBlank(line[i])) {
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
  BatchLine job{std::move(tokens[0]), std::move(tokens[1]), std::move(tokens[2]), {}, {}};
  if (tokens.size() >= 5) {
    const std::string& number = tokens[4];
    int style = 0;
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, style);
    if (error == std::errc() && stop == end) {
      job.collection = std::move(tokens[3]);
      job.style = style;
    }
  }
  return job;
}

bool ReadBatchLine(std::istream& file, std::string& line) {
  line.clear();
  if (!file.good()) {
    return false;
  }
  bool any = false;
  char c = 0;
  while (file.get(c)) {
    any = true;
    if (c == '\n') {
      break;
    }
    if (line.size() < kMaxBatchLineLength) {
      line += c;
    }
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return any;
}

std::vector<SubstitutionPair> ReadSubstitutionList(std::istream& file) {
  std::vector<SubstitutionPair> pairs;
  std::string line;
  while (ReadBatchLine(file, line)) {
    std::size_t i = 0;
    std::string name;
    while (i < line.size() && !IsBlank(line[i]) && !IsControl(line[i])) {
      if (name.size() < kMaxSubstitutionName) {
        name += line[i];
      }
      ++i;
    }
    if (name.empty()) {
      continue;
    }
    while (i < line.size() && IsBlank(line[i])) {
      ++i;
    }
    std::string text;
    while (i < line.size() && !IsControl(line[i]) && text.size() < kMaxSubstitutionText) {
      text += line[i++];
    }
    pairs.push_back({std::move(name), std::move(text)});
  }
  return {pairs.rbegin(), pairs.rend()};
}

}  // namespace captrix
