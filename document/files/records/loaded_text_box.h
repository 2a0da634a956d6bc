#pragma once

#include "document/text/page_object.h"

namespace captrix {

// What a document reader does to a text box once it is in place.

// Lays the text out at the box's width from its top left corner, puts the
// caret at the start of the text with an empty selection and takes the
// typing style from there.
void PlaceCaretAtTextStart(TPageObject& box);

// Typing goes on in the font and effect list of the character before the
// caret (at the very start, of the first character), or of the caret's
// paragraph when there is none.
void TakeTypingStyleAtCaret(TPageObject& box);

}  // namespace captrix
