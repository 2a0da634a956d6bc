#include "platform/base/handed_text.h"

#include <limits>
#include <sstream>
#include <utility>

#include "platform/base/utf8.h"

namespace captrix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
constexpr std::string_view kUtf32LittleMark{"\xFF\xFE\0\0", 4};
constexpr std::string_view kUtf32BigMark{"\0\0\xFE\xFF", 4};

bool IsHighSurrogate(std::uint16_t unit) {
  return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(std::uint16_t unit) {
  return unit >= 0xDC00 && unit < 0xE000;
}

// How far into an unmarked text its encoding is looked for.
constexpr std::size_t kEncodingSample = 512;

// True when the bytes at `first`, `first` + 2, ... of the sample's whole
// pairs look like the high bytes of UTF-16 text in a few scripts: a zero
// among them (a space, a digit or a line end) and at most three values in
// all. Text of code-page bytes with a stray NUL has many.
bool LooksLikeHighBytes(std::string_view sample, std::size_t first) {
  constexpr std::size_t kFewestPairs = 4;
  constexpr std::size_t kMostScripts = 3;
  const std::size_t pairs = sample.size() / 2;
  if (pairs < kFewestPairs) {
    return false;
  }
  std::string seen;
  for (std::size_t i = 0; i < pairs; ++i) {
    const char byte = sample[2 * i + first];
    if (seen.find(byte) == std::string::npos) {
      seen += byte;
      if (seen.size() > kMostScripts) {
        return false;
      }
    }
  }
  return seen.find('\0') != std::string::npos;
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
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

void HandedTextLines::Start() {
  started_ = true;
  // Bytes that turn out not to be a mark are the first line's. Four tell
  // UTF-32 apart.
  char c = 0;
  while (ahead_.size() < 4 && file_.get(c)) {
    ahead_ += c;
  }
  const auto zero = [this](std::size_t i) { return i < ahead_.size() && ahead_[i] == '\0'; };
  const bool four = ahead_.size() >= 4;
  if (ahead_.starts_with(kByteOrderMark)) {
    ahead_.erase(0, kByteOrderMark.size());
  } else if (ahead_.starts_with(kUtf32LittleMark) || ahead_.starts_with(kUtf32BigMark) ||
             (four && !zero(0) && zero(1) && zero(2) && zero(3)) ||
             (four && zero(0) && zero(1) && zero(2) && !zero(3))) {
    encoding_ = Encoding::kUtf32;
  } else if (ahead_.size() >= 2 && zero(0) && !zero(1)) {
    // Big endian without its mark: a letter below U+0100 starts with a zero
    // byte, which no other text does.
    encoding_ = Encoding::kUtf16BigUnmarked;
  } else if (ahead_.starts_with(kUtf16LittleMark)) {
    encoding_ = Encoding::kUtf16Little;
    ahead_.erase(0, kUtf16LittleMark.size());
  } else if (ahead_.starts_with(kUtf16BigMark)) {
    encoding_ = Encoding::kUtf16Big;
    ahead_.erase(0, kUtf16BigMark.size());
  } else if (ahead_.size() >= 2 && ahead_[0] != '\0' && ahead_[1] == '\0') {
    // What Windows calls Unicode, saved without its mark: no other text
    // starts with a zero byte second.
    encoding_ = Encoding::kUtf16Little;
  } else {
    // Unmarked UTF-16 whose first letter lies past U+00FF (Cyrillic,
    // Greek...): told by its high bytes further on.
    while (ahead_.size() < kEncodingSample && file_.get(c)) {
      ahead_ += c;
    }
    if (LooksLikeHighBytes(ahead_, 1)) {
      encoding_ = Encoding::kUtf16Little;
    } else if (LooksLikeHighBytes(ahead_, 0)) {
      encoding_ = Encoding::kUtf16BigUnmarked;
    }
  }
}

bool HandedTextLines::GetByte(char& c) {
  if (ahead_at_ < ahead_.size()) {
    c = ahead_[ahead_at_++];
    if (ahead_at_ == ahead_.size()) {
      ahead_.clear();
      ahead_at_ = 0;
    }
    return true;
  }
  return static_cast<bool>(file_.get(c));
}

bool HandedTextLines::GetUnit(std::uint16_t& unit) {
  char first = 0;
  char second = 0;
  if (!GetByte(first)) {
    return false;
  }
  if (!GetByte(second)) {
    // An odd byte at the end is half a character.
    unit = static_cast<std::uint16_t>(kReplacementCharacter);
    damaged_ = true;
    return true;
  }
  const auto low = static_cast<unsigned char>(encoding_ == Encoding::kUtf16Little ? first : second);
  const auto high =
      static_cast<unsigned char>(encoding_ == Encoding::kUtf16Little ? second : first);
  unit = static_cast<std::uint16_t>(high << 8 | low);
  return true;
}

bool HandedTextLines::Get(char& c) {
  if (decoded_.empty()) {
    if (encoding_ == Encoding::kBytes) {
      return GetByte(c);
    }
    std::uint16_t unit = 0;
    if (!GetUnit(unit)) {
      return false;
    }
    char32_t character = unit;
    if (IsHighSurrogate(unit)) {
      std::uint16_t next = 0;
      character = kReplacementCharacter;
      damaged_ = true;
      if (GetUnit(next)) {
        if (IsLowSurrogate(next)) {
          character = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (next - 0xDC00);
          damaged_ = false;
        } else {
          // Not a pair: the next unit is a character of its own.
          const char bytes[2] = {static_cast<char>(next & 0xFF), static_cast<char>(next >> 8)};
          ahead_.insert(ahead_at_, encoding_ == Encoding::kUtf16Little
                                       ? std::string(bytes, 2)
                                       : std::string{bytes[1], bytes[0]});
        }
      }
    } else if (IsLowSurrogate(unit)) {
      character = kReplacementCharacter;
      damaged_ = true;
    }
    if (character == 0) {
      c = '\0';
      return true;
    }
    AppendUtf8(decoded_, character);
  }
  c = decoded_.front();
  decoded_.erase(0, 1);
  return true;
}

std::string_view HandedTextLines::UnreadEncoding() const {
  switch (encoding_) {
    case Encoding::kUtf32:
      return "UTF-32 text";
    case Encoding::kUtf16BigUnmarked:
      return "big-endian UTF-16 text with no byte-order mark";
    default:
      return {};
  }
}

bool HandedTextLines::Next(std::string& line, bool* cut) {
  line.clear();
  nul_at_.reset();
  damaged_at_.reset();
  ended_ = false;
  if (cut != nullptr) {
    *cut = false;
  }
  if (!started_) {
    Start();
  }
  if (!UnreadEncoding().empty()) {
    return false;
  }
  bool any = false;
  bool longer = false;
  char c = 0;
  std::size_t characters = 0;  // in the line so far
  while (Get(c)) {
    any = true;
    if (std::exchange(damaged_, false) && !damaged_at_) {
      damaged_at_ = characters;
    }
    // A character's first byte counts it.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++characters;
    }
    if (c == '\n') {
      ended_ = true;
      break;
    }
    if (c == '\r') {
      ended_ = true;
      // CR LF is one line end.
      char next = 0;
      if (Get(next) && next != '\n') {
        decoded_.insert(0, 1, next);
      }
      break;
    }
    if (c == '\0' && !nul_at_) {
      nul_at_ = line.size();
    }
    if (nul_at_) {
      continue;
    }
    if (line.size() < max_length_) {
      line += c;
    } else {
      longer = true;
    }
  }
  if (cut != nullptr) {
    *cut = longer;
  }
  return any;
}

HandedText ReadHandedText(std::string_view bytes) {
  std::istringstream file{std::string(bytes)};
  HandedTextLines lines(file, std::numeric_limits<std::size_t>::max());
  HandedText handed;
  std::string line;
  std::int32_t number = 0;
  while (lines.Next(line)) {
    ++number;
    handed.text += line;
    if (const std::optional<std::size_t> damaged = lines.DamagedAt();
        damaged && handed.damaged_line == 0) {
      handed.damaged_line = number;
      handed.damaged_column = *damaged;
    }
    if (const std::optional<std::size_t> nul = lines.NulAt()) {
      handed.nul_line = number;
      handed.nul_column = *nul;
      break;
    }
    if (lines.LineEnded()) {
      handed.text += '\n';
    }
  }
  handed.unread_encoding = lines.UnreadEncoding();
  handed.utf8 = lines.ReadsUtf16() || IsValidUtf8(handed.text);
  return handed;
}

}  // namespace captrix
