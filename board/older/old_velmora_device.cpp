/*
 * Drives the older board through its interface library. Prepare takes the still, scaler and one
 * bank resource and fixes the frame size. Show and Clear then build interlaced field pairs of that
 * size, and TransferFields hands them to the board with the scaler and mixer set for the chosen
 * bank. frame_width_, frame_height_ and bank_a_ are written only by a successful Prepare, so Show
 * and Clear refuse to run before one. registered_ collects the bits of the resources taken until
 * Release unregisters them all.
 */
#include "board/older/old_velmora_device.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "board/binders/velmlink_binder.h"
#include "board/older/field_packing.h"
#include "board/settings/roll_settings_page.h"
#include "board/yuv/board_smoothing.h"
#include "board/yuv/yuv_conversion.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// The board's inputs that show bank A and bank B.
constexpr std::intptr_t kBankAInput = 5;
constexpr std::intptr_t kBankBInput = 6;

struct OutputFrame {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The library writes the four values through the addresses it is passed as integers.
OutputFrame ReadOutputFrame() {
  OutputFrame frame;
  Velmlink().vdc_output_get_scale(reinterpret_cast<std::intptr_t>(&frame.x),
                                  reinterpret_cast<std::intptr_t>(&frame.y),
                                  reinterpret_cast<std::intptr_t>(&frame.width),
                                  reinterpret_cast<std::intptr_t>(&frame.height));
  return frame;
}

// Clamped to the output, the width cut down to a multiple of 4 and the
// height to even.
std::int32_t BoardWidth(std::int32_t wanted, std::int32_t output) {
  // A wanted width of 635 on a 720-wide output gives 635 & ~3 = 632; a wider request is first cut
  // to the output, and a negative output gives 0.
  return std::clamp(wanted, 0, std::max(output, 0)) & ~3;
}
std::int32_t BoardHeight(std::int32_t wanted, std::int32_t output) {
  return std::clamp(wanted, 0, std::max(output, 0)) & ~1;
}

// The bytes of one line of groups, and of a field buffer for `half` of
// them: at least what the board's own layout asks (a line of 3 x width +
// 12 bytes, a page spare), and always room for the gaps of every page.
struct FieldLayout {
  std::size_t line;
  std::size_t groups;
  std::size_t field;
};

// For 720 x 576: line is 2172, groups is 2160, and field is max(2172 x 288 + 4096 = 629632,
// PackedFieldLength(622080) = 622688) = 629632.
FieldLayout LayoutOf(std::int32_t width, std::int32_t height) {
  const auto w = static_cast<std::size_t>(width);
  const auto half = static_cast<std::size_t>(height / 2);
  const std::size_t line = 3 * w + kFieldGroupSize;
  const std::size_t groups = w / 4 * kFieldGroupSize;
  return {line, groups, std::max(line * half + kFieldPageSize, PackedFieldLength(groups * half))};
}

// Returns null rather than throwing when memory runs out, so that callers can report the failure.
std::unique_ptr<std::uint8_t[]> TryBytes(std::size_t count) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[count]);
}

void ShowOutOfMemory(std::size_t bytes) {
  ShowErrorMessage(Errors::kOutOfMemory, LoadResString(ids::kVelmoraPreviewCaption),
                   static_cast<std::int64_t>(bytes));
}

}  // namespace

OldVelmoraDevice::OldVelmoraDevice(VelmoraMessagers& messagers)
    : VelmoraDevice(0), messagers_(messagers) {
  // The device counts as open only when the library loaded and its version was accepted.
  SetOpened(LoadInterface());
}

OldVelmoraDevice::~OldVelmoraDevice() {
  if (IsOpen()) {
    SetOpened(false);
    UnloadVelmlink();
  }
}

bool OldVelmoraDevice::LoadInterface() {
  if (!LoadVelmlink()) {
    return false;
  }
  if (Velmlink().vdc_get_version() == kVelmlinkVersion) {
    return true;
  }
  const int answer = Ui().ShowMessageBox(nullptr, LoadResString(ids::kDifferentVelmoraDllQuestion),
                                         LoadResString(ids::kLoadVelmoraDllCaption),
                                         mb::kOkCancel | mb::kIconQuestion);
  if (answer == mb::kIdOk) {
    return true;
  }
  UnloadVelmlink();
  return false;
}

void OldVelmoraDevice::LoadSettings() {
  settings_ = LoadRollCrawlSettings();
}

void OldVelmoraDevice::SaveSettings() {
  SaveRollCrawlSettings(settings_);
}

bool OldVelmoraDevice::RegisterResource(BoardResource resource) {
  // A zero from vdc_register counts as failure; the resource's bit is set in registered_ only
  // after one of the two attempts succeeds.
  if (Velmlink().vdc_register(resource.number) == 0) {
    messagers_.Broadcast(kReleaseResourcesCode, resource.bit);
    if (Velmlink().vdc_register(resource.number) == 0) {
      return false;
    }
  }
  registered_ |= resource.bit;
  return true;
}

bool OldVelmoraDevice::Prepare(Rect& rect) {
  // Every board command begins here.
  messagers_.BeginCommand();
  if (!IsOpen() || !RegisterResource(kStillResource)) {
    return false;
  }
  // The requested size is cut to the board's output. For example, 800 x 600 on a 720 x 576 output
  // becomes 720 x 576 and needs no scaler, while 641 x 481 becomes 640 x 480 and does.
  const OutputFrame output = ReadOutputFrame();
  const std::int32_t width = BoardWidth(rect.Width(), output.width);
  const std::int32_t height = BoardHeight(rect.Height(), output.height);
  if (width <= 0 || height <= 0) {
    return false;  // nothing of the image would reach the board
  }
  if ((width != output.width || height != output.height) && !RegisterResource(kScalerResource)) {
    return false;
  }
  // When input B's source reads 2, bank A is tried first, otherwise bank B; whichever bank is
  // actually taken sets bank_a_.
  const bool a_first = Velmlink().vdc_source_b_get() == 2;
  const BoardResource first = a_first ? kBankAResource : kBankBResource;
  const BoardResource second = a_first ? kBankBResource : kBankAResource;
  if (RegisterResource(first)) {
    bank_a_ = a_first;
  } else if (RegisterResource(second)) {
    bank_a_ = !a_first;
  } else {
    return false;
  }
  frame_width_ = width;
  frame_height_ = height;
  // The caller's rectangle is rewritten to the size the board will show, placed at the origin.
  rect = Rect{0, 0, width, height};
  return true;
}

bool OldVelmoraDevice::Show(std::span<const Pixel32> pixels, std::int32_t width,
                            std::int32_t height) {
  if (!IsOpen() || frame_width_ <= 0 || width != frame_width_ || height != frame_height_ ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  const FieldLayout layout = LayoutOf(width, height);
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  FieldBuffer field1(layout.field);
  FieldBuffer field2(layout.field);
  const auto line = TryBytes(layout.line);
  std::vector<Pixel32> image;
  // The image is copied because the alpha flip and the smoothing change it. A bad_alloc becomes an
  // empty copy, which is reported below together with the other allocations.
  try {
    image.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(count));
  } catch (const std::bad_alloc&) {
    image.clear();
  }
  if (field1.IsEmpty() || field2.IsEmpty() || line == nullptr || image.empty()) {
    ShowOutOfMemory(2 * layout.field + layout.line);
    return false;
  }
  if (bank_a_) {
    // Bank A reads the top byte as opacity.
    for (Pixel32& pixel : image) {
      // The top byte is inverted, for example 0x40 becomes 0xBF, and the colour bytes are left as
      // they are.
      pixel = (pixel & 0x00FFFFFFU) | ((255U - (pixel >> 24)) << 24);
    }
  }
  SmoothImageForBoard(image, width, height);
  const std::span<std::uint8_t> line_bytes(line.get(), layout.line);
  const std::span<const std::uint8_t> groups = line_bytes.first(layout.groups);
  const auto columns = static_cast<std::size_t>(width);
  std::size_t length = 0;
  // Each pass converts one pair of rows, so with an odd height the last row is left out. field1
  // gets rows 0, 2, 4 and so on from the top, and field2 gets rows 1, 3, 5. Both are appended at
  // the same start, so their layouts match and field1's length serves for both.
  for (std::int32_t k = 0; k < height / 2; ++k) {
    // Rows are bottom-up: row 2k from the top is at height - 1 - 2k.
    const auto even_row = static_cast<std::size_t>(height - 1 - 2 * k);
    // RgbaToBoardYuv fills line_bytes; only its first layout.groups bytes, all whole groups, are
    // appended.
    RgbaToBoardYuv(std::span<const Pixel32>(image).subspan(even_row * columns, columns), width,
                   line_bytes);
    const std::size_t start = length;
    length = AppendFieldGroups(field1.Bytes(), start, groups);
    RgbaToBoardYuv(std::span<const Pixel32>(image).subspan((even_row - 1) * columns, columns),
                   width, line_bytes);
    AppendFieldGroups(field2.Bytes(), start, groups);
  }
  TransferFields(field1.Data(), field2.Data(), length);
  return true;
}

bool OldVelmoraDevice::Clear() {
  if (!IsOpen() || frame_width_ <= 0) {
    return false;
  }
  const FieldLayout layout = LayoutOf(frame_width_, frame_height_);
  FieldBuffer field(layout.field);
  const auto line = TryBytes(layout.line);
  std::vector<Pixel32> row;
  try {
    // Black, and clear: bank B reads the top byte as transparency left,
    // bank A as opacity.
    row.assign(static_cast<std::size_t>(frame_width_), bank_a_ ? 0U : kTransparentPixel);
  } catch (const std::bad_alloc&) {
    row.clear();
  }
  if (field.IsEmpty() || line == nullptr || row.empty()) {
    ShowOutOfMemory(layout.field + layout.line);
    return false;
  }
  const std::span<std::uint8_t> line_bytes(line.get(), layout.line);
  // Every line is the same row, so it is converted once and appended frame_height_ / 2 times.
  RgbaToBoardYuv(row, frame_width_, line_bytes);
  std::size_t length = 0;
  for (std::int32_t k = 0; k < frame_height_ / 2; ++k) {
    length = AppendFieldGroups(field.Bytes(), length, line_bytes.first(layout.groups));
  }
  // The same buffer stands for both fields because every line is alike.
  TransferFields(field.Data(), field.Data(), length);
  return true;
}

void OldVelmoraDevice::TransferFields(const std::uint8_t* field1, const std::uint8_t* field2,
                                      std::size_t length) {
  if (!IsOpen()) {
    return;
  }
  const VelmlinkSlots& board = Velmlink();
  const OutputFrame output = ReadOutputFrame();
  const std::intptr_t input = bank_a_ ? kBankAInput : kBankBInput;
  // Each bank has its own mixer setter; the setter for the bank in use is called with 0 before the
  // data is handed over.
  const auto select_mixer = bank_a_ ? board.vdc_mixer_a_set : board.vdc_mixer_b_set;
  select_mixer(0);
  // A frame the size of the output turns the input window off; a smaller frame is shown in a
  // centred window.
  if (frame_width_ == output.width && frame_height_ == output.height) {
    board.vdc_input_set_enabled_window(input, 0);
  } else {
    const std::int32_t width = BoardWidth(frame_width_, output.width);
    const std::int32_t height = BoardHeight(frame_height_, output.height);
    // Centring keeps the board's alignment: a 636 x 480 frame on a 720 x 576 output gives x = 42 &
    // ~3 = 40 and y = 48 & ~1 = 48.
    const std::int32_t x = ((output.width - width) / 2) & ~3;
    const std::int32_t y = ((output.height - height) / 2) & ~1;
    board.vdc_input_set_enabled_window(input, 1);
    board.vdc_input_set_scale(x, y, width, height);
  }
  board.vdc_put_video_alpha_data(reinterpret_cast<std::intptr_t>(field1),
                                 reinterpret_cast<std::intptr_t>(field2),
                                 static_cast<std::intptr_t>(length), bank_a_ ? 0 : 1);
  // The blender and alpha are set only when the blend resource could be taken; the fields have
  // been handed over either way.
  if (RegisterResource(kBlendResource)) {
    board.vdc_mixer_blender_set(2);
    board.vdc_mixer_alpha_set(0);
  }
}

void OldVelmoraDevice::Release() {
  if (IsOpen()) {
    // Every resource is released at once, so every bit is cleared.
    Velmlink().vdc_unregister_all();
    registered_ = 0;
  }
}

void OldVelmoraDevice::AddSettingsPage(TEPropertySheet& sheet, int* index_cell) {
  sheet.AddPage(new RollSettingsDialog(&sheet, index_cell, *this));  // the sheet owns its pages
}

}  // namespace captrix
