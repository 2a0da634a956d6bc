#include "document/rtf/plain_text_paste.h"

#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "document/text/letter_reports.h"
#include "document/text/text_insertion.h"
#include "engine/support/resource_strings.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "platform/services/ui_hooks.h"
#include "platform/services/wait_cursor.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// One character of plain text: what typing it does.
void InsertCharacter(TextInserter& inserter, std::uint16_t code, LineFeeds line_feeds) {
  if (code == TLSymbol::kSpace || code == '\t') {
    inserter.InsertSpace();
  } else if (code == '\n') {
    if (line_feeds == LineFeeds::kParagraphBreaks) {
      inserter.InsertParagraphBreak();
    } else {
      inserter.InsertSpace();
    }
  } else if (code > 31) {
    inserter.InsertChar(code);
  }
}

// Where the notes of one paste go: to its sink, or, at the screen, into the
// status bar once the paste is done.
class PasteNotes {
 public:
  explicit PasteNotes(const LetterNoteSink& sink) : sink_(sink) {}

  // What became of `letter`, written as `written` (none: refused) by
  // `inserter`, on `line` of the text.
  void Note(std::int32_t line, char32_t letter, const std::optional<WrittenLetter>& written,
            const TextInserter& inserter) {
    if (!written) {
      Add(line, LetterNote{letter, LetterFate::kRefused, {}, {}});
      return;
    }
    if (const std::optional<LetterNote> note = NoteOfWriting(letter, *written)) {
      Add(line, *note);
    }
    if (!written->left_out && inserter.LastFont() != nullptr) {
      if (const std::optional<LetterNote> note =
              MissingGlyphNote(letter, *inserter.LastFont(), written->codes)) {
        Add(line, *note);
      }
    }
  }

  // Says the notes at the screen.
  void Report() const {
    if (!sink_) {
      ReportLetterNotes(notes_);
    }
  }

 private:
  void Add(std::int32_t line, const LetterNote& note) {
    if (sink_) {
      sink_(line, note);
    } else {
      AddLetterNote(notes_, note);
    }
  }

  const LetterNoteSink& sink_;
  std::vector<LetterNote> notes_;
};

}  // namespace

void PasteText::InsertBytes(ByteInput& input, LineFeeds line_feeds, std::int32_t first_line) {
  const WaitCursor wait;
  PasteNotes notes(notes_);
  std::int32_t line = first_line;
  {
    TextInserter inserter(target_);
    // The bytes are codes of the box's code page: a letter goes into a
    // script that holds it, a code that stands for no letter goes in as it
    // is.
    const int code_page = target_.CurrentFont()->CodePage();
    const auto insert_code = [&](std::uint16_t code) {
      const std::optional<char32_t> letter = CodeToUnicode(code_page, code);
      const std::optional<WrittenLetter> written =
          letter ? inserter.InsertLetter(*letter) : std::nullopt;
      if (!written) {
        inserter.InsertChar(code);
      } else {
        notes.Note(line, *letter, written, inserter);
      }
    };
    std::uint16_t lead = 0;
    for (int c = input.Next(); c != ByteInput::kEnd; c = input.Next()) {
      const auto byte = static_cast<std::uint8_t>(c);
      if (lead != 0) {
        insert_code(static_cast<std::uint16_t>(lead << 8 | byte));
        lead = 0;
      } else if (IsLeadByte(code_page, byte)) {
        lead = byte;
      } else if (byte < 0x80) {
        InsertCharacter(inserter, byte, line_feeds);
        line += byte == '\n' ? 1 : 0;
      } else {
        insert_code(byte);
      }
    }
    if (lead != 0) {
      inserter.InsertChar(lead);
    }
  }
  notes.Report();
}

PasteClipboardText::PasteClipboardText(TPageObject& target, const Clipboard& clipboard)
    : PasteText(target) {
  const WaitCursor wait;
  text_ = clipboard.GetData(kClipboardText);
  if (!text_) {
    Ui().ShowMessageBox(nullptr, LoadResString(ids::kClipboardIsEmpty),
                        LoadResString(ids::kRtfReaderCaption), mb::kOk | mb::kIconExclamation);
  }
}

std::string_view PasteClipboardText::Text() const {
  if (!text_) {
    return {};
  }
  const std::string_view text(reinterpret_cast<const char*>(text_->data()), text_->size());
  return text.substr(0, text.find('\0'));
}

std::u32string PasteClipboardText::RefusedLetters() const {
  return PasteUtf8Text(target_, Text(), 1, {}).RefusedLetters();
}

bool PasteClipboardText::Paste() {
  if (!text_ || text_->empty()) {
    return false;
  }
  PasteUtf8Text(target_, Text(), 1, {}).Paste(LineFeeds::kParagraphBreaks);
  text_.reset();
  return true;
}

bool PasteFileText::Paste(LineFeeds line_feeds) {
  try {
    InsertBytes(input_, line_feeds);
  } catch (const std::bad_alloc&) {
    // What was inserted stays.
  }
  return true;
}

PasteMemoryText::PasteMemoryText(TPageObject& target, const char* text, std::int32_t length,
                                 std::int32_t first_line, LetterNoteSink notes)
    : PasteText(target, std::move(notes)),
      text_(text, length > 0 ? static_cast<std::size_t>(length) : std::strlen(text)),
      first_line_(first_line) {}

bool PasteMemoryText::Paste(LineFeeds line_feeds) {
  MemoryInput input(std::span(reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()));
  try {
    InsertBytes(input, line_feeds, first_line_);
  } catch (const std::bad_alloc&) {
    // What was inserted stays.
  }
  return true;
}

PasteUtf8Text::PasteUtf8Text(TPageObject& target, std::string_view text, std::int32_t first_line,
                             LetterNoteSink notes)
    : PasteText(target, std::move(notes)), first_line_(first_line) {
  std::u32string letters;
  for (std::size_t position = 0; position < text.size();) {
    letters += NextUtf8(text, position);
  }
  letters_ = ComposeLetters(letters);
}

std::u32string PasteUtf8Text::RefusedLetters() const {
  return UnwritableLetters(letters_, target_.CurrentFont()->RequestedCharSet());
}

bool PasteUtf8Text::Paste(LineFeeds line_feeds) {
  std::int32_t line = first_line_;
  PasteNotes notes(notes_);
  try {
    const WaitCursor wait;
    TextInserter inserter(target_);
    for (const char32_t character : letters_) {
      if (character < 0x80) {
        // Every code page here holds ASCII as itself; a symbol font's
        // letters are its codes.
        InsertCharacter(inserter, static_cast<std::uint16_t>(character), line_feeds);
        if (character == '\n') {
          ++line;
        }
        continue;
      }
      const std::optional<WrittenLetter> written = inserter.InsertLetter(character);
      if (!written && !notes_) {
        continue;  // at the screen the caller has refused such text
      }
      if (!written) {
        inserter.InsertChar('?');
      }
      notes.Note(line, character, written, inserter);
    }
  } catch (const std::bad_alloc&) {
    // What was inserted stays.
  }
  notes.Report();
  return true;
}

}  // namespace captrix
