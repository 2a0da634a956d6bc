#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/objects/graphic_object.h"
#include "document/undo/undo_store.h"

namespace captrix {

// The longest style name, in bytes.
inline constexpr std::size_t kMaxStyleNameLength = 127;

// What a style tile shows, as its undo store takes it: the sample object,
// the background colour and the style's name. The styles collection's tile
// implements it. User-interface thread only.
class ClipUndoSource {
 public:
  virtual ~ClipUndoSource() = default;
  virtual TGObject* Sample() const = 0;
  virtual std::uint32_t BackgroundColor() const = 0;
  virtual std::string_view StyleName() const = 0;
};

// One kept state of a style tile; it holds one reference on the sample.
// User-interface thread only.
class TClipUndoScript final : public TUndoScript {
 public:
  TClipUndoScript(std::int32_t kind, GObjectRef sample, std::uint32_t background,
                  std::string_view name);

  TGObject* Sample() const { return sample_.get(); }
  std::uint32_t Background() const { return background_; }
  const std::string& Name() const { return name_; }

 private:
  GObjectRef sample_;
  std::uint32_t background_;
  std::string name_;
};

// The undo store of a style tile (not owned; without one no snapshot can be
// taken). User-interface thread only.
class TClipUndo final : public TUndo {
 public:
  explicit TClipUndo(ClipUndoSource* window) : window_(window) {}

 protected:
  std::unique_ptr<TUndoScript> MakeScript(std::int32_t kind) override;

 private:
  ClipUndoSource* window_;
};

}  // namespace captrix
