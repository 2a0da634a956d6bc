#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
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
// The user-interface thread and the texture tool window's worker render
// textures, often one shared texture, so it guards itself:
// - the render lock is held from BeginRender to EndRender, and taken again
//   (it is re-entrant) while the pixels are replaced, so a load waits for
//   another thread's pass to end;
// - the parameter lock guards the file name;
// - the change counter counts name changes not loaded yet (1 at creation);
//   a pass that finds it above 0 loads first.
// Lock order: the render lock, then the colour-function lock, then a
// parameter lock; never two parameter locks at once.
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
  // pass. Throws Errors::kFatal when this thread has a pass open already.
  void BeginRender(const PlacementRecord& record) override;
  void EndRender() override;
  // Another texture of the same file name.
  bool IsEqual(const TLColorFunction* other) const override;

  // Both records: u32 L (name length + 1, or 0 without a name), then the
  // name and its terminating zero.
  std::size_t ParamSize() const override;
  void GetParams(std::span<std::uint8_t> out) const override;
  // Takes the stored name when it differs from the current one and counts
  // the change; throws Errors::kBadFormat, changing nothing, when the bytes run short.
  void SetParams(std::span<const std::uint8_t> in) override;

  // Valid between BeginRender and EndRender; 0xFF000000 (nothing) without
  // pixels or without room to lay the image out.
  EffectColor Evaluate(std::int32_t x, std::int32_t y) override;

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
  void InstallPixels(std::vector<Pixel32> pixels, std::int32_t width, std::int32_t height);
  // Copies the name and counts one pending change as done.
  std::string TakeNameForLoad();
  void ForgetNameUnlessShared();
  // Lays the image out by the record's modes (see BeginRender).
  void PlaceImage(const PlacementRecord& record);
  // Points row_ at image row v from the top (scaled when scaling).
  void SelectRow(std::int64_t v);

  mutable std::recursive_mutex render_lock_;
  mutable std::mutex parameter_lock_;
  std::atomic<std::int32_t> change_count_{1};
  std::string name_;  // guarded by parameter_lock_

  // Guarded by render_lock_.
  std::vector<Pixel32> pixels_;  // rows bottom-up, transparency in the top byte
  std::int32_t image_width_ = 0;
  std::int32_t image_height_ = 0;

  // The current pass; guarded by render_lock_.
  bool in_pass_ = false;
  bool ready_ = false;    // Evaluate may read pixels
  bool scaling_ = false;  // either direction scales
  bool tile_x_ = false;
  std::int64_t reference_left_ = 0;
  std::int64_t reference_top_ = 0;
  std::int64_t drawn_left_ = 0;
  std::int64_t drawn_top_ = 0;
  std::int64_t drawn_right_ = 0;
  std::int64_t drawn_bottom_ = 0;
  std::int64_t placed_width_ = 0;
  std::int64_t placed_height_ = 0;
  std::int64_t first_column_ = 0;  // of the scaled image in the row buffer
  std::int64_t cached_row_ = -1;   // the image row (from the top) in row_
  const Pixel32* row_ = nullptr;   // that row: in pixels_, or row_buffer_ when scaling
  std::vector<Pixel32> row_buffer_;
  std::int64_t last_x_ = 0;  // the last x asked (clamped) and its column
  std::int64_t last_u_ = 0;
  std::int64_t last_y_ = 0;  // the last y asked
};

using TextureRef = RefPtr<TLTexture>;

// The texture that every effect using `file_name` (see TextureName; empty
// for the built-in texture) shares, with a reference for the caller: the
// listed one of that name, moved to the head of the list, or a new one.
TextureRef SharedTexture(std::string_view file_name);

}  // namespace captrix
