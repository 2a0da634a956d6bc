#pragma once

class QWidget;

namespace captrix {

// The tool windows (colour, lighting, the two gradients, texture) are made
// with the main window as their owner and stay usable beside a modal
// dialog whose own dialogs are their clients: the effect list dialog,
// whose effect dialogs link to them. While such a dialog is shown the tool
// windows are its partners, transient windows of it, which its modality
// treats as its own: it blocks its owner chain (the main window and the
// region windows) and not them. Nested partner dialogs stack; each tool
// window follows the innermost one it does not own itself (a partner
// dialog opened from a tool window is owned by it, and no window owns a
// window that owns it), and the tool windows go back to their owner when
// the last one goes. User-interface thread only.
class ToolWindowPartners {
 public:
  // `host` is the modal dialog, which joins on show and leaves on hide.
  explicit ToolWindowPartners(QWidget& host);
  ~ToolWindowPartners();
  ToolWindowPartners(const ToolWindowPartners&) = delete;
  ToolWindowPartners& operator=(const ToolWindowPartners&) = delete;

  // The host was shown: the tool windows become its partners.
  void Join();
  // The host was hidden: the tool windows go back to the dialog joined
  // before it, or to their owner.
  void Leave();

 private:
  QWidget& host_;
  bool joined_ = false;
};

// Tool windows are added for their lifetime and call FollowPartnerHost
// whenever they are shown, so that a window made or shown while a partner
// dialog is up becomes its partner too.
void AddPartnerToolWindow(QWidget& tool_window);
void RemovePartnerToolWindow(QWidget& tool_window);
void FollowPartnerHost(QWidget& tool_window);

}  // namespace captrix
