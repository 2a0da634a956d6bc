#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <utility>

#include "engine/color/effect_color.h"
#include "engine/core/class_records.h"
#include "engine/core/geometry.h"
#include "engine/core/process_list.h"
#include "engine/core/ref_ptr.h"

namespace captrix {

// Where an effect's colour image lies in the area a kernel paints: the
// reference rectangle the image or gradient is laid out in, the drawn
// rectangle (0, 0, width, height) of the area, and the placement mode word.
// Pixels of the area, (0, 0) at its top-left, y downwards. An effect without
// placement hands over all zeros.
struct PlacementRecord {
  Rect reference;
  Rect drawn;
  std::int32_t mode = 0;

  bool operator==(const PlacementRecord&) const = default;
};

// Modes of the placement mode word: horizontal in bits 0-2, vertical in 4-6.
namespace placement {
inline constexpr std::int32_t kLeft = 1;  // or top
inline constexpr std::int32_t kCentre = 2;
inline constexpr std::int32_t kRight = 3;  // or bottom
inline constexpr std::int32_t kScale = 4;
inline constexpr std::int32_t kTile = 5;

constexpr std::int32_t HorizontalMode(std::int32_t mode) {
  return mode & 7;
}
constexpr std::int32_t VerticalMode(std::int32_t mode) {
  return (mode >> 4) & 7;
}
}  // namespace placement

// The five light parameters, in the order diffuse, matte, shine, elevation,
// azimuth.
using LightParameters = std::array<std::int32_t, 5>;

class TLColorFunction;
using ColorFunctionRef = RefPtr<TLColorFunction>;

// One pass of a colour function over one painted area: what the placement
// of that area makes of the function (its tables, where its image lies)
// lives here and not in the function, so that passes of one function may
// run on several threads at once, each with its own. A pass belongs to the
// thread that started it.
class ColorPass {
 public:
  virtual ~ColorPass() = default;
};

// The passes of the evaluation families (see the families below).
class XYColorPass : public ColorPass {
 public:
  virtual EffectColor Evaluate(std::int32_t x, std::int32_t y) = 0;
};
class RColorPass : public ColorPass {
 public:
  virtual EffectColor Evaluate(std::int32_t r) = 0;
};
class RPhiColorPass : public ColorPass {
 public:
  virtual EffectColor Evaluate(std::int32_t r, std::int32_t phi) = 0;
};

// The lock that guards the process-wide list of colour functions and every
// reference count: the user-interface thread and the texture worker thread
// both share and release colour functions. Recursive, so that a walk of the
// list may take references.
std::recursive_mutex& ColorFunctionLock();

// The colour source of an effect. Reference counted (a new one starts at 1,
// its creator's), shared between copies of an effect, and kept in one
// process-wide list, newest first.
//
// The kernels paint through passes (StartPass), which any thread may start
// while others run theirs. A caller that draws one pass at a time on one
// thread (a preview, a test) may instead use the function's own pass:
// BeginRender starts it, the family's Evaluate reads it, EndRender ends it.
//
// Create colour functions with `MakeColorFunction`, which links them into the
// list once they are complete; they are destroyed by their last
// `ReleaseReference`, which unlinks them first.
//
// Records: the parameter record (embedded in an effect's short record) and
// the full record (a file format). Both readers are handed the bytes they may
// read, check them before changing anything, and throw Errors::kBadFormat when the
// bytes run short or a count does not fit.
class TLColorFunction : public RTC, public ProcessListItem<TLColorFunction> {
 public:
  TLColorFunction(const TLColorFunction&) = delete;
  TLColorFunction& operator=(const TLColorFunction&) = delete;
  ~TLColorFunction() override;

  const ClassRecord& ClassId() const override { return classes::TLColorFunction; }

  // A new function with the same parameters and a count of 1.
  virtual ColorFunctionRef Clone() const = 0;
  // A pass of its own over the area `record` places, for the thread that
  // calls it; null when the function needs none (a constant).
  virtual std::unique_ptr<ColorPass> StartPass(const PlacementRecord& record) = 0;
  // The function's own pass: BeginRender starts it (ending one still open),
  // EndRender ends it. One thread at a time.
  virtual void BeginRender(const PlacementRecord& record);
  virtual void EndRender();
  virtual bool IsEqual(const TLColorFunction* other) const = 0;

  virtual std::size_t ParamSize() const { return 0; }
  // Writes ParamSize() bytes.
  virtual void GetParams(std::span<std::uint8_t> out) const;
  virtual void SetParams(std::span<const std::uint8_t> in);

  // The colour the colour add-on of the effect dialogs edits.
  virtual EffectColor GetColor() const { return kNoColor; }
  virtual void SetColor(EffectColor color);
  // A band's or glow's width carried into the function (1/32 pixel).
  virtual std::int32_t GetWidth() const { return 0; }
  virtual void SetWidth(std::int32_t width);
  virtual LightParameters GetLight() const { return {}; }
  virtual void SetLight(const LightParameters& light);

  // The full record; for most functions it is the parameter record.
  virtual std::size_t FullRecordSize() const { return ParamSize(); }
  // Writes FullRecordSize() bytes.
  virtual void WriteFullRecord(std::span<std::uint8_t> out) const { GetParams(out); }
  virtual void ReadFullRecord(std::span<const std::uint8_t> in) { SetParams(in); }

  void AddReference();
  // Lowers the count; below 1 the function is unlinked and destroyed.
  void ReleaseReference();
  std::int32_t ReferenceCount() const;

  std::uint32_t SavedIndex() const { return saved_index_; }
  void SetSavedIndex(std::uint32_t index) { saved_index_ = index; }

  // The process-wide list; walk it holding ColorFunctionLock().
  static TLColorFunction* First();
  // Moves a function to the head of the list (a shared function found by
  // a lookup goes first).
  void MoveToFront();

 protected:
  TLColorFunction() = default;

  // The pass BeginRender started; null outside one.
  ColorPass* OwnPass() const { return own_pass_.get(); }

 private:
  template <typename T, typename... Args>
  friend RefPtr<T> MakeColorFunction(Args&&... args);

  void LinkAtHead();

  std::uint32_t saved_index_ = 0;
  std::int32_t reference_count_ = 1;
  std::unique_ptr<ColorPass> own_pass_;
};

// A new colour function, linked in at the head of the list, with its first
// reference held by the result.
template <typename T, typename... Args>
RefPtr<T> MakeColorFunction(Args&&... args) {
  auto function = RefPtr<T>::Adopt(new T(std::forward<Args>(args)...));
  function->LinkAtHead();
  return function;
}

// Makes `function` the holder's own before a change: when another holder
// shares it, a clone takes its place and one reference of the shared one is
// let go.
void MakePrivate(ColorFunctionRef& function);

// The evaluation families: which arguments a kernel passes per pixel.

// One colour for the whole effect.
class TLConstColorFunction : public TLColorFunction {
 public:
  explicit TLConstColorFunction(EffectColor color) : color_(color) {}

  const ClassRecord& ClassId() const override { return classes::TLConstColorFunction; }

  ColorFunctionRef Clone() const override;
  // A constant needs no pass: the kernels ask Evaluate once.
  std::unique_ptr<ColorPass> StartPass(const PlacementRecord&) override { return nullptr; }
  // True for any function that passes IsA for this class with the same colour.
  bool IsEqual(const TLColorFunction* other) const override;

  std::size_t ParamSize() const override { return 4; }
  void GetParams(std::span<std::uint8_t> out) const override;
  void SetParams(std::span<const std::uint8_t> in) override;
  EffectColor GetColor() const override { return color_; }
  void SetColor(EffectColor color) override { color_ = color; }
  std::size_t FullRecordSize() const override { return 4; }
  void WriteFullRecord(std::span<std::uint8_t> out) const override;
  void ReadFullRecord(std::span<const std::uint8_t> in) override;

  virtual EffectColor Evaluate() const { return color_; }

 private:
  EffectColor color_;
};

// The colour at pixel (x, y) of the painted area.
class TLXYFunction : public TLColorFunction {
 public:
  const ClassRecord& ClassId() const override { return classes::TLXYFunction; }
  virtual std::unique_ptr<XYColorPass> StartXYPass(const PlacementRecord& record) = 0;
  std::unique_ptr<ColorPass> StartPass(const PlacementRecord& record) final {
    return StartXYPass(record);
  }
  // In the own pass; nothing (kNoColor) outside one.
  EffectColor Evaluate(std::int32_t x, std::int32_t y) const {
    auto* pass = static_cast<XYColorPass*>(OwnPass());
    return pass != nullptr ? pass->Evaluate(x, y) : kNoColor;
  }
};

// The colour at distance r (1/32 pixel) from the effect's outer boundary.
class TLRFunction : public TLColorFunction {
 public:
  const ClassRecord& ClassId() const override { return classes::TLRFunction; }
  virtual std::unique_ptr<RColorPass> StartRPass(const PlacementRecord& record) = 0;
  std::unique_ptr<ColorPass> StartPass(const PlacementRecord& record) final {
    return StartRPass(record);
  }
  EffectColor Evaluate(std::int32_t r) const {
    auto* pass = static_cast<RColorPass*>(OwnPass());
    return pass != nullptr ? pass->Evaluate(r) : kNoColor;
  }
};

// The colour at distance r and edge direction phi (whole degrees, 0-359).
class TLRPhiFunction : public TLColorFunction {
 public:
  const ClassRecord& ClassId() const override { return classes::TLRPhiFunction; }
  virtual std::unique_ptr<RPhiColorPass> StartRPhiPass(const PlacementRecord& record) = 0;
  std::unique_ptr<ColorPass> StartPass(const PlacementRecord& record) final {
    return StartRPhiPass(record);
  }
  EffectColor Evaluate(std::int32_t r, std::int32_t phi) const {
    auto* pass = static_cast<RPhiColorPass*>(OwnPass());
    return pass != nullptr ? pass->Evaluate(r, phi) : kNoColor;
  }
};

}  // namespace captrix
