#include "shell/frame/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QUrl>
#include <QWindow>
#include <optional>

#include "engine/support/setting.h"
#include "resources/command_ids.h"
#include "shell/application/app_settings.h"
#include "shell/application/captrix_app.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_router.h"
#include "shell/commands/command_state_updater.h"
#include "shell/commands/posted_message.h"
#include "shell/frame/document_repaints.h"
#include "shell/frame/key_indicators.h"
#include "shell/mdi/main_screen.h"
#include "shell/mdi/window_list_menu.h"
#include "shell/options/frame_styles.h"
#include "shell/options/settings_command.h"
#include "shell/settings/recent_files.h"
#include "shell/support/window_owners.h"
#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {
namespace {

int g_tool_mode = tool_mode::kEdit;

// The places in the main menu of the items made when it is built.
constexpr int kRecentFilesPlace = -1;
constexpr int kToolWindowsPlace = -2;
constexpr int kWindowListPlace = -3;

// An item of the main menu: a command id, 0 for a separator, one of the
// places above, or a pop-up of command items.
struct MenuEntry {
  MenuEntry(int command) : id(command) {}  // NOLINT: a plain id reads best in the table
  MenuEntry(const char* title, std::vector<int> items)
      : popup_title(title), popup_items(std::move(items)) {}

  int id = 0;
  const char* popup_title = nullptr;
  std::vector<int> popup_items;
};

struct MenuDefinition {
  const char* title;
  std::vector<MenuEntry> items;
};

const std::vector<MenuDefinition>& MainMenu() {
  static const std::vector<MenuDefinition> menus = {
      // The region and collection items are answered by the active frame
      // of their kind and greyed while there is none.
      {"&File",
       {cmd::kNewRegion,
        cmd::kOpenRegion,
        cmd::kOpenRegionAsCopy,
        cmd::kSaveRegion,
        cmd::kSaveRegionAs,
        cmd::kCloseRegion,
        0,
        cmd::kNewCollection,
        cmd::kOpenCollection,
        cmd::kSaveCollection,
        cmd::kSaveCollectionAs,
        cmd::kCloseCollection,
        0,
        cmd::kOpenSession,
        cmd::kSaveSession,
        cmd::kCloseSession,
        0,
        MenuEntry("Expor&t", {cmd::kExportGraphicFile, cmd::kExportAlphaFile, cmd::kToClipboard, 0,
                              cmd::kExportRollImage, cmd::kExportCrawlImage, 0, cmd::kExportYuvFile,
                              cmd::kExportYuvFileWithMask}),
        0,
        cmd::kScreenSizes,
        cmd::kScreenColor,
        cmd::kScreenBackgroundImage,
        0,
        kRecentFilesPlace,
        cmd::kExit}},
      {"&View", {cmd::kEditMode, cmd::kZoomMode}},
      {"&Options", {cmd::kSettings, cmd::kExportFormats}},
      {"&Windows",
       {cmd::kCascadeChildren, cmd::kTileChildren, cmd::kArrangeIcons,
        MenuEntry("Tool&bars", {cmd::kMainToolbar, cmd::kObjectsToolbar}), kToolWindowsPlace,
        kWindowListPlace}},
      {"&Help", {cmd::kHelpContents, cmd::kUsingHelp, 0, cmd::kAbout}},
  };
  return menus;
}

}  // namespace

int ToolMode() {
  return g_tool_mode;
}

void SetToolMode(int mode) {
  g_tool_mode = mode;
}

TMainFrame::TMainFrame(const QString& title, std::unique_ptr<TMainScreen> client,
                       const CommandTarget* application, MainFrameHooks hooks)
    : client_(client.get()),
      application_(application),
      hooks_(std::move(hooks)),
      router_(std::make_unique<CommandRouter>([this] { return CommandChain(); })) {
  setObjectName(QString::fromLatin1(kMainWindowClassName));
  application_title_ = title;
  setWindowTitle(title);
  setCentralWidget(client.release());  // the frame owns its client from here
  setAcceptDrops(true);
  actions_ = new CommandActions(this, *router_);        // a child of this window
  state_updater_ = new CommandStateUpdater(*actions_);  // a child of the actions
  // Whatever ran a command (an action, a context menu, a posted command),
  // the states follow in the next idle pass.
  router_->SetDispatchObserver([this] { state_updater_->Schedule(); });

  Commands().On(
      cmd::kEditMode, [] { SetToolMode(tool_mode::kEdit); },
      [](CommandState& state) { state.checked = ToolMode() == tool_mode::kEdit; });
  Commands().On(
      cmd::kZoomMode, [] { SetToolMode(tool_mode::kZoom); },
      [](CommandState& state) { state.checked = ToolMode() == tool_mode::kZoom; });
  Commands().On(cmd::kExit, [this] { close(); });
  Commands().On(cmd::kSettings, [this] {
    if (hooks_.settings != nullptr) {
      RunSettingsCommand(this, *hooks_.settings);
    }
  });
  LoadFrameStyles();

  BuildMenus();
  new KeyIndicators(*statusBar());  // a child of the status bar
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) {
      RepaintAllDocuments();
    }
  });
  connect(client_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* child) {
    // The area reports no active child also while another window of the
    // program is active, such as a dialog that a menu's command runs: the
    // document stays the current one and keeps its menus, one of which
    // may be running that command.
    if (child == nullptr) {
      child = client_->currentSubWindow();
    }
    DocumentActivated(child != nullptr ? dynamic_cast<DocumentWindow*>(child->widget()) : nullptr);
  });
  state_updater_->Schedule();
}

TMainFrame::~TMainFrame() {
  // The client's children go after this object stops being a frame.
  disconnect(client_, nullptr, this, nullptr);
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(title_connection_);
  disconnect(state_connection_);
  active_document_ = nullptr;
}

std::vector<const CommandTarget*> TMainFrame::CommandChain() const {
  std::vector<const CommandTarget*> chain;
  const auto add = [&chain](const CommandTarget* target) {
    if (target != nullptr && std::find(chain.begin(), chain.end(), target) == chain.end()) {
      chain.push_back(target);
    }
  };
  for (const QWidget* widget = QApplication::focusWidget(); widget != nullptr && widget != this;
       widget = widget->parentWidget()) {
    add(dynamic_cast<const CommandTarget*>(widget));
  }
  if (const QMdiSubWindow* active = client_->activeSubWindow()) {
    if (const auto* document = dynamic_cast<const DocumentWindow*>(active->widget())) {
      add(document->ClientTarget());
    }
    add(dynamic_cast<const CommandTarget*>(active->widget()));
  }
  add(client_);
  add(this);
  add(application_);
  return chain;
}

void TMainFrame::BuildMenus() {
  for (const MenuDefinition& definition : MainMenu()) {
    QMenu* menu = menuBar()->addMenu(QString::fromLatin1(definition.title));
    for (const MenuEntry& entry : definition.items) {
      if (entry.popup_title != nullptr) {
        QMenu* popup = menu->addMenu(QString::fromLatin1(entry.popup_title));
        for (const int item : entry.popup_items) {
          if (item == 0) {
            popup->addSeparator();
          } else if (QAction* action = actions_->Action(item)) {
            popup->addAction(action);
          }
        }
        UpdateOnShow(popup);
      } else if (entry.id == 0) {
        menu->addSeparator();
      } else if (entry.id == kRecentFilesPlace) {
        FillRecentFiles(menu);
      } else if (entry.id == kToolWindowsPlace) {
        AddToolWindowItems(menu);
      } else if (entry.id == kWindowListPlace) {
        new WindowListMenu(*menu, *client_);  // a child of the menu
      } else if (QAction* action = actions_->Action(entry.id)) {
        menu->addAction(action);
      }
    }
    UpdateOnShow(menu);
  }
}

void TMainFrame::AddToolWindowItems(QMenu* menu) {
  std::optional<ToolWindowMenuSection> section;
  for (const ToolWindowRow& row : RegisteredToolWindowsInMenuOrder()) {
    if (row.menu.section != section) {
      menu->addSeparator();
      section = row.menu.section;
    }
    if (QAction* action = actions_->Action(row.command)) {
      menu->addAction(action);
    }
  }
}

void TMainFrame::UpdateOnShow(QMenu* menu) {
  // Between idle passes a state may have changed with no input; an opened
  // menu never shows it stale.
  connect(menu, &QMenu::aboutToShow, actions_, [this] { actions_->UpdateStates(); });
}

void TMainFrame::DocumentActivated(DocumentWindow* document) {
  if (document != nullptr && document == active_document_) {
    return;
  }
  MergeMenu(document != nullptr ? document->MenuDescr() : MenuDescriptor());
  disconnect(title_connection_);
  disconnect(state_connection_);
  active_document_ = document;
  if (document != nullptr) {
    // A document renamed or zoomed while active is told here, and so is
    // its window maximised or restored.
    title_connection_ =
        connect(document, &QWidget::windowTitleChanged, this, [this] { ShowTitle(); });
    if (auto* child = qobject_cast<QMdiSubWindow*>(document->parentWidget())) {
      state_connection_ =
          connect(child, &QMdiSubWindow::windowStateChanged, this, [this] { ShowTitle(); });
    }
  }
  ShowTitle();
  menuBar()->update();
  state_updater_->Schedule();
}

QString TMainFrame::Title() const {
  if (active_document_ == nullptr) {
    return application_title_;
  }
  const QString name = active_document_->windowTitle();
  const auto* child = qobject_cast<const QMdiSubWindow*>(active_document_->parentWidget());
  // A maximised document shows no caption of its own: its name stands in
  // brackets, as the MDI area writes it, once.
  return child != nullptr && child->isMaximized()
             ? application_title_ + QStringLiteral(" - [") + name + QStringLiteral("]")
             : application_title_ + QStringLiteral(" - ") + name;
}

void TMainFrame::ShowTitle() {
  if (const QString title = Title(); windowTitle() != title) {
    setWindowTitle(title);
  }
}

void TMainFrame::MergeMenu(const MenuDescriptor& descriptor) {
  // Another document of the same kind keeps the menus in place: a batch
  // activates a region window a title, and a menu's command may still be
  // running when its document gives way to another.
  if (descriptor == merged_descriptor_) {
    return;
  }
  merged_descriptor_ = descriptor;
  for (QAction* merged : merged_menus_) {
    menuBar()->removeAction(merged);
    delete merged->menu();  // its action goes with it
  }
  merged_menus_.clear();
  const QList<QAction*> main_menus = menuBar()->actions();
  for (QAction* menu : main_menus) {
    menu->setVisible(true);
  }
  // After "&File", in the document's order.
  QAction* before = main_menus.size() > 1 ? main_menus[1] : nullptr;
  for (const MenuBarMenu& definition : descriptor) {
    const QString title = QString::fromLatin1(definition.title);
    auto* menu = new QMenu(title, menuBar());  // owned by the menu bar until merged out
    for (const int item : definition.items) {
      if (item == 0) {
        menu->addSeparator();
      } else if (QAction* action = actions_->Action(item)) {
        menu->addAction(action);
      }
    }
    UpdateOnShow(menu);
    merged_menus_.push_back(menuBar()->insertMenu(before, menu));
    for (QAction* main_menu : main_menus) {
      if (main_menu->text() == title) {
        main_menu->setVisible(false);
      }
    }
  }
}

void TMainFrame::FillRecentFiles(QMenu* menu) {
  QAction* place = menu->addSeparator();
  connect(menu, &QMenu::aboutToShow, this, [this, menu, place] {
    for (QAction* action : recent_actions_) {
      menu->removeAction(action);
      action->deleteLater();
    }
    recent_actions_.clear();
    if (recent_files_ == nullptr) {
      return;
    }
    int menu_id = TRecentFiles::kFirstMenuId;
    for (const std::string& file : recent_files_->Files()) {
      auto* action = new QAction(QStringLiteral("&%1 %2")
                                     .arg(menu_id - TRecentFiles::kFirstMenuId + 1)
                                     .arg(QString::fromStdString(file)),
                                 menu);  // owned by the menu
      connect(action, &QAction::triggered, this, [this, menu_id] {
        if (hooks_.recent_file_chosen) {
          hooks_.recent_file_chosen(menu_id);
        }
      });
      menu->insertAction(place, action);
      recent_actions_.push_back(action);
      ++menu_id;
    }
  });
}

void TMainFrame::BringToFront() {
  if (isMinimized()) {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  }
  show();
  RaiseWithOwnedWindows(*this);
  activateWindow();
}

void TMainFrame::ScheduleCommandUpdate() const {
  state_updater_->Schedule();
}

void TMainFrame::PostCommand(int id) {
  PostMessageTo(this, kWmCommand, static_cast<std::uintptr_t>(id));
}

bool TMainFrame::event(QEvent* event) {
  if (const PostedMessageEvent* message = AsPostedMessage(event)) {
    if (message->Message() == kWmCommand) {
      router_->Dispatch(static_cast<int>(message->WParam()));
      return true;
    }
  }
  if (event->type() == QEvent::WindowTitleChange && !destroyed_) {
    // The MDI area adds a maximised document's name to the caption it
    // finds; the caption already holds it.
    ShowTitle();
  }
  if (event->type() == QEvent::WindowStateChange) {
    // A minimised window shows nothing, so it paints nothing: a batch run
    // starts minimised, and a platform that treats every shown window as
    // visible would otherwise draw the whole frame for no one. Restored,
    // it is drawn afresh.
    setUpdatesEnabled(!isMinimized());
  }
  return QMainWindow::event(event);
}

void TMainFrame::closeEvent(QCloseEvent* event) {
  if (hooks_.can_close) {
    // Qt takes a second close of a window that is already closing as
    // agreed, and would destroy the window under its own question: while
    // the question is up, the window's closes are held back here.
    if (QWindow* handle = windowHandle()) {
      handle->installEventFilter(this);  // once: installing again replaces it
    }
    const QScopedValueRollback asking(asking_whether_to_close_, true);
    if (!hooks_.can_close()) {
      event->ignore();
      return;
    }
  }
  Destroy();
  event->accept();
}

bool TMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && asking_whether_to_close_ && watched == windowHandle()) {
    event->ignore();
    if (hooks_.close_requested_again) {
      hooks_.close_requested_again();
    }
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainFrame::Destroy() {
  if (destroyed_) {
    return;
  }
  destroyed_ = true;
  const bool minimized = isMinimized();
  if (!minimized) {
    WriteSetting(kShowSetting,
                 static_cast<std::uint32_t>(isMaximized() ? kShowMaximized : kShowNormal));
  }
  if (hooks_.window_closing) {
    hooks_.window_closing(minimized);
  }
}

void TMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  }
}

void TMainFrame::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      paths.push_back(url.toLocalFile().toStdString());
    }
  }
  event->acceptProposedAction();
  if (hooks_.files_dropped) {
    hooks_.files_dropped(paths);
  }
}

}  // namespace captrix
