#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color/color_function.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The longest texture file name, without its terminating zero.
inline constexpr std::size_t kMaxTextureNameLength = 260;

// `file_name` up to its first zero, cut to kMaxTextureNameLength characters.
std::string_view TextureName(std::string_view file_name);

// The colour at (x, y) from an image file, laid out in the reference
// rectangle left, centred, right, scaled or tiled, independently in x and y.
// An empty file name stands for the built-in 32 by 32 grey texture.
//
// The user-interface thread, the texture tool window's worker and the bands
// of a render on the render pool draw textures, often one shared texture,
// so it guards itself:
// - each pass holds the pixel lock shared from its start to its end, with
//   the image's layout of its own: passes of several threads run at once;
// - replacing the pixels holds the pixel lock alone, so a load waits for
//   the passes running to end;
// - the parameter lock guards the file name;
// - the change counter counts name changes not loaded yet (1 at creation);
//   a pass that finds it above 0 loads first, one thread at a time, before
//   it takes the pixel lock.
// Lock order: the load lock, then the pixel lock or the colour-function
// lock, then a parameter lock; never two parameter locks at once.
class TLTexture final : public TLXYFunction {
 public:
  static constexpr std::int32_t kBuiltInSize = 32;
  // Larger images are refused as bad files (256 MiB of pixels).
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  // A texture for `file_name` (see TextureName). Listed ones are made with
  // MakeColorFunction or SharedTexture.
  explicit TLTexture(std::string_view file_name = {});
  ~TLTexture() override;

  // A texture outside the process-wide list, which no lookup finds: a place
  // to load an image or read a record before anything shared is touched.
  static RefPtr<TLTexture> MakeUnlisted(std::string_view file_name);

  const ClassRecord& ClassId() const override { return classes::TLTexture; }

  // A new listed texture for the same name; it loads its own pixels.
  ColorFunctionRef Clone() const override;
  // Loads when a name change is pending, then lays the image out for the
  // pass, whose colours are 0xFF000000 (nothing) without pixels or without
  // room to lay the image out.
  std::unique_ptr<XYColorPass> StartXYPass(const PlacementRecord& record) override;
  // The own pass; throws Errors::kFatal while it is open already.
  void BeginRender(const PlacementRecord& record) override;
  // Another texture of the same file name.
  bool IsEqual(const TLColorFunction* other) const override;

  // Both records: u32 L (name length + 1, or 0 without a name), then the
  // name and its terminating zero.
  std::size_t ParamSize() const override;
  void GetParams(std::span<std::uint8_t> out) const override;
  // Takes the stored name when it differs from the current one and counts
  // the change; throws Errors::kBadFormat, changing nothing, when the bytes run short.
  void SetParams(std::span<const std::uint8_t> in) override;

  // Who tells the user of a load that failed.
  enum class FailureReport {
    kShown,     // the loader, in a "Texture load" box on the user-interface thread
    kByCaller,  // the caller, from the code returned
  };
  // Loads the image of the current name (the built-in texture for an empty
  // one) and counts one pending change as done. Returns 0, or the `Errors`
  // code of a failure, reported as `report` says; the texture keeps its
  // pixels, and forgets the name unless another holder shares it.
  int Load(FailureReport report = FailureReport::kShown);

  // Takes the pixels of `loaded`, a texture that has just loaded this
  // texture's file, as a load of its own would; false (nothing taken) when
  // the names differ.
  bool TakePixelsFrom(TLTexture& loaded);

  std::string FileName() const;
  bool HasFileName(std::string_view name) const;
  // Name changes not loaded yet.
  std::int32_t PendingChanges() const { return change_count_.load(); }

  struct Size {
    std::int32_t width;
    std::int32_t height;
  };
  // The size of the loaded image; 0 by 0 before the first load. Waits for a
  // pass of another thread.
  Size ImageSize() const;

 private:
  class Pass;

  int LoadHoldingLoadLock(FailureReport report);
  void InstallPixels(std::vector<Pixel32> pixels, std::int32_t width, std::int32_t height);
  // Copies the name and counts one pending change as done.
  std::string TakeNameForLoad();
  void ForgetNameUnlessShared();

  // Held by each load, and by a pass's start while it looks for one, so
  // that no pass starts between a load's start and its pixels.
  std::mutex load_lock_;
  mutable std::shared_mutex pixel_lock_;
  mutable std::mutex parameter_lock_;
  std::atomic<std::int32_t> change_count_{1};
  std::string name_;  // guarded by parameter_lock_

  // Guarded by pixel_lock_.
  std::vector<Pixel32> pixels_;  // rows bottom-up, transparency in the top byte
  std::int32_t image_width_ = 0;
  std::int32_t image_height_ = 0;
};

using TextureRef = RefPtr<TLTexture>;

// While it lives, the texture effects read from records on the calling
// thread take a relative file name as the file of that name beside `file`
// (see PlaceBeside): a document's textures are found beside the document,
// as its background image is, wherever the program was started. Scopes
// nest; the innermost holds.
class TexturesBeside {
 public:
  explicit TexturesBeside(std::string file);
  ~TexturesBeside();
  TexturesBeside(const TexturesBeside&) = delete;
  TexturesBeside& operator=(const TexturesBeside&) = delete;

  // The file name a texture record read now stands for: `stored` itself
  // outside a scope.
  static std::string NameAsRead(std::string_view stored);

 private:
  std::string file_;
  const TexturesBeside* outer_;
};

// The texture that every effect using `file_name` (see TextureName; empty
// for the built-in texture) shares, with a reference for the caller: the
// listed one of that name, moved to the head of the list, or a new one.
TextureRef SharedTexture(std::string_view file_name);

}  // namespace captrix
