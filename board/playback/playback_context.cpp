/*
 * Implements the pause callback the playback library calls for a rolling or crawling region; it
 * shares only the context's atomic paused flag with the dialog.
 */
#include "board/playback/playback_context.h"

#include "board/binders/vaskel_binder.h"

namespace captrix {

void PauseAtPositionCallback(void* argument) {
  auto* context = static_cast<PlaybackContext*>(argument);
  if (context == nullptr) {
    return;
  }
  VaskelRect rect{};
  std::int32_t value = 0;
  // Because paused starts from the flag, a region whose flag is already set is stopped again.
  bool paused = context->paused.load();
  if (Vaskel().Vaskel_GetPreparedRegionPosition(context->screen, context->region, &rect, &value) !=
      0) {
    paused = true;
  } else {
    const std::int32_t centre =
        context->horizontal ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    // With increasing motion, a pause_position of 400 and a tolerance of 5, a centre of 395 or
    // more stops the region; moving the other way, a centre of 405 or less does.
    if (context->increasing ? centre >= context->pause_position - context->tolerance
                            : centre <= context->pause_position + context->tolerance) {
      paused = true;
    }
  }
  if (paused) {
    Vaskel().Vaskel_SetRegionSpeedScale(context->region, 0.0);
    Vaskel().Vaskel_SetRegionCallback(context->region, nullptr, nullptr);
    context->paused.store(true);
  }
}

}  // namespace captrix
