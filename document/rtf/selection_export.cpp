#include "document/rtf/selection_export.h"

#include <new>
#include <string>

#include "document/rtf/rtf_clipboard_format.h"
#include "document/rtf/rtf_writer.h"
#include "document/text/text_range.h"
#include "engine/core/errors.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "platform/services/ui_hooks.h"
#include "platform/services/wait_cursor.h"

namespace captrix {
namespace {

// Stands for a character that Unicode has no place for.
constexpr char32_t kUnknownCharacter = '?';

// Writes the selection through `writer` and finishes it.
int WriteRtf(const TPageObject& box, TWriteRTF& writer) {
  const TextSelection selection = box.GetSelection();
  if (selection.start.paragraph != nullptr) {
    WalkTextRange(
        selection.start, selection.end,
        [&writer](const TLParagraph& paragraph) { writer.BeginParagraph(paragraph); },
        [&writer](const TLSymbol* symbol) {
          if (symbol == nullptr) {
            writer.PutCharCode(TLSymbol::kSpace);
            return true;
          }
          if (symbol->Effects() != writer.CurrentEffectList()) {
            writer.SelectEffectList(*symbol->Effects());
          }
          if (symbol->Font() != writer.CurrentFont()) {
            writer.SelectFont(*symbol->Font());
          }
          writer.PutCharCode(symbol->Code());
          return true;
        },
        [&writer](const TLParagraph&) { writer.EndParagraph(); });
  }
  return writer.Finish();
}

// The selection's text as UTF-8, each character read in the code page of
// its own font and joined with the marks after it, paragraphs separated by
// CR LF.
std::string PlainText(const TPageObject& box) {
  const TextSelection selection = box.GetSelection();
  if (selection.start.paragraph == nullptr) {
    return {};
  }
  std::u32string letters;
  const TLParagraph* last = nullptr;
  WalkTextRange(
      selection.start, selection.end,
      [&letters, &last](const TLParagraph&) {
        if (last != nullptr) {
          letters += U"\r\n";
        }
      },
      [&letters](const TLSymbol* symbol) {
        const std::uint16_t code = symbol != nullptr ? symbol->Code() : TLSymbol::kSpace;
        char32_t character = code;
        // Each character in the code page of its own font; a symbol font's,
        // the letter its glyph shows.
        if (code >= 0x80 ||
            (symbol != nullptr && symbol->Font()->CodePage() == kSymbolCodePage)) {
          character = symbol->Font()->LetterOf(code).value_or(kUnknownCharacter);
        }
        letters += character;
        return true;
      },
      [&last](const TLParagraph& paragraph) { last = &paragraph; });
  std::string utf8;
  for (const char32_t letter : ComposeLetters(letters)) {
    AppendUtf8(utf8, letter);
  }
  return utf8;
}

}  // namespace

bool PutSelectionOnClipboard(const TPageObject& box, Clipboard& clipboard) {
  bool put = false;
  TWriteRTF writer;
  if (WriteRtf(box, writer) == TWriteRTF::kOk && writer.Size() > 0) {
    try {
      std::vector<std::uint8_t> block(writer.Size());
      writer.CopyTo(block);
      put = clipboard.SetData(RichTextFormat(clipboard), block);
    } catch (const std::bad_alloc&) {
      // No room for the RTF block: the plain text may still go.
    }
  }
  try {
    const std::string utf8 = PlainText(box);
    std::vector<std::uint8_t> text(utf8.begin(), utf8.end());
    text.push_back(0);
    put = clipboard.SetData(kClipboardText, text) || put;
  } catch (const std::bad_alloc&) {
    // Nor for the plain text.
  }
  return put;
}

bool CopyToClipboard(const TPageObject& box, WindowHandle window) {
  if (box.anchor == box.end) {
    Ui().Beep(kBeepExclamation);
    return false;
  }
  Clipboard& clipboard = InstalledClipboard();
  const OpenClipboard open(clipboard, window);
  if (!open.IsOpen() || !clipboard.Empty()) {
    return false;
  }
  const WaitCursor wait;
  return PutSelectionOnClipboard(box, clipboard);
}

bool CutToClipboard(TPageObject& box, WindowHandle window) {
  if (!CopyToClipboard(box, window)) {
    return false;
  }
  box.DeleteSelection();
  return true;
}

int SelectionToMemory(const TPageObject& box, std::vector<std::uint8_t>& block, bool rtf) {
  block.clear();
  try {
    if (rtf) {
      TWriteRTF writer;
      if (WriteRtf(box, writer) != TWriteRTF::kOk) {
        return Errors::kOutOfMemory;
      }
      block.resize(writer.Size());
      writer.CopyTo(block);
    } else {
      // UTF-8, as the clipboard's text and as the import reads it back.
      const std::string utf8 = PlainText(box);
      block.assign(utf8.begin(), utf8.end());
    }
  } catch (const std::bad_alloc&) {
    block.clear();
    block.shrink_to_fit();
    return Errors::kOutOfMemory;
  }
  return 0;
}

}  // namespace captrix
