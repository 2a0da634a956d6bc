/*
 * Takes letters apart and joins them again with Unicode's canonical tables. DecompositionOf and
 * CombiningClass binary-search their tables, so those must be sorted by letter and by run start.
 * Decomposed expands each letter and then puts each run of marks in canonical order.
 * ComposeLetters decomposes first, then folds marks back into their base letter through the pair
 * map that ComposedPair builds once.
 */
#include "platform/fonts/letter_composition.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <span>
#include <utility>

#include "platform/fonts/letter_composition_data.h"

namespace captrix {
namespace {

std::span<const CanonicalDecomposition> Decompositions() {
  return {kCanonicalDecompositions, kCanonicalDecompositionCount};
}

const CanonicalDecomposition* DecompositionOf(char32_t letter) {
  const auto all = Decompositions();
  const auto it = std::ranges::lower_bound(all, letter, {}, &CanonicalDecomposition::letter);
  return it != all.end() && it->letter == letter ? &*it : nullptr;
}

// The letter that `first` and `second` compose to, or 0.
char32_t ComposedPair(char32_t first, char32_t second) {
  // Built once, from the entries that compose only, so a letter left out of composition is never
  // produced.
  static const std::map<std::pair<char32_t, char32_t>, char32_t> pairs = [] {
    std::map<std::pair<char32_t, char32_t>, char32_t> made;
    for (const CanonicalDecomposition& entry : Decompositions()) {
      if (entry.composes) {
        made.emplace(std::make_pair(entry.first, entry.second), entry.letter);
      }
    }
    return made;
  }();
  const auto it = pairs.find({first, second});
  return it != pairs.end() ? it->second : 0;
}

// Recurses until no part has an entry, so a part that decomposes further is taken apart too.
void AppendDecomposed(std::u32string& out, char32_t c) {
  const CanonicalDecomposition* entry = DecompositionOf(c);
  if (entry == nullptr) {
    out += c;
    return;
  }
  AppendDecomposed(out, entry->first);
  if (entry->second != 0) {
    AppendDecomposed(out, entry->second);
  }
}

// Every letter taken apart, each run of marks in canonical order.
std::u32string Decomposed(std::u32string_view text) {
  std::u32string out;
  for (const char32_t c : text) {
    AppendDecomposed(out, c);
  }
  for (std::size_t i = 0; i < out.size();) {
    if (CombiningClass(out[i]) == 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < out.size() && CombiningClass(out[end]) != 0) {
      ++end;
    }
    // The sort is stable because marks of equal class must keep their order.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(i),
                     out.begin() + static_cast<std::ptrdiff_t>(end),
                     [](char32_t a, char32_t b) { return CombiningClass(a) < CombiningClass(b); });
    i = end;
  }
  return out;
}

}  // namespace

std::uint8_t CombiningClass(char32_t c) {
  const std::span<const CombiningClassRun> runs(kCombiningClassRuns, kCombiningClassRunCount);
  // The run before the first one starting after `c` is the only one that can hold it.
  const auto it = std::ranges::upper_bound(runs, c, {}, &CombiningClassRun::first);
  if (it == runs.begin()) {
    return 0;
  }
  const CombiningClassRun& run = *std::prev(it);
  return c <= run.last ? run.combining_class : 0;
}

std::u32string DecomposeLetter(char32_t letter) {
  return Decomposed(std::u32string_view(&letter, 1));
}

std::u32string ComposeLetters(std::u32string_view text) {
  std::u32string out = Decomposed(text);
  if (out.empty()) {
    return out;
  }
  // A mark joins the last base letter unless a mark of its class or a
  // base letter stands between them; text that starts with a mark has no
  // base letter for it.
  std::size_t starter = 0;
  // 256 exceeds every class, so a leading mark passes neither test below and composes with
  // nothing.
  int last_class = CombiningClass(out[0]) == 0 ? 0 : 256;
  std::size_t kept = 1;
  for (std::size_t i = 1; i < out.size(); ++i) {
    const char32_t c = out[i];
    const int c_class = CombiningClass(c);
    // After a composition `continue` leaves last_class as it was, so the next mark is judged
    // against the same predecessor.
    if (last_class == 0 || last_class < c_class) {
      if (const char32_t composed = ComposedPair(out[starter], c)) {
        out[starter] = composed;
        continue;
      }
    }
    if (c_class == 0) {
      starter = kept;
    }
    last_class = c_class;
    // `kept` never passes `i`, so compaction in place never overwrites unread characters.
    out[kept++] = c;
  }
  out.resize(kept);
  return out;
}

}  // namespace captrix
