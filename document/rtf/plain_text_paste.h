#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "document/rtf/byte_input.h"
#include "document/services/clipboard.h"
#include "document/text/page_object.h"

namespace captrix {

// What a line feed of plain text becomes.
enum class LineFeeds { kParagraphBreaks, kSpaces };

// Plain text pasted into a text box at its caret, in its current font and
// effect list, under the wait cursor. Carriage returns, tabs and the other
// control characters are left out. User-interface thread only.
class PasteText {
 public:
  explicit PasteText(TPageObject& target) : target_(target) {}
  virtual ~PasteText() = default;
  PasteText(const PasteText&) = delete;
  PasteText& operator=(const PasteText&) = delete;

 protected:
  // Inserts bytes of the code page of the font at the caret (double-byte
  // characters lead byte first; a lead byte left at the end stands alone)
  // up to the input's end, each letter as TextInserter::InsertLetter places
  // it.
  void InsertBytes(ByteInput& input, LineFeeds line_feeds);

  TPageObject& target_;
};

// The plain text of the clipboard, which the caller holds open. Its letters
// go into the script of the font at the caret, or where that lacks one into
// the same face in a script that holds it; a letter no script holds is left
// out, with one beep and a status line.
class PasteClipboardText final : public PasteText {
 public:
  // Copies the clipboard's text; shows "Clipboard is empty" when it has
  // none.
  PasteClipboardText(TPageObject& target, const Clipboard& clipboard);
  // Line feeds make paragraphs; false when there was no text to paste.
  bool Paste();

 private:
  std::optional<std::vector<std::uint8_t>> text_;
};

// The rest of an open file (not closed here).
class PasteFileText final : public PasteText {
 public:
  PasteFileText(TPageObject& target, std::FILE* file) : PasteText(target), input_(file) {}
  bool Paste(LineFeeds line_feeds);

 private:
  FileInput input_;
};

// Bytes in memory, which must outlive the source: `length` of them, or up
// to the first 0 byte when `length` is 0 or less.
class PasteMemoryText final : public PasteText {
 public:
  PasteMemoryText(TPageObject& target, const char* text, std::int32_t length);
  bool Paste(LineFeeds line_feeds);

 private:
  std::string_view text_;
};

// A character of UTF-8 text that no script holds: the line of the text it stands on (from 1), the
// character and the code page.
using UnheldCharacter = std::function<void(std::int32_t line, char32_t character, int code_page)>;

// UTF-8 text in memory, which must outlive the source. Its letters go into
// the script of the font at the caret, or where that lacks one into the same
// face in a script that holds it. A letter no script holds becomes '?' and
// is told to `unheld` with the code page of the font at the caret; without
// `unheld` (at the screen) it is left out, with one beep and a status line.
class PasteUtf8Text final : public PasteText {
 public:
  PasteUtf8Text(TPageObject& target, std::string_view text, std::int32_t first_line,
                UnheldCharacter unheld)
      : PasteText(target), text_(text), first_line_(first_line), unheld_(std::move(unheld)) {}
  bool Paste(LineFeeds line_feeds);

 private:
  std::string_view text_;
  std::int32_t first_line_;
  UnheldCharacter unheld_;
};

}  // namespace captrix
