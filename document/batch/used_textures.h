#pragma once

#include <vector>

#include "engine/color/texture.h"

namespace captrix {

class TTreeObjectManager;

// The textures the effects of the manager's objects (their characters'
// included) draw with, each once, in the order found. User-interface
// thread only.
std::vector<TextureRef> UsedTextures(const TTreeObjectManager& manager);

}  // namespace captrix
