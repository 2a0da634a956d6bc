#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/color/color_function.h"
#include "engine/core/class_records.h"
#include "engine/core/geometry.h"
#include "engine/effects/effect_dialog.h"
#include "engine/masks/mask_info.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

struct EdgeProfile;
class EffectChain;

// The four rectangles an object hands to its effects; the flat effects lay
// their colour image out over one of them per axis.
struct ReferenceRects {
  Rect region;
  Rect object;
  Rect string;
  Rect symbol;
};

// How far an effect paints around its shape: the paddings it adds to a
// text cell, its reach above and below, and the rectangle it paints
// (relative to the shape's centre, like the mask's).
struct EffectExtents {
  std::int32_t horizontal_pad = 0;
  std::int32_t vertical_pad = 0;
  std::int32_t extent_above = 0;
  std::int32_t extent_below = 0;
  Rect painted;
};

// One kernel call: the clipped area to paint, in the buffer (memory rows
// bottom-up) and in the mask (rows top-down).
struct KernelArea {
  Pixel32* pixels;  // the whole buffer
  std::int32_t buffer_width;
  std::int32_t first_column;  // buffer column of the area's left
  std::int32_t first_row;     // memory row of the area's top row
  const std::int16_t* cells;  // the whole mask
  std::int32_t mask_width;
  std::int32_t mask_height;
  std::int32_t first_mask_column;
  std::int32_t first_mask_row;
  std::int32_t width;  // of the area, at least 1
  std::int32_t height;
  const EdgeProfile* edge;
};

// The widest glow: its fall-off table reaches 512 pixels.
inline constexpr std::int32_t kMaxGlowWidth = 16384;
// A dialog position that has not been set yet.
inline constexpr std::int32_t kUnplacedDialog = 32767;
// The longest short record a stored user default may hold.
inline constexpr std::size_t kMaxUserDefaultSize = 4096;

// One raster layer of an object's appearance. Every effect kind derives
// from one of the seven bases below; the bases hold every field and do all
// painting, recording and dialog linking. The painting members (Draw, the
// Draw* kernels of each colour family and GetExtents) are defined in
// effect_kernels.cpp; records, equality and dialogs in effect.cpp.
//
// Stored forms: the short record (for Cancel and the user defaults) and the
// full record (files and streams). Their readers are handed the bytes they
// may read and throw Errors::kBadFormat when those run short, before
// changing the effect; the colour function's record comes last in both.
class TLBaseEffect : public RTC {
 public:
  static constexpr std::size_t kNameSize = 30;

  TLBaseEffect& operator=(const TLBaseEffect&) = delete;
  // Lets the colour function go; the dialog window is left to its owner.
  ~TLBaseEffect() override;

  const ClassRecord& ClassId() const override { return classes::TLBaseEffect; }

  virtual std::size_t ShortRecordSize() const;
  // Writes ShortRecordSize() bytes.
  virtual void GetShortRecord(std::span<std::uint8_t> out) const;
  virtual void SetShortRecord(std::span<const std::uint8_t> in);

  // The placement handed to the colour function for an area of
  // width by height; all zeros unless the effect is flat.
  virtual PlacementRecord GetPlacementRecord(const ReferenceRects& rects, std::int32_t width,
                                             std::int32_t height) const;

  // A new effect of the same kind with the same parameters, sharing the
  // colour function; without links, dialog or saved state.
  virtual std::unique_ptr<TLBaseEffect> Clone() const = 0;

  // Same kind, same parameters and an equal colour function. The dialog
  // position and the dialog are not compared.
  virtual bool operator==(const TLBaseEffect& other) const;

  virtual const char* GetCategory() const = 0;
  virtual const char* GetDisplayName() const = 0;

  // How far outwards of the shape's edge the effect's edge lies (1/32 pixel).
  virtual std::int32_t GetOffset() const { return offset_; }
  virtual void SetOffset(std::int32_t offset) { offset_ = offset; }

  // The placement reference word (0x22 for effects without placement).
  virtual std::int32_t GetPlacement() const { return 0x22; }
  // True when the effect paints the same around its shape wherever the
  // shape's line is moved up or down, so that a window may move its pixels
  // with the line instead of painting them again (document/text/moved_lines.h).
  // False unless the kind declares it: an effect whose pixels depend on
  // where its line lies is then painted again, never moved wrongly.
  virtual bool MovesWithItsLine() const { return false; }
  virtual void SetPlacement(std::uint8_t) {}

  // Makes the kind's edit dialog object and links it (through the installed
  // factory; nothing without one).
  virtual void CreateDialog(WindowHandle parent, WindowHandle preview, int cascade_index) = 0;
  // Creates the dialog window when none is linked yet, then shows it; false
  // when there is no dialog.
  virtual bool OpenDialog(WindowHandle parent, WindowHandle preview, int cascade_index);
  virtual void ShowDialog();
  virtual void HideDialog();
  // Closes the linked dialog; `keep` keeps the current short record as the
  // saved state, else the saved state is dropped.
  virtual void CloseDialog(bool keep);

  // Paints the effect around the shape whose mask is centred at
  // (centre_x, centre_y) into `pixels`, the buffer of rectangle `buffer`
  // (rows bottom-up), inside `clip`. Raises nothing in the mask.
  virtual void Draw(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                    const ReferenceRects& rects, std::int32_t centre_x, std::int32_t centre_y,
                    const MaskInfo& mask) const;
  virtual void DrawConst(const KernelArea& area, const TLConstColorFunction& function) const = 0;
  virtual void DrawXY(const KernelArea& area, XYColorPass& pass) const = 0;
  virtual void DrawR(const KernelArea& area, RColorPass& pass) const = 0;
  virtual void DrawRPhi(const KernelArea& area, RPhiColorPass& pass) const = 0;
  // The effect's reach around the shape; raises the mask's needed extent.
  virtual EffectExtents GetExtents(MaskInfo& mask) const;
  // The needed extent GetExtents raises a mask's to: how far beyond the
  // shape's edge the effect paints, in whole pixels, plus 2.
  std::int64_t NeededExtent() const { return ReachOffset() / 32 + 2; }

  // Reads the kind's older record layout; 0, or Errors::kBadFormat when the
  // layout does not fit.
  virtual int LoadOldRecord(std::span<const std::uint8_t> record) = 0;

  virtual std::size_t FullRecordSize() const;
  // Writes FullRecordSize() bytes.
  virtual void WriteFullRecord(std::span<std::uint8_t> out) const;
  virtual void ReadFullRecord(std::span<const std::uint8_t> in);

  // The edit dialogs' Cancel: the short record kept and put back.
  void SaveState();
  void RestoreState();
  bool HasSavedState() const { return saved_state_.has_value(); }

  // The short record as the user's default for effects of this name, in
  // settings section "EFFECTS".
  void SaveUserDefaults() const;
  // Applies the user's stored default. Without one, the current record
  // becomes the default; a stored default that does not read exactly as a
  // short record of this kind is left as it is, and so is the effect.
  void LoadUserDefaults();
  // Whether `record` reads exactly as a short record of this kind: all of
  // it, into this layout, and written back the same.
  bool ReadsAsOwnShortRecord(std::span<const std::uint8_t> record) const;

  // The full record into `buffer`: its size, or 0 when it does not fit.
  std::size_t SaveToBuffer(std::span<std::uint8_t> buffer) const;
  // The full record from `buffer`: 0, Errors::kOutOfMemory for no buffer,
  // Errors::kBadFormat for a record that does not fit (the effect is then
  // unchanged).
  int LoadFromBuffer(std::span<const std::uint8_t> buffer);

  std::int32_t PassNumber() const { return pass_number_; }
  void SetPassNumber(std::int32_t pass) { pass_number_ = pass; }
  std::uint8_t WidthToCell() const { return width_to_cell_; }
  void SetWidthToCell(std::uint8_t flag) { width_to_cell_ = flag; }
  std::int32_t ShiftX() const { return shift_x_; }
  std::int32_t ShiftY() const { return shift_y_; }
  void SetShift(std::int32_t x, std::int32_t y) {
    shift_x_ = x;
    shift_y_ = y;
  }
  std::int32_t DialogX() const { return dialog_x_; }
  std::int32_t DialogY() const { return dialog_y_; }
  void SetDialogPosition(std::int32_t x, std::int32_t y) {
    dialog_x_ = x;
    dialog_y_ = y;
  }
  // Always terminated within its 30 bytes.
  const char* Name() const { return name_.data(); }
  // Keeps at most 29 characters.
  void SetName(std::string_view name);

  TLColorFunction* ColorFunction() const { return color_function_.get(); }
  void SetColorFunction(ColorFunctionRef function) { color_function_ = std::move(function); }
  EffectDialog* Dialog() const { return dialog_.get(); }
  // Drops the dialog link without touching the window: the dialog window
  // calls it as it goes, so that the next opening makes a new one.
  void ForgetDialog() { dialog_.reset(); }

  // Links of the chain the effect belongs to.
  TLBaseEffect* Next() const { return next_; }
  TLBaseEffect* Previous() const { return previous_; }

 protected:
  TLBaseEffect() { name_.fill(0); }
  // Copies every parameter and shares the colour function.
  TLBaseEffect(const TLBaseEffect& other);

  ColorFunctionRef& ColorFunctionHolder() { return color_function_; }
  // Asks the installed factory for the kind's dialog and links it.
  void MakeDialog(std::uint32_t kind, int resource_id, WindowHandle parent, WindowHandle preview,
                  int cascade_index);
  // The offset field itself, for the glows, which keep it at inner offset +
  // glow width.
  void StoreOffset(std::int32_t offset) { offset_ = offset; }
  // The reach shared by fills and stripes, from the offset q = offset / 32.
  EffectExtents ExtentsForOffset(MaskInfo& mask, std::int32_t offset) const;
  // The offset (1/32 pixel) of the effect's outer edge, which its reach
  // comes from: the offset itself, but for the glows.
  virtual std::int32_t ReachOffset() const { return offset_; }

 private:
  friend class EffectChain;

  TLBaseEffect* next_ = nullptr;
  TLBaseEffect* previous_ = nullptr;
  std::int32_t pass_number_ = 0;
  std::uint8_t width_to_cell_ = 1;
  std::int32_t offset_ = 0;
  std::int32_t shift_x_ = 0;
  std::int32_t shift_y_ = 0;
  std::unique_ptr<EffectDialog> dialog_;
  std::int32_t dialog_x_ = kUnplacedDialog;
  std::int32_t dialog_y_ = kUnplacedDialog;
  std::array<char, kNameSize> name_{};
  ColorFunctionRef color_function_;
  std::optional<std::vector<std::uint8_t>> saved_state_;
};

// Fills the shape: constant and per-pixel colours only.
class TLFillEffect : public TLBaseEffect {
 public:
  const ClassRecord& ClassId() const override { return classes::TLFillEffect; }

  void DrawConst(const KernelArea& area, const TLConstColorFunction& function) const override;
  void DrawXY(const KernelArea& area, XYColorPass& pass) const override;
  void DrawR(const KernelArea&, RColorPass&) const override {}
  void DrawRPhi(const KernelArea&, RPhiColorPass&) const override {}

 protected:
  TLFillEffect() = default;
  TLFillEffect(const TLFillEffect&) = default;
};

// A band along the shape's edge, `GetWidth` wide (1/32 pixel).
class TLStripeEffect : public TLBaseEffect {
 public:
  const ClassRecord& ClassId() const override { return classes::TLStripeEffect; }

  std::size_t ShortRecordSize() const override;
  void GetShortRecord(std::span<std::uint8_t> out) const override;
  void SetShortRecord(std::span<const std::uint8_t> in) override;
  bool operator==(const TLBaseEffect& other) const override;
  void DrawConst(const KernelArea& area, const TLConstColorFunction& function) const override;
  void DrawXY(const KernelArea& area, XYColorPass& pass) const override;
  void DrawR(const KernelArea& area, RColorPass& pass) const override;
  void DrawRPhi(const KernelArea& area, RPhiColorPass& pass) const override;
  std::size_t FullRecordSize() const override;
  void WriteFullRecord(std::span<std::uint8_t> out) const override;
  void ReadFullRecord(std::span<const std::uint8_t> in) override;

  virtual std::int32_t GetWidth() const { return band_width_; }
  // Takes a private copy of a shared colour function, then stores the width
  // and passes it on to the colour function.
  virtual void SetWidth(std::int32_t width);

 protected:
  TLStripeEffect() = default;
  TLStripeEffect(const TLStripeEffect&) = default;
  void StoreWidth(std::int32_t width) { band_width_ = width; }

 private:
  std::int32_t band_width_ = 320;
};

// A glow around the shape fading out over the glow width from the inner
// edge at the inner offset; the offset is kept at inner offset + glow width.
class TLGlowEffect : public TLBaseEffect {
 public:
  static constexpr std::size_t kFalloffSize = 513;
  using FalloffTable = std::array<std::int32_t, kFalloffSize>;

  const ClassRecord& ClassId() const override { return classes::TLGlowEffect; }

  std::size_t ShortRecordSize() const override;
  void GetShortRecord(std::span<std::uint8_t> out) const override;
  void SetShortRecord(std::span<const std::uint8_t> in) override;
  bool operator==(const TLBaseEffect& other) const override;
  // The inner offset; setting it moves the offset along.
  std::int32_t GetOffset() const override { return inner_offset_; }
  void SetOffset(std::int32_t offset) override;
  void DrawConst(const KernelArea& area, const TLConstColorFunction& function) const override;
  void DrawXY(const KernelArea& area, XYColorPass& pass) const override;
  void DrawR(const KernelArea& area, RColorPass& pass) const override;
  void DrawRPhi(const KernelArea& area, RPhiColorPass& pass) const override;
  EffectExtents GetExtents(MaskInfo& mask) const override;
  std::size_t FullRecordSize() const override;
  void WriteFullRecord(std::span<std::uint8_t> out) const override;
  void ReadFullRecord(std::span<const std::uint8_t> in) override;

  // Stores the width (limited to 0..16384), passes it to the colour function
  // and rebuilds the fall-off table.
  virtual void SetWidth(std::int32_t width);
  // Rebuilds the table when the kind changes; an unknown kind is ignored.
  virtual void SetFalloffKind(std::int32_t kind);

  std::int32_t GlowWidth() const { return glow_width_; }
  std::int32_t FalloffKind() const { return falloff_kind_; }
  std::int32_t InnerOffset() const { return inner_offset_; }
  const FalloffTable& Falloff() const { return falloff_; }

  // Fills the fall-off table for the current width with kind 0 (linear),
  // 1 or 2 (curved), storing the kind; any other kind leaves the kind as it
  // was and the table empty past its first entry. Sets the offset to inner
  // offset + glow width.
  void BuildGlowFalloff(std::int32_t kind);
  // Sets width (limited to 0..16384), inner offset and kind as stored, and
  // rebuilds the table.
  void SetGlow(std::int32_t width, std::int32_t inner_offset, std::int32_t kind);

 protected:
  // The glow's outer edge: the inner offset plus the glow width.
  std::int32_t ReachOffset() const override {
    return SaturateToInt32(std::int64_t{inner_offset_} + glow_width_);
  }
  TLGlowEffect();
  TLGlowEffect(const TLGlowEffect&) = default;

 private:
  // offset = inner offset + glow width (held within 32 bits).
  void UpdateOffset();

  std::int32_t glow_width_ = 512;
  std::int32_t falloff_kind_ = 1;
  std::int32_t inner_offset_ = 0;
  FalloffTable falloff_{};
};

// A ring: the glow without the shape's inside, which fades out over the
// edge profile's width.
class TLGlowStripeEffect : public TLGlowEffect {
 public:
  const ClassRecord& ClassId() const override { return classes::TLGlowStripeEffect; }

  void DrawConst(const KernelArea& area, const TLConstColorFunction& function) const override;
  void DrawXY(const KernelArea& area, XYColorPass& pass) const override;

 protected:
  TLGlowStripeEffect() = default;
  TLGlowStripeEffect(const TLGlowStripeEffect&) = default;
};

// The class record of the flat class over `Base`.
template <typename Base>
const ClassRecord& FlatClassRecord();
template <>
inline const ClassRecord& FlatClassRecord<TLFillEffect>() {
  return classes::TLFlatFillEffect;
}
template <>
inline const ClassRecord& FlatClassRecord<TLStripeEffect>() {
  return classes::TLFlatStripeEffect;
}
template <>
inline const ClassRecord& FlatClassRecord<TLGlowEffect>() {
  return classes::TLFlatGlowEffect;
}

// A fill, stripe or glow whose colour image is laid out over reference
// rectangles: the placement reference word picks the rectangle per axis
// (bits 0-3 horizontal, 4-7 vertical: 1 region, 2 object, 4 string,
// 8 symbol, anything else object); the placement mode word is handed on.
// Both records begin with the two words.
template <typename Base>
class FlatEffect : public Base {
 public:
  const ClassRecord& ClassId() const override { return FlatClassRecord<Base>(); }

  std::size_t ShortRecordSize() const override;
  void GetShortRecord(std::span<std::uint8_t> out) const override;
  void SetShortRecord(std::span<const std::uint8_t> in) override;
  PlacementRecord GetPlacementRecord(const ReferenceRects& rects, std::int32_t width,
                                     std::int32_t height) const override;
  bool operator==(const TLBaseEffect& other) const override;
  std::int32_t GetPlacement() const override { return reference_; }
  // Declared when the colour image is laid over the line's or the
  // character's rows, which move with the line.
  bool MovesWithItsLine() const override;
  // Stores the byte as the whole reference word.
  void SetPlacement(std::uint8_t placement) override { reference_ = placement; }
  // The flat kinds have no older layout.
  int LoadOldRecord(std::span<const std::uint8_t>) override;
  std::size_t FullRecordSize() const override;
  void WriteFullRecord(std::span<std::uint8_t> out) const override;
  void ReadFullRecord(std::span<const std::uint8_t> in) override;

  std::int32_t PlacementMode() const { return mode_; }
  // Stores the mode word as the kind keeps it (KeptMode), however it is set.
  void SetPlacementMode(std::int32_t mode) { mode_ = KeptMode(mode); }

 protected:
  FlatEffect() = default;
  FlatEffect(const FlatEffect&) = default;
  void SetPlacementReference(std::int32_t reference) { reference_ = reference; }
  // The mode word as the kind stores it: as given, unless the kind keeps
  // fewer bits.
  virtual std::int32_t KeptMode(std::int32_t mode) const { return mode; }

 private:
  std::int32_t reference_ = 0x22;
  std::int32_t mode_ = 0x22;
};

using TLFlatFillEffect = FlatEffect<TLFillEffect>;
using TLFlatStripeEffect = FlatEffect<TLStripeEffect>;
using TLFlatGlowEffect = FlatEffect<TLGlowEffect>;

extern template class FlatEffect<TLFillEffect>;
extern template class FlatEffect<TLStripeEffect>;
extern template class FlatEffect<TLGlowEffect>;

}  // namespace captrix
