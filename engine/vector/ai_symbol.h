#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/vector/float_contour.h"

namespace captrix {

// A vector symbol: closed contours centred on the origin, with the extents
// of all their points. Shared by counted reference: a holder takes a
// reference with AddRef and drops it with Release, which destroys the symbol
// when the count falls below 1. Every symbol is linked into one process-wide
// list, newest first. Used from the user-interface thread only.
class AISymbol {
 public:
  // A new symbol with count 1 (the caller's reference), linked at the head.
  static AISymbol* Create();
  // The newest symbol, or null.
  static AISymbol* Head();

  AISymbol(const AISymbol&) = delete;
  AISymbol& operator=(const AISymbol&) = delete;

  void AddRef() { ++refCount; }
  void Release();

  // Reads the path lines of an open Illustrator text file into this new,
  // empty symbol (ai_reader.h): closed contours, edges that two contours or
  // two places of one contour share removed, outer contours clockwise and
  // holes counter-clockwise by their nesting, the extents measured and the
  // whole centred on the origin. Returns 0; 6 when no usable contour is
  // left or the file is too large or complex to import, 2 when memory runs
  // out; the symbol then holds no contour.
  std::int32_t ReadAIPaths(std::FILE* file);

  AISymbol* next = nullptr;
  AISymbol* prev = nullptr;
  std::int32_t savedIndex = 0;  // 1-based number while a document is written or read
  std::unique_ptr<FloatContour> contours;
  float width = 0;
  float height = 0;
  std::int32_t refCount = 1;

 private:
  AISymbol();
  // Frees the contours and unlinks the symbol.
  ~AISymbol();
};

}  // namespace captrix
