#pragma once

#include <string>
#include <vector>

#include "engine/color/texture.h"

namespace captrix {

class TTreeObjectManager;

// The textures the effects of the manager's objects (their characters'
// included) draw with, each once, in the order found. User-interface
// thread only.
std::vector<TextureRef> UsedTextures(const TTreeObjectManager& manager);

// The names of the objects shown in the picture whose effects (their
// characters' included) draw with `texture`, in tree order, each name once.
// User-interface thread only.
std::vector<std::string> TextureUsers(const TTreeObjectManager& manager, const TLTexture& texture);

}  // namespace captrix
