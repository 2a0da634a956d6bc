/*
 * Implements records, equality, dialog linking and saved state for the effect bases. Each derived
 * layer (stripe, glow, flat) writes its own words first and hands the rest of the span to its
 * base, so a record runs prefix by prefix down to the base fields and ends with the colour
 * function's bytes. Readers take every field into locals and assign only after the base and
 * colour-function reads return, so a read that throws leaves those fields as they were. The short
 * record serves SaveState/RestoreState and the user defaults; the full record serves
 * SaveToBuffer/LoadFromBuffer. Glows recompute the base offset as inner offset plus glow width
 * whenever width, inner offset or kind change.
 */
#include "engine/effects/effect.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/core/saturate.h"
#include "engine/effects/effect_kernels.h"
#include "engine/support/setting.h"

namespace captrix {
namespace {

// An effect's user default is a binary value named after the effect, so its
// key is made for each effect rather than declared once.
Setting<SettingBytes> UserDefaultsSetting(std::string_view effect_name) {
  return {"EFFECTS", effect_name};
}

// Three I32 words (shift x, shift y, offset) plus the one-byte width flag: 4*3+1 = 13.
constexpr std::size_t kBaseShortSize = 13;
// Pass number 4, width flag 1, five I32 words 20, and the 30 name bytes: 4+1+20+30 = 55.
constexpr std::size_t kBaseFullSize = 55;
// The band width word.
constexpr std::size_t kStripePrefixSize = 4;
// Glow width, inner offset and fall-off kind, one I32 each.
constexpr std::size_t kGlowPrefixSize = 12;
// The placement reference and mode words.
constexpr std::size_t kFlatPrefixSize = 8;

// An effect without a colour function adds no bytes, matching GetShortRecord, which then writes
// none.
std::size_t ParamSizeOf(const TLColorFunction* function) {
  return function != nullptr ? function->ParamSize() : 0;
}

std::size_t FullSizeOf(const TLColorFunction* function) {
  return function != nullptr ? function->FullRecordSize() : 0;
}

// Two missing functions are equal; one missing and one present are not.
bool SameColorFunction(const TLColorFunction* a, const TLColorFunction* b) {
  if (a == nullptr || b == nullptr) {
    return a == b;
  }
  return a->IsEqual(b);
}

// The rectangle that one nibble of a placement reference word chooses.
const Rect& ChosenRect(const ReferenceRects& rects, std::int32_t choice) {
  switch (choice) {
    case 1:
      return rects.region;
    case 4:
      return rects.string;
    case 8:
      return rects.symbol;
    default:
      return rects.object;
  }
}

}  // namespace

// --- TLBaseEffect -----------------------------------------------------------

TLBaseEffect::TLBaseEffect(const TLBaseEffect& other)
    : RTC(other),
      pass_number_(other.pass_number_),
      width_to_cell_(other.width_to_cell_),
      offset_(other.offset_),
      shift_x_(other.shift_x_),
      shift_y_(other.shift_y_),
      dialog_x_(other.dialog_x_),
      dialog_y_(other.dialog_y_),
      name_(other.name_),
      color_function_(other.color_function_) {}

TLBaseEffect::~TLBaseEffect() = default;

// Without a colour function this is 13.
std::size_t TLBaseEffect::ShortRecordSize() const {
  return kBaseShortSize + ParamSizeOf(color_function_.get());
}

// The field order here must match SetShortRecord exactly.
void TLBaseEffect::GetShortRecord(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  writer.I32(shift_x_);
  writer.I32(shift_y_);
  writer.I32(offset_);
  writer.U8(width_to_cell_);
  if (color_function_) {
    color_function_->GetParams(writer.Rest());
  }
}

// The base fields are assigned only after the colour function has taken its bytes, so a record
// that runs short leaves them unchanged.
void TLBaseEffect::SetShortRecord(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const std::int32_t shift_x = reader.I32();
  const std::int32_t shift_y = reader.I32();
  const std::int32_t offset = reader.I32();
  const std::uint8_t width_to_cell = reader.U8();
  if (color_function_) {
    MakePrivate(color_function_);  // a clone may share it
    color_function_->SetParams(reader.Rest());
  }
  shift_x_ = shift_x;
  shift_y_ = shift_y;
  offset_ = offset;
  width_to_cell_ = width_to_cell;
}

// Non-flat effects hand the colour function an all-zero placement.
PlacementRecord TLBaseEffect::GetPlacementRecord(const ReferenceRects&, std::int32_t,
                                                 std::int32_t) const {
  return PlacementRecord{};
}

// Class records are compared by address, so two kinds with equal fields still differ. The name is
// compared as a C string, so bytes after its terminator do not count.
bool TLBaseEffect::operator==(const TLBaseEffect& other) const {
  return &ClassId() == &other.ClassId() && offset_ == other.offset_ && shift_x_ == other.shift_x_ &&
         shift_y_ == other.shift_y_ && width_to_cell_ == other.width_to_cell_ &&
         pass_number_ == other.pass_number_ &&
         SameColorFunction(color_function_.get(), other.color_function_.get()) &&
         std::strcmp(name_.data(), other.name_.data()) == 0;
}

// CreateDialog leaves dialog_ empty when no factory is installed. A dialog whose window fails to
// Create is dropped, so a later call tries afresh.
bool TLBaseEffect::OpenDialog(WindowHandle parent, WindowHandle preview, int cascade_index) {
  if (!dialog_) {
    CreateDialog(parent, preview, cascade_index);
    if (!dialog_) {
      return false;
    }
    if (!dialog_->Create()) {
      dialog_.reset();
      return false;
    }
  }
  ShowDialog();
  return true;
}

void TLBaseEffect::ShowDialog() {
  if (dialog_) {
    dialog_->Show();
  }
}

void TLBaseEffect::HideDialog() {
  if (dialog_) {
    dialog_->Hide();
  }
}

void TLBaseEffect::CloseDialog(bool keep) {
  if (!dialog_) {
    return;
  }
  // Keeping stores the current short record so a later RestoreState returns to it; dropping makes
  // RestoreState do nothing.
  if (keep) {
    SaveState();
  } else {
    saved_state_.reset();
  }
  // The link goes before the window does, so that nothing reaches it twice.
  std::unique_ptr<EffectDialog> dialog = std::move(dialog_);
  dialog->Close();
}

void TLBaseEffect::MakeDialog(std::uint32_t kind, int resource_id, WindowHandle parent,
                              WindowHandle preview, int cascade_index) {
  // With no factory installed, dialog_ is left as it was.
  if (EffectDialogFactory* factory = InstalledEffectDialogFactory()) {
    dialog_ = factory->MakeEffectDialog(
        EffectDialogRequest{*this, kind, resource_id, Name(), parent, preview, cascade_index});
  }
}

std::size_t TLBaseEffect::FullRecordSize() const {
  return kBaseFullSize + FullSizeOf(color_function_.get());
}

// The order differs from the short record: pass number first, then the width flag before offset
// and shifts, then the dialog position and all 30 name bytes, padding included.
void TLBaseEffect::WriteFullRecord(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  writer.I32(pass_number_);
  writer.U8(width_to_cell_);
  writer.I32(offset_);
  writer.I32(shift_x_);
  writer.I32(shift_y_);
  writer.I32(dialog_x_);
  writer.I32(dialog_y_);
  writer.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(name_.data()), kNameSize));
  if (color_function_) {
    color_function_->WriteFullRecord(writer.Rest());
  }
}

void TLBaseEffect::ReadFullRecord(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const std::int32_t pass_number = reader.I32();
  const std::uint8_t width_to_cell = reader.U8();
  const std::int32_t offset = reader.I32();
  const std::int32_t shift_x = reader.I32();
  const std::int32_t shift_y = reader.I32();
  const std::int32_t dialog_x = reader.I32();
  const std::int32_t dialog_y = reader.I32();
  const auto name = reader.Bytes(kNameSize);
  if (color_function_) {
    MakePrivate(color_function_);  // a clone may share it
    color_function_->ReadFullRecord(reader.Rest());
  }
  pass_number_ = pass_number;
  width_to_cell_ = width_to_cell;
  offset_ = offset;
  shift_x_ = shift_x;
  shift_y_ = shift_y;
  dialog_x_ = dialog_x;
  dialog_y_ = dialog_y;
  std::copy(name.begin(), name.end(), name_.begin());
  name_.back() = 0;  // a stored name may lack its terminator
}

// Replaces any state saved before.
void TLBaseEffect::SaveState() {
  std::vector<std::uint8_t> state(ShortRecordSize());
  GetShortRecord(state);
  saved_state_ = std::move(state);
}

void TLBaseEffect::RestoreState() {
  if (saved_state_) {
    SetShortRecord(*saved_state_);
  }
}

// The key is the effect's current name, so renaming an effect changes which default it uses.
void TLBaseEffect::SaveUserDefaults() const {
  std::vector<std::uint8_t> record(ShortRecordSize());
  GetShortRecord(record);
  WriteSetting(UserDefaultsSetting(Name()), record);
}

void TLBaseEffect::LoadUserDefaults() {
  const Setting<SettingBytes> defaults = UserDefaultsSetting(Name());
  // On first use the current parameters become the stored default.
  if (!IsSettingStored(defaults)) {
    SaveUserDefaults();
    return;
  }
  const std::vector<std::uint8_t> record = ReadSetting(defaults);
  if (record.size() > kMaxUserDefaultSize) {
    return;  // not a default this program wrote; left for the user to replace
  }
  // Defaults are keyed by a name the user may give an effect of any kind: a
  // default of another layout stays stored as it is, and the effect keeps
  // its own parameters.
  try {
    // A failed read is swallowed, leaving the effect and the stored default as they are.
    if (ReadsAsOwnShortRecord(record)) {
      SetShortRecord(record);
    }
  } catch (const Errors&) {
  } catch (const std::bad_alloc&) {
  }
}

// The trial is a clone sharing the colour function; its SetShortRecord calls MakePrivate before
// setting parameters.
bool TLBaseEffect::ReadsAsOwnShortRecord(std::span<const std::uint8_t> record) const {
  // A record of this kind's layout, read into a copy, is written back the
  // same, byte for byte.
  const std::unique_ptr<TLBaseEffect> trial = Clone();
  try {
    trial->SetShortRecord(record);
  } catch (const Errors&) {
    return false;
  }
  // Readers take only the bytes they need, so a longer record reads without error. Example: a glow
  // record of 25+P bytes read as a fill consumes its first 13+P and is rejected here.
  if (trial->ShortRecordSize() != record.size()) {
    return false;
  }
  // The round trip also rejects values the kind alters on reading; a glow width of 20000 writes
  // back as 16384.
  std::vector<std::uint8_t> again(record.size());
  trial->GetShortRecord(again);
  return std::equal(again.begin(), again.end(), record.begin());
}

std::size_t TLBaseEffect::SaveToBuffer(std::span<std::uint8_t> buffer) const {
  const std::size_t size = FullRecordSize();
  // A missing buffer and a buffer too small both give 0.
  if (buffer.data() == nullptr || size > buffer.size()) {
    return 0;
  }
  // Only the record's bytes are written; the rest of the buffer is untouched.
  WriteFullRecord(buffer.first(size));
  return size;
}

// Errors become their code and bad_alloc becomes kOutOfMemory; other exceptions pass to the
// caller.
int TLBaseEffect::LoadFromBuffer(std::span<const std::uint8_t> buffer) {
  if (buffer.data() == nullptr) {
    return Errors::kOutOfMemory;
  }
  try {
    ReadFullRecord(buffer);
  } catch (const Errors& error) {
    return error.Code();
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
  return 0;
}

void TLBaseEffect::SetName(std::string_view name) {
  name_.fill(0);
  // Example: a 40-character name keeps its first 29, and the earlier zero fill leaves byte 30 as
  // the terminator.
  std::copy_n(name.begin(), std::min(name.size(), kNameSize - 1), name_.begin());
}

// --- TLStripeEffect ---------------------------------------------------------

std::size_t TLStripeEffect::ShortRecordSize() const {
  return kStripePrefixSize + TLBaseEffect::ShortRecordSize();
}

void TLStripeEffect::GetShortRecord(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  writer.I32(band_width_);
  TLBaseEffect::GetShortRecord(writer.Rest());
}

void TLStripeEffect::SetShortRecord(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const std::int32_t band_width = reader.I32();
  // The band width is stored only once the base read has returned.
  TLBaseEffect::SetShortRecord(reader.Rest());
  band_width_ = band_width;
}

bool TLStripeEffect::operator==(const TLBaseEffect& other) const {
  // The IsA check comes before the cast; the base comparison then also requires the same class
  // record.
  return other.IsA(classes::TLStripeEffect) &&
         band_width_ == static_cast<const TLStripeEffect&>(other).band_width_ &&
         TLBaseEffect::operator==(other);
}

std::size_t TLStripeEffect::FullRecordSize() const {
  return kStripePrefixSize + TLBaseEffect::FullRecordSize();
}

void TLStripeEffect::WriteFullRecord(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  writer.I32(band_width_);
  TLBaseEffect::WriteFullRecord(writer.Rest());
}

void TLStripeEffect::ReadFullRecord(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const std::int32_t band_width = reader.I32();
  TLBaseEffect::ReadFullRecord(reader.Rest());
  band_width_ = band_width;
}

void TLStripeEffect::SetWidth(std::int32_t width) {
  // The private copy comes first, so a clone sharing the function keeps its own width.
  MakePrivate(ColorFunctionHolder());
  band_width_ = width;
  if (TLColorFunction* function = ColorFunction()) {
    function->SetWidth(width);
  }
}

// --- TLGlowEffect -----------------------------------------------------------

TLGlowEffect::TLGlowEffect() {
  // Glows start with the width flag at 0 rather than the base's 1. Building with the defaults
  // (kind 1, width 512, inner offset 0) also sets the offset to 512, 16 pixels.
  SetWidthToCell(0);
  BuildGlowFalloff(falloff_kind_);
}

std::size_t TLGlowEffect::ShortRecordSize() const {
  return kGlowPrefixSize + TLBaseEffect::ShortRecordSize();
}

void TLGlowEffect::GetShortRecord(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  writer.I32(glow_width_);
  writer.I32(inner_offset_);
  writer.I32(falloff_kind_);
  TLBaseEffect::GetShortRecord(writer.Rest());
}

// The short order is width, inner offset, kind; SetGlow then stores them and rebuilds the table
// and offset.
void TLGlowEffect::SetShortRecord(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const std::int32_t width = reader.I32();
  const std::int32_t inner_offset = reader.I32();
  const std::int32_t kind = reader.I32();
  TLBaseEffect::SetShortRecord(reader.Rest());
  SetGlow(width, inner_offset, kind);
}

bool TLGlowEffect::operator==(const TLBaseEffect& other) const {
  if (!other.IsA(classes::TLGlowEffect)) {
    return false;
  }
  const auto& glow = static_cast<const TLGlowEffect&>(other);
  return falloff_kind_ == glow.falloff_kind_ && glow_width_ == glow.glow_width_ &&
         inner_offset_ == glow.inner_offset_ && TLBaseEffect::operator==(other);
}

// Example: inner offset 64 with width 512 gives a base offset of 576.
void TLGlowEffect::SetOffset(std::int32_t offset) {
  inner_offset_ = offset;
  UpdateOffset();
}

void TLGlowEffect::UpdateOffset() {
  // A sum past INT32_MAX stays at INT32_MAX instead of wrapping.
  StoreOffset(SaturateToInt32(std::int64_t{inner_offset_} + glow_width_));
}

std::size_t TLGlowEffect::FullRecordSize() const {
  return kGlowPrefixSize + TLBaseEffect::FullRecordSize();
}

// Unlike the short record, kind comes before inner offset here; ReadFullRecord reads the same
// order.
void TLGlowEffect::WriteFullRecord(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  writer.I32(glow_width_);
  writer.I32(falloff_kind_);
  writer.I32(inner_offset_);
  TLBaseEffect::WriteFullRecord(writer.Rest());
}

void TLGlowEffect::ReadFullRecord(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const std::int32_t width = reader.I32();
  const std::int32_t kind = reader.I32();
  const std::int32_t inner_offset = reader.I32();
  TLBaseEffect::ReadFullRecord(reader.Rest());
  SetGlow(width, inner_offset, kind);
}

void TLGlowEffect::SetWidth(std::int32_t width) {
  // Example: -5 becomes 0 and 20000 becomes 16384.
  glow_width_ = std::clamp(width, 0, kMaxGlowWidth);
  if (TLColorFunction* function = ColorFunction()) {
    function->SetWidth(glow_width_);
  }
  BuildGlowFalloff(falloff_kind_);
}

void TLGlowEffect::SetFalloffKind(std::int32_t kind) {
  // An unknown kind would empty the table while the kind stayed.
  if (IsKnownFalloffKind(kind) && kind != falloff_kind_) {
    // A repeat of the current kind does not rebuild the table.
    BuildGlowFalloff(kind);
  }
}

// The kind is stored as read, even one BuildGlowFalloff does not know, so the record writes back
// as it came.
void TLGlowEffect::SetGlow(std::int32_t width, std::int32_t inner_offset, std::int32_t kind) {
  glow_width_ = std::clamp(width, 0, kMaxGlowWidth);
  inner_offset_ = inner_offset;
  falloff_kind_ = kind;
  BuildGlowFalloff(kind);
}

void TLGlowEffect::BuildGlowFalloff(std::int32_t kind) {
  // The offset follows the current width before the table is filled.
  UpdateOffset();
  if (IsKnownFalloffKind(kind)) {
    falloff_kind_ = kind;
  }
  // The table is filled for the given kind even when it is unknown.
  FillGlowFalloff(falloff_, kind, glow_width_);
}

// --- FlatEffect -------------------------------------------------------------

template <typename Base>
std::size_t FlatEffect<Base>::ShortRecordSize() const {
  return kFlatPrefixSize + Base::ShortRecordSize();
}

template <typename Base>
void FlatEffect<Base>::GetShortRecord(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  writer.I32(reference_);
  writer.I32(mode_);
  // The two words come ahead of the base's record.
  Base::GetShortRecord(writer.Rest());
}

template <typename Base>
void FlatEffect<Base>::SetShortRecord(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const std::int32_t reference = reader.I32();
  const std::int32_t mode = reader.I32();
  Base::SetShortRecord(reader.Rest());
  reference_ = reference;
  // The mode passes through KeptMode, so a kind keeping fewer bits drops the rest; such a record
  // then fails the round trip in ReadsAsOwnShortRecord.
  SetPlacementMode(mode);
}

template <typename Base>
PlacementRecord FlatEffect<Base>::GetPlacementRecord(const ReferenceRects& rects,
                                                     std::int32_t width,
                                                     std::int32_t height) const {
  // Example: reference 0x42 takes left and right from the object (nibble 2) and top and bottom
  // from the string (nibble 4); the second rectangle is the area itself at the origin.
  const Rect& horizontal = ChosenRect(rects, reference_ & 0x0F);
  const Rect& vertical = ChosenRect(rects, (reference_ >> 4) & 0x0F);
  return PlacementRecord{Rect{horizontal.left, vertical.top, horizontal.right, vertical.bottom},
                         Rect{0, 0, width, height}, mode_};
}

template <typename Base>
bool FlatEffect<Base>::MovesWithItsLine() const {
  // Only the vertical nibble counts: 0x22 gives false, 0x42 or 0x82 gives true.
  const std::int32_t vertical = (reference_ >> 4) & 0x0F;
  return vertical == 4 || vertical == 8;  // the line's or the character's rows
}

template <typename Base>
bool FlatEffect<Base>::operator==(const TLBaseEffect& other) const {
  // The class record depends on Base, so flat kinds over different bases never compare equal.
  if (!other.IsA(FlatClassRecord<Base>())) {
    return false;
  }
  const auto& flat = static_cast<const FlatEffect&>(other);
  return reference_ == flat.reference_ && mode_ == flat.mode_ && Base::operator==(other);
}

template <typename Base>
int FlatEffect<Base>::LoadOldRecord(std::span<const std::uint8_t>) {
  return Errors::kBadFormat;
}

template <typename Base>
std::size_t FlatEffect<Base>::FullRecordSize() const {
  return kFlatPrefixSize + Base::FullRecordSize();
}

template <typename Base>
void FlatEffect<Base>::WriteFullRecord(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  // The full record also begins with the two words, in the same order as the short one.
  writer.I32(reference_);
  writer.I32(mode_);
  Base::WriteFullRecord(writer.Rest());
}

template <typename Base>
void FlatEffect<Base>::ReadFullRecord(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const std::int32_t reference = reader.I32();
  const std::int32_t mode = reader.I32();
  Base::ReadFullRecord(reader.Rest());
  reference_ = reference;
  // Assigned only after the base read has returned, as in SetShortRecord.
  SetPlacementMode(mode);
}

// The members are defined here for these three bases only, matching the extern declarations that
// other files compile against.
template class FlatEffect<TLFillEffect>;
template class FlatEffect<TLStripeEffect>;
template class FlatEffect<TLGlowEffect>;

}  // namespace captrix
