/*
 * Finds the textures that effect lists draw with, either across the whole manager or object by
 * object. Both entry points have the manager or an object collect its fonts, effect lists and
 * symbols, then pass the lists to ForEachTexture, which walks each list's effects and hands on
 * only the colour functions that are textures. UsedTextures keeps each texture once and holds a
 * shared reference to it. TextureUsers walks the tree and keeps each object name once.
 */
#include "document/batch/used_textures.h"

#include <algorithm>
#include <optional>

#include "document/manager/object_manager.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/class_records.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_list.h"

namespace captrix {

namespace {

// Calls `each` with every texture the effect lists draw with, as often as
// an effect does.
template <typename Each>
void ForEachTexture(const UsedList<TLNEffectList>& lists, Each&& each) {
  for (const TLNEffectList* list : lists) {
    for (const TLBaseEffect* effect = list->Effects().First(); effect != nullptr;
         effect = effect->Next()) {
      TLColorFunction* const function = effect->ColorFunction();
      // The static_cast is sound only because of this IsA check against the texture class record.
      if (function != nullptr && function->IsA(classes::TLTexture)) {
        each(static_cast<TLTexture*>(function));
      }
    }
  }
}

}  // namespace

std::vector<TextureRef> UsedTextures(const TTreeObjectManager& manager) {
  UsedList<TLFont> fonts;
  UsedList<TLNEffectList> lists;
  UsedList<AISymbol> symbols;
  manager.CollectResources(fonts, lists, symbols);
  std::vector<TextureRef> textures;
  ForEachTexture(lists, [&textures](TLTexture* texture) {
    // Duplicates are found by a linear scan on the pointer. A texture drawn by three effects
    // therefore gives one entry, placed where it was first found.
    if (std::ranges::none_of(textures,
                             [texture](const TextureRef& seen) { return seen.get() == texture; })) {
      textures.push_back(TextureRef::Share(texture));
    }
  });
  return textures;
}

std::vector<std::string> TextureUsers(const TTreeObjectManager& manager, const TLTexture& texture) {
  std::vector<std::string> users;
  for (const TTreeObject* node = manager.Root(); node != nullptr; node = manager.NextInTree(node)) {
    const TTreeGObject* object_node = AsObjectNode(node);
    const std::optional<DrawnObject> drawn =
        object_node != nullptr ? object_node->Drawn() : std::nullopt;
    // Nodes that are not object nodes, or that draw nothing, are skipped.
    if (!drawn) {
      continue;
    }
    UsedList<TLFont> fonts;
    UsedList<TLNEffectList> lists;
    UsedList<AISymbol> symbols;
    drawn->object->CollectResources(fonts, lists, symbols);
    bool uses = false;
    // The match is by address, not by content, and `uses` stays true once any effect matches.
    ForEachTexture(lists, [&uses, &texture](const TLTexture* used) { uses |= used == &texture; });
    // Two objects with the same name give one entry.
    if (uses && std::ranges::find(users, node->Name()) == users.end()) {
      users.push_back(node->Name());
    }
  }
  return users;
}

}  // namespace captrix
