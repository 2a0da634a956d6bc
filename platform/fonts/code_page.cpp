/*
 * Maps the character codes of numbered code pages to Unicode and back. CodePageTable builds a code
 * page's whole mapping from iconv, and TableOf caches each table for the life of the process,
 * under a mutex. The symbol code page is handled by arithmetic instead of a table. The text
 * functions walk byte strings and join a lead byte with its trail byte into one 16-bit code before
 * each lookup.
 */
#include "platform/fonts/code_page.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/utf8.h"
#include "platform/fonts/font_types.h"
#include "platform/fonts/locale_code_page.h"

namespace captrix {
namespace {

struct CharsetEntry {
  std::uint8_t charset;
  int code_page;
};

// Both lookups search front to back and take the first match. Character set 1 is absent, so it
// falls through to the ANSI code page.
constexpr CharsetEntry kCharsets[] = {
    {204, 1251}, {0, 1252},   {238, 1250}, {161, 1253}, {162, 1254},
    {177, 1255}, {178, 1256}, {186, 1257}, {163, 1258}, {222, 874},
    {128, 932},  {134, 936},  {129, 949},  {136, 950},  {2, kSymbolCodePage},
};

// Lies above every Unicode value, so it cannot clash with a real mapping.
constexpr char32_t kUnassigned = 0xFFFFFFFF;

// The ANSI code page setting; the person's locale gives its default.
std::atomic<int>& AnsiCodePageSetting() {
  // Read from the environment once, on first use. Being atomic, it can be changed by
  // SetAnsiCodePage while other threads read it.
  static std::atomic<int> setting{EnvironmentAnsiCodePage()};
  return setting;
}

// The whole mapping of one code page, built once from iconv. iconv stops on
// an unassigned byte and holds back characters of the stateful code pages
// until flushed, so every code is converted on its own, flushed, and an
// unassigned one is simply left out of the table.
class CodePageTable {
 public:
  explicit CodePageTable(int code_page) {
    const std::string name = "CP" + std::to_string(code_page);
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    // A code page that iconv does not know leaves both tables empty and no lead bytes, so every
    // lookup answers none. TableOf keeps that empty table, so iconv_open is not tried again for
    // that page.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      return;
    }
    to_unicode_.assign(256, kUnassigned);
    for (int byte = 0; byte < 256; ++byte) {
      const char input[1] = {static_cast<char>(byte)};
      int error = 0;
      to_unicode_[static_cast<std::size_t>(byte)] = Convert(cd, input, 1, error);
      // iconv reports EINVAL for an incomplete multibyte sequence, which marks this byte as the
      // start of a double-byte character.
      lead_bytes_[static_cast<std::size_t>(byte)] = error == EINVAL;
    }
    bool double_byte = false;
    for (bool lead : lead_bytes_) {
      double_byte = double_byte || lead;
    }
    if (double_byte) {
      // The table grows to every 16-bit code, but only the rows of lead bytes are filled. For
      // example, lead 0x82 with trail 0xA0 lands at index 0x82A0.
      to_unicode_.resize(65536, kUnassigned);
      for (int lead = 0; lead < 256; ++lead) {
        if (!lead_bytes_[static_cast<std::size_t>(lead)]) {
          continue;
        }
        for (int trail = 0; trail < 256; ++trail) {
          const char input[2] = {static_cast<char>(lead), static_cast<char>(trail)};
          int error = 0;
          to_unicode_[static_cast<std::size_t>(lead << 8 | trail)] = Convert(cd, input, 2, error);
        }
      }
    }
    iconv_close(cd);
    for (std::size_t code = 0; code < to_unicode_.size(); ++code) {
      // Codes are scanned upward, and emplace keeps an existing key, so the lowest code wins when
      // two codes give the same character.
      if (to_unicode_[code] != kUnassigned && !(code < 256 && lead_bytes_[code])) {
        from_unicode_.emplace(to_unicode_[code], static_cast<std::uint16_t>(code));
      }
    }
  }

  std::optional<char32_t> ToUnicode(std::uint16_t code) const {
    if (code < 256 && lead_bytes_[code]) {
      return std::nullopt;  // a lead byte alone is no character
    }
    if (code >= to_unicode_.size() || to_unicode_[code] == kUnassigned) {
      return std::nullopt;
    }
    return to_unicode_[code];
  }

  std::optional<std::uint16_t> FromUnicode(char32_t character) const {
    const auto it = from_unicode_.find(character);
    if (it == from_unicode_.end()) {
      return std::nullopt;
    }
    return it->second;
  }

  bool IsLeadByte(std::uint8_t byte) const { return lead_bytes_[byte]; }

 private:
  // One character from `size` bytes; kUnassigned unless exactly one comes
  // out. `error` receives errno of a failed conversion.
  static char32_t Convert(iconv_t cd, const char* bytes, std::size_t size, int& error) {
    // Resets the shift state so that each code converts from the initial state, unaffected by the
    // one before.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 16> output{};
    char* in = const_cast<char*>(bytes);
    std::size_t in_left = size;
    char* out = output.data();
    std::size_t out_left = output.size();
    if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
      error = errno;
      return kUnassigned;
    }
    if (iconv(cd, nullptr, nullptr, &out, &out_left) == static_cast<std::size_t>(-1)) {
      error = errno;
      return kUnassigned;
    }
    // Exactly four output bytes means exactly one UTF-32 character. A code that yields two
    // characters counts as unassigned.
    if (in_left != 0 || output.size() - out_left != 4) {
      return kUnassigned;
    }
    std::uint32_t value = 0;
    // UTF-32LE puts the low byte first, so the bytes are read from last to first: 41 00 00 00
    // gives 0x41.
    for (int i = 3; i >= 0; --i) {
      value = value << 8 | static_cast<std::uint8_t>(output[static_cast<std::size_t>(i)]);
    }
    return value;
  }

  std::vector<char32_t> to_unicode_;
  std::unordered_map<char32_t, std::uint16_t> from_unicode_;
  std::array<bool, 256> lead_bytes_{};
};

const CodePageTable& TableOf(int code_page) {
  static std::mutex mutex;
  // Entries are never erased and are held by pointer, so the returned reference stays valid after
  // the lock is released. The first lookup of a double-byte page builds its whole table while
  // holding the lock.
  static std::map<int, std::unique_ptr<CodePageTable>> tables;
  const std::lock_guard lock(mutex);
  auto& table = tables[code_page];
  if (table == nullptr) {
    table = std::make_unique<CodePageTable>(code_page);
  }
  return *table;
}

}  // namespace

int AnsiCodePage() {
  return AnsiCodePageSetting().load();
}

void SetAnsiCodePage(int code_page) {
  AnsiCodePageSetting().store(code_page);
}

int CodePageOfCharset(std::uint8_t charset) {
  for (const CharsetEntry& entry : kCharsets) {
    if (entry.charset == charset) {
      return entry.code_page;
    }
  }
  return AnsiCodePage();
}

std::uint8_t CharsetOfCodePage(int code_page) {
  for (const CharsetEntry& entry : kCharsets) {
    if (entry.code_page == code_page) {
      return entry.charset;
    }
  }
  return kDefaultCharset;
}

bool IsLeadByte(int code_page, std::uint8_t byte) {
  if (code_page == kSymbolCodePage) {
    return false;
  }
  return TableOf(code_page).IsLeadByte(byte);
}

std::optional<char32_t> CodeToUnicode(int code_page, std::uint16_t code) {
  if (code_page == kSymbolCodePage) {
    if (code > 0xFF) {
      return std::nullopt;
    }
    // Symbol codes are single bytes: 0x41 becomes U+F041.
    return static_cast<char32_t>(0xF000 + code);
  }
  return TableOf(code_page).ToUnicode(code);
}

std::optional<std::uint16_t> UnicodeToCode(int code_page, char32_t character) {
  if (code_page == kSymbolCodePage) {
    if (character < 0xF000 || character > 0xF0FF) {
      return std::nullopt;
    }
    return static_cast<std::uint16_t>(character - 0xF000);
  }
  return TableOf(code_page).FromUnicode(character);
}

std::string CodePageToUtf8(int code_page, std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint16_t code = static_cast<std::uint8_t>(text[i]);
    if (IsLeadByte(code_page, static_cast<std::uint8_t>(code))) {
      if (i + 1 == text.size()) {
        break;  // a lead byte without its trail byte
      }
      code = static_cast<std::uint16_t>(code << 8 | static_cast<std::uint8_t>(text[++i]));
    }
    // ASCII passes through unchanged, except in the symbol code page, where 0x41 must become
    // U+F041 rather than 'A'.
    if (code < 0x80 && code_page != kSymbolCodePage) {
      out += static_cast<char>(code);
    } else if (const std::optional<char32_t> character = CodeToUnicode(code_page, code)) {
      AppendUtf8(out, *character);
    }
  }
  return out;
}

std::string Utf8ToCodePage(int code_page, std::string_view text, char substitute) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // A malformed byte comes back from NextUtf8 as U+FFFD and then goes through the same lookup as
    // any other character.
    const char32_t character = NextUtf8(text, i);
    if (character < 0x80 && code_page != kSymbolCodePage) {
      out += static_cast<char>(character);
    } else if (const std::optional<std::uint16_t> code = UnicodeToCode(code_page, character)) {
      // Double-byte codes are written lead byte first.
      if (*code > 0xFF) {
        out += static_cast<char>(*code >> 8);
      }
      out += static_cast<char>(*code & 0xFF);
    } else {
      out += substitute;
    }
  }
  return out;
}

std::string_view CutCodePageText(std::string_view text, std::size_t max_bytes, int code_page) {
  std::size_t end = 0;
  while (end < text.size()) {
    // A lead byte at the very end counts as a single byte. Given max_bytes 3 and text "ab"
    // followed by a lead/trail pair, the pair would end at byte 4, so the result is "ab".
    const std::size_t size =
        IsLeadByte(code_page, static_cast<std::uint8_t>(text[end])) && end + 1 < text.size() ? 2
                                                                                             : 1;
    if (end + size > max_bytes) {
      break;
    }
    end += size;
  }
  return text.substr(0, end);
}

}  // namespace captrix
