#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "document/text/page_object.h"
#include "engine/masks/font.h"

namespace captrix {

// What a font command changes in the fonts of the characters it reaches:
// the parts of `to` that are marked. A style gives its whole font; the Font
// dialog only the parts the person changed, so that a mixed selection keeps
// the faces, sizes and scripts nobody touched.
struct FontChange {
  DefaultTextFont to;
  // The font `to` describes, when the change was made from one: what asks
  // for it again is given it.
  TLFont* font = nullptr;
  // Each part's fields of the description are named once, in AppliedTo;
  // Between and SameFont read them from there.
  bool face = false;  // face name, pitch and family, precisions, quality,
                      // escapement and orientation
  bool size = false;  // height and width
  bool weight = false;
  bool italic = false;
  bool lines = false;  // underline and strike-out
  bool script = false;
  bool slant = false;
  bool width_scale = false;
  bool kerning_scale = false;

  // Every part of `font`'s description.
  static FontChange Whole(TLFont& font);
  // The parts in which `after` differs from `before`.
  static FontChange Between(const DefaultTextFont& before, const DefaultTextFont& after);
  bool Empty() const;
  // `own` with the marked parts taken from `to`.
  DefaultTextFont AppliedTo(const DefaultTextFont& own) const;
};

// True when the two descriptions ask for the same font: no part differs.
bool SameFont(const DefaultTextFont& a, const DefaultTextFont& b);

// `font`'s face, size and look in the script of `charset`; null when no
// font can be made.
FontRef FontInScript(const TLFont& font, std::uint8_t charset);

// Moves characters to the fonts a change gives them, keeping each one's
// letter: the letter is re-encoded into the changed font's script where that
// holds it, else takes, with the changed face and size, another script that
// does, else the character keeps its own font. Blanks and control codes are
// the same in every script. Fonts made once are shared by the characters of
// one change. User-interface thread only.
class FontChanger {
 public:
  explicit FontChanger(const FontChange& change) : change_(change) {}

  // The font and code `code` of `own` takes; `own` and `code` when no
  // script holds its letter.
  std::pair<TLFont*, std::uint16_t> Change(TLFont& own, std::uint16_t code);
  // The font that text typed after the change starts in: `own` changed, in
  // the changed script. `own` when none can be made.
  TLFont* ChangedFont(TLFont& own);

 private:
  // `own` changed, in `charset`; null when no font can be made.
  TLFont* Made(TLFont& own, std::uint8_t charset);

  FontChange change_;
  std::map<std::pair<const TLFont*, std::uint8_t>, FontRef> made_;
};

}  // namespace captrix
