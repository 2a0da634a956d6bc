/*
 * Runs the texture window's preview worker. The owner's setters store a name and placement flags
 * under lock_, and wake the worker only when something changed. Each Run copies that request,
 * loads the named file when it is new, redraws the cached image when its rectangle moves, then
 * composes and delivers the control's picture. Only Run touches the effect, the mask, the cached
 * image and failed_name_, so only request_ needs the lock. A pass that can show nothing returns
 * without delivering, so the control keeps its last picture.
 */
#include "effect_ui/workers/texture_control_thread.h"

#include <cstring>
#include <utility>

#include "effect_ui/drawers/sample_masks.h"
#include "effect_ui/workers/texture_preview.h"

namespace captrix {
namespace {

// Two pixels inside the shape: the texture fills the whole area.
constexpr std::int16_t kInside = 64;
// The cached image is drawn scaled both ways; the placement is applied when
// composing.
constexpr std::uint32_t kScaleBothWays = 0x44;

// The request's name, read from its fixed character array as a view and passed through
// TextureName, so it compares with names StoreName has passed through the same call.
std::string_view NameOf(const TextureParams& params) {
  return TextureName(std::string_view(params.file_name.data(), params.file_name.size()));
}

// The loaded texture's file name, or an empty string while the effect holds no texture; Run
// compares the requested name against it to decide whether to load.
std::string LoadedName(const TLNTextureEffect& effect) {
  const TLTexture* texture = effect.Texture();
  return texture != nullptr ? texture->FileName() : std::string();
}

}  // namespace

// The mask covers the whole control with kInside, so the texture is drawn over every pixel of the
// cached image's rectangle.
TTextureControlThread::TTextureControlThread(int width, int height, Report report, Deliver deliver)
    : width_(width),
      height_(height),
      report_(std::move(report)),
      deliver_(std::move(deliver)),
      effect_(std::make_unique<TLNTextureEffect>()),
      mask_(UniformMask(width, height, kInside)) {
  effect_->SetOffset(0);
}

TTextureControlThread::~TTextureControlThread() {
  Stop();
}

// The caller holds lock_. Both names go through TextureName before the comparison, so a name that
// differs only in what that call drops wakes nothing. The array is zeroed before the copy, so no
// tail of a longer old name survives past the new one.
bool TTextureControlThread::StoreName(std::string_view name) {
  name = TextureName(name);
  if (NameOf(request_) == name) {
    return false;
  }
  request_.file_name.fill(0);
  std::memcpy(request_.file_name.data(), name.data(), name.size());
  return true;
}

void TTextureControlThread::SetRequest(const TextureParams& request) {
  bool changed = false;
  {
    const std::lock_guard hold(lock_);
    if (request_.flags != request.flags) {
      request_.flags = request.flags;
      changed = true;
    }
    // StoreName stands first so it runs even when the flags already changed; with `changed` first,
    // the || would skip storing the name.
    changed = StoreName(NameOf(request)) || changed;
  }
  if (changed) {
    Wake();
  }
}

void TTextureControlThread::SetFileName(std::string_view file_name) {
  bool changed = false;
  {
    const std::lock_guard hold(lock_);
    changed = StoreName(file_name);
  }
  if (changed) {
    Wake();
  }
}

void TTextureControlThread::SetFlags(std::uint32_t flags) {
  bool changed = false;
  {
    const std::lock_guard hold(lock_);
    changed = request_.flags != flags;
    request_.flags = flags;
  }
  if (changed) {
    Wake();
  }
}

// Copies the request under the lock and works on the copy, so the setters never wait on a load or
// a draw; a change made meanwhile wakes one more Run.
void TTextureControlThread::Run() {
  if (!effect_) {
    return;
  }
  TextureParams request;
  {
    const std::lock_guard hold(lock_);
    request = request_;
  }
  const std::string name(NameOf(request));
  // A name equal to the loaded texture's, or to the last failure, loads nothing, so a placement
  // change does not retry a broken file. Example: loading "a" fails and failed_name_ holds "a";
  // SetFlags then wakes Run, which skips both the load and the report.
  if (name != LoadedName(*effect_) && name != failed_name_) {
    // The window tells the user of a file it cannot read, in its own words.
    const int result =
        effect_->SetTextureFile(name.c_str(), true, TLTexture::FailureReport::kByCaller);
    // A success clears the failure, so a later request for the failed name, made after another
    // name loaded, tries it again.
    failed_name_ = result != 0 ? std::optional(name) : std::nullopt;
    if (report_) {
      report_(result, name);
    }
    // Any load attempt, failed or not, drops the cached image, since the effect's texture may have
    // changed.
    has_image_ = false;
  }
  const TLTexture* texture = effect_->Texture();
  const TLTexture::Size size = texture != nullptr ? texture->ImageSize() : TLTexture::Size{};
  // The rectangle depends on the texture's size and the flags; without a texture the default size
  // gives an empty rectangle.
  const Rect rect = TexturePreviewRect(width_, height_, size.width, size.height, request.flags);
  if (rect != image_rect_) {
    has_image_ = false;
    image_rect_ = rect;
  }
  try {
    if (!has_image_) {
      // has_image_ stays false here, so the next Run tries the draw again.
      if (image_rect_.IsEmpty() || !mask_.HasMask()) {
        return;  // nothing new to show
      }
      image_ = PixelBuffer32(image_rect_, kTransparentPixel);
      // The cached image fills its whole rectangle, and the request's placement is applied only
      // when composing, so a placement change that keeps the rectangle reuses the image.
      effect_->SetTextureFlags(kScaleBothWays);
      const ReferenceRects rects{image_rect_, image_rect_, image_rect_, image_rect_};
      effect_->Draw(image_.Pixels(), image_rect_, image_rect_, rects, 0, 0, mask_);
      has_image_ = true;
    }
    // Composed on every Run, even from a cached image, because the flags may have moved it.
    const Rect client{0, 0, width_, height_};
    PixelBuffer32 picture(client);
    ComposeTexturePreview(picture.Pixels(), client, image_.Pixels(), image_rect_, request.flags);
    if (deliver_) {
      deliver_(std::move(picture));
    }
  } catch (...) {
    // Without memory for the picture, or with the texture refusing the
    // pass, the control keeps the last picture.
    has_image_ = false;
  }
}

}  // namespace captrix
