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
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ReadLines(test.bytes), test.lines) << test.bytes;
    const std::string without =
        test.bytes.starts_with(kMark) ? test.bytes.substr(kMark.size()) : test.bytes;
    EXPECT_EQ(WithoutByteOrderMark(test.bytes), without) << test.bytes;
    EXPECT_EQ(RestAfterSkip(test.bytes), without) << test.bytes;
  }
}

}  // namespace
}  // namespace captrix
