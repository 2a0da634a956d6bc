// Characters measured once for each font, code and effect list.
#include <functional>

#include "document/text/text_model.h"

namespace captrix {

// Mixes the font and effects pointers and the code, shifted apart, with the glyph and the
// shown-by-letter flag, so each field of the key affects the hash.
std::size_t TLSymbolMeasures::KeyHash::operator()(const Key& key) const {
  const auto font = reinterpret_cast<std::uintptr_t>(key.font);
  const auto effects = reinterpret_cast<std::uintptr_t>(key.effects);
  const std::size_t character =
      std::hash<std::uintptr_t>{}(font ^ (effects << 7) ^ (std::uintptr_t{key.code} << 17));
  const std::size_t drawn = std::hash<std::uint32_t>{}(key.glyph.Value()) * 2 + key.shown_by_letter;
  return character ^ (drawn * 31);
}

// On a key hit, the cached metrics are copied onto the symbol. On a miss, CalcMetrics measures it
// once and caches the result, so later symbols with the same font, effects, code, glyph and flag
// are not measured again while this object lives.
void TLSymbolMeasures::Measure(TLSymbol& symbol) {
  const Key key{symbol.Font(), symbol.Effects(), symbol.Code(), symbol.Glyph(),
                symbol.ShownByItsLetter()};
  const auto found = measured_.find(key);
  if (found != measured_.end()) {
    const Measured& m = found->second;
    symbol.advance = m.advance;
    symbol.left_extent = m.left_extent;
    symbol.ascent = m.ascent;
    symbol.descent = m.descent;
    symbol.ink = m.ink;
    symbol.outline_ = m.outline;
    symbol.mark_class_ = m.mark_class;
    return;
  }
  symbol.CalcMetrics();
  measured_.emplace(key, Measured{symbol.advance, symbol.left_extent, symbol.ascent, symbol.descent,
                                  symbol.ink, symbol.outline_, symbol.mark_class_});
}

}  // namespace captrix
