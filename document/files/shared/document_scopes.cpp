/*
 * Brackets each save and load with a reset of the shared item numbering. The write scope zeroes
 * every saved index on entry and on exit. The read scope also empties the font number map on entry
 * and holds the shared empty effect list. On exit it releases the fonts, effect lists and symbols
 * the read kept.
 */
#include "document/files/shared/document_scopes.h"

#include "document/objects/graphic_object.h"
#include "document/streams/effect_list_stream.h"
#include "document/streams/font_stream.h"
#include "document/streams/symbol_stream.h"

namespace captrix {
namespace {

void ResetAllIndexes() {
  ResetFontIndexes();
  ResetEffectListIndexes();
  ResetSymbolIndexes();
  ResetGObjectIndexes();
}

}  // namespace

DocumentWriteScope::DocumentWriteScope() {
  ResetAllIndexes();
}

DocumentWriteScope::~DocumentWriteScope() {
  ResetAllIndexes();
}

DocumentReadScope::DocumentReadScope() : empty_list_(TLNEffectList::AcquireEmpty()) {
  TLFont::ClearNumberMap();
  ResetAllIndexes();
}

// Graphic objects are only reset here, not released, because their readers own them.
DocumentReadScope::~DocumentReadScope() {
  ReleaseReadFonts();
  ReleaseReadEffectLists();
  ReleaseReadSymbols();
  // The object readers hold and let go their objects themselves.
  ResetGObjectIndexes();
}

}  // namespace captrix
