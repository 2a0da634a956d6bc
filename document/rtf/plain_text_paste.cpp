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

}  // namespace

void PasteText::InsertBytes(ByteInput& input, LineFeeds line_feeds) {
  const WaitCursor wait;
  TextInserter inserter(target_);
  // The bytes are codes of the box's code page: a letter goes into a script
  // that holds it, a code that stands for no letter goes in as it is.
  const int code_page = target_.CurrentFont()->CodePage();
  const auto insert_code = [&inserter, code_page](std::uint16_t code) {
    const std::optional<char32_t> letter = CodeToUnicode(code_page, code);
    if (!letter || !inserter.InsertLetter(*letter)) {
      inserter.InsertChar(code);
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
    } else {
      insert_code(byte);
    }
  }
  if (lead != 0) {
    inserter.InsertChar(lead);
  }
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

PasteMemoryText::PasteMemoryText(TPageObject& target, const char* text, std::int32_t length)
    : PasteText(target),
      text_(text, length > 0 ? static_cast<std::size_t>(length) : std::strlen(text)) {}

bool PasteMemoryText::Paste(LineFeeds line_feeds) {
  MemoryInput input(std::span(reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()));
  try {
    InsertBytes(input, line_feeds);
  } catch (const std::bad_alloc&) {
    // What was inserted stays.
  }
  return true;
}

PasteUtf8Text::PasteUtf8Text(TPageObject& target, std::string_view text, std::int32_t first_line,
                             UnheldCharacter unheld)
    : PasteText(target), first_line_(first_line), unheld_(std::move(unheld)) {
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
  std::vector<LookAlikeUse> look_alikes;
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
      if (!written) {
        // At the screen the caller has refused such text.
        if (unheld_) {
          inserter.InsertChar('?');
          unheld_(line, character, 0);
        }
      } else if (written->look_alike != 0) {
        if (unheld_) {
          unheld_(line, character, written->look_alike);
        } else {
          NoteLookAlike(look_alikes, character, *written);
        }
      }
    }
  } catch (const std::bad_alloc&) {
    // What was inserted stays.
  }
  if (!unheld_) {
    ReportLookAlikes(look_alikes);
  }
  return true;
}

}  // namespace captrix
