/*
 * Pastes RTF from the clipboard or from a file through TReadRTF, and both paths end in Read. Read
 * parses unless the input is already at its end, then shows a message box for any nonzero result.
 * The clipboard's copy is taken once in the constructor and given up by Paste. The file's
 * RefusedLetters reads ahead and seeks back, so Paste reads the same bytes.
 */
#include "document/rtf/rtf_paste.h"

#include <cstdio>

#include "document/rtf/rtf_clipboard_format.h"
#include "document/text/letter_reports.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "platform/services/wait_cursor.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// Reads the document and shows a failure; true on success.
bool Read(TPageObject& target, ByteInput& input, bool at_end) {
  // An input already at its end is never parsed; its result stays kEndOfInput.
  int result = TReadRTF::kEndOfInput;
  {
    const WaitCursor wait;
    if (!at_end) {
      TReadRTF reader(target, input);
      result = reader.Parse();
      ReportLetterNotes(reader.Notes());
      reader.Reset();
    }
  }
  if (result == 0) {
    return true;
  }
  Ui().ShowMessageBox(nullptr, RtfErrorText(result), LoadResString(ids::kRtfReaderCaption),
                      mb::kOk | mb::kIconError);
  return false;
}

}  // namespace

PasteClipboardRTF::PasteClipboardRTF(TPageObject& target, Clipboard& clipboard) : target_(target) {
  const WaitCursor wait;
  data_ = clipboard.GetData(RichTextFormat(clipboard));
  if (!data_) {
    Ui().ShowMessageBox(nullptr, LoadResString(ids::kClipboardIsEmpty),
                        LoadResString(ids::kRtfReaderCaption), mb::kOk | mb::kIconExclamation);
  }
}

std::u32string PasteClipboardRTF::RefusedLetters() {
  if (!data_) {
    return {};
  }
  MemoryInput input(*data_, true);
  return TReadRTF(target_, input).RefusedLetters();
}

bool PasteClipboardRTF::Paste() {
  std::vector<std::uint8_t> data;
  if (data_) {
    // Moving the bytes out means a second Paste finds no data and reads an empty input.
    data = std::move(*data_);
    data_.reset();
  }
  MemoryInput input(data, true);
  return Read(target_, input, data.empty());
}

std::u32string PasteFileRTF::RefusedLetters() {
  const long start = std::ftell(file_);
  if (start < 0) {
    return {};  // a stream that cannot go back is read once, by the paste
  }
  std::u32string refused = TReadRTF(target_, input_).RefusedLetters();
  // Reading to the end sets the stream's end flag; it is cleared before seeking back to start.
  std::clearerr(file_);
  if (std::fseek(file_, start, SEEK_SET) != 0) {
    return {};
  }
  return refused;
}

bool PasteFileRTF::Paste() {
  return Read(target_, input_, input_.AtEnd());
}

}  // namespace captrix
