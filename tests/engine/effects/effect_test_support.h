#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/color/color_function.h"
#include "engine/core/field_io.h"
#include "engine/effects/constant_color_effects.h"
#include "engine/effects/effect.h"
#include "engine/effects/effect_kind_registry.h"
#include "engine/masks/mask_info.h"

namespace captrix::testing {

// The family of kinds whose Defaults table holds a kind, by the kind's
// category: constant colour (ConstantColourKindTest), lighting and
// gradients (LightingGradientKindTest), textures (TextureEffectTest).
enum class KindFamily { kConstantColour, kLightingGradient, kTexture, kNone };

inline KindFamily FamilyOfCategory(std::string_view category) {
  if (category == "Basic") {
    return KindFamily::kConstantColour;
  }
  if (category == "3D" || category == "Gradient" || category == "Linear gradient") {
    return KindFamily::kLightingGradient;
  }
  return category == "Texture" ? KindFamily::kTexture : KindFamily::kNone;
}

// The codes of the registry's kinds of `family`, smallest first: a
// family's Defaults table holds a row for each, so that a kind added
// without its row fails there.
inline std::vector<std::uint32_t> KindsOfFamily(KindFamily family) {
  std::vector<std::uint32_t> codes;
  for (int row = 0; row < EffectKindCount(); ++row) {
    const EffectKindRow* kind = FindEffectKind(EffectKindCode(row));
    if (kind != nullptr && FamilyOfCategory(kind->category) == family) {
      codes.push_back(kind->code);
    }
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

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

// Counts the start and the end of a probe's pass and records what the
// pass is asked.
class ProbeRecorder {
 public:
  ProbeRecorder(ProbeLog* log, const PlacementRecord& record) : log_(log) {
    ++log_->begin_calls;
    log_->placement = record;
  }
  ~ProbeRecorder() { ++log_->end_calls; }
  ProbeRecorder(const ProbeRecorder&) = delete;
  ProbeRecorder& operator=(const ProbeRecorder&) = delete;

  void Record(std::initializer_list<std::int32_t> arguments) {
    log_->arguments.insert(log_->arguments.end(), arguments);
  }

 private:
  ProbeLog* log_;
};

// A probe's pass of family pass `PassBase`: records its arguments and
// answers one colour.
template <typename PassBase>
class ProbePass : public PassBase {
 public:
  ProbePass(EffectColor color, ProbeLog* log, const PlacementRecord& record)
      : color_(color), recorder_(log, record) {}

 protected:
  EffectColor Answer(std::initializer_list<std::int32_t> arguments) {
    recorder_.Record(arguments);
    return color_;
  }

 private:
  EffectColor color_;
  ProbeRecorder recorder_;
};

class XYProbePass final : public ProbePass<XYColorPass> {
 public:
  using ProbePass::ProbePass;
  EffectColor Evaluate(std::int32_t x, std::int32_t y) override { return Answer({x, y}); }
};

class RProbePass final : public ProbePass<RColorPass> {
 public:
  using ProbePass::ProbePass;
  EffectColor Evaluate(std::int32_t r) override { return Answer({r}); }
};

class RPhiProbePass final : public ProbePass<RPhiColorPass> {
 public:
  using ProbePass::ProbePass;
  EffectColor Evaluate(std::int32_t r, std::int32_t phi) override { return Answer({r, phi}); }
};

// Records what the kernels ask and answers one colour.
template <typename Family>
class ProbeBase : public Family {
 public:
  ProbeBase(EffectColor color, ProbeLog* log) : color_(color), log_(log) {}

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
  std::unique_ptr<XYColorPass> StartXYPass(const PlacementRecord& record) override {
    return std::make_unique<XYProbePass>(color_, log_, record);
  }
};

class RProbe final : public ProbeBase<TLRFunction> {
 public:
  using ProbeBase::ProbeBase;
  ColorFunctionRef Clone() const override { return MakeColorFunction<RProbe>(color_, log_); }
  std::unique_ptr<RColorPass> StartRPass(const PlacementRecord& record) override {
    return std::make_unique<RProbePass>(color_, log_, record);
  }
};

class RPhiProbe final : public ProbeBase<TLRPhiFunction> {
 public:
  using ProbeBase::ProbeBase;
  ColorFunctionRef Clone() const override { return MakeColorFunction<RPhiProbe>(color_, log_); }
  std::unique_ptr<RPhiColorPass> StartRPhiPass(const PlacementRecord& record) override {
    return std::make_unique<RPhiProbePass>(color_, log_, record);
  }
};

// A colour function of none of the four evaluation families.
class FamilylessFunction final : public TLColorFunction {
 public:
  explicit FamilylessFunction(ProbeLog* log) : log_(log) {}
  ColorFunctionRef Clone() const override { return MakeColorFunction<FamilylessFunction>(log_); }
  std::unique_ptr<ColorPass> StartPass(const PlacementRecord& record) override {
    return std::make_unique<Pass>(log_, record);
  }
  bool IsEqual(const TLColorFunction* other) const override { return other == this; }
  std::size_t FullRecordSize() const override { return 0; }
  void WriteFullRecord(std::span<std::uint8_t>) const override {}
  void ReadFullRecord(std::span<const std::uint8_t>) override {}

 private:
  class Pass final : public ColorPass {
   public:
    Pass(ProbeLog* log, const PlacementRecord& record) : recorder_(log, record) {}

   private:
    ProbeRecorder recorder_;
  };

  ProbeLog* log_;
};

}  // namespace captrix::testing
