#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/rtf/byte_input.h"
#include "document/services/clipboard.h"
#include "document/text/letter_reports.h"
#include "document/text/page_object.h"

namespace captrix {

// What a line feed of plain text becomes.
enum class LineFeeds { kParagraphBreaks, kSpaces };

// Plain text pasted into a text box at its caret, in its current font and
// effect list, under the wait cursor. A tab becomes a space (the text has no
// tab stops, and words must stay apart); carriage returns and the other
// control characters are left out. What becomes of letters that are not
// written as themselves (see LetterNote) goes to the source's sink with the
// line of the text it stands on, or, without one (at the screen), into the
// status bar once the text is in. User-interface thread only.
class PasteText {
 public:
  explicit PasteText(TPageObject& target, LetterNoteSink notes = {})
      : target_(target), notes_(std::move(notes)) {}
  virtual ~PasteText() = default;
  PasteText(const PasteText&) = delete;
  PasteText& operator=(const PasteText&) = delete;

 protected:
  // Inserts bytes of the code page of the font at the caret (double-byte
  // characters lead byte first; a lead byte left at the end stands alone)
  // up to the input's end, each letter as TextInserter::InsertLetter places
  // it; the text's lines count from `first_line`.
  void InsertBytes(ByteInput& input, LineFeeds line_feeds, std::int32_t first_line = 1);

  TPageObject& target_;
  LetterNoteSink notes_;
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

// The rest of an open file (not closed here), its notes said at the screen.
class PasteFileText final : public PasteText {
 public:
  PasteFileText(TPageObject& target, std::FILE* file) : PasteText(target), input_(file) {}
  bool Paste(LineFeeds line_feeds);

 private:
  FileInput input_;
};

// Bytes in memory, which must outlive the source: `length` of them, or up
// to the first 0 byte when `length` is 0 or less; their lines count from
// `first_line`.
class PasteMemoryText final : public PasteText {
 public:
  PasteMemoryText(TPageObject& target, const char* text, std::int32_t length,
                  std::int32_t first_line = 1, LetterNoteSink notes = {});
  bool Paste(LineFeeds line_feeds);

 private:
  std::string_view text_;
  std::int32_t first_line_;
};

// UTF-8 text in memory, which must outlive the source, its letters joined
// with the combining marks after them; its lines count from `first_line`.
// Each letter is written as TextInserter::InsertLetter writes it. A letter
// no script holds, nor a letter like it, is written as '?' and noted as
// refused where the text has a sink; without one (at the screen) the caller
// refuses text that holds such letters (see RefusedLetters).
class PasteUtf8Text final : public PasteText {
 public:
  PasteUtf8Text(TPageObject& target, std::string_view text, std::int32_t first_line,
                LetterNoteSink notes);
  // The letters that have no look-alike either, which refuse the text at
  // the screen.
  std::u32string RefusedLetters() const;
  bool Paste(LineFeeds line_feeds);

 private:
  std::u32string letters_;
  std::int32_t first_line_;
};

}  // namespace captrix
