#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/vector/ai_symbol.h"

namespace captrix {

// The path reader of Adobe Illustrator files: a vector symbol from the move,
// line and curve lines of a PostScript-like text file ("x y m", "x y l",
// "x1 y1 x2 y2 x3 y3 c", also in capitals). The painting state is not read.
// See AISymbol::ReadAIPaths for what becomes of the paths.

// Creates a symbol (linked into the symbol list), holds it in `symbol` and
// reads the open text `file` into it (AISymbol::ReadAIPaths). Returns that
// code: 0, or Errors::kBadFormat when the file holds no usable contour or is
// too large or complex to import, or Errors::kOutOfMemory when memory runs
// out (`symbol` is null if even the symbol could not be made). Whatever the
// code, `symbol` holds the symbol's one reference; a caller that gets
// another code than 0 lets it go.
std::int32_t LoadAISymbolFile(std::FILE* file, AISymbolRef& symbol);

// Reads one number at `*text`: spaces (not tabs), an optional minus, at
// least one digit, and an optional point with further digits, then the
// spaces after it; `*text` is left after them. A number is read the same in
// every locale; an exponent or a second point is not part of it (the next
// read fails there). False when no number starts there: nothing is stored,
// the spaces and a minus already passed stay passed.
bool ScanNumber(const char** text, float* value);

}  // namespace captrix
