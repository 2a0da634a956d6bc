/*
 * Drives a KT550 board through its driver objects to show one still image. LoadSettings reads the
 * stored values and calls Open, which drops any earlier objects and runs OpenDriver. OpenDriver
 * makes the memory, modes and buffers objects, picks the first video mode whose background comes
 * up, and places a full-mode output layer. Show copies an image into the locked output layer,
 * commits it and fades it in; Clear fades it out. state_ goes from closed to open on opening, to
 * shown after Show, back to open after Clear, and CloseDriver returns it to closed.
 */
#include "board/kt550/kt550_device.h"

#include <iterator>

#include "board/kt550/layer_grid.h"
#include "board/settings/kt550_settings_page.h"

namespace captrix {
namespace {

using kt550::Succeeded;

// Every buffer the board makes for the output layer: 10 MB.
constexpr std::uint32_t kOutputBufferSize = 0xA00000;
// Small enough that a mode's pixel count in bytes, plus a page, stays
// within 32 bits; a driver that answers more is not believed.
constexpr std::int32_t kLargestModeSide = 8192;
// SelectMode tries background depths -2001 down to -2100 until the driver accepts one.
constexpr int kBackgroundAttempts = 100;
// Show locks the output layer up to 33 times, 33 ms apart (about a second), while the board offers
// fewer bytes than the image needs.
constexpr int kLockAttempts = 33;
constexpr std::chrono::milliseconds kLockWait{33};
// Time that a newly shown background gets before its status is read.
constexpr std::chrono::milliseconds kModeSettleWait{100};
constexpr std::int32_t kOutputDepth = 1000;

// The zero word that every SetProperty call points at.
const std::uint32_t kZeroFlags = 0;

// The current value, cast to the setting's unsigned type, becomes the default, so an absent entry
// yields the current value.
std::int32_t ReadWithCurrent(const Setting<std::uint32_t>& setting, std::int32_t current) {
  const Setting<std::uint32_t> with_current{setting.section, setting.name,
                                            static_cast<std::uint32_t>(current)};
  return ReadSignedSetting(with_current);
}

std::uint32_t ReadWithCurrent(const Setting<std::uint32_t>& setting, std::uint32_t current) {
  return ReadSetting(Setting<std::uint32_t>{setting.section, setting.name, current});
}

}  // namespace

KT550Device::KT550Device(Sleeper& sleeper) : VelmoraDevice(1), sleeper_(sleeper) {}

KT550Device::~KT550Device() {
  CloseDriver();
}

void KT550Device::LoadSettings() {
  // The stored index defaults to the current one. On a new device the state is closed, so the Open
  // below always tries to open.
  stored_board_index_ = ReadWithCurrent(kKt550BoardIndexSetting, board_index_);
  show_time_ = ReadWithCurrent(kKt550ShowTimeSetting, show_time_);
  hide_time_ = ReadWithCurrent(kKt550HideTimeSetting, hide_time_);
  SetHorizontalAlignment(ReadWithCurrent(kKt550HorizontalAlignmentSetting, HorizontalAlignment()));
  SetVerticalAlignment(ReadWithCurrent(kKt550VerticalAlignmentSetting, VerticalAlignment()));
  Open(stored_board_index_);
}

void KT550Device::SaveSettings() {
  WriteSignedSetting(kKt550BoardIndexSetting, board_index_);
  WriteSignedSetting(kKt550ShowTimeSetting, show_time_);
  WriteSignedSetting(kKt550HideTimeSetting, hide_time_);
  WriteSetting(kKt550HorizontalAlignmentSetting, HorizontalAlignment());
  WriteSetting(kKt550VerticalAlignmentSetting, VerticalAlignment());
}

bool KT550Device::Prepare(Rect& rect) {
  rect = Rect{0, 0, mode_width_, mode_height_};
  return true;
}

bool KT550Device::Open(std::int32_t board_index) {
  // Asking again for the open board does nothing. A closed device always reopens, even for the
  // same index.
  if (board_index == board_index_ && state_ != State::kClosed) {
    return true;
  }
  // Earlier objects are released first. The second CloseDriver drops whatever a failed opening had
  // already made.
  CloseDriver();
  if (!OpenDriver(board_index)) {
    CloseDriver();
    return false;
  }
  board_index_ = board_index;
  return true;
}

bool KT550Device::OpenDriver(std::int32_t board_index) {
  // The memory object must exist before buffers are made in it. The buffers interface is then
  // queried from the modes object.
  if (!Succeeded(library_.CreateInstance(kt550::ClassId::kMemory, kt550::InterfaceId::kUnknown,
                                         memory_.Out())) ||
      !memory_) {
    return false;
  }
  if (!Succeeded(library_.CreateInstance(kt550::ClassId::kBoard, kt550::InterfaceId::kModes,
                                         modes_.Out())) ||
      !modes_) {
    return false;
  }
  if (!QueryDriverInterface(modes_, kt550::InterfaceId::kBuffers, &buffers_)) {
    return false;
  }
  bool selected = false;
  // Modes are tried in kModeOrder until one selects and its background comes up.
  for (std::size_t i = 0; i < std::size(kt550::kModeOrder) && !selected; ++i) {
    selected = SelectMode(kt550::kModeOrder[i], board_index, kt550::kModeFilled[i]);
  }
  if (!selected || !CreateLayer(kOutputBufferSize, &output_)) {
    return false;
  }
  // The output layer covers the whole mode at depth 1000 with level 0.
  const kt550::PlacementRecord placement{{0, 0, mode_width_, mode_height_, kOutputDepth, 0, 0, 0}};
  if (!Succeeded(output_->SetProperty(kt550::kLayerPlacement, &kZeroFlags, &placement))) {
    return false;
  }
  state_ = State::kOpen;
  SetOpened(true);
  return true;
}

void KT550Device::CloseDriver() {
  // Each layer is hidden before its reference is given back: output first, then background.
  for (DriverRef<kt550::Layer>* layer : {&output_, &background_}) {
    if (*layer) {
      (*layer)->SetVisible(0, 0, 0);
      layer->Reset();
    }
  }
  modes_.Reset();
  buffers_.Reset();
  memory_.Reset();
  state_ = State::kClosed;
}

bool KT550Device::CreateLayer(std::uint32_t size, DriverRef<kt550::Layer>* layer) {
  // The buffer's own reference goes when `buffer` ends, while the layer keeps the reference that
  // its query handed out.
  DriverRef<kt550::Unknown> buffer;
  if (!buffers_ ||
      !Succeeded(buffers_->CreateBuffer(memory_.Get(), size, size,
                                        reinterpret_cast<kt550::Unknown**>(buffer.Out())))) {
    return false;
  }
  return QueryDriverInterface(buffer, kt550::InterfaceId::kLayer, layer);
}

bool KT550Device::SelectMode(kt550::ModeId mode, std::int32_t board_index, bool filled) {
  // A background from an earlier mode attempt is hidden and dropped, so a failed mode never leaves
  // one behind.
  if (background_) {
    background_->SetVisible(0, 0, 0);
    background_.Reset();
  }
  if (!Succeeded(modes_->SelectMode(&mode, board_index))) {
    return false;
  }
  kt550::ModeInfo info;
  // A failed answer or a side outside 1..8192 rejects the mode. The sizes are stored only after
  // this check.
  if (!Succeeded(modes_->GetModeInfo(&info)) || info.width <= 0 || info.height <= 0 ||
      info.width > kLargestModeSide || info.height > kLargestModeSide) {
    return false;
  }
  mode_width_ = info.width;
  mode_height_ = info.height;
  // A filled background needs the whole image plus a 4096-byte page, while an overlay background
  // needs only the page.
  const std::uint32_t size = filled ? ImageByteCount(mode_width_, mode_height_) + 4096U : 4096U;
  if (!CreateLayer(size, &background_)) {
    return false;
  }
  bool placed = false;
  for (int i = 0; i < kBackgroundAttempts && !placed; ++i) {
    // A filled background covers the whole mode at level 255. An overlay background is a 16 by 2
    // strip at level 0. Each further attempt moves one depth lower.
    const kt550::PlacementRecord placement{{0, 0, filled ? mode_width_ : 16,
                                            filled ? mode_height_ : 2, -2001 - i, filled ? 255 : 0,
                                            0, 0}};
    placed = Succeeded(background_->SetProperty(kt550::kLayerPlacement, &kZeroFlags, &placement));
  }
  if (!placed || (filled && !FillBackground(size))) {
    return false;
  }
  if (!Succeeded(background_->SetVisible(1, filled ? 1 : 0, 0))) {
    return false;
  }
  // The mode counts as selected only if the background reports itself active after the settle
  // wait.
  sleeper_.SleepFor(kModeSettleWait);
  std::int32_t active = 0;
  std::int32_t detail = 0;
  return Succeeded(background_->GetStatus(&active, &detail)) && active != 0;
}

bool KT550Device::FillBackground(std::uint32_t size) {
  const std::uint32_t bytes = ImageByteCount(mode_width_, mode_height_);
  void* locked = nullptr;
  std::uint32_t length = 0;
  // The lock must offer at least the image's bytes; the layer was made one page larger than that.
  if (!Succeeded(background_->Lock(size, size, &locked, &length, 0)) || locked == nullptr ||
      length < bytes) {
    return false;
  }
  const std::span<Pixel32> pixels(static_cast<Pixel32*>(locked), bytes / 4U);
  FillLayerGrid(pixels, mode_width_, mode_height_, GetCheckerSize(), GetFirstGridColor(),
                GetSecondGridColor());
  Commit(*background_.Get(), bytes, mode_width_, mode_height_);
  return true;
}

void KT550Device::Commit(kt550::Layer& layer, std::uint32_t bytes, std::int32_t width,
                         std::int32_t height) {
  // The sequence number rises with each commit of either layer.
  const kt550::CommitRecord record{
      {0, frame_sequence_, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}};
  layer.Commit(0, bytes, &record);
  ++frame_sequence_;
}

void KT550Device::Fade(std::int32_t level, std::int32_t frames) {
  kt550::TransitionRecord transition;
  transition.values[kt550::kTransitionLevel] = level;
  transition.values[kt550::kTransitionStart] = 0;
  // A negative length tells the driver to start now, so a show_time_ of 5 is sent as -5.
  transition.values[kt550::kTransitionFrames] = -frames;
  output_->SetProperty(kt550::kLayerTransition, &kZeroFlags, &transition);
}

bool KT550Device::Show(std::span<const Pixel32> pixels, std::int32_t width, std::int32_t height) {
  // Only an open device with an output layer takes an image, and only one of exactly the mode size
  // with enough pixels.
  if (state_ == State::kClosed || !output_ || width != mode_width_ || height != mode_height_ ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return false;
  }
  const std::uint32_t bytes = ImageByteCount(width, height);
  void* locked = nullptr;
  std::uint32_t length = 0;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const kt550::Result result = output_->Lock(bytes, bytes, &locked, &length, 0);
    // A failed lock ends Show at once; only a short buffer is retried.
    if (!Succeeded(result)) {
      return false;
    }
    if (length >= bytes) {
      break;
    }
    sleeper_.SleepFor(kLockWait);
  }
  // If the buffer is still short after every attempt, nothing is shown.
  if (length < bytes || locked == nullptr) {
    return false;
  }
  // The board takes the top row first and opacity where the engine keeps
  // the transparency left.
  auto* target = static_cast<Pixel32*>(locked);
  const auto columns = static_cast<std::size_t>(width);
  // Opacity is 255 minus the engine's transparency. A pixel with transparency 0 arrives fully
  // opaque, and one with 255 arrives fully clear.
  for (std::int32_t row = 0; row < height; ++row) {
    const Pixel32* source = pixels.data() + static_cast<std::size_t>(height - 1 - row) * columns;
    for (std::size_t x = 0; x < columns; ++x) {
      const Pixel32 pixel = source[x];
      *target++ = (pixel & 0x00FFFFFFU) | ((255U - (pixel >> 24)) << 24);
    }
  }
  Commit(*output_.Get(), bytes, width, height);
  output_->SetVisible(1, 1, 0);
  // The layer is made visible first, then faded up to level 255 over show_time_ frames.
  Fade(255, show_time_);
  state_ = State::kShown;
  return true;
}

bool KT550Device::Clear() {
  // Only a shown image fades out, over hide_time_ frames, after which the device is open again.
  if (state_ == State::kShown) {
    Fade(0, hide_time_);
    state_ = State::kOpen;
  }
  return true;
}

void KT550Device::AddSettingsPage(TEPropertySheet& sheet, int* index_cell) {
  sheet.AddPage(new KT550SettingsDialog(&sheet, index_cell, *this));  // the sheet owns its pages
}

}  // namespace captrix
