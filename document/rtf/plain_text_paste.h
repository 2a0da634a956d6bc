#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/rtf/byte_input.h"
#include "document/services/clipboard.h"
#include "document/text/page_object.h"

namespace captrix {

// What a line feed of plain text becomes.
enum class LineFeeds { kParagraphBreaks, kSpaces };

// Plain text pasted into a text box at its caret, in its current font and
// effect list, under the wait cursor. A tab becomes a space (the text has no
// tab stops, and words must stay apart); carriage returns and the other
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

// The plain text of the clipboard, which the caller holds open, up to its
// first NUL; pasted as PasteUtf8Text pastes at the screen.
class PasteClipboardText final : public PasteText {
 public:
  // Copies the clipboard's text; shows "Clipboard is empty" when it has
  // none.
  PasteClipboardText(TPageObject& target, const Clipboard& clipboard);
  // The letters that refuse the paste (see UnwritableLetters).
  std::u32string RefusedLetters() const;
  // Line feeds make paragraphs; false when there was no text to paste.
  bool Paste();

 private:
  std::string_view Text() const;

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

// A letter of UTF-8 text that no script holds: the line of the text it
// stands on (from 1), the letter and the look-alike written in its place,
// or 0 when it has none and '?' was written.
using UnheldCharacter =
    std::function<void(std::int32_t line, char32_t character, char32_t look_alike)>;

// UTF-8 text in memory, which must outlive the source, its letters joined
// with the combining marks after them. Each letter is written as
// TextInserter::InsertLetter writes it. A letter no script holds is told to
// `unheld` with its look-alike, or written as '?' where it has none; without
// `unheld` (at the screen) look-alikes are said in the status bar, and the
// caller refuses text with letters that have none (see RefusedLetters).
class PasteUtf8Text final : public PasteText {
 public:
  PasteUtf8Text(TPageObject& target, std::string_view text, std::int32_t first_line,
                UnheldCharacter unheld);
  // The letters that have no look-alike either, which refuse the text at
  // the screen.
  std::u32string RefusedLetters() const;
  bool Paste(LineFeeds line_feeds);

 private:
  std::u32string letters_;
  std::int32_t first_line_;
  UnheldCharacter unheld_;
};

}  // namespace captrix
