#include "document/text/font_change.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "platform/fonts/letter_scripts.h"

namespace captrix {
namespace {

// Every part a change can mark.
constexpr bool FontChange::*kFontParts[] = {
    &FontChange::face,   &FontChange::size,        &FontChange::weight,
    &FontChange::italic, &FontChange::lines,       &FontChange::script,
    &FontChange::slant,  &FontChange::width_scale, &FontChange::kerning_scale};

// The description's bytes, its face name's cleared after the terminator:
// what follows the terminator names nothing.
std::array<std::byte, sizeof(DefaultTextFont)> PlainBytes(const DefaultTextFont& d) {
  DefaultTextFont plain = d;
  const std::size_t length = FaceNameOf(plain.font).size();
  std::fill(std::begin(plain.font.lfFaceName) + length, std::end(plain.font.lfFaceName), '\0');
  return std::bit_cast<std::array<std::byte, sizeof(DefaultTextFont)>>(plain);
}

// Whether two descriptions are alike in every field, face names up to
// their terminator. Compared byte by byte, so that no field is named here.
static_assert(std::has_unique_object_representations_v<DefaultTextFont>,
              "a description's bytes are its fields' alone");
bool AlikeInEveryField(const DefaultTextFont& a, const DefaultTextFont& b) {
  return PlainBytes(a) == PlainBytes(b);
}

}  // namespace

FontChange FontChange::Whole(TLFont& font) {
  FontChange change;
  change.to = DescribeFont(font);
  change.font = &font;
  for (bool FontChange::*const part : kFontParts) {
    change.*part = true;
  }
  return change;
}

FontChange FontChange::Between(const DefaultTextFont& before, const DefaultTextFont& after) {
  // A part differs where taking it alone from `after` changes `before`.
  FontChange change;
  change.to = after;
  for (bool FontChange::*const part : kFontParts) {
    FontChange alone;
    alone.to = after;
    alone.*part = true;
    change.*part = !AlikeInEveryField(alone.AppliedTo(before), before);
  }
  return change;
}

bool FontChange::Empty() const {
  return std::none_of(std::begin(kFontParts), std::end(kFontParts),
                      [this](bool FontChange::*part) { return this->*part; });
}

DefaultTextFont FontChange::AppliedTo(const DefaultTextFont& own) const {
  DefaultTextFont result = own;
  LOGFONTA& made = result.font;
  const LOGFONTA& given = to.font;
  if (face) {
    std::memcpy(made.lfFaceName, given.lfFaceName, kLfFaceSize);
    made.lfPitchAndFamily = given.lfPitchAndFamily;
    made.lfOutPrecision = given.lfOutPrecision;
    made.lfClipPrecision = given.lfClipPrecision;
    made.lfQuality = given.lfQuality;
    made.lfEscapement = given.lfEscapement;
    made.lfOrientation = given.lfOrientation;
  }
  if (size) {
    made.lfHeight = given.lfHeight;
    made.lfWidth = given.lfWidth;
  }
  if (weight) {
    made.lfWeight = given.lfWeight;
  }
  if (italic) {
    made.lfItalic = given.lfItalic;
  }
  if (lines) {
    made.lfUnderline = given.lfUnderline;
    made.lfStrikeOut = given.lfStrikeOut;
  }
  if (script) {
    made.lfCharSet = given.lfCharSet;
  }
  if (slant) {
    result.slant = to.slant;
  }
  if (width_scale) {
    result.width_scale = to.width_scale;
  }
  if (kerning_scale) {
    result.kerning_scale = to.kerning_scale;
  }
  return result;
}

bool SameFont(const DefaultTextFont& a, const DefaultTextFont& b) {
  return FontChange::Between(a, b).Empty();
}

FontRef FontInScript(const TLFont& font, std::uint8_t charset) {
  DefaultTextFont description = DescribeFont(font);
  description.font.lfCharSet = charset;
  return TLFont::Acquire(description.font, description.slant, description.width_scale,
                         description.kerning_scale);
}

TLFont* FontChanger::Made(TLFont& own, std::uint8_t charset) {
  const auto key = std::make_pair(static_cast<const TLFont*>(&own), charset);
  if (const auto found = made_.find(key); found != made_.end()) {
    return found->second.get();
  }
  const DefaultTextFont described = DescribeFont(own);
  DefaultTextFont wanted = change_.AppliedTo(described);
  wanted.font.lfCharSet = charset;
  FontRef font;
  if (SameFont(wanted, described)) {
    font = FontRef::Share(&own);
  } else if (change_.font != nullptr && SameFont(wanted, change_.to)) {
    font = FontRef::Share(change_.font);
  } else {
    font = TLFont::Acquire(wanted.font, wanted.slant, wanted.width_scale, wanted.kerning_scale);
  }
  TLFont* made = font.get();
  made_.emplace(key, std::move(font));
  return made;
}

TLFont* FontChanger::ChangedFont(TLFont& own) {
  const std::uint8_t charset = change_.AppliedTo(DescribeFont(own)).font.lfCharSet;
  TLFont* made = Made(own, charset);
  return made != nullptr ? made : &own;
}

std::pair<TLFont*, std::uint16_t> FontChanger::Change(TLFont& own, std::uint16_t code) {
  const std::uint8_t own_charset = own.RequestedCharSet();
  const std::uint8_t charset = change_.AppliedTo(DescribeFont(own)).font.lfCharSet;
  const auto in = [&](std::uint8_t set, std::uint16_t new_code) {
    TLFont* made = Made(own, set);
    return made != nullptr ? std::make_pair(made, new_code) : std::make_pair(&own, code);
  };
  const bool same_script = CodePageOfCharset(charset) == own.CodePage();
  if (own.CodePage() != kSymbolCodePage) {
    // Blanks, and every code of an unchanged script, stay as they are.
    if (same_script || code < 33) {
      return in(charset, code);
    }
    const std::optional<char32_t> letter = own.LetterOf(code);
    if (!letter) {
      return in(own_charset, code);  // no letter to keep: only the script stays
    }
    if (const std::optional<std::uint16_t> new_code =
            UnicodeToCode(CodePageOfCharset(charset), *letter)) {
      return in(charset, *new_code);
    }
    return in(own_charset, code);  // its own script holds it
  }
  // A symbol font's letter is the one its glyph shows. Another symbol face
  // keeps it when it shows the same letter for the code (or when the letter
  // is only known by its private code); else a script holding the letter
  // takes it.
  const std::optional<char32_t> letter = own.LetterOf(code);
  if (!letter) {
    return same_script ? in(charset, code) : std::make_pair(&own, code);
  }
  const bool private_code = UnicodeToCode(kSymbolCodePage, *letter).has_value();
  if (same_script) {
    TLFont* made = Made(own, charset);
    if (made != nullptr && (private_code || made->LetterOf(code) == letter)) {
      return {made, code};
    }
  }
  if (const std::optional<ScriptLetter> placed = PlaceLetter(*letter, charset)) {
    return in(placed->charset, placed->code);
  }
  return {&own, code};
}

}  // namespace captrix
