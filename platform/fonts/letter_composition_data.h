#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace captrix {

// Unicode's canonical decompositions of the Latin, Greek and Cyrillic
// letters, by letter: `second` 0 for a letter that stands for `first` alone.
// `composes` is false where canonical composition leaves the letter out.
struct CanonicalDecomposition {
  char32_t letter;
  char32_t first;
  char32_t second;
  bool composes;
};

// The canonical combining classes of marks, in runs by code.
struct CombiningClassRun {
  char32_t first;
  char32_t last;
  std::uint8_t combining_class;
};

// The plain letters a compatibility letter stands for (NFKC), by letter:
// a digraph letter's two letters, a Greek symbol's one (`second` 0).
struct CompatibilityLetter {
  char32_t letter;
  char32_t first;
  char32_t second;
};

extern const CanonicalDecomposition kCanonicalDecompositions[];
extern const std::size_t kCanonicalDecompositionCount;
extern const CombiningClassRun kCombiningClassRuns[];
extern const std::size_t kCombiningClassRunCount;
extern const CompatibilityLetter kCompatibilityLetters[];
extern const std::size_t kCompatibilityLetterCount;

}  // namespace captrix
