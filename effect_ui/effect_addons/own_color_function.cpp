/*
 * Gives an effect an unshared colour function; with a count of 1 it is kept, and a null function
 * is left alone.
 */
#include "effect_ui/effect_addons/own_color_function.h"

#include "engine/effects/effect.h"

namespace captrix {

void MakeOwnColorFunction(TLBaseEffect& effect) {
  const TLColorFunction* function = effect.ColorFunction();
  if (function != nullptr && function->ReferenceCount() >= 2) {
    effect.SetColorFunction(function->Clone());
  }
}

}  // namespace captrix
