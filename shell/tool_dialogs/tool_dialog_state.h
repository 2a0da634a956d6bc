#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace captrix {

// The state and behaviour bits of a tool dialog. The constructor sets the
// first two itself; callers pass the behaviour bits.
inline constexpr std::uint32_t kTdVisible = 0x01;       // open, shown normally or minimised
inline constexpr std::uint32_t kTdIconic = 0x02;        // minimised
inline constexpr std::uint32_t kTdOwnerMenu = 0x04;     // keeps a main-menu item in step
inline constexpr std::uint32_t kTdPersistent = 0x08;    // place and state kept in its section
inline constexpr std::uint32_t kTdCloseHides = 0x10;    // the title bar's Close only hides
inline constexpr std::uint32_t kTdPlainButtons = 0x20;  // OK and Cancel end it as a dialog

// The flags of the tool windows of the colour and effect editors:
// visible, iconic, persistent and close-hides.
inline constexpr std::uint32_t kToolWindowFlags = 0x1B;

// The flags of a tool window's show operation (the modules' Show,
// TToolDialog::ShowByFlags): shown normally and activated (clear: shown
// minimised), and the caller's value taken whatever the window's state (a
// double click; see TakesPassedValue).
inline constexpr int kShowActivated = 0x1;
inline constexpr int kShowTakesValue = 0x2;

// What a show command does to a tool dialog's state.
enum class ShowEffect {
  kShow,      // shown normally
  kMinimize,  // shown minimised
  kHide,
  kNone,  // maximise, restore and the rest leave the state alone
};
ShowEffect ShowEffectOf(int show_command);

// The flags after show command `show_command`.
std::uint32_t FlagsAfterShowCommand(std::uint32_t flags, int show_command);
// The flags after a minimise or restore from the title bar; other commands
// change nothing.
std::uint32_t FlagsAfterSysCommand(std::uint32_t flags, int sys_command);

// How far a tool window is kept from each edge of the screen.
inline constexpr std::int32_t kToolScreenMargin = 1;

// The restored rectangle `normal` moved so that it lies on `screen`:
// keeping its size, its left edge becomes the current window's left edge,
// held on the screen kToolScreenMargin from its edges (HeldOnScreen), and
// its top likewise. A minimised window then comes back where it was.
Rect NormalizePlacement(const Rect& current, const Rect& normal, const Rect& screen);

// The position a tool dialog takes when its section holds none: its
// creation position held within 0 .. screen size - 10.
int DefaultToolPosition(int creation, int screen_size);

}  // namespace captrix
