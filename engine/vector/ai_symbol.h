#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/process_list.h"
#include "engine/core/ref_ptr.h"
#include "engine/vector/float_contour.h"

namespace captrix {

class AISymbol;
using AISymbolRef = RefPtr<AISymbol>;

// A vector symbol: closed contours centred on the origin, with the extents
// of all their points. Shared by reference count (a new symbol starts at 1,
// its creator's; the last ReleaseReference destroys it). Every symbol stands
// in one process-wide list, newest first. User-interface thread only.
class AISymbol : public ProcessListItem<AISymbol> {
 public:
  // A new, empty symbol linked at the head of the list.
  static AISymbolRef Create();
  // The newest symbol, or null.
  static AISymbol* First();

  AISymbol(const AISymbol&) = delete;
  AISymbol& operator=(const AISymbol&) = delete;

  void AddReference() { ++reference_count_; }
  // Lowers the count; below 1 the symbol is destroyed.
  void ReleaseReference();
  std::int32_t ReferenceCount() const { return reference_count_; }

  // 0 except while a document is written or read: the symbol's number then.
  std::int32_t SavedIndex() const { return saved_index_; }
  void SetSavedIndex(std::int32_t index);
  // The newest symbol carrying saved index `index`; null for 0 or none.
  static AISymbol* FindBySavedIndex(std::int32_t index);

  // Reads the path lines of an open Illustrator text file into this new,
  // empty symbol (ai_reader.h): closed contours, edges that two contours or
  // two places of one contour share removed, outer contours clockwise and
  // holes counter-clockwise by their nesting, the extents measured and the
  // whole centred on the origin. Returns 0; Errors::kBadFormat when no
  // usable contour is left or the file is too large or complex to import,
  // Errors::kOutOfMemory when memory runs out; the symbol then holds no
  // contour.
  std::int32_t ReadAIPaths(std::FILE* file);

  // The contours, newest first, and the extents of their points.
  std::unique_ptr<FloatContour> contours;
  float width = 0;
  float height = 0;

 private:
  AISymbol();
  // Frees the contours and unlinks the symbol.
  ~AISymbol();

  std::int32_t saved_index_ = 0;
  std::int32_t reference_count_ = 1;
};

}  // namespace captrix
