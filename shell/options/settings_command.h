#pragma once

#include <cstdint>

#include "engine/support/setting.h"

class QWidget;

namespace captrix {

struct ApplicationSettings;

// The index of the option page shown last.
inline constexpr Setting<std::uint32_t> kStartPageSetting{"SETTINGS", "START_PAGE", 0};

// The settings command: runs the sheet "Settings" with the pages
// "General", "Object" and "Transparency" and those of an open board
// device, starting at the page shown last, and stores the page shown last
// whether or not the sheet was confirmed. On OK all documents are redrawn.
// True on OK. User-interface thread only.
bool RunSettingsCommand(QWidget* parent, ApplicationSettings& settings);

}  // namespace captrix
