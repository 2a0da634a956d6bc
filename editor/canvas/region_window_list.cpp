/*
 * Keeps one list of every region window, ordered by most recent activation, and a pointer to the
 * active one. A new window goes to the head without becoming active. Activating a window moves it
 * to the head. Removing the active window hands that role to the window that followed it in the
 * list.
 */
#include "editor/canvas/region_window_list.h"

#include <algorithm>

namespace captrix {
namespace {

std::vector<TTreeRegionWindow*> g_windows;
TTreeRegionWindow* g_active = nullptr;

}  // namespace

const std::vector<TTreeRegionWindow*>& RegionWindowList() {
  return g_windows;
}

TTreeRegionWindow* ActiveRegionWindow() {
  return g_active;
}

void AddRegionWindow(TTreeRegionWindow* window) {
  g_windows.insert(g_windows.begin(), window);
}

void RemoveRegionWindow(TTreeRegionWindow* window) {
  const auto at = std::find(g_windows.begin(), g_windows.end(), window);
  if (at == g_windows.end()) {
    return;
  }
  const auto next = g_windows.erase(at);
  if (g_active == window) {
    // For example, with [A, B, C] and B active, removing B makes C active; removing the last entry
    // while it is active leaves no window active, even when others remain.
    g_active = next != g_windows.end() ? *next : nullptr;
  }
}

bool ActivateRegionWindow(TTreeRegionWindow* window) {
  if (g_active == window) {
    return false;
  }
  // Erasing first keeps a window from being listed twice; a window not yet listed is simply added.
  std::erase(g_windows, window);
  g_windows.insert(g_windows.begin(), window);
  g_active = window;
  return true;
}

}  // namespace captrix
