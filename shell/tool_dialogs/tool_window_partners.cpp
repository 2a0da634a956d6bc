#include "shell/tool_dialogs/tool_window_partners.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "shell/support/window_owners.h"

namespace captrix {
namespace {

// The partner dialogs shown, innermost last, and the live tool windows.
std::vector<QPointer<QWidget>> g_hosts;
std::vector<QPointer<QWidget>> g_tool_windows;

void DropGone(std::vector<QPointer<QWidget>>& widgets) {
  std::erase_if(widgets, [](const QPointer<QWidget>& widget) { return widget.isNull(); });
}

// The window a tool window is transient for now: the innermost partner
// dialog that it does not own itself, or its owner's window.
QWindow* TransientParentFor(const QWidget& tool_window) {
  DropGone(g_hosts);
  for (auto host = g_hosts.rbegin(); host != g_hosts.rend(); ++host) {
    if (QWidget* owner = OwnerWithoutLoop(tool_window, (*host)->window())) {
      return owner->windowHandle();
    }
  }
  const QWidget* parent = tool_window.parentWidget();
  return parent != nullptr ? parent->window()->windowHandle() : nullptr;
}

void Follow(QWidget& tool_window) {
  QWindow* window = tool_window.windowHandle();
  if (window == nullptr) {
    return;  // not made yet: it follows when it is shown
  }
  if (QWindow* parent = TransientParentFor(tool_window); window->transientParent() != parent) {
    // Qt recomputes which windows its modal dialogs block here.
    window->setTransientParent(parent);
  }
}

void FollowAll() {
  DropGone(g_tool_windows);
  for (const QPointer<QWidget>& tool_window : g_tool_windows) {
    Follow(*tool_window);
  }
}

}  // namespace

ToolWindowPartners::ToolWindowPartners(QWidget& host) : host_(host) {}

ToolWindowPartners::~ToolWindowPartners() {
  Leave();
}

void ToolWindowPartners::Join() {
  if (joined_ || host_.windowHandle() == nullptr) {
    return;
  }
  joined_ = true;
  g_hosts.emplace_back(&host_);
  FollowAll();
}

void ToolWindowPartners::Leave() {
  if (!joined_) {
    return;
  }
  joined_ = false;
  std::erase_if(g_hosts, [this](const QPointer<QWidget>& host) { return host == &host_; });
  FollowAll();
}

void AddPartnerToolWindow(QWidget& tool_window) {
  DropGone(g_tool_windows);
  if (std::find(g_tool_windows.begin(), g_tool_windows.end(), &tool_window) ==
      g_tool_windows.end()) {
    g_tool_windows.emplace_back(&tool_window);
  }
}

void RemovePartnerToolWindow(QWidget& tool_window) {
  std::erase_if(g_tool_windows, [&tool_window](const QPointer<QWidget>& w) {
    return w.isNull() || w == &tool_window;
  });
}

void FollowPartnerHost(QWidget& tool_window) {
  if (std::find(g_tool_windows.begin(), g_tool_windows.end(), &tool_window) !=
      g_tool_windows.end()) {
    Follow(tool_window);
  }
}

}  // namespace captrix
