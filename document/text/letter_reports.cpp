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

// One group of the status line's words: the notes of one fate (of a face,
// for missing glyphs), of which the first `shown` are named.
struct NoteGroup {
  int id;
  std::string face;
  std::vector<LetterNote> notes;
  std::size_t shown;
};

// The notes in their groups, each fate's in turn, a face's missing glyphs
// by face.
std::vector<NoteGroup> GroupsOf(std::span<const LetterNote> notes) {
  std::vector<NoteGroup> groups;
  const auto add = [&groups, notes](int id, LetterFate fate, const std::string& face) {
    NoteGroup group{id, face, {}, 0};
    std::ranges::copy_if(notes, std::back_inserter(group.notes), [&](const LetterNote& note) {
      return note.fate == fate && (fate != LetterFate::kNoGlyph || note.face == face);
    });
    group.shown = group.notes.size();
    if (!group.notes.empty()) {
      groups.push_back(std::move(group));
    }
  };
  add(ids::kLettersAsLookAlikes, LetterFate::kLookAlike, {});
  add(ids::kLettersAsRtfFallback, LetterFate::kFallback, {});
  add(ids::kLettersLeftOut, LetterFate::kLeftOut, {});
  std::vector<std::string> faces;
  for (const LetterNote& note : notes) {
    if (note.fate == LetterFate::kNoGlyph && std::ranges::find(faces, note.face) == faces.end()) {
      faces.push_back(note.face);
      add(ids::kLettersWithoutGlyph, LetterFate::kNoGlyph, note.face);
    }
  }
  return groups;
}

// A group's words: its named letters, and how many more it has.
std::string GroupText(const NoteGroup& group) {
  const std::span<const LetterNote> named(group.notes.data(), group.shown);
  const LetterFate fate = group.notes.front().fate;
  std::string text =
      fate == LetterFate::kNoGlyph
          ? FormatMessageText(LoadResString(group.id), {group.face, NotedLetters(named, fate)})
          : FormatMessageText(LoadResString(group.id), {NotedLetters(named, fate)});
  if (const std::size_t more = group.notes.size() - group.shown; more > 0) {
    text += FormatMessageText(LoadResString(ids::kLettersMore), {static_cast<int>(more)});
  }
  return text;
}

std::string StatusTextOf(std::span<const NoteGroup> groups, const char* between) {
  std::string text;
  for (const NoteGroup& group : groups) {
    text += (text.empty() ? "" : between) + GroupText(group);
  }
  return text;
}

}  // namespace

std::optional<LetterNote> NoteOfWriting(char32_t letter, const WrittenLetter& written) {
  if (written.left_out) {
    return LetterNote{letter, LetterFate::kLeftOut, {}, {}};
  }
  if (!written.look_alike.empty()) {
    return LetterNote{letter, LetterFate::kLookAlike, written.look_alike, {}};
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
  // What does not fit the status line is counted in its group: the last
  // letter named of the group that names the most goes first (of two alike,
  // the later group's), so that every group keeps its first letters. The
  // whole list is there for the person to read in full.
  std::vector<NoteGroup> groups = GroupsOf(notes);
  std::string text = StatusTextOf(groups, ". ");
  const std::string whole = text.size() > kMaxStatusTextLength ? StatusTextOf(groups, ".\n") : "";
  while (text.size() > kMaxStatusTextLength) {
    const auto most = std::ranges::max_element(
        groups.rbegin(), groups.rend(),
        [](const NoteGroup& a, const NoteGroup& b) { return a.shown < b.shown; });
    if (most->shown <= 1) {
      break;  // each group names one: the line is cut
    }
    --most->shown;
    text = StatusTextOf(groups, ". ");
  }
  Ui().Beep(kBeepExclamation);
  SetStatusText("%s", text);
  last = std::string(CurrentStatusText());
  Ui().ShowWholeStatusText(whole);
}

}  // namespace captrix
