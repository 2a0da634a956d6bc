#include "document/rtf/rtf_paste.h"

#include "document/rtf/rtf_clipboard_format.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "platform/services/wait_cursor.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// Reads the document and shows a failure; true on success.
bool Read(TPageObject& target, ByteInput& input, bool at_end) {
  int result = TReadRTF::kEndOfInput;
  {
    const WaitCursor wait;
    if (!at_end) {
      TReadRTF reader(target, input);
      result = reader.Parse();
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

bool PasteClipboardRTF::Paste() {
  std::vector<std::uint8_t> data;
  if (data_) {
    data = std::move(*data_);
    data_.reset();
  }
  MemoryInput input(data, true);
  return Read(target_, input, data.empty());
}

bool PasteFileRTF::Paste() {
  return Read(target_, input_, input_.AtEnd());
}

}  // namespace captrix
