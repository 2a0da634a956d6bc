#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/color/color_function.h"
#include "engine/core/field_io.h"
#include "engine/effects/constant_color_effects.h"
#include "engine/effects/effect.h"
#include "engine/masks/mask_info.h"

namespace captrix::testing {

// Two effects compared as effect lists compare them, through the base
// class's virtual operator== (between two objects of derived classes C++20
// finds that operator both ways round, and clang calls it ambiguous).
inline bool SameEffect(const TLBaseEffect& a, const TLBaseEffect& b) {
  return a == b;
}

// A mask of width by height cells whose rectangle starts at (left, top);
// each cell holds distance(column, row).
inline MaskInfo MakeMask(int width, int height, int margin,
                         const std::function<int(int, int)>& distance, int left = 0, int top = 0) {
  MaskInfo mask;
  mask.margin = static_cast<std::int16_t>(margin);
  mask.left = left;
  mask.top = top;
  mask.right = left + width;
  mask.bottom = top + height;
  mask.mask = AllocateMaskCells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      mask.mask[static_cast<std::size_t>(row * width + column)] =
          static_cast<std::int16_t>(distance(column, row));
    }
  }
  return mask;
}

// A straight vertical edge: one row whose cell i lies at distance
// first + i (inside to the right).
inline MaskInfo EdgeRow(int first, int last) {
  return MakeMask(last - first + 1, 1, 0, [first](int column, int) { return first + column; });
}

// A concrete effect over any base, for what no kind of its own shows yet
// (the flat bases, other colour families).
template <typename Base>
class TestEffect final : public Base {
 public:
  TestEffect() = default;
  TestEffect(const TestEffect&) = default;
  std::unique_ptr<TLBaseEffect> Clone() const override {
    return std::make_unique<TestEffect>(*this);
  }
  const char* GetCategory() const override { return "Test"; }
  const char* GetDisplayName() const override { return "Test"; }
  void CreateDialog(WindowHandle, WindowHandle, int) override {}
  int LoadOldRecord(std::span<const std::uint8_t>) override { return 0; }
};

template <typename Base>
class TestFlatEffect final : public FlatEffect<Base> {
 public:
  TestFlatEffect() = default;
  TestFlatEffect(const TestFlatEffect&) = default;
  std::unique_ptr<TLBaseEffect> Clone() const override {
    return std::make_unique<TestFlatEffect>(*this);
  }
  const char* GetCategory() const override { return "Test"; }
  const char* GetDisplayName() const override { return "Test"; }
  void CreateDialog(WindowHandle, WindowHandle, int) override {}
  using FlatEffect<Base>::SetPlacementReference;
};

// What a probe colour function was asked during a pass.
struct ProbeLog {
  int begin_calls = 0;
  int end_calls = 0;
  PlacementRecord placement;
  std::vector<std::int32_t> arguments;  // x, y or r, phi pairs, or r
};

// Records what the kernels ask and answers one colour.
template <typename Family>
class ProbeBase : public Family {
 public:
  ProbeBase(EffectColor color, ProbeLog* log) : color_(color), log_(log) {}

  void BeginRender(const PlacementRecord& record) override {
    ++log_->begin_calls;
    log_->placement = record;
  }
  void EndRender() override { ++log_->end_calls; }
  bool IsEqual(const TLColorFunction* other) const override { return other == this; }
  std::size_t FullRecordSize() const override { return 4; }
  void WriteFullRecord(std::span<std::uint8_t> out) const override { FieldWriter(out).U32(color_); }
  void ReadFullRecord(std::span<const std::uint8_t> in) override { color_ = FieldReader(in).U32(); }

 protected:
  EffectColor color_;
  ProbeLog* log_;
};

class XYProbe final : public ProbeBase<TLXYFunction> {
 public:
  using ProbeBase::ProbeBase;
  ColorFunctionRef Clone() const override { return MakeColorFunction<XYProbe>(color_, log_); }
  EffectColor Evaluate(std::int32_t x, std::int32_t y) override {
    log_->arguments.push_back(x);
    log_->arguments.push_back(y);
    return color_;
  }
};

class RProbe final : public ProbeBase<TLRFunction> {
 public:
  using ProbeBase::ProbeBase;
  ColorFunctionRef Clone() const override { return MakeColorFunction<RProbe>(color_, log_); }
  EffectColor Evaluate(std::int32_t r) override {
    log_->arguments.push_back(r);
    return color_;
  }
};

class RPhiProbe final : public ProbeBase<TLRPhiFunction> {
 public:
  using ProbeBase::ProbeBase;
  ColorFunctionRef Clone() const override { return MakeColorFunction<RPhiProbe>(color_, log_); }
  EffectColor Evaluate(std::int32_t r, std::int32_t phi) override {
    log_->arguments.push_back(r);
    log_->arguments.push_back(phi);
    return color_;
  }
};

// A colour function of none of the four evaluation families.
class FamilylessFunction final : public TLColorFunction {
 public:
  explicit FamilylessFunction(ProbeLog* log) : log_(log) {}
  ColorFunctionRef Clone() const override { return MakeColorFunction<FamilylessFunction>(log_); }
  void BeginRender(const PlacementRecord&) override { ++log_->begin_calls; }
  void EndRender() override { ++log_->end_calls; }
  bool IsEqual(const TLColorFunction* other) const override { return other == this; }
  std::size_t FullRecordSize() const override { return 0; }
  void WriteFullRecord(std::span<std::uint8_t>) const override {}
  void ReadFullRecord(std::span<const std::uint8_t>) override {}

 private:
  ProbeLog* log_;
};

}  // namespace captrix::testing
