/*
 * Tests the batch-line helpers. TokenizeBatchLine splits a line into tokens and honours double
 * quotes. ParseBatchLine turns those tokens into a BatchLine: region, text source, image, an
 * optional collection and style, and the tokens it ignores. ReadSubstitutionList reads name/text
 * pairs from a stream. Most cases are tables run under a label, and they pin down quoting,
 * cutting, line numbering and UTF-8 letter counting. The list reader reports two things through
 * optional out-parameters: the first line over the line limit and the first text over its limit,
 * each as a line number, or 0 when there is none.
 */
#include "shell/batch/batch_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace captrix {
namespace {

// One row of the tokenizer table: a label, the input line and the exact tokens expected.
struct TokenCase {
  const char* name;
  std::string line;
  std::vector<std::string> tokens;
};

// Lets gtest name a failing parameter by its label instead of printing the whole row.
void PrintTo(const TokenCase& c, std::ostream* out) {
  *out << c.name;
}

class BatchTokenizerTest : public ::testing::TestWithParam<TokenCase> {};

// Compares whole vectors, so the count, order and content of the tokens are all checked.
TEST_P(BatchTokenizerTest, SplitsTheLine) {
  EXPECT_EQ(TokenizeBatchLine(GetParam().line), GetParam().tokens);
}

// Worked rows: 600 x's come back as 511, so a token is capped at 511 characters. "\r" ends the
// line, so "o.bmp" after it is lost. An unclosed quote runs to the end. "" gives an empty token.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchTokenizerTest,
    ::testing::Values(
        TokenCase{"QuotedNameWithABlank",
                  "\"My Title.rgn\" @names.txt out.tga",
                  {"My Title.rgn", "@names.txt", "out.tga"}},
        TokenCase{"TwoTokens", "a.rgn text.txt", {"a.rgn", "text.txt"}},
        TokenCase{"QuotesAfterTheAt",
                  "a.rgn @\"my names.txt\" b.png",
                  {"a.rgn", "@my names.txt", "b.png"}},
        TokenCase{
            "TabsAndRunsOfBlanks", "\t a.rgn \t  t.txt   o.bmp  ", {"a.rgn", "t.txt", "o.bmp"}},
        TokenCase{"CarriageReturnEndsTheLine", "a.rgn t.txt\r o.bmp", {"a.rgn", "t.txt"}},
        TokenCase{"UnclosedQuoteRunsToTheEnd", "a.rgn \"t x.txt", {"a.rgn", "t x.txt"}},
        TokenCase{"EmptyQuotesAreAnEmptyToken", "\"\" b", {"", "b"}},
        TokenCase{"LongTokenIsCut", std::string(600, 'x'), {std::string(511, 'x')}},
        TokenCase{"BlankLine", "   ", {}}));

// Fewer than three tokens gives no job. Exactly three fill region, text source and image, with no
// collection or style.
TEST(BatchLineTest, NeedsThreeTokens) {
  EXPECT_FALSE(ParseBatchLine("a.rgn text.txt"));
  EXPECT_FALSE(ParseBatchLine(""));
  const std::optional<BatchLine> job = ParseBatchLine("a.rgn text.txt out.png");
  ASSERT_TRUE(job);
  EXPECT_EQ(job->region, "a.rgn");
  EXPECT_EQ(job->text_source, "text.txt");
  EXPECT_EQ(job->image, "out.png");
  EXPECT_FALSE(job->collection);
  EXPECT_FALSE(job->style);
}

// A style is a decimal number; the line keeps a fifth token that is not
// one, which fails it.
TEST(BatchLineTest, StyleCountsOnlyWithACollectionAndADecimalNumber) {
  // Each row gives the expected style and whether the collection was kept. With "3x" the
  // collection stays but the style is dropped. A leading sign is accepted. "2147483648" clamps to
  // the int32 maximum, and the long negative value clamps to the minimum. A collection with no
  // fifth token is not kept at all.
  const struct {
    const char* line;
    std::optional<int> style;
    bool collection;
  } cases[] = {
      {"a.rgn t.txt o.png styles.efc 3", 3, true},
      {"a.rgn t.txt o.png styles.efc 0", 0, true},
      {"a.rgn t.txt o.png styles.efc", std::nullopt, false},
      {"a.rgn t.txt o.png styles.efc 3x", std::nullopt, true},
      {"a.rgn t.txt o.png styles.efc x", std::nullopt, true},
      {"a.rgn t.txt o.png styles.efc -", std::nullopt, true},
      {"a.rgn t.txt o.png styles.efc 1.5", std::nullopt, true},
      {"a.rgn t.txt o.png styles.efc 0x", std::nullopt, true},
      {"a.rgn t.txt o.png styles.efc 0abc", std::nullopt, true},
      {"a.rgn t.txt o.png styles.efc 0e0", std::nullopt, true},
      {"a.rgn t.txt o.png styles.efc \xEF\xBC\x90", std::nullopt, true},
      {"a.rgn t.txt o.png styles.efc \"\"", std::nullopt, true},
      // A number of any length counts; past 32 bits it is held at their
      // limit, which names no style as any number beyond the collection.
      {"a.rgn t.txt o.png styles.efc -1", -1, true},
      {"a.rgn t.txt o.png styles.efc +7", 7, true},
      {"a.rgn t.txt o.png styles.efc 2147483647", 2147483647, true},
      {"a.rgn t.txt o.png styles.efc 2147483648", 2147483647, true},
      {"a.rgn t.txt o.png styles.efc 99999999999999999999999", 2147483647, true},
      {"a.rgn t.txt o.png styles.efc -99999999999999999999999", -2147483647 - 1, true},
  };
  // SCOPED_TRACE tags any failure with the row's batch line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<BatchLine> job = ParseBatchLine(c.line);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->style, c.style);
    EXPECT_EQ(job->collection.has_value(), c.collection);
  }
}

// What a line gives beyond its form is kept to be told: the tokens after
// the fifth, and a collection with no style number after it.
TEST(BatchLineTest, TokensThatNameNothingAreKept) {
  using Tokens = std::vector<std::string>;
  // The expected ignored tokens. A bare collection lands here itself, and every token from the
  // sixth on is kept unquoted, as "my name.png" shows.
  const struct {
    const char* line;
    Tokens ignored;
  } cases[] = {
      {"a.rgn t.txt o.png", {}},
      {"a.rgn t.txt o.png styles.efc 0", {}},
      {"a.rgn t.txt o.png styles.efc", {"styles.efc"}},
      {"a.rgn t.txt o.png styles.efc 0 e1", {"e1"}},
      {"a.rgn t.txt o.png styles.efc 0 e1 e2 e3 e4", {"e1", "e2", "e3", "e4"}},
      {"a.rgn t.txt o.png s.efc 1 \"my name.png\" x", {"my name.png", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<BatchLine> job = ParseBatchLine(c.line);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->ignored, c.ignored);
  }
  // The first five still count as they stand.
  const std::optional<BatchLine> nine = ParseBatchLine("a.rgn t.txt o.png s.efc 1 e1 e2 e3 e4");
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->collection, "s.efc");
  EXPECT_EQ(nine->style, 1);
}

TEST(SubstitutionListTest, LastLineComesFirstEmptyNamesAreSkippedAndATabInTheTextIsASpace) {
  std::istringstream file(
      "Title   Evening news\r\n"
      "\n"
      "  indented line\n"
      "Name\tJane Doe\n"
      "Lone\n"
      "Cut text\x01ignored\n"
      "Row\tT\xE5\tGRE\t8.65\n");
  const std::vector<SubstitutionPair> expected{{"Row", "T\xE5 GRE 8.65", 7},
                                               {"Cut", "text", 6},
                                               {"Lone", "", 5},
                                               {"Name", "Jane Doe", 4},
                                               {"Title", "Evening news", 1}};
  EXPECT_EQ(ReadSubstitutionList(file), expected);
}

// The first line longer than the limit is told, whatever its line end.
TEST(SubstitutionListTest, TheFirstLineOverTheLimitIsTold) {
  // One character over the line limit.
  const std::string longer(kMaxBatchLineLength + 1, 'x');
  // cut_line is 0 when no line is too long, else the 1-based number of the first one. A lone "\r"
  // ends a line, so the third row's first long line is 2. A line of exactly the limit followed by
  // "\r\n" is not cut, because the line end is not counted.
  const struct {
    std::string text;
    std::int32_t cut_line;
  } cases[] = {
      {"A a\nB b\n", 0},
      {"A " + std::string(kMaxBatchLineLength - 2, 'a') + "\r\n", 0},
      {"A a\r" + longer + "\r" + longer, 2},
      {"A a\n\n\nB " + longer + "\r\n", 4},
  };
  for (const auto& c : cases) {
    std::istringstream file(c.text);
    std::int32_t cut_line = -1;
    // false reads bytes, against the true of the UTF-8 tests below. Only the first over-long line
    // is reported.
    ReadSubstitutionList(file, false, &cut_line);
    EXPECT_EQ(cut_line, c.cut_line) << c.text;
  }
}

TEST(SubstitutionListTest, NameAndTextAreBounded) {
  // A 300-character name and text are each cut to their own limit.
  std::istringstream file(std::string(300, 'n') + " " + std::string(300, 't'));
  const std::vector<SubstitutionPair> pairs = ReadSubstitutionList(file);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].name, std::string(kMaxSubstitutionName, 'n'));
  EXPECT_EQ(pairs[0].text, std::string(kMaxSubstitutionText, 't'));
}

// `letter` `count` times over.
std::string Repeated(std::string_view letter, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += letter;
  }
  return text;
}

// The limits of a UTF-8 list count letters, whatever bytes a letter takes
// in UTF-8; a cut never leaves a part of a letter.
TEST(SubstitutionListTest, Utf8LimitsCountLetters) {
  const std::string zhe = "\xD0\xB6";           // two bytes
  const std::string euro = "\xE2\x82\xAC";      // three bytes
  const std::string face = "\xF0\x9F\x98\x80";  // four bytes
  const struct {
    std::string label;
    std::string line;
    std::string name;
    std::string text;
    std::int32_t cut_line;
  } cases[] = {
      {"806 letters, 2011 bytes", "N " + Repeated(euro, 401) + Repeated(zhe, 403), "N",
       Repeated(euro, 256), 0},
      {"a name and a text at their limits", Repeated(zhe, 258) + " " + Repeated(euro, 256),
       Repeated(zhe, 258), Repeated(euro, 256), 0},
      {"a name and a text past them", Repeated(zhe, 259) + " " + Repeated(euro, 300),
       Repeated(zhe, 258), Repeated(euro, 256), 0},
      {"1023 letters of four bytes", "F " + Repeated(face, 1021), "F", Repeated(face, 256), 0},
      {"1024 letters", "F " + Repeated(face, 1022), "F", Repeated(face, 256), 1},
      {"the ASCII line limit", "A " + std::string(kMaxBatchLineLength - 2, 'a'), "A",
       std::string(kMaxSubstitutionText, 'a'), 0},
      {"past it", "A " + std::string(kMaxBatchLineLength - 1, 'a'), "A",
       std::string(kMaxSubstitutionText, 'a'), 1},
  };
  for (const auto& c : cases) {
    // The newline makes each case exactly one line.
    std::istringstream file(c.line + "\n");
    std::int32_t cut_line = -1;
    const std::vector<SubstitutionPair> pairs = ReadSubstitutionList(file, true, &cut_line);
    ASSERT_EQ(pairs.size(), 1u) << c.label;
    EXPECT_EQ(pairs[0].name, c.name) << c.label;
    EXPECT_EQ(pairs[0].text, c.text) << c.label;
    EXPECT_EQ(cut_line, c.cut_line) << c.label;
  }
}

// A text past its limit is told, with its line; the limit counts letters
// as read: a decomposed letter (a base letter and its marks) is one, and
// comes back joined, names too.
TEST(SubstitutionListTest, ATextPastItsLimitIsToldAndCountsComposedLetters) {
  const std::string zhe = "\xD0\x96";                  // Ж
  const std::string composed = "\xE1\xBB\x85";         // ễ
  const std::string decomposed = "e\xCC\x82\xCC\x83";  // e, circumflex, tilde
  const std::string lodz =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA";  // Łódź
  const std::string lodz_nfd =
      "\xC5\x81o\xCC\x81"
      "dz\xCC\x81";  // Ł o ́ d z ́
  // cut_text_line is 0 when the text fits. "254 letters and END" is 257 letters, cut to 254 Ж plus
  // "EN". Each e with two marks counts as one letter and returns composed. A tab right after 256
  // letters still pushes the text past its limit.
  const struct {
    const char* label;
    bool utf8;
    std::string line;
    std::string name;
    std::string text;
    std::int32_t cut_text_line;
  } cases[] = {
      {"256 letters", true, "N " + Repeated(zhe, 256), "N", Repeated(zhe, 256), 0},
      {"254 letters and END", true, "N " + Repeated(zhe, 254) + "END", "N",
       Repeated(zhe, 254) + "EN", 1},
      {"100 decomposed letters and END", true, "N " + Repeated(decomposed, 100) + "END", "N",
       Repeated(composed, 100) + "END", 0},
      {"256 decomposed letters", true, "N " + Repeated(decomposed, 256), "N",
       Repeated(composed, 256), 0},
      {"257 decomposed letters", true, "N " + Repeated(decomposed, 257), "N",
       Repeated(composed, 256), 1},
      {"a text that ends at its limit before a tab", true, "N " + Repeated(zhe, 256) + "\t", "N",
       Repeated(zhe, 256), 1},
      {"a decomposed name", true, lodz_nfd + " x", lodz, "x", 0},
      {"257 bytes of a code page", false, "N " + std::string(257, '\xC6'), "N",
       std::string(256, '\xC6'), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::istringstream file("A a\n" + c.line + "\r\nB b");
    std::int32_t cut_line = -1;
    std::int32_t cut_text_line = -1;
    const std::vector<SubstitutionPair> pairs =
        ReadSubstitutionList(file, c.utf8, &cut_line, &cut_text_line);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[1].name, c.name);
    EXPECT_EQ(pairs[1].text, c.text);
    EXPECT_EQ(cut_line, 0);
    EXPECT_EQ(cut_text_line, c.cut_text_line == 0 ? 0 : 2);
  }
}

}  // namespace
}  // namespace captrix
