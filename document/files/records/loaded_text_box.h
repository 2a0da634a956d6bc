#pragma once

#include "document/text/page_object.h"

namespace captrix {

// What a document reader does to a text box once it is in place.

// Lays the text out at the box's width from its top left corner, puts the
// caret at the start of the text with an empty selection and takes the
// typing style from there.
void PlaceCaretAtTextStart(TPageObject& box);

}  // namespace captrix
