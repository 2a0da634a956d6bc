#include "platform/base/handed_text.h"

#include "platform/base/utf8.h"

namespace captrix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

std::optional<std::string> HandedUtf8Text(std::string_view bytes) {
  if (!IsValidUtf8(bytes)) {
    return std::nullopt;
  }
  return std::string(WithoutByteOrderMark(bytes));
}

void SkipByteOrderMark(std::FILE* file) {
  const long start = std::ftell(file);
  char bytes[kByteOrderMark.size()] = {};
  const std::size_t read = std::fread(bytes, 1, sizeof bytes, file);
  if (std::string_view(bytes, read) != kByteOrderMark && start >= 0) {
    std::fseek(file, start, SEEK_SET);
  }
}

HandedTextLines::HandedTextLines(std::istream& file, std::size_t max_length)
    : file_(file), max_length_(max_length) {}

bool HandedTextLines::Get(char& c) {
  if (!ahead_.empty()) {
    c = ahead_.front();
    ahead_.erase(0, 1);
    return true;
  }
  return static_cast<bool>(file_.get(c));
}

bool HandedTextLines::Next(std::string& line, bool* cut) {
  line.clear();
  if (cut != nullptr) {
    *cut = false;
  }
  if (!started_) {
    started_ = true;
    // Bytes that turn out not to be the mark are the first line's.
    char c = 0;
    while (ahead_.size() < kByteOrderMark.size() && file_.get(c)) {
      ahead_ += c;
      if (!kByteOrderMark.starts_with(ahead_)) {
        break;
      }
    }
    if (ahead_ == kByteOrderMark) {
      ahead_.clear();
    }
  }
  if (ahead_.empty() && !file_.good()) {
    return false;
  }
  bool any = false;
  bool longer = false;
  char c = 0;
  while (Get(c)) {
    any = true;
    if (c == '\n') {
      break;
    }
    if (line.size() < max_length_) {
      line += c;
    } else if (c != '\r') {
      longer = true;
    }
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  if (cut != nullptr) {
    *cut = longer;
  }
  return any;
}

}  // namespace captrix
