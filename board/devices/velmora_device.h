#pragma once

#include <cstdint>
#include <span>

#include "engine/core/geometry.h"
#include "engine/raster/pixel_buffer.h"
#include "shell/board_link/board_device.h"

namespace captrix {

// Where a still image narrower (or lower) than the region is taken from.
// Codes as stored and shown on the settings page; 4 counts as centre.
inline constexpr std::uint32_t kAlignAsScroll = 0;  // the window's scroll position
inline constexpr std::uint32_t kAlignStart = 1;     // left or top
inline constexpr std::uint32_t kAlignCentre = 2;    // centre or middle
inline constexpr std::uint32_t kAlignEnd = 3;       // right or bottom

// The offset into a region `region_length` long of a still image
// `accepted_length` long under alignment `code`: 0 when the image is not
// shorter; otherwise the scroll position for kAlignAsScroll, the centred
// offset for kAlignCentre or 4, the far end for kAlignEnd and 0 for any
// other code.
std::int32_t AlignedOffset(std::uint32_t code, std::int32_t region_length,
                           std::int32_t accepted_length, std::int32_t scroll_position);

// The bytes of a `width` by `height` image of 32-bit pixels, as a 32-bit
// size, as the board drivers take sizes.
std::uint32_t ImageByteCount(std::int32_t width, std::int32_t height);

// The video board device: one of the concrete devices (the KT550 board, the
// older boards of the family) behind the operations the board commands
// use. It exists but does nothing while it is not open; a still-only
// device offers the still preview and clear, not roll and crawl.
// User-interface thread only.
class VelmoraDevice : public BoardDevice {
 public:
  ~VelmoraDevice() override = default;
  VelmoraDevice(const VelmoraDevice&) = delete;
  VelmoraDevice& operator=(const VelmoraDevice&) = delete;

  // The device's settings section.
  virtual void LoadSettings() = 0;
  virtual void SaveSettings() = 0;
  // The device's own page of the options sheet; none by default.
  void AddSettingsPage(TEPropertySheet& sheet, int* index_cell) override;
  // `rect` holds (0, 0, width, height) wanted on entry; the device takes
  // what it needs on the board and answers the size of the image it will
  // accept, again from (0, 0).
  virtual bool Prepare(Rect& rect) = 0;
  // Shows a still image of exactly the size Prepare answered (rows
  // bottom-up).
  virtual bool Show(std::span<const Pixel32> pixels, std::int32_t width, std::int32_t height) = 0;
  // Takes the title off the board output: live video again.
  virtual bool Clear() = 0;
  // Gives back what Prepare took.
  virtual void Release() = 0;

  bool IsOpen() const override { return opened_; }
  bool AllowsRollAndCrawl() const override { return still_only_ == 0; }
  std::uint32_t StillOnly() const { return still_only_; }

  std::uint32_t HorizontalAlignment() const { return horizontal_alignment_; }
  std::uint32_t VerticalAlignment() const { return vertical_alignment_; }
  void SetHorizontalAlignment(std::uint32_t code) { horizontal_alignment_ = code; }
  void SetVerticalAlignment(std::uint32_t code) { vertical_alignment_ = code; }

 protected:
  explicit VelmoraDevice(std::uint32_t still_only) : still_only_(still_only) {}
  void SetOpened(bool opened) { opened_ = opened; }

 private:
  std::uint32_t horizontal_alignment_ = kAlignCentre;
  std::uint32_t vertical_alignment_ = kAlignCentre;
  bool opened_ = false;
  std::uint32_t still_only_;
};

// The current device as a board device: null when there is none (the
// shell's current device is the one home of that pointer).
VelmoraDevice* CurrentVelmoraDevice();

}  // namespace captrix
