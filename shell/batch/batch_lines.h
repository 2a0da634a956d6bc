#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace captrix {

// Lines of batch and substitution list files are read up to this many
// characters; the rest of a longer line is dropped.
inline constexpr std::size_t kMaxBatchLineLength = 1023;
// A token of a batch line is cut at this many characters.
inline constexpr std::size_t kMaxBatchTokenLength = 511;
// The most bytes one character takes in UTF-8.
inline constexpr std::size_t kMaxUtf8Bytes = 4;

// The characters of a batch line: the letters of UTF-8 text, whatever
// bytes each takes, else bytes of a code page. A batch line's limits count
// these.
std::size_t BatchLineCharacters(std::string_view text);
// A substitution list's name and text are cut at these lengths.
inline constexpr std::size_t kMaxSubstitutionName = 258;
inline constexpr std::size_t kMaxSubstitutionText = 256;

// The blank-separated tokens of a batch line. A token may be enclosed in
// double quotes and then hold blanks; a leading '@' stays part of the token
// and the quotes may follow it ("@\"my names.txt\"" gives "@my names.txt").
// An unclosed quote runs to the end of the line. A token longer than the
// token limit (in characters, see BatchLineCharacters) is cut there, never
// inside a letter; `cut`, when given, gets the numbers (from 1) of the
// tokens cut.
std::vector<std::string> TokenizeBatchLine(std::string_view line,
                                           std::vector<std::size_t>* cut = nullptr);

// One job of a batch file.
struct BatchLine {
  std::string region;       // the template region
  std::string text_source;  // a text file, or '@' + a substitution list file
  std::string image;        // the exported image
  // The collection and the style to apply, set only when both were given;
  // the style only when its token is wholly a decimal integer with an
  // optional sign (of any length: one beyond 32 bits is held at their
  // limit, and names no style). A token that is not one fails the line.
  std::optional<std::string> collection;
  std::optional<std::int32_t> style;
  std::string style_token;  // the style number as the line gives it
  // What the line gives that names nothing: the tokens after the fifth (an
  // unquoted name with blanks, say), or a collection without a style
  // number after it.
  std::vector<std::string> ignored;
  // The first of the five tokens that was cut at the token limit (from 1),
  // 0 when none was: cut, it may name another file.
  std::size_t cut_token = 0;
};

// The job of a batch line; none for a line of fewer than three tokens.
std::optional<BatchLine> ParseBatchLine(std::string_view line);

// A name and the text that replaces the text of the text boxes so named.
struct SubstitutionPair {
  std::string name;
  std::string text;
  std::int32_t line = 0;  // from 1

  bool operator==(const SubstitutionPair&) const = default;
};

// The pairs of a substitution list file, the last line's first: on each
// line the first word (up to a blank or control character) is the name,
// the rest after the blanks that follow it (up to a control character) its
// text. Lines with no name are skipped. The file is read as handed in (see
// HandedTextLines). With `utf8` (the file is UTF-8) the text is joined
// into its letters first (a base letter and its combining marks become the
// one letter Unicode has for them) and given so, and the lengths of lines,
// names and texts count those letters, never a part of one; else bytes of
// the code page.
// `cut_line`, when given, is set to the first line (from 1) longer than the
// line limit, `cut_text_line` to the first whose text is longer than the
// text limit; 0 when none is.
std::vector<SubstitutionPair> ReadSubstitutionList(std::istream& file, bool utf8 = false,
                                                   std::int32_t* cut_line = nullptr,
                                                   std::int32_t* cut_text_line = nullptr);

}  // namespace captrix
