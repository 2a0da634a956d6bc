#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "board/playback/playback_context.h"
#include "shell/board_link/region_exports.h"

class QWidget;

namespace captrix {

class VelmoraDevice;
struct RollCrawlSettings;

// Runs the playback dialog on `context` until the playback ends or the user
// leaves it; the program's shows TPlaybackDialog modally over `parent`.
using PlaybackRunner = std::function<void(QWidget* parent, PlaybackContext& context)>;
PlaybackRunner ModalPlaybackRunner();

// The region window's board commands. Each takes what it needs of the
// window from `source`; `device` is the current board device.
// User-interface thread only.

// Live video again: Prepare (800 x 600), Clear when that worked, always
// Release.
void ClearBoard(VelmoraDevice& device, const std::function<void()>& restore_cursor);

// The region (or the part the device's alignments choose) as a still image
// on the board.
void PreviewOnBoard(VelmoraDevice& device, const RegionExportSource& source);

// Clears the board and, unless the device is still-only, plays the region
// across the screen (`horizontal`: a crawl; else a roll) with the playback
// library, `settings` giving the motion; the duration used is saved back
// into them. Everything taken from the library is given back on every path.
void MoveOnBoard(VelmoraDevice& device, RollCrawlSettings& settings,
                 const RegionExportSource& source, bool horizontal, const PlaybackRunner& run);

// Shows the text of a library error code (-255..-1) in a message box with
// `caption`; other codes show nothing. Codes the library's table has no text
// for show a generic playback error with the code.
void ReportPlaybackError(QWidget* owner, std::string_view caption, std::int32_t code);
// The text ReportPlaybackError shows; empty for a code it does not show.
std::string PlaybackErrorText(std::int32_t code);

// Installs commands 1174-1177 in the shell's region commands, acting on the
// current board device; RemoveBoardCommands takes them out again.
void InstallBoardCommands(PlaybackRunner run = ModalPlaybackRunner());
void RemoveBoardCommands();

}  // namespace captrix
