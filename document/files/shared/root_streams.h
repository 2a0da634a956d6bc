#pragma once

#include "document/streams/used_list.h"
#include "engine/masks/font.h"
#include "engine/vector/ai_symbol.h"
#include "platform/storage/compound_storage.h"

namespace captrix {

class TLNEffectList;

// The root streams that region and collection files share, in their order:
// "Font Stream", "Effect List Stream", "AI Symbol Stream". Writing numbers
// the used items from 1; reading numbers what it reads (see
// DocumentReadScope for how that ends). A stream that cannot be created or
// opened is a storage failure. User-interface thread only.
struct UsedResources {
  UsedList<TLFont> fonts;
  UsedList<TLNEffectList> lists;
  UsedList<AISymbol> symbols;
};

void WriteRootStreams(Storage& root, const UsedResources& used);
void ReadRootStreams(Storage& root);

}  // namespace captrix
