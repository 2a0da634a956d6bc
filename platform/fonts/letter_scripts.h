#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace captrix {

// A character is a letter of its font's script: its code stands for a
// Unicode letter in the code page of the font's character set. Whatever
// puts a letter into text, or moves text to another font, asks here which
// script holds the letter, so that it stays the letter it was.

// A letter's code in one script.
struct ScriptLetter {
  std::uint8_t charset;
  std::uint16_t code;
};

// The letter `code` stands for in `charset`'s code page; none when the code
// is unassigned there.
std::optional<char32_t> LetterOfCode(std::uint8_t charset, std::uint16_t code);

// Where `letter` is written: in `charset` when its code page holds it
// (the set is kept as given), else in the first script that does, that of
// the ANSI code page first, then the others by how widely they are used.
// A symbol font's private codes are held by the symbol set alone and only
// when it is the one asked for; there the printable ASCII letters stand for
// their own codes, as symbol fonts are typed. None when no script holds the
// letter.
std::optional<ScriptLetter> PlaceLetter(char32_t letter, std::uint8_t charset);

// How a letter arriving as Unicode is written: its codes in one script.
struct WrittenLetter {
  std::uint8_t charset;
  // The letter's own code (as PlaceLetter gives it); where no code page
  // holds the letter as one, a base letter and combining marks of a code
  // page that holds them (code page 1258 writes Vietnamese so: ệ as ê and a
  // combining dot below); else the codes of its look-alike.
  std::u16string codes;
  // The letters written in its place (see LookAlikeLetter and
  // BestFitLetters); empty when the letter itself is written.
  std::u32string look_alike;
  // A letter that draws nothing in text (see DrawsNothing) is left out: no
  // codes.
  bool left_out = false;
};

// How `letter` is written, the scripts tried as PlaceLetter tries them,
// except that a letter `charset` lacks is written as its look-alike where
// it has one; a letter no script holds, nor a look-alike of it, as its best
// fit (see BestFitLetters); none when there is none of these.
// A letter that draws nothing is left out, in `charset`.
std::optional<WrittenLetter> WriteLetter(char32_t letter, std::uint8_t charset);

}  // namespace captrix
