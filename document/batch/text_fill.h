#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/tree/graphic_object_node.h"

namespace captrix {

class TTreeObjectManager;

// The entry points through which unattended runs fill a region template and
// size it to its text, on the region's object manager; the region window
// hands them on. User-interface thread only.

// Every text box in display order whose name matches an entry (the first
// that matches, any case) gets that entry's text as its whole text and
// joins the selection. Answers, for each entry, whether its name is that
// of a text box (none is when no text box is named so).
// What becomes of letters not written as themselves goes to `notes`.
std::vector<bool> SetTextBoxTexts(TTreeObjectManager& manager, std::span<const NamedText> texts,
                                  const LetterNoteSink& notes = {});

// The first text box in display order becomes the only selected item and
// takes the plain text of `path`, read as handed in (see ReadHandedText),
// as its whole text: UTF-8 when the text is, else bytes of the font's code
// page. What becomes of letters not written as themselves goes to `notes`.
// False when the region has no text box or the file cannot be read (the
// error is shown) or holds a NUL byte.
bool LoadFirstTextBoxFile(TTreeObjectManager& manager, const std::string& path,
                          const LetterNoteSink& notes = {});

// Sizes every text box in display order to its text plus the margins, then
// the region to the objects' right and bottom edges plus the margins; a
// negative margin keeps that width or height. False, doing nothing, for an
// empty region or two negative margins.
bool FitRegionToText(TTreeObjectManager& manager, std::int32_t margin_x, std::int32_t margin_y);

// The lines of text that lie below their text boxes, which the region's
// image leaves out, over every text box.
std::int32_t HiddenTextLines(TTreeObjectManager& manager);

}  // namespace captrix
