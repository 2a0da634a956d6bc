#include "shell/application/captrix_app.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <exception>

#include "document/commands/object_clipboard.h"
#include "engine/effects/effect_tables.h"
#include "engine/support/settings.h"
#include "platform/services/image_exporter.h"
#include "platform/services/image_importer.h"
#include "resources/command_ids.h"
#include "resources/window_icons.h"
#include "shell/about/about_dialog.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/clipboard/qt_clipboard.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_router.h"
#include "shell/dialogs/file_dialog_service.h"
#include "shell/frame/main_frame.h"
#include "shell/help/f1_key_state.h"
#include "shell/help/own_help_topic.h"
#include "shell/images/export_settings.h"
#include "shell/images/image_import_component.h"
#include "shell/images/qt_image_exporter.h"
#include "shell/mdi/main_screen.h"
#include "shell/options/frame_styles.h"
#include "shell/settings/recent_files.h"
#include "shell/settings/settings_root.h"
#include "shell/startup/startup_files.h"
#include "shell/support/qt_text.h"
#include "shell/support/window_frame.h"
#include "shell/support/window_icon.h"
#include "shell/support/x11_display.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "shell/toolbars/toolbar_manager.h"

namespace captrix {
namespace {

CaptrixApp* g_application = nullptr;
std::vector<std::uint8_t> g_paint_buffer;

// Modal dialogs a close request ends at most, one over another.
constexpr int kMostNestedDialogs = 8;
// How soon a close request looks again whether the loops of the dialogs it
// ended have returned.
constexpr int kLookAgainForLoopsMs = 10;

// How often the idle auto-save looks at the clock.
constexpr int kIdleIntervalMs = 1000;

// Whether a dialog's loop (or a menu's) runs below the main one.
bool DialogLoopRuns() {
  return QThread::currentThread()->loopLevel() > 1;
}

double SystemSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

QString DefaultRecentFilesProfile(const std::optional<SettingsKey>& key) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString company = key ? QString::fromStdString(key->registry_name) : QString();
  return QDir(folder).filePath(company.isEmpty() ? QString::fromLatin1(kIniFileName)
                                                 : company + '/' + kIniFileName);
}

// Whether the program runs a batch file: a lone "@name" on the command line.
bool RunsBatchFile() {
  const std::vector<std::string>& startup = StartupFiles();
  return !startup.empty() && startup.front().starts_with('@');
}

// Closes every open pop-up menu, the innermost first.
void CloseOpenMenus() {
  // Each close takes one pop-up off Qt's stack; the bound guards against a
  // pop-up that refuses to close.
  for (int left = 32; left > 0; --left) {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr || !popup->close()) {
      return;
    }
  }
}

}  // namespace

CaptrixApp* Application() {
  return g_application;
}

std::span<std::uint8_t> PaintBuffer() {
  return g_paint_buffer;
}

CaptrixApp::CaptrixApp(ShellServices services)
    : services_(std::move(services)),
      version_(services_.version),
      help_(services_.help),
      auto_saver_([this] { SaveModifiedDocuments(); }),
      context_help_(ContextHelp::Actions{[this] { ShowHelp(HelpRequest::kIndex, 0); },
                                         [this](unsigned id) { ShowHelpContext(id); },
                                         [](bool on) {
                                           if (on) {
                                             QApplication::setOverrideCursor(Qt::WhatsThisCursor);
                                           } else {
                                             QApplication::restoreOverrideCursor();
                                           }
                                         }}) {
  g_application = this;
  if (g_paint_buffer.empty()) {
    g_paint_buffer.resize(kPaintBufferBytes);
  }
  const std::optional<SettingsKey> key = SettingsKeyPath(&version_);
  // A batch run, which no one attends, uses the person's settings and
  // changes none of them.
  settings_root_ = std::make_unique<SettingsRoot>(
      key, RunsBatchFile() ? SettingsWrites::kKeptInProcess : SettingsWrites::kStored);
  InstallSettingsStore(settings_root_.get());
  if (services_.ui == nullptr) {
    qt_ui_hooks_ = std::make_unique<QtUiHooks>();
    InstallUiHooks(qt_ui_hooks_.get());
  } else {
    InstallUiHooks(services_.ui);
  }
  if (help_ == nullptr) {
    missing_help_ = std::make_unique<MissingHelpService>();
    help_ = missing_help_.get();
  }
  InstallFileDialogService(services_.file_dialogs);
  InstallImageImporter(std::make_shared<ImageImportComponent>());
  InstallImageExporter(std::make_shared<QtImageExporter>());
  clipboard_ = std::make_unique<QtClipboard>();
  InstallClipboard(clipboard_.get());
  recent_files_ = std::make_unique<TRecentFiles>(services_.recent_files_profile.isEmpty()
                                                     ? DefaultRecentFilesProfile(key)
                                                     : services_.recent_files_profile);
  if (const auto name = version_.Query("ProductName")) {
    QApplication::setApplicationName(ToQString(*name));
  }
  if (services_.start_board) {
    board_ = services_.start_board();
  }
  SetUpCommands();
  qApp->installEventFilter(this);
}

CaptrixApp::~CaptrixApp() {
  qApp->removeEventFilter(this);
  QuitHelp();      // the help window goes while the Qt application is there
  frame_.reset();  // the MDI client writes the screen settings as it goes
  board_.reset();  // writes the board device's settings while the store is there
  // The copied items hold objects, and through them fonts and effect lists:
  // they go now, while those lists are whole, not at some point of the
  // static destruction.
  ClearObjectClipboard();
  WriteSettings();
  InstallClipboard(nullptr);
  InstallImageExporter(nullptr);
  InstallImageImporter(nullptr);
  InstallFileDialogService(nullptr);
  InstallUiHooks(nullptr);
  InstallSettingsStore(nullptr);
  g_paint_buffer.clear();
  g_paint_buffer.shrink_to_fit();
  g_application = nullptr;
}

void CaptrixApp::WriteSettings() noexcept {
  if (!main_window_made_) {
    return;  // a process that only handed its files over writes nothing
  }
  try {
    TakeDefaultTextFont(settings_);
    WriteApplicationSettings(settings_);
    WriteFlatGradientSettings(settings_);
    CloseSettingsSection();
    settings_root_->Sync();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "captrix: settings were not saved: %s\n", failure.what());
  } catch (...) {
    std::fprintf(stderr, "captrix: settings were not saved\n");
  }
}

void CaptrixApp::InitMainWindow(int show_command) {
  ReadRegionFontSettings(settings_);
  InstallDefaultTextFont(settings_);
  // A family's folder never stored starts at the user's home: the
  // program's own folder is a build or system folder here, neither the
  // user's nor writable.
  ReadDirectorySettings(settings_, QDir::homePath().toStdString());
  InitEffectTables();
  ReadColorAndApplicationSettings(settings_);
  if (const auto help_name = version_.Query("HelpName")) {
    help_path_ =
        ProgramFilePath(ProgramDirectory(), InstalledDataFolder(), *help_name, &FileExists);
  }

  if (RunsBatchFile()) {
    show_command_ = kShowMinimized;
  } else if (show_command != kShowHidden) {
    show_command_ = static_cast<int>(ReadSetting(kShowSetting));
  } else {
    show_command_ = kShowHidden;
  }

  MainScreenHooks screen_hooks = services_.screen;
  if (!screen_hooks.ending) {
    screen_hooks.ending = [this] { return IsClosing(); };
  }
  if (!screen_hooks.build_toolbars_and_tool_windows) {
    screen_hooks.build_toolbars_and_tool_windows = [this] {
      BuildToolbars(toolbar_manager_.get(), true);
      RestoreToolWindows();
    };
  }
  if (!screen_hooks.post_command) {
    screen_hooks.post_command = [this](int id) {
      if (frame_) {
        frame_->PostCommand(id);
      }
    };
  }
  // The templates of a batch run are no files the person opened.
  auto client = std::make_unique<TMainScreen>(services_.documents, settings_,
                                              RunsBatchFile() ? nullptr : recent_files_.get(),
                                              std::move(screen_hooks));
  MainFrameHooks frame_hooks;
  frame_hooks.settings = &settings_;
  frame_hooks.can_close = [this] { return CanClose(); };
  frame_hooks.files_dropped = [this](const std::vector<std::string>& paths) { EvDropFiles(paths); };
  frame_hooks.recent_file_chosen = [this](int id) { EvRecentFile(id); };
  frame_hooks.close_requested_again = [this] { RequestClose(); };
  frame_hooks.window_closing = [this](bool minimized) {
    window_closed_ = true;
    if (!minimized) {
      SaveToolbarLayout(toolbar_manager_.get());
    }
    CloseToolWindows();
    toolbar_manager_.reset();
  };
  const QString title = QApplication::applicationName();
  frame_ = std::make_unique<TMainFrame>(title, std::move(client), this, std::move(frame_hooks));
  frame_->setAttribute(Qt::WA_DeleteOnClose, false);
  const QIcon icon = WindowIconOf(resources::kApplicationIcon);
  QApplication::setWindowIcon(icon);  // the dialogs' too
  frame_->setWindowIcon(icon);
  frame_->SetRecentFiles(recent_files_.get());
  toolbar_manager_ = std::make_unique<TToolbarManager>(frame_.get(), &frame_->Actions());
  frame_->Router().SetFilter([this](int id) {
    // F1's release can miss the program in more ways than it can see (the
    // pop-up menu it went to closed meanwhile): where the X server can
    // tell, it says whether the key is still down.
    if (context_help_.F1Down()) {
      if (const std::optional<bool> down = ReadX11F1Down(X11Display()); down && !*down) {
        context_help_.F1Released();
      }
    }
    return context_help_.CommandChosen(id);
  });
  if (qt_ui_hooks_) {
    qt_ui_hooks_->SetStatusBar(frame_->statusBar());
  }
  main_window_made_ = true;

  switch (show_command_) {
    case kShowHidden:
      break;
    case kShowMinimized:
      if (RunsBatchFile()) {
        // No one types into a batch run: its window leaves the focus where
        // the person has it.
        frame_->setAttribute(Qt::WA_ShowWithoutActivating);
      }
      ShowMinimizedFromTheStart(*frame_);
      break;
    case kShowMaximized:
      frame_->showMaximized();
      break;
    default:
      frame_->show();
      break;
  }

  const std::function<double()> clock = services_.clock ? services_.clock : SystemSeconds;
  auto_saver_.Start(clock());
  idle_timer_ = new QTimer(this);  // a child of this object
  connect(idle_timer_, &QTimer::timeout, this, [this] { IdleAction(); });
  idle_timer_->start(kIdleIntervalMs);
}

bool CaptrixApp::IsAsking() const {
  return QApplication::activeModalWidget() != nullptr || DialogLoopRuns();
}

TMainFrame* CaptrixApp::MainWindow() const {
  return frame_.get();
}

bool CaptrixApp::HasImageExporter() const {
  return InstalledImageExporter() != nullptr;
}

TMainScreen* CaptrixApp::Client() const {
  return frame_ ? &frame_->Client() : nullptr;
}

void CaptrixApp::SetUpCommands() {
  Commands().On(cmd::kAbout, [this] { CaptrixAboutDlg(frame_.get(), version_).Execute(); });
  Commands().On(cmd::kHelpContents, [this] { ShowHelp(HelpRequest::kContents, 0); });
  Commands().On(cmd::kUsingHelp, [this] { ShowHelp(HelpRequest::kHelpOnHelp, 0); });
  Commands().OnRange(cmd::kFirstSpareHelpCommand, cmd::kLastSpareHelpCommand, [] {});
  Commands().On(
      cmd::kSaveAllOnExit, [this] { settings_.auto_save = !settings_.auto_save; },
      [this](CommandState& state) { state.checked = settings_.auto_save; });
  Commands().On(
      cmd::kExportFormats,
      [this] {
        EditExportFormats(InstalledImageExporter().get(), static_cast<QWidget*>(frame_.get()));
      },
      [this](CommandState& state) { state.enabled = HasImageExporter(); });
  for (const ToolWindowRow& row : RegisteredToolWindows()) {
    const int command = row.command;
    const bool reactivate = row.reactivates_main_window;
    Commands().On(
        command,
        [this, command, reactivate] {
          ToggleToolWindow(command);
          if (reactivate && frame_ != nullptr) {
            frame_->activateWindow();
          }
        },
        // Greyed once the module of the window is gone.
        [command](CommandState& state) {
          state.enabled = IsToolWindowRegistered(command);
          state.checked = IsToolWindowChecked(command);
        });
  }
  for (const int toolbar : {cmd::kMainToolbar, cmd::kObjectsToolbar}) {
    Commands().On(
        toolbar,
        [toolbar] {
          TToolbarManager* manager = ToolbarManager();
          ShowToolbar(manager, toolbar, !IsToolbarVisible(FindToolbar(manager, toolbar)));
        },
        [toolbar](CommandState& state) {
          state.checked = IsToolbarVisible(FindToolbar(ToolbarManager(), toolbar));
        });
  }
}

bool CaptrixApp::CanClose() {
  const QScopedValueRollback asking(asking_close_questions_, true);
  TMainScreen* client = Client();
  if (client != nullptr && !client->CloseAllDocuments()) {
    return false;
  }
  QuitHelp();
  CloseToolWindows();
  SaveFrameStyles();
  return true;
}

void CaptrixApp::RequestClose() {
  if (asking_close_questions_) {
    BringQuestionToFront();
    return;
  }
  // The program cannot end while a modal dialog runs its own loop (the
  // start dialog, a region's own close question): each ends as cancelled.
  for (int open = 0; open < kMostNestedDialogs; ++open) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      break;
    }
    dialog->reject();
  }
  if (!close_requested_) {
    close_requested_ = true;
    CloseOnceUnwound();
  }
}

void CaptrixApp::BringQuestionToFront() {
  // A window manager minimises a window's questions with it, and shows
  // them only with the window.
  if (TMainFrame* frame = MainWindow(); frame != nullptr && frame->isMinimized()) {
    frame->BringToFront();
  }
  if (QWidget* question = QApplication::activeModalWidget()) {
    if (question->isMinimized()) {
      question->setWindowState(question->windowState() & ~Qt::WindowMinimized);
    }
    question->raise();
    question->activateWindow();
  }
}

void CaptrixApp::CloseOnceUnwound() {
  // The dialogs ended above return from their loops first: no window may
  // go while a dialog it owns still runs on the stack below.
  if (DialogLoopRuns()) {
    QTimer::singleShot(kLookAgainForLoopsMs, this, &CaptrixApp::CloseOnceUnwound);
    return;
  }
  close_requested_ = false;
  if (TMainFrame* frame = MainWindow()) {
    // The questions the close asks come up over the main window, shown
    // with them rather than left minimised behind them.
    BringQuestionToFront();
    frame->close();
  } else {
    QApplication::quit();
  }
}

bool CaptrixApp::IdleAction() {
  const double now = services_.clock ? services_.clock() : SystemSeconds();
  const bool saved = auto_saver_.Tick(now, settings_.auto_save, settings_.save_period);
  if (saved && frame_ != nullptr) {
    frame_->ScheduleCommandUpdate();  // the saved documents' commands changed
  }
  return saved;
}

void CaptrixApp::SaveModifiedDocuments() {
  TMainScreen* client = Client();
  if (client == nullptr) {
    return;
  }
  for (const DocumentType type : {DocumentType::kRegion, DocumentType::kCollection}) {
    for (DocumentWindow* document : client->Documents(type)) {
      if (document->IsModified()) {
        document->Save();
      }
    }
  }
}

bool CaptrixApp::ShowHelp(HelpRequest request, unsigned id, const QWidget* explained) {
  help_opened_ =
      help_->Show(help_path_, request, id, explained != nullptr ? explained : ExplainedWindow());
  return help_opened_;
}

const QWidget* CaptrixApp::ExplainedWindow() const {
  if (f1_window_ != nullptr) {
    return f1_window_;
  }
  if (const QWidget* active = QApplication::activeWindow()) {
    return active;
  }
  return frame_.get();
}

void CaptrixApp::QuitHelp() {
  if (help_opened_) {
    help_->Show(help_path_, HelpRequest::kQuit, 0, nullptr);
    help_opened_ = false;
  }
}

void CaptrixApp::ShowHelpContext(unsigned id, const QWidget* explained) {
  ShowHelp(HelpRequest::kContext, id, explained);
}

void CaptrixApp::EvHandOffFile(const std::string& path) {
  // A file handed to a program that is ending (it was taken while a
  // question of its own was up) is not opened.
  if (!path.empty() && Client() != nullptr && !window_closed_) {
    Client()->OpenStartupFile(path);
  }
}

void CaptrixApp::EvRecentFile(int menu_id) {
  if (const auto path = recent_files_->FileOfMenuId(menu_id); path && Client() != nullptr) {
    Client()->OpenDocumentFile(*path);
  }
}

void CaptrixApp::EvDropFiles(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (FileExists(path) && Client() != nullptr) {
      Client()->OpenDocumentFile(path);
    }
  }
}

bool CaptrixApp::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (key->key() == Qt::Key_F1) {
        // On X a key held down repeats as a release and a press at one
        // time; Qt tells them from a new press only when the press is
        // queued by the time it reads the release, which on a busy machine
        // it may not be. Elsewhere the time says nothing of it.
        const unsigned long time = X11Display() != nullptr ? key->timestamp() : 0;
        if (event->type() == QEvent::KeyRelease) {
          if (!key->isAutoRepeat()) {
            context_help_.F1Released(time);
          }
        } else if (watched->isWidgetType()) {
          // A repeat Qt recognised asks for nothing, nor reaches a menu.
          if (!key->isAutoRepeat()) {
            F1Pressed((key->modifiers() & Qt::ShiftModifier) != 0, static_cast<QWidget*>(watched),
                      time);
          }
          return true;
        }
      }
      if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape &&
          context_help_.EscapePressed()) {
        return true;
      }
      break;
    }
    case QEvent::WindowBlocked:
    case QEvent::ApplicationDeactivate:
      // A modal window now takes the keys, and Qt drops those of the
      // windows it blocks; or another program has the keyboard. Either way
      // F1's release may never reach us.
      context_help_.F1ReleaseMayBeLost();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void CaptrixApp::F1Pressed(bool shift, QWidget* target, unsigned long time) {
  if (!context_help_.NewF1Press(time)) {
    return;
  }
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) {
    f1_window_ = target->window();
    context_help_.F1Pressed(shift, OwnHelpTopic(target));
    f1_window_ = nullptr;
    return;
  }
  // F1 in an open menu asks about its highlighted item: the menus close
  // first, so that nothing of them waits behind the help.
  int id = 0;
  if (const QAction* item = menu->activeAction(); item != nullptr && item->menu() == nullptr) {
    bool is_number = false;
    id = item->data().toInt(&is_number);
    id = is_number ? id : 0;
  }
  CloseOpenMenus();
  context_help_.F1PressedInMenu(id);
}

}  // namespace captrix
