#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/letter_scripts.h"

namespace captrix {

// Letters arriving as Unicode take one rule, typed, pasted, imported, read
// from RTF or substituted by a batch: each is written as WriteLetter writes
// it. A letter no code page holds but a look-alike is written as that, and
// said; one without a look-alike refuses the whole insertion at the screen
// (and fails a batch line). Here the screen's words for both.

// A look-alike written in a letter's place.
struct LookAlikeUse {
  char32_t letter;
  char32_t look_alike;
};

// Adds the use `written` makes of a look-alike for `letter`, each letter
// once; nothing when the letter itself was written.
void NoteLookAlike(std::vector<LookAlikeUse>& uses, char32_t letter, const WrittenLetter& written);

// The letters of `letters` that cannot be written (see WriteLetter) into a
// font of `charset`, each once, in order.
std::u32string UnwritableLetters(std::u32string_view letters, std::uint8_t charset);

// `letter` as the person is shown it: "'−' (U+2212)", a space or a mark by
// its code alone.
std::string LetterForPerson(char32_t letter);

// Shows the message box that names every letter of `refused`, for which
// nothing was inserted.
void ReportRefusedLetters(std::u32string_view refused);

// Says in the status bar which look-alikes were written, with a beep; with
// none, takes back a letter message the status bar still shows from an
// earlier insertion.
void ReportLookAlikes(std::span<const LookAlikeUse> uses);

}  // namespace captrix
