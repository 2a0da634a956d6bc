#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shell/application/app_settings.h"
#include "shell/application/auto_saver.h"
#include "shell/application/shell_services.h"
#include "shell/board_link/board_output.h"
#include "shell/commands/command_table.h"
#include "shell/help/context_help.h"
#include "shell/help/help_service.h"
#include "shell/settings/version_info.h"

class QTimer;
class QWidget;

namespace captrix {

class HelpService;
class MissingHelpService;
class QtClipboard;
class QtUiHooks;
class SettingsRoot;
class TMainFrame;
class TMainScreen;
class TRecentFiles;
class TToolbarManager;

// Show commands of the main window.
inline constexpr int kShowHidden = 0;
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;

// The bytes of the render work buffer shared by the preview and the region
// painting.
inline constexpr std::size_t kPaintBufferBytes = 0x82000;

// The application object: the version block, the settings root, the user
// settings held for the run, the image components, the main window with its
// MDI client, the help commands and context help, the Windows-menu toggles
// and the idle auto-save. Constructed once by the entry routine, after the
// Qt application. User-interface thread only.
class CaptrixApp final : public QObject, public CommandTarget {
 public:
  explicit CaptrixApp(ShellServices services = {});
  // Writes the settings back when the main window was made; never throws.
  ~CaptrixApp() override;
  CaptrixApp(const CaptrixApp&) = delete;
  CaptrixApp& operator=(const CaptrixApp&) = delete;

  // Reads the settings and makes the main window, shown as `show_command`
  // asks (minimised for a batch run; hidden stays hidden; otherwise the
  // stored "Show").
  void InitMainWindow(int show_command = kShowNormal);

  // True when the program may close: every document window agreed (each
  // asked in turn; none closes unless all agreed).
  bool CanClose();
  // Whether the program is on its way to end: a close was requested, its
  // close questions are being asked, or the main window has closed.
  bool IsClosing() const { return close_requested_ || asking_close_questions_ || window_closed_; }
  // Whether a question or dialog of the program is up (a modal one, or
  // any with a loop of its own).
  bool IsAsking() const;
  // A request from outside to end the program (a signal), or a further
  // close of the main window: the main window closes as when the user
  // closes it, with the save questions. Modal dialogs end as cancelled
  // first, but while the program is already asking its close questions the
  // request is the one being answered: the question stays, brought to the
  // front, with the main window restored when it was minimised.
  void RequestClose();
  // An idle moment: runs an auto-save pass when one is due.
  bool IdleAction();
  // Opens help at context id `id`, beside `explained`, the window it was
  // asked from (null: the window F1 went to, or the active one).
  void ShowHelpContext(unsigned id, const QWidget* explained = nullptr);

  // The three ways files reach a running program; each opens a region,
  // collection or session by its extension. A file handed over by a second
  // start that cannot open is reported as at a first start; the other two
  // ignore anything else.
  void EvHandOffFile(const std::string& path);
  void EvRecentFile(int menu_id);
  void EvDropFiles(const std::vector<std::string>& paths);

  // The window shown, or null before InitMainWindow and after it closed.
  TMainFrame* MainWindow() const;
  TMainScreen* Client() const;
  ApplicationSettings& Settings() { return settings_; }
  const TVersionInfo& Version() const { return version_; }
  const std::string& HelpPath() const { return help_path_; }
  int ShowCommand() const { return show_command_; }
  const ContextHelp& Help() const { return context_help_; }
  TRecentFiles& RecentFiles() const { return *recent_files_; }
  // Whether the image export component could be made.
  bool HasImageExporter() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetUpCommands();
  void SaveModifiedDocuments();
  void WriteSettings() noexcept;
  bool ShowHelp(HelpRequest request, unsigned id, const QWidget* explained = nullptr);
  // The window help asked for now explains: the one F1 went to while its
  // press is handled, else the active window, else the main window.
  const QWidget* ExplainedWindow() const;
  // F1 went down in `target` at `time` (the key event's time stamp, 0 where
  // repeats cannot be told by it): in an open menu on its highlighted
  // item, else as the context help takes it, with the own topic of the
  // window `target` lies in; nothing for a repeat.
  void F1Pressed(bool shift, QWidget* target, unsigned long time);
  // Tells help to quit when it was opened.
  void QuitHelp();
  // Shows the modal question now up above every window.
  void BringQuestionToFront();
  // Closes the main window once no dialog's loop runs below the main one.
  void CloseOnceUnwound();

  ShellServices services_;
  TVersionInfo version_;
  std::unique_ptr<SettingsRoot> settings_root_;
  std::unique_ptr<QtUiHooks> qt_ui_hooks_;
  std::unique_ptr<QtClipboard> clipboard_;
  std::unique_ptr<MissingHelpService> missing_help_;
  HelpService* help_;
  std::unique_ptr<TRecentFiles> recent_files_;
  ApplicationSettings settings_;
  AutoSaver auto_saver_;
  ContextHelp context_help_;
  // The window F1 went to, while its press is handled.
  QPointer<QWidget> f1_window_;
  std::unique_ptr<BoardOutput> board_;
  std::unique_ptr<TMainFrame> frame_;
  // Made with the main window, deleted as it goes.
  std::unique_ptr<TToolbarManager> toolbar_manager_;
  QTimer* idle_timer_ = nullptr;  // a child of this object
  std::string help_path_;
  int show_command_ = kShowNormal;
  bool main_window_made_ = false;
  bool help_opened_ = false;
  // The closing protocol (shell/startup/README.md): a request waits for
  // the dialogs' loops to unwind, then the close questions are asked, and
  // the main window has closed once they were all agreed.
  bool close_requested_ = false;
  bool asking_close_questions_ = false;
  bool window_closed_ = false;
};

// The application object, null outside its life.
CaptrixApp* Application();

// The render work buffer, allocated by the application object.
std::span<std::uint8_t> PaintBuffer();

}  // namespace captrix
