#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/geometry.h"

class QWidget;

namespace captrix {

// What the multiple-objects resize dialog hands back: the mode word (low
// nibble the width choice 1 unchanged, 2 smallest, 4 largest, 8 the value
// given; high nibble the same for the height) and the values entered.
struct MultiSizeChoice {
  std::uint8_t mode = 0x11;
  std::int32_t width = 2;
  std::int32_t height = 2;
};

// A width and a height chosen in a size dialog.
struct SizeValues {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// A background image file and its placement word, as chosen (placement 0:
// no image).
struct BackgroundChoice {
  std::string file_name;
  std::uint32_t placement = 0;
};

// The modal dialogs the region window's own commands open (alignment,
// multiple-objects size, region size, background image) and the screen-size dialog of the
// main screen. Each answers what the user chose, or nothing for Cancel.
// The application installs the real dialogs at start-up; tests answer from
// a table. User-interface thread only.
class RegionCommandDialogs {
 public:
  virtual ~RegionCommandDialogs() = default;

  // "Alignment" for `count` selected items: the alignment word, low byte
  // the horizontal choice and high byte the vertical one.
  virtual std::optional<std::uint16_t> Align(QWidget* parent, int count) = 0;
  // "Multiple Objects Resize".
  virtual std::optional<MultiSizeChoice> MultiSize(QWidget* parent) = 0;
  // "Resize Region" on the region's size, with the objects' bounds shown
  // as their extents.
  virtual std::optional<SizeValues> RegionSize(QWidget* parent, SizeValues current,
                                               Rect extents) = 0;
  // "Region Background Image" on the file name and placement word shown.
  virtual std::optional<BackgroundChoice> BackgroundImage(QWidget* parent,
                                                          const std::string& file_name,
                                                          std::uint32_t placement) = 0;
  // "Screen Sizes" on the board screen's size.
  virtual std::optional<SizeValues> ScreenSize(QWidget* parent, SizeValues current) = 0;
};

// The installed dialogs, or null: without them the commands that need one
// do nothing, as after Cancel.
RegionCommandDialogs* InstalledRegionCommandDialogs();
// Installs `dialogs` (null removes them); the caller keeps them alive while
// installed.
void InstallRegionCommandDialogs(RegionCommandDialogs* dialogs);

}  // namespace captrix
