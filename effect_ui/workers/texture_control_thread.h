#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "effect_ui/workers/background_thread.h"
#include "engine/effects/texture_effects.h"
#include "engine/masks/mask_info.h"

namespace captrix {

// The texture window's loader and preview renderer. Each pass takes the
// latest request; it loads the file when its name differs from the loaded
// texture's, draws the texture into a cached image when the image's
// rectangle changed, and composes the control's picture from that image by
// the request's placement. The effect, the mask and the cached image are the
// worker's alone. Results leave through two calls made on the worker, which
// must pass them on to the user-interface thread without touching a window:
// `report` after each load (0 or the load's failure code, with the name
// tried; the loader shows no message of its own) and `deliver` with each
// finished picture. SetRequest and
// SetFileName may be called from any thread; the rest is the owner's.
class TTextureControlThread final : public TBackgroundThread {
 public:
  using Report = std::function<void(int result, const std::string& file_name)>;
  using Deliver = std::function<void(PixelBuffer32 picture)>;

  // A worker for a control of `width` by `height` pixels.
  TTextureControlThread(int width, int height, Report report, Deliver deliver);
  ~TTextureControlThread() override;

  // Stores the flags when they differ and the name when its first 260
  // characters differ; wakes the worker when anything changed.
  void SetRequest(const TextureParams& request);
  // The same for the name alone.
  void SetFileName(std::string_view file_name);
  // The same for the flags alone: a new placement keeps the newest name
  // asked for, loaded or not.
  void SetFlags(std::uint32_t flags);
  // Asks for one pass without a change: the first picture.
  void RequestPicture() { Wake(); }

 protected:
  void Run() override;

 private:
  // Stores `name` under the lock; true when it changed.
  bool StoreName(std::string_view name);

  const int width_;
  const int height_;
  Report report_;
  Deliver deliver_;

  // Worker only.
  std::unique_ptr<TLNTextureEffect> effect_;
  MaskInfo mask_;
  Rect image_rect_;
  PixelBuffer32 image_;
  bool has_image_ = false;
  // The last name a load failed on: not tried again until another name
  // comes, so that a placement change does not repeat the failure's report.
  // None at start: the built-in texture's empty name is no failure.
  std::optional<std::string> failed_name_;

  std::mutex lock_;
  TextureParams request_;  // guarded by lock_
};

}  // namespace captrix
