#include "document/batch/used_textures.h"

#include <algorithm>

#include "document/manager/object_manager.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_list.h"

namespace captrix {

std::vector<TextureRef> UsedTextures(const TTreeObjectManager& manager) {
  UsedList<TLFont> fonts;
  UsedList<TLNEffectList> lists;
  UsedList<AISymbol> symbols;
  manager.CollectResources(fonts, lists, symbols);
  std::vector<TextureRef> textures;
  for (const TLNEffectList* list : lists) {
    for (const TLBaseEffect* effect = list->Effects().First(); effect != nullptr;
         effect = effect->Next()) {
      TLColorFunction* const function = effect->ColorFunction();
      if (function == nullptr || !function->IsA(classes::TLTexture)) {
        continue;
      }
      auto* texture = static_cast<TLTexture*>(function);
      if (std::ranges::none_of(textures,
                               [texture](const TextureRef& seen) { return seen.get() == texture; })) {
        textures.push_back(TextureRef::Share(texture));
      }
    }
  }
  return textures;
}

}  // namespace captrix
