#include "platform/base/handed_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace captrix {
namespace {

constexpr std::size_t kLimit = 8;
const std::string kMark = "\xEF\xBB\xBF";

struct Line {
  std::string text;
  bool cut = false;

  bool operator==(const Line&) const = default;
};

std::vector<Line> ReadLines(const std::string& bytes) {
  std::istringstream file(bytes);
  HandedTextLines reader(file, kLimit);
  std::vector<Line> lines;
  Line line;
  while (reader.Next(line.text, &line.cut)) {
    lines.push_back(line);
  }
  return lines;
}

// The bytes after SkipByteOrderMark in a file that holds `bytes`.
std::string RestAfterSkip(const std::string& bytes) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
  if (file == nullptr) {
    return "(no file)";
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    return "(not written)";
  }
  std::rewind(file.get());
  SkipByteOrderMark(file.get());
  std::string rest;
  for (int c = 0; (c = std::fgetc(file.get())) != EOF;) {
    rest += static_cast<char>(c);
  }
  return rest;
}

// Whatever editor wrote the file, its lines read alike: with or without a
// byte-order mark, LF or CR LF line ends, a final line end or none.
TEST(HandedTextTest, MarksLineEndsAndTheLastLineReadAsMeant) {
  const std::vector<Line> two{{"ab c", false}, {"d", false}};
  const struct {
    std::string bytes;
    std::vector<Line> lines;
  } cases[] = {
      {"ab c\nd\n", two},
      {"ab c\r\nd\r\n", two},
      {"ab c\nd", two},
      {"ab c\r\nd", two},
      {kMark + "ab c\nd\n", two},
      {kMark + "ab c\r\nd\r\n", two},
      {kMark + "ab c\r\nd", two},
      {"", {}},
      {kMark, {}},
      {kMark + "\r\n", {{"", false}}},
      {"\n\n", {{"", false}, {"", false}}},
      // The mark does not count towards the first line's length.
      {kMark + "12345678\r\n", {{"12345678", false}}},
      {"123456789\nx", {{"12345678", true}, {"x", false}}},
      // Bytes that only begin like the mark are text; so is a mark later on.
      {"\xEF\xBBx\n", {{"\xEF\xBBx", false}}},
      {"\xEF\n" + kMark, {{"\xEF", false}, {kMark, false}}},
      {kMark + kMark + "a", {{kMark + "a", false}}},
      // CR alone ends a line as old Mac editors wrote it; CR CR is two.
      {"ab c\rd\r", two},
      {"ab c\rd", two},
      {kMark + "ab c\rd", two},
      {"\r\r\n\n", {{"", false}, {"", false}, {"", false}}},
      {"123456789\rx", {{"12345678", true}, {"x", false}}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ReadLines(test.bytes), test.lines) << test.bytes;
    const std::string without =
        test.bytes.starts_with(kMark) ? test.bytes.substr(kMark.size()) : test.bytes;
    EXPECT_EQ(WithoutByteOrderMark(test.bytes), without) << test.bytes;
    EXPECT_EQ(RestAfterSkip(test.bytes), without) << test.bytes;
  }
}

// UTF-16 as Windows Notepad saves "Unicode": a mark, little or big endian,
// or little endian without one; read as UTF-8, line ends and all.
TEST(HandedTextTest, Utf16TextReadsAsUtf8) {
  const auto utf16 = [](std::u16string_view text, bool big, std::string mark) {
    for (const char16_t unit : text) {
      const char low = static_cast<char>(unit & 0xFF);
      const char high = static_cast<char>(unit >> 8);
      mark += big ? std::string{high, low} : std::string{low, high};
    }
    return mark;
  };
  // "ab", Cyrillic Zhe, a letter beyond the first plane, CR LF, CR and LF.
  const std::u16string_view text = u"ab \u0416\r\n\U0001F600!\re\nf";
  const std::vector<Line> lines{
      {"ab \xD0\x96", false}, {"\xF0\x9F\x98\x80!", false}, {"e", false}, {"f", false}};
  const struct {
    std::string bytes;
    std::vector<Line> lines;
  } cases[] = {
      {utf16(text, false, "\xFF\xFE"), lines},
      {utf16(text, true, "\xFE\xFF"), lines},
      {utf16(text, false, ""), lines},
      {utf16(u"", false, "\xFF\xFE"), {}},
      {utf16(u"\n", true, "\xFE\xFF"), {{"", false}}},
      // Nine letters are cut at eight bytes of UTF-8.
      {utf16(u"123456789", false, "\xFF\xFE"), {{"12345678", true}}},
      // A lone surrogate and an odd last byte stand for a letter each.
      {utf16(u"a\xD800z", false, "\xFF\xFE") + "c", {{"a\xEF\xBF\xBDz\xEF\xBF\xBD", false}}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ReadLines(test.bytes), test.lines) << test.bytes;
  }
  const HandedText whole = ReadHandedText(utf16(text, false, "\xFF\xFE"));
  EXPECT_EQ(whole.text, "ab \xD0\x96\n\xF0\x9F\x98\x80!\ne\nf");
  EXPECT_TRUE(whole.utf8);
  EXPECT_EQ(whole.nul_line, 0);
}

// The whole text: line ends made LF, a final one kept; UTF-8 or code page
// bytes told apart; a NUL character stops it, found by line and column.
TEST(HandedTextTest, AWholeTextTellsItsEncodingAndItsFirstNul) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    std::string text;
    bool utf8;
    std::int32_t nul_line;
    std::size_t nul_column;
  } cases[] = {
      // Line ends of any kind, a final one kept.
      {kMark + "a\r\nb\rc\n", "a\nb\nc\n", true, 0, 0},
      {"a\rb", "a\nb", true, 0, 0},
      {"\xCF\xF0\r\xE8", "\xCF\xF0\n\xE8", false, 0, 0},
      {"", "", true, 0, 0},
      // A NUL stops the text.
      {"one\ntw\0o\nthree"s, "one\ntw", true, 2, 2},
      {"\0\0x"s, "", true, 1, 0},
      {"\xFF\xFEo\0n\0\n\0\0\0"s, "on\n", true, 2, 0},
      {"Title Eve\0ning news\n"s, "Title Eve", true, 1, 9},
      // Unmarked little-endian UTF-16 whose first letter is Cyrillic.
      {"\x13\x04\x3E\x04 \0x\0\r\0\n\0"s, "\xD0\x93\xD0\xBE x\n", true, 0, 0},
  };
  for (const auto& test : cases) {
    const HandedText handed = ReadHandedText(test.bytes);
    EXPECT_EQ(handed.text, test.text) << test.bytes;
    EXPECT_EQ(handed.utf8, test.utf8) << test.bytes;
    EXPECT_EQ(handed.nul_line, test.nul_line) << test.bytes;
    EXPECT_EQ(handed.nul_column, test.nul_column) << test.bytes;
  }
}

// Damaged UTF-16 (half of a surrogate pair, an odd last byte) is found by
// its line and the characters before it; UTF-16 big endian without its
// mark and UTF-32 are named, and not read.
TEST(HandedTextTest, DamagedAndUnreadTextsAreFound) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    std::int32_t damaged_line;
    std::size_t damaged_column;
    std::string_view unread;
  } cases[] = {
      {"\xFF\xFE"
       "a\0\n\0b\0\0\xD8z\0"s,
       2,
       1,
       {}},
      {"\xFF\xFE"
       "a\0\0\xDC"s,
       1,
       1,
       {}},
      {"\xFF\xFE"
       "a\0b"s,
       1,
       1,
       {}},
      {"\xFE\xFF\0a\xD8\0"s, 1, 1, {}},
      {"\xFF\xFE"
       "a\0\x3D\xD8\0\xDE"s,
       0,
       0,
       {}},
      {"\0a\0b"s, 0, 0, "big-endian UTF-16 text with no byte-order mark"},
      {"\x04\x13\x04\x3E\0 \0x\0\r\0\n"s, 0, 0, "big-endian UTF-16 text with no byte-order mark"},
      {"\xFF\xFE\0\0a\0\0\0"s, 0, 0, "UTF-32 text"},
      {"\0\0\xFE\xFF\0\0\0a"s, 0, 0, "UTF-32 text"},
      {"a\0\0\0b\0\0\0"s, 0, 0, "UTF-32 text"},
      {"\0\0\0a"s, 0, 0, "UTF-32 text"},
      {"ab\0\0"s, 0, 0, {}},
  };
  for (const auto& test : cases) {
    const HandedText handed = ReadHandedText(test.bytes);
    EXPECT_EQ(handed.damaged_line, test.damaged_line) << test.bytes;
    EXPECT_EQ(handed.damaged_column, test.damaged_column) << test.bytes;
    EXPECT_EQ(handed.unread_encoding, test.unread) << test.bytes;
    if (!test.unread.empty()) {
      EXPECT_EQ(handed.text, "") << test.bytes;
    }
  }
}

}  // namespace
}  // namespace captrix
