#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace captrix {

// Text a person hands the program (a batch file, a substitution list, a
// text file) reads as its writer meant it, whichever editor wrote it: a
// leading UTF-8 byte-order mark is no part of the text; a UTF-16 one (little
// or big endian) makes the text UTF-16, read as UTF-8; text that starts with
// a letter below U+0100 as UTF-16 little endian (a byte, then a zero byte)
// is that too, mark or none. CR LF, LF and CR alone each end a line, and
// the last line needs no line end. UTF-16 big endian without its mark and
// UTF-32 are not read: they are told apart from text by their zero bytes.

// `text` without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

// Moves an open file at its start past a byte-order mark there.
void SkipByteOrderMark(std::FILE* file);

// Reads a text file line by line from its start: a byte-order mark at the
// start is skipped, and does not count towards the first line's length.
// UTF-16 text comes as UTF-8; any other text as its bytes.
class HandedTextLines {
 public:
  // Lines are read up to `max_length` characters; the rest of a longer
  // line is dropped.
  HandedTextLines(std::istream& file, std::size_t max_length);

  // The next line without its line end, cut to the maximum length (`cut`,
  // when given, tells whether it was); false at the end of the file. A NUL
  // character ends the line's text (see NulAt).
  bool Next(std::string& line, bool* cut = nullptr);

  // Where the line read last held its first NUL character: the length of
  // the text before it. None when it held none.
  std::optional<std::size_t> NulAt() const { return nul_at_; }
  // Where the line read last held its first character of damaged UTF-16
  // (half of a surrogate pair, or an odd byte at the file's end, read as
  // U+FFFD): the characters before it. None when it held none.
  std::optional<std::size_t> DamagedAt() const { return damaged_at_; }
  // Whether the line read last ended with a line end.
  bool LineEnded() const { return ended_; }
  // Whether the text is UTF-16 (known once the first line is read).
  bool ReadsUtf16() const {
    return encoding_ == Encoding::kUtf16Little || encoding_ == Encoding::kUtf16Big;
  }
  // What the text is when its encoding is one that is not read ("UTF-32
  // text", "big-endian UTF-16 text with no byte-order mark"): no line is
  // read then. Empty otherwise, or before the first line is read.
  std::string_view UnreadEncoding() const;

 private:
  enum class Encoding { kBytes, kUtf16Little, kUtf16Big, kUtf32, kUtf16BigUnmarked };

  // Reads the byte-order mark, or what stands in for one, at the start.
  void Start();
  // The next byte of the file, the bytes read ahead first.
  bool GetByte(char& c);
  // The next character of the text: a byte, or a byte of a UTF-16
  // character's UTF-8 form.
  bool Get(char& c);
  // The next UTF-16 code unit.
  bool GetUnit(std::uint16_t& unit);

  std::istream& file_;
  std::size_t max_length_;
  bool started_ = false;
  Encoding encoding_ = Encoding::kBytes;
  std::string ahead_;         // bytes read ahead, in file order
  std::size_t ahead_at_ = 0;  // the first of them not yet taken
  // Characters not yet taken: UTF-8 bytes of a UTF-16 character, or the
  // one read after a CR.
  std::string decoded_;
  std::optional<std::size_t> nul_at_;
  std::optional<std::size_t> damaged_at_;
  bool damaged_ = false;  // the character Get gave last was damaged
  bool ended_ = false;
};

// A whole handed text: its line ends made LF, UTF-16 made UTF-8.
struct HandedText {
  std::string text;
  // Whether the text is UTF-8 (it was UTF-16, or all of it is well-formed
  // UTF-8); else it is bytes of a code page.
  bool utf8 = false;
  // The line (from 1) and the characters before it of the first NUL
  // character; line 0 when there is none. The text stops at that NUL.
  std::int32_t nul_line = 0;
  std::size_t nul_column = 0;
  // The line (from 1) and the characters before it of the first damaged
  // UTF-16 character; line 0 when there is none.
  std::int32_t damaged_line = 0;
  std::size_t damaged_column = 0;
  // See HandedTextLines::UnreadEncoding; the text is empty then.
  std::string_view unread_encoding;
};

// The text of the bytes of a handed-in file. Plain text the batch loads
// and a text box imports reads by this one rule.
HandedText ReadHandedText(std::string_view bytes);

}  // namespace captrix
