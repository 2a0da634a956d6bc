#include "document/text/font_change.h"

#include <cstring>

#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_scripts.h"

namespace captrix {

FontChange FontChange::Whole(TLFont& font) {
  FontChange change;
  change.to = DescribeFont(font);
  change.font = &font;
  change.face = change.size = change.weight = change.italic = change.lines = true;
  change.script = change.slant = change.width_scale = change.kerning_scale = true;
  return change;
}

FontChange FontChange::Between(const DefaultTextFont& before, const DefaultTextFont& after) {
  const LOGFONTA& a = before.font;
  const LOGFONTA& b = after.font;
  FontChange change;
  change.to = after;
  change.face = std::strncmp(a.lfFaceName, b.lfFaceName, kLfFaceSize) != 0 ||
                a.lfPitchAndFamily != b.lfPitchAndFamily || a.lfOutPrecision != b.lfOutPrecision ||
                a.lfClipPrecision != b.lfClipPrecision || a.lfQuality != b.lfQuality;
  change.size = a.lfHeight != b.lfHeight || a.lfWidth != b.lfWidth;
  change.weight = a.lfWeight != b.lfWeight;
  change.italic = a.lfItalic != b.lfItalic;
  change.lines = a.lfUnderline != b.lfUnderline || a.lfStrikeOut != b.lfStrikeOut;
  change.script = a.lfCharSet != b.lfCharSet;
  change.slant = before.slant != after.slant;
  change.width_scale = before.width_scale != after.width_scale;
  change.kerning_scale = before.kerning_scale != after.kerning_scale;
  return change;
}

bool FontChange::Empty() const {
  return !(face || size || weight || italic || lines || script || slant || width_scale ||
           kerning_scale);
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
  const FontChange change = FontChange::Between(a, b);
  return change.Empty() && a.font.lfEscapement == b.font.lfEscapement &&
         a.font.lfOrientation == b.font.lfOrientation;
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
