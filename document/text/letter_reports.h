#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/letter_scripts.h"

namespace captrix {

class TLFont;

// Letters arriving as Unicode take one rule, typed, pasted, imported, read
// from RTF or substituted by a batch: each is written as WriteLetter writes
// it. Whatever is not simply the letter itself is said: a look-alike
// written in a letter's place, a letter left out because it draws nothing,
// a letter its face has no glyph for. A letter no script holds, nor a
// letter like it, refuses the whole insertion at the screen (and fails a
// batch line). Here the notes of those letters and the screen's words for
// them.

// What became of a letter that is not simply written as itself.
enum class LetterFate : std::uint8_t {
  kLookAlike,  // written as a letter like it
  kFallback,   // like no letter a script holds: written as the text its
               // RTF gives in its place
  kLeftOut,    // draws nothing in text: left out
  kNoGlyph,    // written, but its face has no glyph for it: an empty box
  kRefused,    // like no letter a script holds, and nothing in its place
};

struct LetterNote {
  char32_t letter = 0;
  LetterFate fate = LetterFate::kLookAlike;
  std::u32string written;  // kLookAlike, kFallback: the letters in its place
  std::string face;        // kNoGlyph: the face that lacks it

  bool operator==(const LetterNote&) const = default;
};

// Where the notes of a text's letters go, with the line of the text (from
// 1) each stands on.
using LetterNoteSink = std::function<void(std::int32_t line, const LetterNote& note)>;

// The note of how `written` writes `letter`: as a look-alike, or left out;
// none when the letter itself is written.
std::optional<LetterNote> NoteOfWriting(char32_t letter, const WrittenLetter& written);

// The note that the face of `font` has no glyph for `codes`, written for
// `letter`; none when it draws them all.
std::optional<LetterNote> MissingGlyphNote(char32_t letter, const TLFont& font,
                                           std::u16string_view codes);

// Adds `note` to `notes` unless one of its letter and fate is there.
void AddLetterNote(std::vector<LetterNote>& notes, const LetterNote& note);

// The letters of `letters` that cannot be written (see WriteLetter) into a
// font of `charset`, each once, in order.
std::u32string UnwritableLetters(std::u32string_view letters, std::uint8_t charset);

// `letter` as the person is shown it: "'−' (U+2212)"; a letter that shows
// no ink of its own by its name, "U+200B ZERO WIDTH SPACE"; a mark on a
// dotted circle, "'◌̃' (U+0303)".
std::string LetterForPerson(char32_t letter);

// The letters of the notes of `fate`, each once, in order: each with what
// was written in its place where something was, "'−' (U+2212) as '-'".
std::string NotedLetters(std::span<const LetterNote> notes, LetterFate fate);

// Shows the message box that names every letter of `refused`, for which
// nothing was inserted.
void ReportRefusedLetters(std::u32string_view refused);

// Says in the status bar what became of the letters of `notes`, with a
// beep; with none, takes back a letter message the status bar still shows
// from an earlier insertion.
void ReportLetterNotes(std::span<const LetterNote> notes);

}  // namespace captrix
