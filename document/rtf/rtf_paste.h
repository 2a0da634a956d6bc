#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "document/rtf/byte_input.h"
#include "document/rtf/rtf_reader.h"
#include "document/services/clipboard.h"
#include "document/text/page_object.h"

namespace captrix {

// RTF pasted into a text box at its caret (see TReadRTF), under the wait
// cursor; a failure is shown in a box with its text. User-interface thread
// only.

// The RTF of the clipboard, which the caller holds open; read up to the
// closing brace of its document.
class PasteClipboardRTF {
 public:
  // Copies the clipboard's RTF; shows "Clipboard is empty" when it has none.
  PasteClipboardRTF(TPageObject& target, Clipboard& clipboard);
  // The letters that refuse the paste (see TReadRTF::RefusedLetters).
  std::u32string RefusedLetters();
  // True when the text was read without an error.
  bool Paste();

 private:
  TPageObject& target_;
  std::optional<std::vector<std::uint8_t>> data_;
};

// The RTF of an open file (not closed here), read from where it stands.
class PasteFileRTF {
 public:
  PasteFileRTF(TPageObject& target, std::FILE* file) : target_(target), file_(file), input_(file) {}
  // The letters that refuse the paste (see TReadRTF::RefusedLetters); the
  // file stands where it stood after.
  std::u32string RefusedLetters();
  bool Paste();

 private:
  TPageObject& target_;
  std::FILE* file_;
  FileInput input_;
};

}  // namespace captrix
