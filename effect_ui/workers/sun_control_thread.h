#pragma once

#include <functional>
#include <mutex>

#include "effect_ui/drawers/sun_disc.h"
#include "effect_ui/workers/background_thread.h"

namespace captrix {

// What the lighting preview asks its worker to draw: the five light values
// in the order shown and the preview's client size.
struct SunRequest {
  ShownLights lights{-1, -1, -1, -1, -1};
  int width = -1;
  int height = -1;

  bool operator==(const SunRequest&) const = default;
};

// The lighting preview's renderer: draws the lit disc of the latest
// request on its own thread and hands each finished picture, with the
// request it shows, to `deliver`, which is called on the worker and must
// pass the picture on to the user-interface thread (a queued call) without
// touching any window. The disc and its effects are the worker's alone.
// Request may be called from any thread; the rest is the owner's.
class TSunControlThread final : public TBackgroundThread {
 public:
  using Deliver = std::function<void(PixelBuffer32 picture, const SunRequest& shown)>;

  explicit TSunControlThread(Deliver deliver);
  ~TSunControlThread() override;

  // Stores the request; wakes the worker only when it differs from the one
  // stored, so a burst of requests while the worker draws makes one more
  // picture, of the last of them.
  void Request(const SunRequest& request);

 protected:
  void Run() override;

 private:
  Deliver deliver_;
  SunDisc disc_;  // worker only

  std::mutex lock_;
  SunRequest request_;  // guarded by lock_; all -1 at first, so the first request differs
};

}  // namespace captrix
