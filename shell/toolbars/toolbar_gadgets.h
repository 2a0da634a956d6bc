#pragma once

#include <vector>

namespace captrix {

// A gadget of a toolbar: a button of a command, or a separator.
enum class GadgetKind { kButton, kSeparator };
// How a button behaves: a command, one of a group of which one is down, or
// a button that stays down until pressed again.
enum class ButtonType { kCommand, kExclusive, kNonExclusive };

// The description of one gadget. A button's glyph is the one of its
// command id.
struct TGadgetDescr {
  GadgetKind kind = GadgetKind::kButton;
  int glyph_id = 0;
  int command = 0;
  ButtonType type = ButtonType::kCommand;
  bool enabled = false;
  bool down = false;
  bool shared_glyph = false;
};

// What the video board adds to the main toolbar.
struct BoardButtons {
  bool device_open = false;  // a current device exists and is open
  bool roll_crawl_allowed = false;
};

// The gadgets of "Main tools" and "Objects", in building order. The board
// buttons and the separator after them come only with an open device, its
// roll and crawl only when the device allows them.
std::vector<TGadgetDescr> MainToolsGadgets(const BoardButtons& board);
std::vector<TGadgetDescr> ObjectsGadgets();

}  // namespace captrix
