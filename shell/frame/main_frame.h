#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/commands/command_table.h"
#include "shell/commands/menu_descriptor.h"

class QMenu;

namespace captrix {

class CommandActions;
class CommandRouter;
class CommandStateUpdater;
class DocumentWindow;
class TMainScreen;
class TRecentFiles;
struct ApplicationSettings;

// The window class name of the main window, which a second start looks for.
inline constexpr const char* kMainWindowClassName = "TCaptrixMainWindow";

// The editing tool mode of the region canvases.
namespace tool_mode {
inline constexpr int kEdit = 0;
inline constexpr int kZoom = 1;
}  // namespace tool_mode
int ToolMode();
void SetToolMode(int mode);

// What the main window asks of the application object.
struct MainFrameHooks {
  // Whether the program may close now (asks about modified documents).
  std::function<bool()> can_close;
  // Files dropped on the window, in drop order.
  std::function<void(const std::vector<std::string>& paths)> files_dropped;
  // A pick from the recent-files list, by its menu id.
  std::function<void(int menu_id)> recent_file_chosen;
  // As the window goes: saves the toolbar layout (not when minimised) and
  // closes the tool windows.
  std::function<void(bool minimized)> window_closing;
  // Another close of the window (its close button, the window manager's
  // close) while `can_close` is still asking: the question it asks is the
  // one to answer.
  std::function<void()> close_requested_again;
  // The settings the option pages edit; none: the settings command does
  // nothing.
  ApplicationSettings* settings = nullptr;
};

// The main window: an MDI frame named "TCaptrixMainWindow" around the MDI
// client, with the menu, the accelerators, the status bar and the command
// routing. On close it remembers its show state. User-interface thread
// only.
class TMainFrame final : public QMainWindow, public CommandTarget {
 public:
  // Takes `client` as its central widget; `application` ends the routing
  // chain.
  TMainFrame(const QString& title, std::unique_ptr<TMainScreen> client,
             const CommandTarget* application, MainFrameHooks hooks);
  ~TMainFrame() override;

  TMainScreen& Client() const { return *client_; }
  CommandRouter& Router() const { return *router_; }
  CommandActions& Actions() const { return *actions_; }
  // Brings every command state up to date once the queued events are
  // handled; input and focus changes do so by themselves.
  void ScheduleCommandUpdate() const;
  void SetRecentFiles(const TRecentFiles* recent_files) { recent_files_ = recent_files; }

  // Brings the window to the front, as a file handed over by a second
  // start does: a minimised window comes back as it was before (a
  // maximised one maximised).
  void BringToFront();

  // Posts command `id` to this window; it runs from the event loop.
  void PostCommand(int id);

  // Puts the menus of `descriptor` into the menu bar in place of those
  // merged before (none: the main menus alone).
  void MergeMenu(const MenuDescriptor& descriptor);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Holds back the close of the window's own window-system window while
  // `can_close` asks.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The chain of command targets, from the focused window up.
  std::vector<const CommandTarget*> CommandChain() const;
  void BuildMenus();
  // The states of `menu`'s items are asked again as it opens.
  void UpdateOnShow(QMenu* menu);
  // A document window (null: none) became the active one: its menus and
  // its title join the main window's.
  void DocumentActivated(DocumentWindow* document);
  // The caption: the program's title, then the active document's name
  // (in brackets while the document is maximised).
  QString Title() const;
  void ShowTitle();
  void FillRecentFiles(QMenu* menu);
  // The registered tool windows' items, in their menu order, a separator
  // before each section.
  void AddToolWindowItems(QMenu* menu);
  // Remembers the show state (not when minimised) and lets the tool
  // windows go.
  void Destroy();

  TMainScreen* client_;
  const CommandTarget* application_;
  MainFrameHooks hooks_;
  std::unique_ptr<CommandRouter> router_;
  CommandActions* actions_;             // a child of this window
  CommandStateUpdater* state_updater_;  // a child of the actions
  const TRecentFiles* recent_files_ = nullptr;
  std::vector<QAction*> recent_actions_;
  bool destroyed_ = false;
  bool asking_whether_to_close_ = false;
  QString application_title_;
  std::vector<QAction*> merged_menus_;  // the menu bar's actions of merged menus
  MenuDescriptor merged_descriptor_;    // what they were made from
  // The active document, whose caption and window state the caption
  // follows; null when none.
  QPointer<DocumentWindow> active_document_;
  QMetaObject::Connection title_connection_;
  QMetaObject::Connection state_connection_;
};

}  // namespace captrix
