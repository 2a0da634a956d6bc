#pragma once

#include <cstddef>
#include <cstdio>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace captrix {

// Text a person hands the program (a batch file, a substitution list, a
// text file) reads as its writer meant it, whichever editor wrote it: a
// leading UTF-8 byte-order mark is no part of the text, CR LF ends a line
// as LF does, and the last line needs no line end.

// `text` without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

// The text of a handed-in file's `bytes` as UTF-8 when they are UTF-8,
// without a byte-order mark; none when they are not, and the reader takes
// them in the code page of where they go. Plain text the batch loads and a
// text box imports reads by this one rule.
std::optional<std::string> HandedUtf8Text(std::string_view bytes);

// Moves an open file at its start past a byte-order mark there.
void SkipByteOrderMark(std::FILE* file);

// Reads a text file line by line from its start: a byte-order mark at the
// start is skipped, and does not count towards the first line's length.
class HandedTextLines {
 public:
  // Lines are read up to `max_length` characters; the rest of a longer
  // line is dropped.
  HandedTextLines(std::istream& file, std::size_t max_length);

  // The next line without its line end, cut to the maximum length (`cut`,
  // when given, tells whether it was); false at the end of the file.
  bool Next(std::string& line, bool* cut = nullptr);

 private:
  // The next character of the file, the bytes read ahead while looking for
  // the mark first.
  bool Get(char& c);

  std::istream& file_;
  std::size_t max_length_;
  bool started_ = false;
  std::string ahead_;
};

}  // namespace captrix
