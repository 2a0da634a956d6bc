#pragma once

#include <cstdint>
#include <vector>

#include "document/services/clipboard.h"
#include "document/text/page_object.h"

namespace captrix {

// The text of a text box's selection (all of it when the selection is
// empty) as RTF and as plain text, for the clipboard and for export files.

// Puts the selection on `clipboard`, which the caller has opened and
// emptied: as RTF in the "Rich Text Format" format and as plain text (UTF-8,
// paragraphs ending in CR LF but the last, a 0 byte after the text). True
// when either was put.
bool PutSelectionOnClipboard(const TPageObject& box, Clipboard& clipboard);

// Puts a non-empty selection on the installed clipboard, opened for
// `window`, under the wait cursor; beeps and does nothing when the
// selection is empty. True when data was put.
bool CopyToClipboard(const TPageObject& box, WindowHandle window);
// As CopyToClipboard, then deletes the selection when data was put.
bool CutToClipboard(TPageObject& box, WindowHandle window);

// Writes the selection into `block` (replacing what it held): RTF, or plain
// text in UTF-8 (each character read in the code page of its font, as the
// clipboard's text is; paragraphs separated by CR LF, no terminator). Returns 0, or
// Errors::kOutOfMemory (the block is then empty).
int SelectionToMemory(const TPageObject& box, std::vector<std::uint8_t>& block, bool rtf);

}  // namespace captrix
