#pragma once

#include <QCursor>
#include <QIcon>

namespace captrix {

// The eyedropper's cursor, its hot spot at the tip, and the glyph of its
// button. User-interface thread only.
QCursor EyedropperCursor();
QIcon EyedropperGlyph();

}  // namespace captrix
