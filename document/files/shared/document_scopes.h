#pragma once

#include "engine/effects/effect_list.h"

namespace captrix {

// The numbering of the shared items (fonts, effect lists, vector symbols,
// graphic objects) belongs to one save or load at a time. These scopes
// start and end it, on every way out. User-interface thread only.

// Every saved index 0 on entry and again on exit.
class DocumentWriteScope {
 public:
  DocumentWriteScope();
  ~DocumentWriteScope();
  DocumentWriteScope(const DocumentWriteScope&) = delete;
  DocumentWriteScope& operator=(const DocumentWriteScope&) = delete;
};

// On entry an empty font number map and every saved index 0. On exit the
// map is emptied and every font, effect list and symbol that was read lets
// the reader's reference go (those nothing took are freed), all saved
// indexes back to 0. While it lasts it holds an empty effect list, so
// that each object the reading makes finds the shared empty list at once
// rather than searching every list for one.
class DocumentReadScope {
 public:
  DocumentReadScope();
  ~DocumentReadScope();
  DocumentReadScope(const DocumentReadScope&) = delete;
  DocumentReadScope& operator=(const DocumentReadScope&) = delete;

 private:
  EffectListRef empty_list_;
};

}  // namespace captrix
