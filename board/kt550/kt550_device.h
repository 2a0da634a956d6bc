#pragma once

#include <cstdint>
#include <span>

#include "board/devices/sleeper.h"
#include "board/devices/velmora_device.h"
#include "board/kt550/driver_ref.h"
#include "board/kt550/kt550_driver.h"
#include "board/kt550/kt550_driver_library.h"
#include "engine/support/setting.h"

namespace captrix {

// The settings of the KT550 device (each read with the field's current
// value as its default).
inline constexpr Setting<std::uint32_t> kKt550BoardIndexSetting{"KT550", "BoardIndex", 0};
inline constexpr Setting<std::uint32_t> kKt550ShowTimeSetting{"KT550", "ShowTime", 5};
inline constexpr Setting<std::uint32_t> kKt550HideTimeSetting{"KT550", "HideTime", 5};
inline constexpr Setting<std::uint32_t> kKt550HorizontalAlignmentSetting{
    "KT550", "HorizontalAlignment", kAlignCentre};
inline constexpr Setting<std::uint32_t> kKt550VerticalAlignmentSetting{"KT550", "VerticalAlignment",
                                                                       kAlignCentre};

// The device of a KT550 board: shows a still image on an output layer of
// the board with a fade-in and takes it off with a fade-out; still-only.
// It drives the board through the driver plug-in (absent by default: then
// the device never opens). User-interface thread only.
class KT550Device final : public VelmoraDevice {
 public:
  enum class State : std::uint32_t { kClosed = 0, kOpen = 1, kShown = 3 };

  // Waits for the board through `sleeper`, which must outlive the device.
  explicit KT550Device(Sleeper& sleeper = ThreadSleeper());
  ~KT550Device() override;
  KT550Device(const KT550Device&) = delete;
  KT550Device& operator=(const KT550Device&) = delete;

  // Reads the "KT550" section and opens the board of the stored index.
  void LoadSettings() override;
  void SaveSettings() override;
  void AddSettingsPage(TEPropertySheet& sheet, int* index_cell) override;
  // Answers the mode size, whatever was wanted.
  bool Prepare(Rect& rect) override;
  // Fades in an image of the mode size (rows bottom-up).
  bool Show(std::span<const Pixel32> pixels, std::int32_t width, std::int32_t height) override;
  // Fades out a shown image; true also when none is shown.
  bool Clear() override;
  void Release() override {}

  // Opens board `board_index` unless it is the open one; on failure the
  // device is left closed and the earlier board index kept.
  bool Open(std::int32_t board_index);
  std::int32_t BoardIndex() const { return board_index_; }
  // The board index the settings named when they were last loaded.
  std::int32_t StoredBoardIndex() const { return stored_board_index_; }
  std::int32_t BoardCount() const { return board_count_; }
  std::int32_t ShowTime() const { return show_time_; }
  std::int32_t HideTime() const { return hide_time_; }
  void SetShowTime(std::int32_t frames) { show_time_ = frames; }
  void SetHideTime(std::int32_t frames) { hide_time_ = frames; }
  State DriverState() const { return state_; }
  std::int32_t ModeWidth() const { return mode_width_; }
  std::int32_t ModeHeight() const { return mode_height_; }

 private:
  // The driver's opening routine: the driver objects, a video mode, the
  // output layer. False on the first failure (what was made stays until
  // CloseDriver or the next opening).
  bool OpenDriver(std::int32_t board_index);
  // Hides and gives back every driver object; the opened flag stays.
  void CloseDriver();
  bool SelectMode(kt550::ModeId mode, std::int32_t board_index, bool filled);
  // A new buffer of `size` bytes as a layer.
  bool CreateLayer(std::uint32_t size, DriverRef<kt550::Layer>* layer);
  bool FillBackground(std::uint32_t size);
  void Commit(kt550::Layer& layer, std::uint32_t bytes, std::int32_t width, std::int32_t height);
  void Fade(std::int32_t level, std::int32_t frames);

  Kt550DriverLibrary library_;  // outlives every driver object below
  Sleeper& sleeper_;
  std::int32_t board_index_ = 0;
  std::int32_t stored_board_index_ = 0;
  std::int32_t board_count_ = 1;
  DriverRef<kt550::Modes> modes_;      // object A
  DriverRef<kt550::Buffers> buffers_;  // object B
  DriverRef<kt550::Unknown> memory_;   // object C
  DriverRef<kt550::Layer> background_;
  DriverRef<kt550::Layer> output_;
  State state_ = State::kClosed;
  std::int32_t mode_width_ = 720;
  std::int32_t mode_height_ = 576;
  std::uint32_t frame_sequence_ = 0;
  std::int32_t show_time_ = 5;
  std::int32_t hide_time_ = 5;
};

}  // namespace captrix
