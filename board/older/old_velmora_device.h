#pragma once

#include <cstdint>
#include <span>

#include "board/devices/velmora_device.h"
#include "board/older/roll_crawl_settings.h"
#include "board/older/velmora_messagers.h"

namespace captrix {

// Board resources of the older boards: the number passed to the board
// library and this device's bit for it.
struct BoardResource {
  std::int32_t number;
  std::uint32_t bit;
};
inline constexpr BoardResource kBankAResource{0, 0x01};
inline constexpr BoardResource kBankBResource{1, 0x02};
inline constexpr BoardResource kStillResource{2, 0x04};
inline constexpr BoardResource kBlendResource{4, 0x10};
inline constexpr BoardResource kScalerResource{5, 0x20};

// The version of the board interface library this device is written for.
inline constexpr std::int32_t kVelmlinkVersion = 1073;

// The device of the older boards of the family, driven through the board
// interface library: it takes board resources (asking other programs to
// give them up when they are busy), turns still images into the board's
// interlaced YUV-and-alpha fields and sets up the board's scaler and mixer.
// It keeps the roll and crawl settings, since only it rolls and crawls.
// User-interface thread only.
class OldVelmoraDevice final : public VelmoraDevice {
 public:
  // Loads and checks the board interface library (LoadInterface) and is
  // open when that succeeds. `messagers` must outlive the device.
  explicit OldVelmoraDevice(VelmoraMessagers& messagers = NoVelmoraMessagers());
  // An open device unloads the library.
  ~OldVelmoraDevice() override;
  OldVelmoraDevice(const OldVelmoraDevice&) = delete;
  OldVelmoraDevice& operator=(const OldVelmoraDevice&) = delete;

  // Section "VELMORA".
  void LoadSettings() override;
  void SaveSettings() override;
  void AddSettingsPage(TEPropertySheet& sheet, int* index_cell) override;
  bool Prepare(Rect& rect) override;
  bool Show(std::span<const Pixel32> pixels, std::int32_t width, std::int32_t height) override;
  bool Clear() override;
  void Release() override;

  // Loads the library and checks its version; a library of another version
  // is used only when the user says so, and is unloaded otherwise.
  static bool LoadInterface();
  // Takes `resource` on the board, asking the other programs once when it
  // is busy.
  bool RegisterResource(BoardResource resource);

  std::uint32_t RegisteredResources() const { return registered_; }
  std::int32_t FrameWidth() const { return frame_width_; }
  std::int32_t FrameHeight() const { return frame_height_; }
  bool UsesBankA() const { return bank_a_; }

  const RollCrawlSettings& Settings() const { return settings_; }
  RollCrawlSettings& Settings() { return settings_; }

 private:
  // Hands two fields of `length` bytes to the board, scaled and centred
  // when the frame is smaller than the output.
  void TransferFields(const std::uint8_t* field1, const std::uint8_t* field2, std::size_t length);

  VelmoraMessagers& messagers_;
  std::uint32_t registered_ = 0;
  std::int32_t frame_width_ = 0;
  std::int32_t frame_height_ = 0;
  bool bank_a_ = false;
  RollCrawlSettings settings_;
};

}  // namespace captrix
