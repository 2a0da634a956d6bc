#include "document/text/letter_reports.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/masks/font.h"
#include "engine/support/message_format.h"
#include "engine/support/resource_strings.h"
#include "engine/support/status_text.h"
#include "platform/base/utf8.h"
#include "platform/fonts/letter_composition.h"
#include "platform/fonts/unseen_letters.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// A mark is shown on this, as a person writes it alone.
constexpr char32_t kDottedCircle = 0x25CC;

// The status text last shown for letters, so that a later clean insertion
// takes back only its own line.
std::string& LastLetterText() {
  static std::string text;
  return text;
}

std::string CodeOf(char32_t letter) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(letter));
  return code;
}

bool IsControl(char32_t letter) {
  return letter < 0x20 || (letter >= 0x7F && letter < 0xA0);
}

// What was written in a letter's place: one letter as LetterForPerson shows
// it, shortened where it shows as itself ("'-'"); several quoted whole.
std::string WrittenForPerson(std::u32string_view written) {
  if (written.size() == 1 &&
      (UnseenLetterName(written[0]) || IsControl(written[0]) || CombiningClass(written[0]) != 0)) {
    return LetterForPerson(written[0]);
  }
  std::string shown = "'";
  for (const char32_t letter : written) {
    AppendUtf8(shown, letter);
  }
  return shown + '\'';
}

// The status line's words for the notes, each fate's in turn, a face's
// missing glyphs by face.
std::string StatusTextOf(std::span<const LetterNote> notes) {
  std::vector<std::string> parts;
  const auto add = [&parts](int id, const std::vector<FormatArg>& args) {
    parts.push_back(FormatMessageText(LoadResString(id), args));
  };
  if (std::string listed = NotedLetters(notes, LetterFate::kLookAlike); !listed.empty()) {
    add(ids::kLettersAsLookAlikes, {listed});
  }
  if (std::string listed = NotedLetters(notes, LetterFate::kFallback); !listed.empty()) {
    add(ids::kLettersAsRtfFallback, {listed});
  }
  if (std::string listed = NotedLetters(notes, LetterFate::kLeftOut); !listed.empty()) {
    add(ids::kLettersLeftOut, {listed});
  }
  std::vector<std::string> faces;
  for (const LetterNote& note : notes) {
    if (note.fate == LetterFate::kNoGlyph && std::ranges::find(faces, note.face) == faces.end()) {
      faces.push_back(note.face);
    }
  }
  for (const std::string& face : faces) {
    std::vector<LetterNote> of_face;
    std::ranges::copy_if(notes, std::back_inserter(of_face), [&face](const LetterNote& note) {
      return note.fate == LetterFate::kNoGlyph && note.face == face;
    });
    add(ids::kLettersWithoutGlyph, {face, NotedLetters(of_face, LetterFate::kNoGlyph)});
  }
  std::string text;
  for (const std::string& part : parts) {
    text += (text.empty() ? "" : ". ") + part;
  }
  return text;
}

}  // namespace

std::optional<LetterNote> NoteOfWriting(char32_t letter, const WrittenLetter& written) {
  if (written.left_out) {
    return LetterNote{letter, LetterFate::kLeftOut, {}, {}};
  }
  if (written.look_alike != 0) {
    return LetterNote{letter, LetterFate::kLookAlike, std::u32string(1, written.look_alike), {}};
  }
  return std::nullopt;
}

std::optional<LetterNote> MissingGlyphNote(char32_t letter, const TLFont& font,
                                           std::u16string_view codes) {
  const bool drawn = std::ranges::all_of(codes, [&font](char16_t code) {
    return code == u' ' || font.HasGlyph(static_cast<std::uint16_t>(code));
  });
  if (drawn) {
    return std::nullopt;
  }
  return LetterNote{letter, LetterFate::kNoGlyph, {}, font.LogicalFont().lfFaceName};
}

void AddLetterNote(std::vector<LetterNote>& notes, const LetterNote& note) {
  const bool noted = std::ranges::any_of(notes, [&note](const LetterNote& earlier) {
    return earlier.letter == note.letter && earlier.fate == note.fate;
  });
  if (!noted) {
    notes.push_back(note);
  }
}

std::u32string UnwritableLetters(std::u32string_view letters, std::uint8_t charset) {
  std::u32string refused;
  for (const char32_t letter : letters) {
    if (letter >= 0x80 && refused.find(letter) == std::u32string::npos &&
        !WriteLetter(letter, charset)) {
      refused += letter;
    }
  }
  return refused;
}

std::string LetterForPerson(char32_t letter) {
  const std::string code = CodeOf(letter);
  if (const std::optional<std::string> name = UnseenLetterName(letter)) {
    return code + ' ' + *name;
  }
  if (IsControl(letter)) {
    return code;
  }
  std::string shown = "'";
  if (CombiningClass(letter) != 0) {
    AppendUtf8(shown, kDottedCircle);
  }
  AppendUtf8(shown, letter);
  return shown + "' (" + code + ')';
}

std::string NotedLetters(std::span<const LetterNote> notes, LetterFate fate) {
  std::string listed;
  std::u32string seen;
  for (const LetterNote& note : notes) {
    if (note.fate != fate || seen.find(note.letter) != std::u32string::npos) {
      continue;
    }
    seen += note.letter;
    listed += (listed.empty() ? "" : ", ") + LetterForPerson(note.letter);
    if (!note.written.empty()) {
      listed += " as " + WrittenForPerson(note.written);
    }
  }
  return listed;
}

void ReportRefusedLetters(std::u32string_view refused) {
  std::string names;
  for (const char32_t letter : refused) {
    names += (names.empty() ? "" : ", ") + LetterForPerson(letter);
  }
  Ui().ShowMessageBox(nullptr, FormatMessageText(LoadResString(ids::kLettersRefused), {names}),
                      LoadResString(ids::kLettersRefusedCaption), mb::kOk | mb::kIconExclamation);
}

void ReportLetterNotes(std::span<const LetterNote> notes) {
  std::string& last = LastLetterText();
  if (notes.empty()) {
    if (!last.empty() && CurrentStatusText() == last) {
      ClearStatusText();
    }
    last.clear();
    return;
  }
  // What does not fit the status line is counted at its end: the last
  // letter of the fate with the most goes first, so that every fate keeps
  // its first letters.
  std::vector<LetterNote> shown(notes.begin(), notes.end());
  std::string text = StatusTextOf(shown);
  for (std::size_t dropped = 1; text.size() > kMaxStatusTextLength && shown.size() > 1; ++dropped) {
    const auto count = [&shown](LetterFate fate) {
      return std::ranges::count(shown, fate, &LetterNote::fate);
    };
    const auto dropped_note = std::ranges::max_element(
        shown.rbegin(), shown.rend(), [&count](const LetterNote& a, const LetterNote& b) {
          return count(a.fate) < count(b.fate);
        });
    shown.erase(std::next(dropped_note).base());
    text = StatusTextOf(shown) +
           FormatMessageText(LoadResString(ids::kLettersMore), {static_cast<int>(dropped)});
  }
  Ui().Beep(kBeepExclamation);
  SetStatusText("%s", text);
  last = std::string(CurrentStatusText());
}

}  // namespace captrix
