// The main window built as the program builds it (the whole program
// main() starts), offscreen: every menu with no
// document, a region and a collection active, and the command states kept
// current with no menu opened.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "app/program/captrix_program.h"
#include "board/binders/vaskel_binder.h"
#include "board/binders/velmlink_binder.h"
#include "board/commands/board_commands.h"
#include "board/commands/roll_crawl_plan.h"
#include "board/devices/velmora_device.h"
#include "board/kt550/kt550_device.h"
#include "board/kt550/kt550_driver_library.h"
#include "board/older/old_velmora_device.h"
#include "board/settings/kt550_settings_page.h"
#include "board/stand_ins/stand_in_control.h"
#include "board/startup/velmora_output.h"
#include "document/files/region/region_file.h"
#include "document/files/session/session_file.h"
#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/tree_group.h"
#include "document/undo/undo_store.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/region_window_list.h"
#include "editor/export/strip_export.h"
#include "editor/frame/region_frame.h"
#include "editor/menus/node_menus.h"
#include "editor/menus/region_menu.h"
#include "editor/objtree/object_box.h"
#include "editor/objtree/tree_box.h"
#include "editor/objtree/tree_window.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/application/captrix_app.h"
#include "shell/collection/clip_collection_commands.h"
#include "shell/collection/clip_collection_window.h"
#include "shell/collection/collection_frame.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_menu.h"
#include "shell/commands/command_router.h"
#include "shell/frame/main_frame.h"
#include "shell/help/help_topic_ids.h"
#include "shell/mdi/main_screen.h"
#include "shell/options/property_sheet.h"
#include "shell/startup/startup_files.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "shell/toolbars/toolbar_dock.h"
#include "shell/toolbars/toolbar_manager.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/board/devices/stand_in_handles.h"
#include "tests/shell/support/recording_help.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/application_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/menu_texts.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// The first bytes of a compound file: regions and collections are ones.
constexpr std::array<std::uint8_t, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                0xA1, 0xB1, 0x1A, 0xE1};

// A menu as the walk writes it: items by their texts, "-" for a
// separator (runs of them shown as one, as the menus draw them), and a
// pop-up as its title followed by ">" and its items, then "<".
using MenuTexts = QStringList;

const MenuTexts kFileMenu = {
    "&New region\tCtrl+N",
    "&Open region...\tCtrl+O",
    "O&pen region as copy...",
    "&Save region\tCtrl+S",
    "Save region &As...",
    "Close &region",
    "-",
    "&New collection\tShift+Ctrl+N",
    "&Open collection...\tShift+Ctrl+O",
    "&Save collection\tShift+Ctrl+S",
    "Save collection &As...",
    "&Close collection\tShift+Ctrl+W",
    "-",
    "Op&en session",
    "Sa&ve session",
    "C&lose session",
    "-",
    "Expor&t>",
    "to graphic &File...\tF12",
    "&Alpha channel to graphic file...",
    "to &Clipboard",
    "-",
    "Export as r&oll image...",
    "Export as cra&wl image...\tCtrl+F12",
    "-",
    "Draw region as Velmora YUV file",
    "Draw region as Velmora YUV file with opaque mask",
    "<",
    "-",
    "Set screen sizes",
    "Set screen background color",
    "Load screen background image",
    "-",
    "E&xit",
};
const MenuTexts kMainViewMenu = {"&Edit mode", "&Zoom mode"};
const MenuTexts kOptionsMenu = {"&Settings...", "&Formats..."};
const MenuTexts kWindowsMenu = {
    "C&ascade",
    "Til&e",
    "Arrange &Icons",
    "Tool&bars>",
    "Main toolbar",
    "Objects",
    "<",
    "-",
    "&Objects tree",
    "-",
    "&Color",
    "&Lighting",
    "4-&Point gradient",
    "Linear &Gradient",
    "&Texture",
};
const MenuTexts kHelpMenu = {"&Contents", "&Using help", "-", "&About..."};

// The context menus, as the menu walk reads them.
const MenuTexts kRegionContextMenu = {
    "New Object...>",
    "&Text box",
    "&Rectangle",
    "R&ounded rectangle",
    "&Oval",
    "&Horizontal line",
    "&Vertical line",
    "-",
    "&Import vectors...",
    "<",
    "Objects>",
    "&Delete",
    "Cu&t",
    "&Copy",
    "&Paste",
    "Dup&licate",
    "-",
    "Select &All",
    "Select &None",
    "-",
    "Si&ze...",
    "&Align...",
    "Order>",
    "&Top",
    "&Bottom",
    "&Up",
    "&Down",
    "-",
    "T&op in group",
    "Botto&m in group",
    "Up in g&roup",
    "Do&wn in group",
    "<",
    "Group>",
    "&Group",
    "&Ungroup",
    "-",
    "&Close group",
    "E&xpand group",
    "<",
    "<",
    "&Actual size",
    "Zoom &in",
    "Zoom &out",
    "&Fit window to region",
    "-",
    "Background &Image...",
    "&Background Color...",
    "&Region size...",
    "&Repaint",
    "-",
    "to &Clipboard",
};
const MenuTexts kObjectContextMenu = {
    "Effects List...",
    "-",
    "Delete",
    "Cut",
    "Copy",
    "Paste",
    "Duplicate",
    "-",
    "Select all",
    "Select &None",
    "-",
    "Size...",
    "Align...",
    "Order>",
    "Top",
    "Bottom",
    "Up",
    "Down",
    "-",
    "Top in group",
    "Bottom in group",
    "Up in group",
    "Down in group",
    "<",
    "Group>",
    "Group",
    "Ungroup",
    "-",
    "Close group",
    "Expand group",
    "<",
    "-",
    "Properties...",
};
const MenuTexts kGroupContextMenu = {
    "Delete",
    "Cut",
    "Copy",
    "Paste",
    "Duplicate",
    "-",
    "Select all",
    "Select &None",
    "-",
    "Size...",
    "Align...",
    "Order>",
    "Top",
    "Bottom",
    "Up",
    "Down",
    "-",
    "Top in group",
    "Bottom in group",
    "Up in group",
    "Down in group",
    "<",
    "Group>",
    "Group",
    "Ungroup",
    "-",
    "Close group",
    "Expand group",
    "<",
    "-",
    "Properties...",
};
const MenuTexts kTextEditingContextMenu = {
    "Font...",
    "Paragraph...",
    "Effects List...",
    "-",
    "Object>",
    "Delete",
    "Cut",
    "Copy",
    "Paste",
    "Duplicate",
    "-",
    "Select all",
    "Select &None",
    "-",
    "Size...",
    "Align...",
    "Order>",
    "Top",
    "Bottom",
    "Up",
    "Down",
    "-",
    "Top in group",
    "Bottom in group",
    "Up in group",
    "Down in group",
    "<",
    "Group>",
    "Group",
    "Ungroup",
    "-",
    "Close group",
    "Expand group",
    "<",
    "-",
    "Properties...",
    "<",
    "-",
    "Delete Text",
    "Cut Text",
    "Copy Text",
    "Paste Text",
    "-",
    "Select all",
    "Select paragraph",
    "-",
    "Import...",
    "Export...",
    "-",
    "Export as r&oll image...",
    "Export as cra&wl image...",
};
const MenuTexts kOpenGroupContextMenu = {
    "Delete",     "Cut",          "Copy",      "Paste",   "Duplicate", "-",
    "Select all", "Select &None", "-",         "Size...", "Align...",  "-",
    "New>",       "Group...",     "Object...", "<",       "-",         "Properties...",
};
const MenuTexts kTreeDragContextMenu = {
    "Move here",
    "Copy here",
    "-",
    "Cancel",
};
const MenuTexts kCollectionStyleContextMenu = {
    "Apply effects list",
    "Apply font",
    "Apply font and effects list",
    "-",
    "Effects list...",
    "Font...",
    "Name...",
    "-",
    "Undo",
    "Multi-undo...",
    "Redo",
    "Multi-redo...",
    "Delete",
    "-",
    "Icons...>",
    "Auto sort",
    "Sort by name",
    "Sort by type",
    "-",
    "Full Info",
    "Small Info",
    "Large Icons",
    "Small Icons",
    "<",
};
const MenuTexts kCollectionBackgroundContextMenu = {
    "Add new style", "-",          "Auto sort",   "Sort by name", "Sort by type", "-",
    "Full Info",     "Small Info", "Large Icons", "Small Icons",
};

const MenuTexts kRegionEditMenu = {
    "&Undo\tCtrl+Z",
    "&Multi-undo...",
    "&Redo",
    "Mu&lti-redo...",
    "-",
    "&Delete\tCtrl+Delete",
    "Cu&t\tShift+Delete",
    "&Copy\tCtrl+Insert",
    "&Paste\tShift+Insert",
    "Dup&licate",
    "-",
    "Select &All",
    "Select &None",
    "-",
    "Background &Image...",
    "&Background Color...",
    "&Region size...",
};
const MenuTexts kRegionViewMenu = {
    "&Actual size\tCtrl /",
    "Zoom &in\tCtrl +",
    "Zoom &out\tCtrl -",
    "&Fit window to region",
    "-",
    "&Edit mode",
    "&Zoom mode",
    "-",
    "&Repaint\tCtrl+W",
};
const MenuTexts kCollectionEditMenu = {
    "&Undo\tCtrl+Z",
    "&Multi-undo...",
    "&Redo",
    "Mu&lti-redo...",
    "-",
    "Add new &style",
    "&Delete style",
    "-",
    "Apply &effects list",
    "Apply &font",
    "&Apply font and effects list",
    "-",
    "&Background Color...",
    "&Name...",
};
const MenuTexts kCollectionViewMenu = {
    "&Auto sort", "Sort by &name", "Sort by &type", "-",
    "&Full Info", "&Small Info",   "&Large Icons",  "Small &Icons",
};

// The hints of the tool windows' commands: a row for each registered
// window.
struct ToolWindowHint {
  const char* name;
  int command;
  const char* status_tip;
  const char* tool_tip;
};
const ToolWindowHint kToolWindowHints[] = {
    {"colour", cmd::kColorWindow, "Show/hide color dialog tool", "Color"},
    {"lighting", cmd::kLightingWindow, "Show/hide sun properties tool", "Lighting"},
    {"objects tree", cmd::kObjectsTree, "Show region objects tree", "Objects Tree"},
    {"4-point gradient", cmd::kFlatGradientWindow, "Show/hide flat gradient tool",
     "4-Point gradient"},
    {"linear gradient", cmd::kLinearGradientWindow, "Show/hide linear gradient tool",
     "Linear Gradient"},
    {"texture", cmd::kTextureWindow, "Show/hide texture tool", "Texture"},
};

// The items of one menu that share a letter as the program's menus are
// specified, each group by its texts: Alt and the letter then only
// highlights the next of them. No other two items of a menu may share one.
const QList<QStringList> kGivenSharedLetters = {
    {"&New region\tCtrl+N", "&New collection\tShift+Ctrl+N"},
    {"&Open region...\tCtrl+O", "&Open collection...\tShift+Ctrl+O"},
    {"&Save region\tCtrl+S", "&Save collection\tShift+Ctrl+S"},
    {"Save region &As...", "Save collection &As..."},
    {"&Redo", "&Region size..."},
    {"Mu&lti-redo...", "Dup&licate"},
    // The region window's context menu.
    {"R&ounded rectangle", "&Oval"},
    {"Select &All", "&Align..."},
    {"Zoom &in", "Background &Image..."},
    {"&Region size...", "&Repaint"},
};

// The letter a menu text marks with '&' (upper case); none without one.
QChar MenuLetter(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'&') {
      if (text[i + 1] != u'&') {
        return text[i + 1].toUpper();
      }
      ++i;  // "&&" is a '&' of the text
    }
  }
  return {};
}

// The groups of visible items of `menu` and of each of its submenus that
// share a letter, but for those the program's menus are given with; each as
// "title: text | text".
QStringList UngivenSharedLetters(QMenu& menu, const QString& title) {
  Q_EMIT menu.aboutToShow();
  QMap<QChar, QStringList> by_letter;
  QStringList found;
  for (QAction* action : menu.actions()) {
    if (!action->isVisible() || action->isSeparator()) {
      continue;
    }
    if (const QChar letter = MenuLetter(action->text()); !letter.isNull()) {
      by_letter[letter] << action->text();
    }
    if (QMenu* popup = action->menu()) {
      found << UngivenSharedLetters(*popup, action->text());
    }
  }
  for (const QStringList& items : std::as_const(by_letter)) {
    if (items.size() > 1 && !kGivenSharedLetters.contains(items)) {
      found << title + QStringLiteral(": ") + items.join(QStringLiteral(" | "));
    }
  }
  return found;
}

// What the shortcut map makes of keys pressed while the probe lives: the
// shortcut event is caught before its action sees it, and no key press
// reaches a widget, so no command runs.
class ShortcutProbe final : public QObject {
 public:
  struct Hit {
    const QObject* receiver;
    bool ambiguous;
  };

  ShortcutProbe() { QApplication::instance()->installEventFilter(this); }
  ~ShortcutProbe() override { QApplication::instance()->removeEventFilter(this); }
  ShortcutProbe(const ShortcutProbe&) = delete;
  ShortcutProbe& operator=(const ShortcutProbe&) = delete;

  // What `key` pressed in `target` reached; none when no shortcut took it.
  std::optional<Hit> Press(QWidget& target, QKeyCombination key) {
    hit_.reset();
    QTest::keyClick(&target, key.key(), key.keyboardModifiers());
    return hit_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Shortcut:
        hit_ = Hit{watched, static_cast<QShortcutEvent*>(event)->isAmbiguous()};
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return true;
      default:
        return false;
    }
  }

 private:
  std::optional<Hit> hit_;
};

// Every single-key combination that an action or a shortcut of the
// program's windows claims.
QList<QKeyCombination> ClaimedKeys() {
  QList<QKeyCombination> keys;
  const auto add = [&keys](const QList<QKeySequence>& sequences) {
    for (const QKeySequence& sequence : sequences) {
      if (sequence.count() == 1 && !keys.contains(sequence[0])) {
        keys << sequence[0];
      }
    }
  };
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    for (const QAction* action : window->findChildren<QAction*>()) {
      add(action->shortcuts());
    }
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
      for (const QAction* action : widget->actions()) {
        add(action->shortcuts());
      }
    }
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>()) {
      add(shortcut->keys());
    }
  }
  return keys;
}

}  // namespace

class ProgramWindowTest : public QObject, private testing::ApplicationFixture {
  Q_OBJECT

 public:
  ProgramWindowTest() : ApplicationFixture("CaptrixProgramWindowTest") {}

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    program_.emplace();
  }

  void init() { Start({}); }

  // Builds the program main() starts, with the system's hooks and help
  // recorded and `start_board` as its board output (none when empty).
  void Start(std::function<std::unique_ptr<BoardOutput>()> start_board) {
    QVERIFY(BeginApplication());
    StartupFiles().clear();
    help_ = std::make_unique<testing::RecordingHelp>();
    // The start dialog is not part of these tests.
    ShellServices services = program_->Services();
    services.screen.run_start_dialog = nullptr;
    services.help = help_.get();
    services.start_board = std::move(start_board);
    StartApplication(std::move(services));
    // The toolbars come with the deferred start-up step.
    QTRY_VERIFY(FindToolbar(ToolbarManager(), cmd::kMainToolbar) != nullptr);
  }

  void cleanup() {
    if (app_ != nullptr && app_->Client() != nullptr) {
      for (DocumentWindow* document : app_->Client()->Documents()) {
        if (auto* collection = dynamic_cast<TCollectionFrame*>(document)) {
          collection->Collection().ClearModified();
        }
      }
    }
    app_.reset();
    help_.reset();
    EndApplication();
    StartupFiles().clear();
  }

  void theBoardDeviceMadeAtStartUpPutsItsCommandsOnTheMainToolbar() {
    const QList<int> board_commands = {cmd::kBoardClear, cmd::kBoardPreview, cmd::kBoardCrawl,
                                       cmd::kBoardRoll};
    const auto on_main_bar = [&](int command) {
      const TToolbarDescr* main_tools = FindToolbar(ToolbarManager(), cmd::kMainToolbar);
      return main_tools->Window()->Bar()->actions().contains(Frame().Actions().Action(command));
    };
    for (const int command : board_commands) {
      QVERIFY2(!on_main_bar(command), "no board output: no board commands");
    }
    cleanup();
    // The older board's library is there, the KT550 driver is not.
    qputenv(kVelmlinkLibraryVariable, CAPTRIX_VELMLINK_STAND_IN);
    qputenv(kKt550LibraryVariable, "/nonexistent/libkt550driver.so");
    Start([] { return StartBoardOutput(); });
    qunsetenv(kVelmlinkLibraryVariable);
    qunsetenv(kKt550LibraryVariable);
    QVERIFY(CurrentVelmoraDevice() != nullptr);
    QVERIFY(CurrentVelmoraDevice()->IsOpen());
    for (const int command : board_commands) {
      QVERIFY2(on_main_bar(command), "the older board offers all four");
    }
  }

  void aCrawlOfARegionPlaysOnTheBoardFromRightToLeft() {
    cleanup();
    const QTemporaryDir frames;
    QVERIFY(frames.isValid());
    qputenv("CAPTRIX_VASKEL_FRAMES", frames.path().toUtf8());
    StartWithTheOlderBoard();
    auto* device = dynamic_cast<OldVelmoraDevice*>(CurrentVelmoraDevice());
    QVERIFY(device != nullptr);
    device->Settings().CrawlDuration = 0.5;
    QVERIFY(!Enabled(cmd::kBoardCrawl));
    NewRegion();
    QVERIFY(Enabled(cmd::kBoardClear));
    QVERIFY(Enabled(cmd::kBoardPreview));
    QVERIFY(Enabled(cmd::kBoardCrawl));
    QVERIFY(Enabled(cmd::kBoardRoll));
    // The region frame's system menu offers the four as well.
    QMdiSubWindow* child = app_->Client()->activeSubWindow();
    QVERIFY(child != nullptr && child->systemMenu() != nullptr);
    QStringList items;
    for (const QAction* item : child->systemMenu()->actions()) {
      items << item->text();
    }
    for (const char* text : {"Velmora Clear", "Velmora Preview", "Velmora Crawl", "Velmora Roll"}) {
      QVERIFY2(items.contains(QString::fromLatin1(text)), text);
    }
    const QSize region = app_->Client()->activeSubWindow()->size();
    QVERIFY(!region.isEmpty());

    // The playback dialog runs until the crawl has left the screen.
    QVERIFY(Dispatch(cmd::kBoardCrawl));
    qunsetenv("CAPTRIX_VASKEL_FRAMES");
    QVERIFY(ui_->message_boxes.empty());
    QCOMPARE(device->Settings().CrawlDuration, 0.5);

    // The title's left edge in the middle row of each frame: it enters at
    // the right and moves left 720 / (25 x 0.5) = 57.6 pixels a frame.
    std::vector<int> edges;
    for (int frame = 0;; ++frame) {
      const QImage image(frames.filePath(QString::asprintf("frame_%05d.png", frame)));
      if (image.isNull()) {
        break;
      }
      const int y = image.height() / 2;
      int edge = -1;
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != qRgb(0x80, 0x80, 0x80)) {
          edge = x;
          break;
        }
      }
      edges.push_back(edge);
    }
    QVERIFY2(edges.size() > 20, "the crawl played its frames");
    int moving = 0;
    for (std::size_t frame = 1; frame < edges.size(); ++frame) {
      if (edges[frame - 1] > 0 && edges[frame] > 0) {
        const int moved = edges[frame - 1] - edges[frame];
        QVERIFY2(moved >= 57 && moved <= 58, qPrintable(QString::number(moved)));
        ++moving;
      }
    }
    QVERIFY2(moving >= 5, "the title was seen moving to the left");
    // Everything the playback library handed out was given back.
    const testing::LoadedStandIn vaskel(CAPTRIX_VASKEL_STAND_IN);
    const auto count = [&vaskel](const char* name) {
      const auto calls =
          vaskel.Get<decltype(&vaskel_standin_call_count)>("vaskel_standin_call_count");
      const auto call_name =
          vaskel.Get<decltype(&vaskel_standin_call_name)>("vaskel_standin_call_name");
      int found = 0;
      for (std::size_t call = 0; call < calls(); ++call) {
        found += std::string(call_name(call)) == name ? 1 : 0;
      }
      return found;
    };
    QCOMPARE(count("Vaskel_AllocateScreen"), 1);
    QCOMPARE(count("Vaskel_ReleaseScreen"), 1);
    QCOMPARE(count("Vaskel_ReleaseRegion"), 1);
    QCOMPARE(count("Vaskel_DeleteImage"), 2);
    QCOMPARE(count("Vaskel_StopScreenPlayback"), 1);
  }

  // Ctrl+F10 with a text box of 400 credits focused, far longer than a
  // region may be, plays the box's whole strip, as Export as roll image
  // writes it: the strip the board composes is that strip with its pads,
  // and the frame whose window reaches the strip's foot shows the last
  // credit there and nothing after it.
  void aRollOfALongCreditTextPlaysEveryCreditOnTheBoard() {
    cleanup();
    StartWithTheOlderBoard();
    auto* device = dynamic_cast<OldVelmoraDevice*>(CurrentVelmoraDevice());
    QVERIFY(device != nullptr);
    RollCrawlSettings& settings = device->Settings();
    settings.RollDuration = 0.25;
    settings.RollType = 0;
    settings.SkipUp = 0;
    settings.SkipSown = 0;
    settings.PauseRoll = false;
    NewRegion();
    TTreeRegionWindow* canvas = ActiveRegionWindow();
    QVERIFY(canvas != nullptr);
    TTreeObjectManager& objects = canvas->ObjectManager();
    TTreeObject* box = objects.AddObject(object_type::kTextBox, objects.Root(),
                                         Rect{20, 20, 400, 100}, tree_flag::kState1, "Credits");
    objects.Select(box, select_mode::kOnly);
    objects.SetFocus(box, true, false);
    std::string credits;
    for (int credit = 1; credit <= 400; ++credit) {
      credits += (credit > 1 ? "\nName " : "Name ") + std::to_string(credit) + "\nRole " +
                 std::to_string(credit);
    }
    static_cast<TTreePageObject&>(*box).ImportUtf8Text(credits, {});
    const Rect text = AsObjectNode(box)->Object()->GetBounds();
    QVERIFY(text.bottom > kMaxRegionSide);
    const RegionModel& region = canvas->Region();
    const QSize region_size(region.Width(), region.Height());

    MotionInput input;
    input.horizontal = false;
    input.region_width = region.Width();
    input.region_height = RollStripSize(region.Width(), text).height;
    input.screen_width = 720;
    input.screen_height = 576;
    input.title_show_type = settings.TitleShowType;
    input.settings = MotionSettings{settings.RollDuration, 0, settings.RollCenter, 0, 0, false,
                                    settings.PauseRollPos};
    const MotionPlan plan = PlanMotion(input);

    // The playback steps the stand-in's clock to the frame whose window's
    // middle is nearest the strip's foot, and keeps that frame.
    const testing::LoadedStandIn vaskel(CAPTRIX_VASKEL_STAND_IN);
    CAPTRIX_STAND_IN_CALL(vaskel, vaskel_standin_use_manual_clock)(1);
    const QTemporaryDir frames;
    QVERIFY(frames.isValid());
    double offset = -1.0;
    InstallBoardCommands([&](QWidget*, PlaybackContext& context) {
      const double speed = context.pixel_rate / plan.frame_rate;
      const double foot = plan.pad + input.region_height - context.view_length / 2.0;
      const auto steps = static_cast<std::int32_t>(foot / speed);
      CAPTRIX_STAND_IN_CALL(vaskel, vaskel_standin_step)(steps - 1);
      qputenv("CAPTRIX_VASKEL_FRAMES", frames.path().toUtf8());
      CAPTRIX_STAND_IN_CALL(vaskel, vaskel_standin_step)(1);
      qunsetenv("CAPTRIX_VASKEL_FRAMES");
      offset = steps * speed;
    });
    QVERIFY(Dispatch(cmd::kBoardRoll));
    CAPTRIX_STAND_IN_CALL(vaskel, vaskel_standin_use_manual_clock)(0);
    QVERIFY(ui_->message_boxes.empty());
    QVERIFY(offset > 0.0);

    // The composed strip: the whole text's strip between its pads.
    const auto calls = CAPTRIX_STAND_IN_CALL(vaskel, vaskel_standin_call_count)();
    const auto name = CAPTRIX_STAND_IN_CALL(vaskel, vaskel_standin_call_name);
    const auto argument = CAPTRIX_STAND_IN_CALL(vaskel, vaskel_standin_call_argument);
    int composed = 0;
    for (std::size_t call = 0; call < calls; ++call) {
      if (std::string(name(call)) == "Vaskel_ComposeImage") {
        ++composed;
        QCOMPARE(argument(call, 0), double(region.Width()));
        QCOMPARE(argument(call, 1), double(plan.strip_length));
      }
    }
    QCOMPARE(composed, 1);

    // The frame: credit lines down to the text's foot, blank after it.
    const QImage frame(frames.filePath("frame_00000.png"));
    QVERIFY(!frame.isNull());
    // Against the region's own left edge, left of the text.
    const int left = plan.window_left + 2;
    const int right = plan.window_right - 2;
    const auto inked = [&frame, left, right](int y) {
      for (int x = left + 1; x < right; ++x) {
        if (frame.pixel(x, y) != frame.pixel(left, y)) {
          return true;
        }
      }
      return false;
    };
    const int foot_row = static_cast<int>(plan.pad + text.bottom - offset);
    QVERIFY(foot_row > 40 && foot_row < frame.height() - 40);
    int last_inked = -1;
    int lines = 0;
    for (int y = 0; y < frame.height(); ++y) {
      if (inked(y)) {
        lines += y == 0 || !inked(y - 1) ? 1 : 0;
        last_inked = y;
      }
    }
    QVERIFY2(
        last_inked >= foot_row - 3 && last_inked <= foot_row + 1,
        qPrintable(
            QString("last inked row %1, the text's foot at %2").arg(last_inked).arg(foot_row)));
    QVERIFY(lines >= 10);
    // The region is left as it was.
    QCOMPARE(QSize(region.Width(), region.Height()), region_size);
  }

  // Options > Settings with the KT550 board's driver there (its stand-in):
  // the board's page, changed with the mouse and the keys and closed with
  // OK, gives every control's value to the device, which fades a title
  // previewed and cleared in and out over the new times; the program
  // writes the values into the board's settings as it ends.
  void theKt550PageAppliesEveryControl() {
    cleanup();
    const testing::OwnedStandIn kt550(CAPTRIX_KT550_STAND_IN);
    CAPTRIX_STAND_IN_CALL(kt550, kt550_standin_reset)();
    qputenv(kKt550LibraryVariable, CAPTRIX_KT550_STAND_IN);
    Start([] { return StartBoardOutput(); });
    qunsetenv(kKt550LibraryVariable);
    auto* device = dynamic_cast<KT550Device*>(CurrentVelmoraDevice());
    QVERIFY(device != nullptr);
    QVERIFY(device->IsOpen());
    QCOMPARE(device->HorizontalAlignment(), 2u);
    QCOMPARE(device->ShowTime(), 5);

    bool answered = false;
    QTimer::singleShot(0, this, [&answered] {
      auto* sheet = dynamic_cast<TEPropertySheet*>(QApplication::activeModalWidget());
      QVERIFY(sheet != nullptr);
      QCOMPARE(sheet->PageCount(), 4);
      QTabBar* tabs = sheet->findChild<QTabWidget*>()->tabBar();
      QCOMPARE(tabs->tabText(3), QStringLiteral("KT550"));
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
      TEPropertyPage* page = sheet->CurrentPage();
      QCOMPARE(page, sheet->Page(3));
      auto* board = qobject_cast<QComboBox*>(page->Control(kt550_page::kBoardIndexId));
      QCOMPARE(board->count(), 1);
      QCOMPARE(board->currentText(), QStringLiteral("0"));
      auto* horizontal = qobject_cast<QComboBox*>(page->Control(kt550_page::kHorizontalId));
      horizontal->setFocus();
      QTest::keyClick(horizontal, Qt::Key_End);  // "Right"
      auto* vertical = qobject_cast<QComboBox*>(page->Control(kt550_page::kVerticalId));
      vertical->setFocus();
      QTest::keyClick(vertical, Qt::Key_Home);
      QTest::keyClick(vertical, Qt::Key_Down);  // "Top"
      for (const auto& [id, frames] :
           {std::pair{kt550_page::kShowTimeId, "12"}, std::pair{kt550_page::kHideTimeId, "30"}}) {
        QWidget* edit = page->Control(id);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, frames);
      }
      const QDialogButtonBox* buttons = sheet->findChild<QDialogButtonBox*>();
      QVERIFY2(buttons->button(QDialogButtonBox::Apply)->isEnabled(), "the page marked changed");
      QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
      QTest::mouseClick(ok, Qt::LeftButton);
      answered = true;
    });
    QVERIFY(Dispatch(cmd::kSettings));
    QVERIFY(answered);
    QCOMPARE(device->BoardIndex(), 0);
    QCOMPARE(device->HorizontalAlignment(), kAlignEnd);
    QCOMPARE(device->VerticalAlignment(), kAlignStart);
    QCOMPARE(device->ShowTime(), 12);
    QCOMPARE(device->HideTime(), 30);
    QVERIFY(device->IsOpen());

    // The fade-in and the fade-out: the output layer's transitions.
    NewRegion();
    QVERIFY(Dispatch(cmd::kBoardPreview));
    QVERIFY(Dispatch(cmd::kBoardClear));
    std::vector<std::int32_t> fades;
    for (const testing::Kt550Call& call :
         testing::CallsNamed(testing::Kt550Calls(kt550), "SetProperty")) {
      if (call.arguments[0] == 32) {
        fades.push_back(call.RecordValue(40));
      }
    }
    QCOMPARE(fades, (std::vector<std::int32_t>{-12, -30}));
    QVERIFY(ui_->message_boxes.empty());

    app_.reset();  // the program ends
    const QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Marvont-Zub",
                           "CaptrixProgramWindowTest");
    for (const auto& [key, value] :
         {std::pair{"BoardIndex", "dword:0"}, std::pair{"ShowTime", "dword:c"},
          std::pair{"HideTime", "dword:1e"}, std::pair{"HorizontalAlignment", "dword:3"},
          std::pair{"VerticalAlignment", "dword:1"}}) {
      QCOMPARE(stored.value(QStringLiteral("Settings/KT550/") + QLatin1String(key)).toString(),
               QString::fromLatin1(value));
    }
  }

  void everyMenuWithNoDocument() {
    QCOMPARE(MenuTitles(), (QStringList{"&File", "&View", "&Options", "&Windows", "&Help"}));
    CheckMenus({kFileMenu, kMainViewMenu, kOptionsMenu, kWindowsMenu, kHelpMenu});
    QVERIFY(!Enabled(cmd::kSaveRegion));
    QVERIFY(!Enabled(cmd::kSaveCollectionAs));
    QVERIFY(!Enabled(cmd::kCascadeChildren));
    QVERIFY(Enabled(cmd::kOpenSession));
    QVERIFY(Enabled(cmd::kAbout));
    QVERIFY2(Enabled(cmd::kScreenSizes), "the screen size dialog is installed");
    QVERIFY2(Enabled(cmd::kColorWindow), "the colour editors registered their window");
    QVERIFY(Enabled(cmd::kScreenColor));
  }

  void theToolWindowsAreRestoredInTheOrderOfTheirRows() {
    std::vector<int> commands;
    for (const ToolWindowRow& row : RegisteredToolWindows()) {
      commands.push_back(row.command);
      QVERIFY(Enabled(row.command));
    }
    QCOMPARE(commands, (std::vector<int>{cmd::kColorWindow, cmd::kLightingWindow, cmd::kObjectsTree,
                                         cmd::kFlatGradientWindow, cmd::kLinearGradientWindow,
                                         cmd::kTextureWindow}));
  }

  void theToolWindowsCommandsShowTheirHints_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("status_tip");
    QTest::addColumn<QString>("tool_tip");
    for (const ToolWindowHint& hint : kToolWindowHints) {
      QTest::newRow(hint.name) << hint.command << QString::fromLatin1(hint.status_tip)
                               << QString::fromLatin1(hint.tool_tip);
    }
  }

  // A tool window registered without its row above fails here.
  void everyToolWindowHasItsHintRow() {
    std::vector<int> registered;
    for (const ToolWindowRow& row : RegisteredToolWindows()) {
      registered.push_back(row.command);
    }
    std::vector<int> rows;
    for (const ToolWindowHint& hint : kToolWindowHints) {
      rows.push_back(hint.command);
    }
    std::sort(registered.begin(), registered.end());
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, registered);
  }

  void theToolWindowsCommandsShowTheirHints() {
    QFETCH(int, command);
    QFETCH(QString, status_tip);
    QFETCH(QString, tool_tip);
    const QAction* action = Frame().Actions().Action(command);
    QVERIFY(action != nullptr);
    QCOMPARE(action->statusTip(), status_tip);
    QCOMPARE(action->toolTip(), tool_tip);
  }

  void everyMenuWithARegionActive() {
    NewRegion();
    QCOMPARE(MenuTitles(),
             (QStringList{"&File", "&Edit", "&View", "&Options", "&Windows", "&Help"}));
    CheckMenus({kFileMenu, kRegionEditMenu, kRegionViewMenu, kOptionsMenu,
                kWindowsMenu + DocumentList(), kHelpMenu});
    QVERIFY2(Enabled(cmd::kSaveRegionAs), "the active region frame answers it");
    QVERIFY(Enabled(cmd::kCloseRegion));
    QVERIFY(Enabled(cmd::kSaveSession));
    QVERIFY(Enabled(cmd::kCascadeChildren));
    QVERIFY2(!Enabled(cmd::kSaveCollection), "no collection is active");
  }

  void everyMenuWithACollectionActive() {
    NewRegion();
    QVERIFY(Dispatch(cmd::kNewCollection));
    QCOMPARE(MenuTitles(),
             (QStringList{"&File", "&Edit", "&View", "&Options", "&Windows", "&Help"}));
    CheckMenus({kFileMenu, kCollectionEditMenu, kCollectionViewMenu, kOptionsMenu,
                kWindowsMenu + DocumentList(), kHelpMenu});
    QVERIFY(Enabled(cmd::kSaveCollectionAs));
    QVERIFY(Enabled(cmd::kCloseCollection));
    QVERIFY2(!Enabled(cmd::kSaveRegionAs), "the region is not the active document");
  }

  // Every context menu as the menu walk reads it, whole: a command added
  // to one without its row here fails.
  void everyContextMenuHoldsItsItems() {
    const struct {
      const char* name;
      std::vector<CommandMenuItem> items;
      MenuTexts expected;
    } menus[] = {
        {"region window", RegionWindowMenuItems(), kRegionContextMenu},
        {"object", ObjectNodeMenuItems(), kObjectContextMenu},
        {"group", GroupNodeMenuItems(), kGroupContextMenu},
        {"text editing", TextEditingMenuItems(), kTextEditingContextMenu},
        {"open group", OpenGroupMenuItems(), kOpenGroupContextMenu},
        {"tree drag", TreeDragMenuItems(), kTreeDragContextMenu},
        {"collection style", CollectionStyleMenuItems(), kCollectionStyleContextMenu},
        {"collection background", CollectionBackgroundMenuItems(),
         kCollectionBackgroundContextMenu},
    };
    QStringList differing;
    for (const auto& menu : menus) {
      const std::unique_ptr<QMenu> built = BuildCommandMenu(menu.items, Frame().Router());
      QStringList handled_or_not;  // the walk's check of handlers is the menu bar's
      const MenuTexts walked = Walk(*built, handled_or_not);
      if (walked != menu.expected) {
        // Whole, as QVERIFY2 cuts a long message.
        qInfo().noquote() << menu.name << "menu walked:" << walked.join(u'|');
        differing << QLatin1String(menu.name);
      }
    }
    QVERIFY2(differing.isEmpty(), qPrintable("differing: " + differing.join(u',')));
  }

  // Alt and a letter runs the one item of the open menu it marks: in the
  // menu bar with no document, a region or a collection active, and in
  // every context menu, no two items share a letter, but where the menus'
  // own texts give them one.
  void noTwoItemsOfAMenuShareALetter() {
    QStringList shared;
    const auto check_bar = [this, &shared] {
      for (QAction* title : Frame().menuBar()->actions()) {
        if (title->isVisible()) {
          shared << UngivenSharedLetters(*title->menu(), title->text());
        }
      }
    };
    check_bar();
    NewRegion();
    check_bar();
    QVERIFY(Dispatch(cmd::kNewCollection));
    check_bar();
    const std::vector<CommandMenuItem> context_menus[] = {
        ObjectNodeMenuItems(),      GroupNodeMenuItems(),           TextEditingMenuItems(),
        RegionWindowMenuItems(),    OpenGroupMenuItems(),           TreeDragMenuItems(),
        CollectionStyleMenuItems(), CollectionBackgroundMenuItems()};
    for (const std::vector<CommandMenuItem>& items : context_menus) {
      const std::unique_ptr<QMenu> menu = BuildCommandMenu(items, Frame().Router());
      shared << UngivenSharedLetters(*menu, QStringLiteral("context menu"));
    }
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("; "))));
  }

  // F1 in a styles collection window opens the page on collections, the
  // window's own topic, beside the main window it lies in; F1 in a region
  // window opens the index.
  void f1InACollectionWindowOpensItsOwnTopic() {
    QVERIFY(Dispatch(cmd::kNewCollection));
    QWidget* collection = nullptr;
    for (QWidget* child : Frame().findChildren<QWidget*>()) {
      collection = dynamic_cast<ClipCollectionWindow*>(child) != nullptr ? child : collection;
    }
    QVERIFY(collection != nullptr);
    QTest::keyClick(collection, Qt::Key_F1);
    QCOMPARE(help_->requests.back(), std::make_pair(HelpRequest::kContext, kStylesCollectionTopic));
    QCOMPARE(help_->explained_windows.back(), static_cast<const QWidget*>(&Frame()));
    NewRegion();
    TTreeRegionWindow* canvas = ActiveRegionWindow();
    QVERIFY(canvas != nullptr);
    QTest::keyClick(canvas, Qt::Key_F1);
    QCOMPARE(help_->requests.back().first, HelpRequest::kIndex);
  }

  // In each kind of window, with what it has the focus: every key an
  // action claims is taken by one shortcut at most (Qt runs neither of two),
  // and Ctrl+W repaints the region.
  void noKeyIsClaimedTwiceInAnyWindow() {
    const auto check = [this](QWidget& focus, const char* where) {
      QWidget* window = focus.window();
      window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window));
      focus.setFocus();
      Frame().Actions().UpdateStates();
      ShortcutProbe probe;
      QStringList ambiguous;
      for (const QKeyCombination key : ClaimedKeys()) {
        if (const auto hit = probe.Press(focus, key); hit && hit->ambiguous) {
          ambiguous << QKeySequence(key).toString();
        }
      }
      QVERIFY2(ambiguous.isEmpty(),
               qPrintable(QStringLiteral("%1: %2").arg(where, ambiguous.join(", "))));
    };
    check(Frame(), "the main window with no document");
    NewRegion();
    check(Frame(), "the main window with a region");
    TTreeRegionWindow* canvas = *RegionWindowList().begin();
    check(*canvas, "the region window");
    {
      ShortcutProbe probe;
      const auto hit = probe.Press(*canvas, QKeyCombination(Qt::ControlModifier, Qt::Key_W));
      QVERIFY(hit.has_value());
      QCOMPARE(hit->receiver, Frame().Actions().Action(cmd::kRepaint));
    }
    TLTreeWindow* tree = TreeWindowInstance();
    QVERIFY(tree != nullptr && tree->isVisible());
    check(tree->ObjectBox(), "the objects tree");
    QVERIFY(Dispatch(cmd::kNewCollection));
    auto* collection = dynamic_cast<TCollectionFrame*>(app_->Client()->Documents().back());
    QVERIFY(collection != nullptr);
    check(collection->Collection(), "the collection window");
  }

  // The image export of one region, then the roll image export of another:
  // the dialog proposes the other region's own name, in the folder and with
  // the filter the first export chose, not the file the first was exported
  // to (Enter would have aimed at it).
  void anExportProposesTheRegionsOwnName() {
    NewRegion();
    const std::string exported = folder_->filePath(QStringLiteral("lower_third.bmp")).toStdString();
    dialogs_->answers.push_back(FileDialogAnswer{{exported}, 2});
    QVERIFY(Dispatch(cmd::kExportGraphicFile));
    QVERIFY(std::filesystem::exists(exported));

    NewRegion();
    TTreeRegionWindow* canvas = ActiveRegionWindow();
    QVERIFY(canvas != nullptr);
    const std::string own_name = canvas->Region().Name();
    QVERIFY(!own_name.empty() && own_name != "lower_third");
    // A text box to roll: drawn with the text box tool and typed into.
    QVERIFY(Dispatch(cmd::kNewTextBox));
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas, QPoint(120, 45));
    QTest::mouseMove(canvas, QPoint(220, 70));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(220, 70));
    QTest::keyClicks(canvas, QStringLiteral("Roll"));
    const std::size_t asked = dialogs_->requests.size();
    QVERIFY(Dispatch(cmd::kExportRollImage));
    QCOMPARE(dialogs_->requests.size(), asked + 1);
    const FileDialogRequest& request = dialogs_->requests.back();
    QCOMPARE(request.proposed_name, own_name);
    QCOMPARE(request.folder, folder_->path().toStdString());
    QCOMPARE(request.filter_index, 2);
  }

  void theHintsOfTheFileCommandsReachTheStatusBar() {
    const struct {
      int id;
      const char* status;
    } hints[] = {
        {cmd::kNewRegion, "Create new region"},
        {cmd::kSaveCollection, "Save styles collection data to file"},
        {cmd::kSaveCollectionAs, "Save styles collection data to file with new name"},
        {cmd::kCloseCollection, "Close style collection window"},
        {cmd::kExportGraphicFile, "Export region image to specified file"},
    };
    for (const auto& hint : hints) {
      QCOMPARE(Frame().Actions().Action(hint.id)->statusTip(), QString::fromLatin1(hint.status));
    }
  }

  void theSaveAcceleratorWorksOnAChangedCollectionWithNoMenuOpened() {
    const std::filesystem::path copy =
        std::filesystem::path(folder_->path().toStdString()) / "styles.efc";
    std::filesystem::copy_file(CAPTRIX_COLLECTION_FIXTURE, copy);
    app_->Client()->OpenCollectionFile(copy.string());
    auto* frame = dynamic_cast<TCollectionFrame*>(app_->Client()->Documents().back());
    QVERIFY(frame != nullptr);
    QCoreApplication::processEvents();
    QVERIFY(!frame->IsModified());
    QVERIFY(!Frame().Actions().Action(cmd::kSaveCollection)->isEnabled());
    const auto written_before = std::filesystem::last_write_time(copy);

    // Changed without any event: the accelerator's own key press asks.
    frame->Collection().SortByName();
    QVERIFY(frame->IsModified());
    QWidget& window = frame->Collection();
    window.activateWindow();
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY2(!frame->IsModified(), "Ctrl+Shift+S saved the collection");
    QVERIFY(std::filesystem::last_write_time(copy) >= written_before);
    QVERIFY(dialogs_->requests.empty());

    // Changed again: the toolbar button and the menu item follow at the
    // next input, with no menu opened.
    frame->Collection().SortByType();
    QVERIFY(frame->IsModified());
    QTest::keyClick(&window, Qt::Key_Shift);
    QTRY_VERIFY(Frame().Actions().Action(cmd::kSaveCollection)->isEnabled());
  }

  // A Save As onto a file another window holds is refused with a message
  // naming that window, and the dialog takes another name: the other
  // window's file stays as it was, and no two windows save to one file.
  void aSaveAsOntoAFileAnotherWindowHoldsTakesAnotherName_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("save_as");
    QTest::newRow("region") << QStringLiteral(".rgn") << int(cmd::kSaveRegionAs);
    QTest::newRow("collection") << QStringLiteral(".efc") << int(cmd::kSaveCollectionAs);
  }

  void aSaveAsOntoAFileAnotherWindowHoldsTakesAnotherName() {
    QFETCH(QString, extension);
    QFETCH(int, save_as);
    const std::string ext = extension.toStdString();
    const char* fixture = ext == ".rgn" ? CAPTRIX_REGION_FIXTURE : CAPTRIX_COLLECTION_FIXTURE;
    for (const char* name : {"a", "b"}) {
      std::filesystem::copy_file(fixture, Path(name + ext));
    }
    app_->Client()->OpenDocumentFile(Path("a" + ext));
    DocumentWindow* first = app_->Client()->Documents().back();
    app_->Client()->OpenDocumentFile(Path("b" + ext));
    DocumentWindow* second = app_->Client()->Documents().back();
    QVERIFY(first != second);
    const auto held = testing::FileBytes(Path("a" + ext));
    dialogs_->answers.push_back(FileDialogAnswer{{Path("a" + ext)}, 1});
    dialogs_->answers.push_back(FileDialogAnswer{{Path("c" + ext)}, 1});

    QVERIFY(Dispatch(save_as));
    QCOMPARE(dialogs_->refusals.size(), std::size_t{1});
    const std::string& refusal = dialogs_->refusals.front();
    QVERIFY2(refusal.starts_with("The window of a" + ext + " holds "), refusal.c_str());
    QVERIFY(testing::FileBytes(Path("a" + ext)) == held);
    QVERIFY(std::filesystem::exists(Path("c" + ext)));
    QCOMPARE(second->FilePath(), Path("c" + ext));
    QCOMPARE(first->FilePath(), Path("a" + ext));
  }

  // Every command that writes a file the person names refuses a file
  // another window holds, region or collection, as Save As does: the
  // message names that window's file, the dialog takes another name, and
  // the held files stay as they were.
  void everyCommandThatWritesAFileRefusesOneAnotherWindowHolds_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("from_a_collection");
    QTest::addColumn<bool>("board");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("filter");
    QTest::newRow("Save region As") << int(cmd::kSaveRegionAs) << false << false << "out.rgn" << 1;
    QTest::newRow("Save collection As")
        << int(cmd::kSaveCollectionAs) << true << false << "out.efc" << 1;
    QTest::newRow("Save session") << int(cmd::kSaveSession) << false << false << "out.cpx" << 1;
    QTest::newRow("Export image") << int(cmd::kExportGraphicFile) << false << false << "out.bmp"
                                  << 2;
    QTest::newRow("Export alpha channel")
        << int(cmd::kExportAlphaFile) << false << false << "out.bmp" << 2;
    QTest::newRow("Export roll image")
        << int(cmd::kExportRollImage) << false << false << "out.bmp" << 2;
    QTest::newRow("Export crawl image")
        << int(cmd::kExportCrawlImage) << false << false << "out.bmp" << 2;
    QTest::newRow("Export text as RTF")
        << int(cmd::kExportText) << false << false << "out.rtf" << 1;
    QTest::newRow("Export plain text") << int(cmd::kExportText) << false << false << "out.txt" << 2;
    QTest::newRow("YUV file") << int(cmd::kExportYuvFile) << false << true << "out.yuv" << 1;
    QTest::newRow("YUV file with mask")
        << int(cmd::kExportYuvFileWithMask) << false << true << "out.yuv" << 1;
  }

  void everyCommandThatWritesAFileRefusesOneAnotherWindowHolds() {
    QFETCH(int, command);
    QFETCH(bool, from_a_collection);
    QFETCH(bool, board);
    QFETCH(QString, written);
    QFETCH(int, filter);
    if (board) {
      cleanup();
      Start([] { return StartBoardOutput(); });
    }
    std::filesystem::copy_file(CAPTRIX_REGION_FIXTURE, Path("held.rgn"));
    std::filesystem::copy_file(CAPTRIX_COLLECTION_FIXTURE, Path("held.efc"));
    // The region is named through a ".." step, the collection through a
    // link to it.
    std::filesystem::create_directory(Path("sub"));
    std::filesystem::create_symlink(Path("held.efc"), Path("link.efc"));
    app_->Client()->OpenDocumentFile(Path("held.rgn"));
    app_->Client()->OpenDocumentFile(Path("held.efc"));
    QCOMPARE(app_->Client()->Documents().size(), std::size_t{2});
    const auto held_region = testing::FileBytes(Path("held.rgn"));
    const auto held_collection = testing::FileBytes(Path("held.efc"));
    if (from_a_collection) {
      QVERIFY(Dispatch(cmd::kNewCollection));
    } else {
      // A new region with a text box typed into, focused: roll, crawl and
      // text export act on it.
      NewRegionTyped(QStringLiteral("Held"));
      QVERIFY(Dispatch(cmd::kSelectAll));  // its letters: the text to export
    }
    QVERIFY(Enabled(command));
    const std::string out = Path(written.toStdString());
    dialogs_->answers.push_back(FileDialogAnswer{{Path("sub/../held.rgn")}, filter});
    dialogs_->answers.push_back(FileDialogAnswer{{Path("link.efc")}, filter});
    dialogs_->answers.push_back(FileDialogAnswer{{out}, filter});
    if (command == cmd::kSaveSession) {
      // The new region's name, which the session asks before it is written.
      dialogs_->answers.push_back(FileDialogAnswer{{Path("typed.rgn")}, 1});
    }

    QVERIFY(Dispatch(command));
    QTRY_VERIFY(dialogs_->answers.empty());
    QCOMPARE(dialogs_->refusals.size(), std::size_t{2});
    QVERIFY2(dialogs_->refusals[0].starts_with("The window of held.rgn holds "),
             dialogs_->refusals[0].c_str());
    QVERIFY2(dialogs_->refusals[1].starts_with("The window of held.efc holds "),
             dialogs_->refusals[1].c_str());
    QTRY_VERIFY2(std::filesystem::exists(out), out.c_str());
    if (command == cmd::kSaveSession) {
      // A session saves each document to its own file as well: the held
      // files stay the documents they were.
      for (const char* held : {"held.rgn", "held.efc"}) {
        const auto bytes = testing::FileBytes(Path(held));
        QVERIFY2(bytes.size() > 8 && std::equal(kCompoundFileSignature.begin(),
                                                kCompoundFileSignature.end(), bytes.begin()),
                 held);
      }
    } else {
      QVERIFY(testing::FileBytes(Path("held.rgn")) == held_region);
      QVERIFY(testing::FileBytes(Path("held.efc")) == held_collection);
    }
  }

  // Save session saves each region first, asking a name for one without a
  // file: the session's own file is refused (however spelt), and so is a
  // file another region of the same save took, the dialog taking another
  // name; Cancel at a region's name stops the save, the session file left
  // as it was and the region still changed. Checked on disk.
  void saveSessionNeverWritesOverARegionItSaves_data() {
    QTest::addColumn<QStringList>("typed");     // a new region typed into each
    QTest::addColumn<QStringList>("names");     // given at the regions' names; "" cancels
    QTest::addColumn<QStringList>("refusals");  // how each refusal begins
    QTest::addColumn<QStringList>("listed");    // the regions the session lists; none:
                                                // the session file is left as it was
    const QString session = QStringLiteral("The session being saved is written to ");
    const QString held = QStringLiteral("The window of a.rgn holds ");
    QTest::newRow("the session's own file")
        << QStringList{"Evening"} << QStringList{"s.cpx", "a.rgn"} << QStringList{session}
        << QStringList{"a.rgn"};
    QTest::newRow("the session's own file through a '..' step")
        << QStringList{"Evening"} << QStringList{"sub/../s.cpx", "a.rgn"} << QStringList{session}
        << QStringList{"a.rgn"};
    QTest::newRow("the file another region of the save took")
        << QStringList{"Evening", "News"} << QStringList{"a.rgn", "a.rgn", "b.rgn"}
        << QStringList{held} << QStringList{"a.rgn", "b.rgn"};
    QTest::newRow("Cancel at the region's name")
        << QStringList{"Evening"} << QStringList{""} << QStringList{} << QStringList{};
    QTest::newRow("Cancel after a refusal") << QStringList{"Evening"} << QStringList{"s.cpx", ""}
                                            << QStringList{session} << QStringList{};
    QTest::newRow("Cancel at the second region's name")
        << QStringList{"Evening", "News"} << QStringList{"a.rgn", ""} << QStringList{}
        << QStringList{};
  }

  void saveSessionNeverWritesOverARegionItSaves() {
    QFETCH(QStringList, typed);
    QFETCH(QStringList, names);
    QFETCH(QStringList, refusals);
    QFETCH(QStringList, listed);
    const QString session_refusal = QStringLiteral("The session being saved is written to ");
    std::filesystem::create_directory(Path("sub"));
    const std::string session = Path("s.cpx");
    const std::vector<std::uint8_t> earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    {
      std::ofstream(session, std::ios::binary)
          .write(reinterpret_cast<const char*>(earlier.data()),
                 static_cast<std::streamsize>(earlier.size()));
    }
    for (const QString& text : typed) {
      NewRegionTyped(text);
    }
    // The session named with a ".." step, as a person may type it.
    dialogs_->answers.push_back(FileDialogAnswer{{Path("sub/../s.cpx")}, 1});
    for (const QString& name : names) {
      dialogs_->answers.push_back(
          name.isEmpty() ? std::nullopt
                         : std::optional(FileDialogAnswer{{Path(name.toStdString())}, 1}));
    }

    QVERIFY(Dispatch(cmd::kSaveSession));
    QVERIFY(dialogs_->answers.empty());
    QCOMPARE(dialogs_->refusals.size(), static_cast<std::size_t>(refusals.size()));
    for (qsizetype i = 0; i < refusals.size(); ++i) {
      const std::string& refusal = dialogs_->refusals[static_cast<std::size_t>(i)];
      QVERIFY2(refusal.starts_with(refusals[i].toStdString()), refusal.c_str());
      // The session's file named as the session names it, cleaned.
      if (refusals[i] == session_refusal) {
        QCOMPARE(refusal, session_refusal.toStdString() + session + ".\nChoose another name.");
      }
    }
    // Each region's dialog says which region it asks about.
    for (std::size_t i = 1; i < dialogs_->requests.size(); ++i) {
      const std::string& title = dialogs_->requests[i].title;
      const std::string words =
          typed[static_cast<qsizetype>(std::min(i - 1, static_cast<std::size_t>(typed.size() - 1)))]
              .toStdString();
      QVERIFY2(title.starts_with("Save Region As - ") && title.ends_with(": \"" + words + '"'),
               title.c_str());
    }
    // A session stopped says that its file was not written.
    if (listed.isEmpty()) {
      QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
      QCOMPARE(ui_->message_boxes[0].text,
               "The session file " + session +
                   " was not written: a document of the session was not saved.");
    } else {
      QVERIFY2(ui_->message_boxes.empty(),
               ui_->message_boxes.empty() ? "" : ui_->message_boxes.front().text.c_str());
    }
    const std::vector<DocumentWindow*> regions = app_->Client()->Documents(DocumentType::kRegion);
    QCOMPARE(regions.size(), static_cast<std::size_t>(typed.size()));
    if (listed.isEmpty()) {
      QVERIFY(testing::FileBytes(session) == earlier);
      // The region not saved stays changed: closing would ask about it.
      QVERIFY(regions.back()->IsModified());
      QVERIFY(regions.back()->FilePath().empty());
      return;
    }
    std::vector<SessionEntry> entries;
    for (const QString& region : listed) {
      entries.push_back({kSessionRegionTag, region.toStdString()});
    }
    QVERIFY(testing::FileBytes(session) == BuildSessionFile(entries));
    for (std::size_t i = 0; i < regions.size(); ++i) {
      const std::string file = Path(listed[static_cast<qsizetype>(i)].toStdString());
      QCOMPARE(regions[i]->FilePath(), file);
      QVERIFY(!regions[i]->IsModified());
      QCOMPARE(SavedText(file), typed[static_cast<qsizetype>(i)].toStdString());
    }
  }

  // A region's name that is, or will become, the session's file through
  // symbolic links (dangling, a link to a link, in a linked folder, or the
  // session itself named by a link) is refused as the session's own name
  // is: the region goes to the next name, the session to its file, and
  // the links stay as they were. Checked on disk.
  void saveSessionRefusesANameLinkedToItsFile_data() {
    QTest::addColumn<QStringList>("links");  // "name>target", made in order
    QTest::addColumn<QString>("session");    // the name given to the session
    QTest::addColumn<QString>("region");     // the region's first name, refused
    QTest::newRow("a dangling link to the session") << QStringList{"link.rgn>s.cpx"} << "s.cpx"
                                                    << "link.rgn";
    QTest::newRow("a link to a dangling link")
        << QStringList{"l1.rgn>l2.rgn", "l2.rgn>s.cpx"} << "s.cpx"
        << "l1.rgn";
    QTest::newRow("a dangling link in a linked folder")
        << QStringList{"linked>sub", "sub/l.rgn>s.cpx"} << "sub/s.cpx"
        << "linked/l.rgn";
    QTest::newRow("the session named by a dangling link") << QStringList{"s.cpx>new.rgn"} << "s.cpx"
                                                          << "new.rgn";
    QTest::newRow("the session named by a link into a linked folder")
        << QStringList{"s.cpx>linked/new.rgn", "linked>sub"} << "s.cpx"
        << "sub/new.rgn";
  }

  void saveSessionRefusesANameLinkedToItsFile() {
    QFETCH(QStringList, links);
    QFETCH(QString, session);
    QFETCH(QString, region);
    std::filesystem::create_directories(Path("sub/deep"));
    for (const QString& link : links) {
      const QStringList parts = link.split(QLatin1Char('>'));
      std::filesystem::create_symlink(parts[1].toStdString(), Path(parts[0].toStdString()));
    }
    NewRegionTyped(QStringLiteral("Evening"));
    dialogs_->answers.push_back(FileDialogAnswer{{Path(session.toStdString())}, 1});
    dialogs_->answers.push_back(FileDialogAnswer{{Path(region.toStdString())}, 1});
    dialogs_->answers.push_back(FileDialogAnswer{{Path("a.rgn")}, 1});

    QVERIFY(Dispatch(cmd::kSaveSession));
    QVERIFY(dialogs_->answers.empty());
    QCOMPARE(dialogs_->refusals.size(), std::size_t{1});
    QVERIFY2(dialogs_->refusals[0].starts_with("The session being saved is written to "),
             dialogs_->refusals[0].c_str());
    QVERIFY2(ui_->message_boxes.empty(),
             ui_->message_boxes.empty() ? "" : ui_->message_boxes.front().text.c_str());
    const std::string saved = Path("a.rgn");
    QCOMPARE(app_->Client()->Documents(DocumentType::kRegion).front()->FilePath(), saved);
    QCOMPARE(SavedText(saved), std::string("Evening"));
    // The region lies in the session's folder, or is listed by its whole name.
    const std::string listed = session.contains(QLatin1Char('/')) ? saved : "a.rgn";
    const std::vector<SessionEntry> entries = {{kSessionRegionTag, listed}};
    QVERIFY(testing::FileBytes(Path(session.toStdString())) == BuildSessionFile(entries));
    for (const QString& link : links) {
      QVERIFY(std::filesystem::is_symlink(Path(link.split(QLatin1Char('>'))[0].toStdString())));
    }
  }

  // Save As of a new region proposes the region's own name, not the file
  // the last region was saved to; a region with a file, that file.
  void saveAsProposesTheRegionsOwnName() {
    NewRegion();
    dialogs_->answers.push_back(FileDialogAnswer{{Path("credits.rgn")}, 1});
    QVERIFY(Dispatch(cmd::kSaveRegionAs));
    QVERIFY(std::filesystem::exists(Path("credits.rgn")));

    NewRegion();
    TTreeRegionWindow* canvas = ActiveRegionWindow();
    QVERIFY(canvas != nullptr);
    const std::string own_name = canvas->Region().Name();
    QVERIFY(!own_name.empty() && own_name != "credits");
    QVERIFY(Dispatch(cmd::kSaveRegionAs));  // cancelled
    QCOMPARE(dialogs_->requests.back().proposed_name, own_name);
    QCOMPARE(dialogs_->requests.back().title, std::string("Save Region As"));

    app_->Client()->setActiveSubWindow(app_->Client()->subWindowList().front());
    QVERIFY(Dispatch(cmd::kSaveRegionAs));  // cancelled
    QCOMPARE(dialogs_->requests.back().proposed_name, Path("credits"));
  }

  // Held files are one rule however the name given to a save is spelt:
  // a relative name, ".." steps, a symbolic link, a linked folder, a hard
  // link all name the file the window holds.
  void aHeldFileIsRefusedHoweverItsNameIsSpelt_data() {
    QTest::addColumn<QString>("spelt");
    QTest::newRow("a relative name") << "held.rgn";
    QTest::newRow("a '..' step") << "titles/../held.rgn";
    QTest::newRow("a symbolic link") << "link.rgn";
    QTest::newRow("a linked folder") << "linked/held.rgn";
    QTest::newRow("a hard link") << "hard.rgn";
  }

  void aHeldFileIsRefusedHoweverItsNameIsSpelt() {
    QFETCH(QString, spelt);
    const std::filesystem::path folder(folder_->path().toStdString());
    std::filesystem::copy_file(CAPTRIX_REGION_FIXTURE, folder / "held.rgn");
    std::filesystem::create_directory(folder / "titles");
    std::filesystem::create_symlink(folder / "held.rgn", folder / "link.rgn");
    std::filesystem::create_directory_symlink(folder, folder / "linked");
    std::filesystem::create_hard_link(folder / "held.rgn", folder / "hard.rgn");
    app_->Client()->OpenDocumentFile(Path("held.rgn"));
    const auto held = testing::FileBytes(Path("held.rgn"));
    NewRegion();
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    dialogs_->answers.push_back(FileDialogAnswer{{spelt.toStdString()}, 1});
    dialogs_->answers.push_back(FileDialogAnswer{{Path("other.rgn")}, 1});
    const bool ran = Dispatch(cmd::kSaveRegionAs);
    std::filesystem::current_path(previous);
    QVERIFY(ran);
    QCOMPARE(dialogs_->refusals.size(), std::size_t{1});
    // The dialog keeps the person from that window: the refusal asks for
    // another name only.
    QVERIFY2(dialogs_->refusals[0].ends_with(".\nChoose another name."),
             dialogs_->refusals[0].c_str());
    QVERIFY(testing::FileBytes(Path("held.rgn")) == held);
    QVERIFY(std::filesystem::exists(Path("other.rgn")));
  }

  // Two windows of one file name in different folders: each caption and
  // its item in the Windows menu show the folder that tells them apart,
  // the current one checked; choosing one brings it forward; a refusal
  // and a close question name the file so, without the zoom. Once one
  // goes, the other is named by its file alone again.
  void windowsOfOneFileNameInTwoFoldersAreToldApart_data() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("regions") << QStringLiteral(".rgn");
    QTest::newRow("collections") << QStringLiteral(".efc");
  }

  void windowsOfOneFileNameInTwoFoldersAreToldApart() {
    QFETCH(QString, extension);
    const std::string ext = extension.toStdString();
    const bool region = ext == ".rgn";
    const std::string name = "a" + ext;
    for (const char* folder : {"news", "sport"}) {
      std::filesystem::create_directory(Path(folder));
      std::filesystem::copy_file(region ? CAPTRIX_REGION_FIXTURE : CAPTRIX_COLLECTION_FIXTURE,
                                 Path(std::string(folder) + "/" + name));
    }
    app_->Client()->OpenDocumentFile(Path("news/" + name));
    DocumentWindow* news = app_->Client()->Documents().back();
    QVERIFY2(news->windowTitle().startsWith(QString::fromStdString(name)),
             qPrintable(news->windowTitle()));
    app_->Client()->OpenDocumentFile(Path("sport/" + name));
    DocumentWindow* sport = app_->Client()->Documents().back();
    QVERIFY(news != sport);
    const QString news_name = QString::fromStdString("news/" + name);
    const QString sport_name = QString::fromStdString("sport/" + name);
    const auto named = [](const DocumentWindow* window, const QString& shown) {
      // A region's caption goes on with its zoom, after two spaces.
      const QString caption = window->windowTitle();
      return caption == shown || caption.startsWith(shown + QStringLiteral("  ("));
    };
    QVERIFY2(named(news, news_name), qPrintable(news->windowTitle()));
    QVERIFY2(named(sport, sport_name), qPrintable(sport->windowTitle()));
    QVERIFY2(Frame().windowTitle().contains(sport_name), qPrintable(Frame().windowTitle()));

    // The Windows menu lists both, numbered, the current one checked.
    QMenu* windows = &WindowsMenu();
    Q_EMIT windows->aboutToShow();
    QList<QAction*> items = windows->actions();
    QVERIFY(items.size() > 3);
    items = items.mid(items.size() - 3);
    QVERIFY(items[0]->isSeparator());
    QCOMPARE(items[1]->text(), QStringLiteral("&1 ") + news->windowTitle());
    QCOMPARE(items[2]->text(), QStringLiteral("&2 ") + sport->windowTitle());
    QVERIFY(!items[1]->isChecked());
    QVERIFY(items[2]->isChecked());
    items[1]->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(app_->Client()->currentSubWindow()->widget(), news);
    QVERIFY2(Frame().windowTitle().contains(news_name), qPrintable(Frame().windowTitle()));
    Q_EMIT windows->aboutToShow();
    items = windows->actions().mid(windows->actions().size() - 2);
    QVERIFY(items[0]->isChecked());
    QVERIFY(!items[1]->isChecked());

    // A save onto the other's file names that window by its file.
    dialogs_->answers.push_back(FileDialogAnswer{{Path("sport/" + name)}, 1});
    dialogs_->answers.push_back(FileDialogAnswer{{Path("news/b" + ext)}, 1});
    QVERIFY(Dispatch(region ? cmd::kSaveRegionAs : cmd::kSaveCollectionAs));
    QCOMPARE(dialogs_->refusals.size(), std::size_t{1});
    const std::string& refusal = dialogs_->refusals.front();
    QVERIFY2(refusal.starts_with("The window of " + sport_name.toStdString() + " holds "),
             refusal.c_str());
    QVERIFY2(refusal.find("  (") == std::string::npos, refusal.c_str());
    // Saved as b, the window no longer shares its name: both are named by
    // their files alone.
    QTRY_VERIFY2(named(news, QString::fromStdString("b" + ext)), qPrintable(news->windowTitle()));
    QTRY_VERIFY2(named(sport, QString::fromStdString(name)), qPrintable(sport->windowTitle()));
    dialogs_->answers.push_back(FileDialogAnswer{{Path("news/" + name)}, 1});
    QVERIFY(Dispatch(region ? cmd::kSaveRegionAs : cmd::kSaveCollectionAs));
    QTRY_VERIFY2(named(news, news_name), qPrintable(news->windowTitle()));
    QTRY_VERIFY2(named(sport, sport_name), qPrintable(sport->windowTitle()));

    // The close question names the file with its folder.
    if (auto* frame = dynamic_cast<TTreeRegionFrame*>(news)) {
      frame->Region().SetModified(true);
    } else {
      dynamic_cast<TCollectionFrame&>(*news).Collection().ToggleAutoSort();
    }
    ui_->answers.push_back(mb::kIdCancel);
    const std::size_t boxes = ui_->message_boxes.size();
    QVERIFY(!news->CanClose());
    QCOMPARE(ui_->message_boxes.size(), boxes + 1);
    const std::string& question = ui_->message_boxes.back().text;
    QVERIFY2(question.find(news_name.toStdString()) != std::string::npos, question.c_str());
    QVERIFY2(question.find("  (") == std::string::npos, question.c_str());

    // The other goes: this one is named by its file alone again.
    QVERIFY(sport->CanClose());
    sport->CloseAsAgreed();
    QTRY_COMPARE(app_->Client()->Documents().size(), std::size_t{1});
    QTRY_VERIFY2(named(news, QString::fromStdString(name)), qPrintable(news->windowTitle()));
  }

  // A window's caption names the file it saves to: as opened, opened from
  // a copy of a file (whose stored name is the original's), after Save As,
  // and after a Save As that failed, which leaves the window with the file
  // it held.
  void theCaptionNamesTheFileTheWindowSavesTo_data() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("region") << QStringLiteral(".rgn");
    QTest::newRow("collection") << QStringLiteral(".efc");
  }

  void theCaptionNamesTheFileTheWindowSavesTo() {
    QFETCH(QString, extension);
    const std::string ext = extension.toStdString();
    const bool region = ext == ".rgn";
    std::filesystem::copy_file(region ? CAPTRIX_REGION_FIXTURE : CAPTRIX_COLLECTION_FIXTURE,
                               Path("weather" + ext));
    // The copy keeps the name stored inside it.
    std::filesystem::copy_file(Path("weather" + ext), Path("weather3" + ext));
    const int save_as = region ? cmd::kSaveRegionAs : cmd::kSaveCollectionAs;
    const auto caption_starts = [](const DocumentWindow* window, const std::string& name) {
      return window->windowTitle().toStdString().starts_with(name);
    };

    app_->Client()->OpenDocumentFile(Path("weather" + ext));
    app_->Client()->OpenDocumentFile(Path("weather3" + ext));
    QCOMPARE(app_->Client()->Documents().size(), std::size_t{2});
    DocumentWindow* copy = app_->Client()->Documents().back();
    QVERIFY2(caption_starts(app_->Client()->Documents().front(), "weather" + ext),
             qPrintable(app_->Client()->Documents().front()->windowTitle()));
    QVERIFY2(caption_starts(copy, "weather3" + ext), qPrintable(copy->windowTitle()));
    // Its close question names that file too.
    if (auto* frame = dynamic_cast<TTreeRegionFrame*>(copy)) {
      frame->Region().SetModified(true);
    } else {
      dynamic_cast<TCollectionFrame&>(*copy).Collection().ToggleAutoSort();
    }
    ui_->answers.push_back(mb::kIdCancel);
    QVERIFY(!copy->CanClose());
    QVERIFY(!ui_->message_boxes.empty());
    QVERIFY2(ui_->message_boxes.back().text.find("weather3" + ext) != std::string::npos,
             ui_->message_boxes.back().text.c_str());

    dialogs_->answers.push_back(FileDialogAnswer{{Path("renamed" + ext)}, 1});
    QVERIFY(Dispatch(save_as));
    QVERIFY(std::filesystem::exists(Path("renamed" + ext)));
    QVERIFY2(caption_starts(copy, "renamed" + ext), qPrintable(copy->windowTitle()));

    // A folder that does not exist: the save fails and is reported.
    // While the failure is reported the caption still names the file.
    const std::size_t boxes = ui_->message_boxes.size();
    QString caption_under_report;
    ui_->while_message_box_up = [&caption_under_report, copy] {
      caption_under_report = copy->windowTitle();
    };
    dialogs_->answers.push_back(FileDialogAnswer{{Path("missing/lost" + ext)}, 1});
    QVERIFY(Dispatch(save_as));
    ui_->while_message_box_up = nullptr;
    QCOMPARE(ui_->message_boxes.size(), boxes + 1);
    QVERIFY2(caption_under_report.startsWith(QString::fromStdString("renamed" + ext)),
             qPrintable(caption_under_report));
    QVERIFY(!std::filesystem::exists(Path("missing/lost" + ext)));
    QVERIFY2(caption_starts(copy, "renamed" + ext), qPrintable(copy->windowTitle()));
    QCOMPARE(copy->FilePath(), Path("renamed" + ext));
  }

  // OK in a dialog without a change, or Cancel, leaves the document as it
  // was: it is not marked changed, records no undo step, and closing asks
  // nothing. Where a row's region was saved with a taller text box, or
  // with a background image, the dialog shows that.
  void anOkThatChangesNothingMarksNothingChanged_data() {
    QTest::addColumn<bool>("collection");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("saved_with");  // "taller box", "image" or nothing
    const QString ok = QStringLiteral("OK");
    const QString cancel = QStringLiteral("Cancel");
    const QString none;
    QTest::newRow("Effects List") << false << int(cmd::kEffectsList) << ok << none;
    QTest::newRow("Paragraph") << false << int(cmd::kParagraph) << ok << none;
    QTest::newRow("Paragraph of a box typed into")
        << false << int(cmd::kParagraph) << ok << QStringLiteral("typed box");
    QTest::newRow("Paragraph over a background image")
        << false << int(cmd::kParagraph) << ok << QStringLiteral("image");
    QTest::newRow("Paragraph of a taller box")
        << false << int(cmd::kParagraph) << ok << QStringLiteral("taller box");
    QTest::newRow("Object Properties") << false << int(cmd::kProperties) << ok << none;
    QTest::newRow("a region's Background Color")
        << false << int(cmd::kBackgroundColor) << ok << none;
    QTest::newRow("a region's Background Image, none")
        << false << int(cmd::kRegionBackgroundImage) << ok << none;
    QTest::newRow("a region's Background Image")
        << false << int(cmd::kRegionBackgroundImage) << ok << QStringLiteral("image");
    QTest::newRow("a one-run Font") << false << int(cmd::kFont) << ok << none;
    QTest::newRow("a collection's Name") << true << int(cmd::kStyleName) << ok << none;
    QTest::newRow("a collection's Background Color")
        << true << int(cmd::kBackgroundColor) << ok << none;
    QTest::newRow("a collection's Effects list") << true << int(cmd::kEffectsList) << ok << none;
    QTest::newRow("a collection's Font") << true << int(cmd::kFont) << ok << none;
    QTest::newRow("a collection's Effects list cancelled")
        << true << int(cmd::kEffectsList) << cancel << none;
    QTest::newRow("a collection's Font cancelled") << true << int(cmd::kFont) << cancel << none;
  }

  void anOkThatChangesNothingMarksNothingChanged() {
    QFETCH(bool, collection);
    QFETCH(int, command);
    QFETCH(QString, button);
    QFETCH(QString, saved_with);
    const std::string file = Path(collection ? "styles.efc" : "title.rgn");
    std::filesystem::copy_file(collection ? CAPTRIX_COLLECTION_FIXTURE : CAPTRIX_REGION_FIXTURE,
                               file);
    app_->Client()->OpenDocumentFile(file);
    QCOMPARE(app_->Client()->Documents().size(), std::size_t{1});
    DocumentWindow* document = app_->Client()->Documents().front();
    if (auto* region = dynamic_cast<TTreeRegionFrame*>(document)) {
      // The region's text box, focused: the text commands act on it.
      auto& objects = static_cast<TTreeObjectManager&>(*region->ObjectManager());
      TTreeObject* box = objects.Root()->FirstChild();
      while (box != nullptr && !box->IsA(classes::TTreePageObject)) {
        box = box->Next();
      }
      QVERIFY2(box != nullptr, "the fixture has a text box");
      objects.SetFocus(box, true, true);
      objects.Select(box, select_mode::kOnly);
      if (saved_with == QStringLiteral("typed box")) {
        TypeIntoANewTextBox(QStringLiteral("Typed"));
      } else if (saved_with == QStringLiteral("taller box")) {
        TPageObject& text = *static_cast<TTreePageObject*>(box)->Box();
        text.SetSize(text.Rectangle().Width(), text.Rectangle().Height() + 40);
      } else if (saved_with == QStringLiteral("image")) {
        const std::string image = Path("back.bmp");
        QImage pixels(8, 6, QImage::Format_RGB32);
        pixels.fill(Qt::darkCyan);
        QVERIFY(pixels.save(QString::fromStdString(image)));
        region->RegionWindow().SetBackgroundFileName(image);
        region->Region().SetBackgroundImage(image, 0x33000000);  // right, bottom
        region->RegionWindow().UpdateBackground();
      }
      if (!saved_with.isEmpty()) {
        QVERIFY(region->SaveRegion());
      }
    } else {
      // The collection's window has the keys, as after a click on its
      // selected tile: its commands come before a tool window's.
      for (QWidget* child : document->findChildren<QWidget*>()) {
        if (auto* styles = dynamic_cast<ClipCollectionWindow*>(child)) {
          Frame().activateWindow();
          styles->setFocus();
          break;
        }
      }
    }
    QCoreApplication::processEvents();
    QVERIFY(!document->IsModified());
    const auto written = std::filesystem::last_write_time(file);
    const int undo_steps = UndoSteps(*document);

    bool pressed = false;
    PressTheButtonOfTheNextDialog(button, pressed);
    QVERIFY(Dispatch(command));
    QTRY_VERIFY(pressed);
    QCoreApplication::processEvents();
    QVERIFY(!document->IsModified());
    QVERIFY(!Enabled(collection ? cmd::kSaveCollection : cmd::kSaveRegion));
    QCOMPARE(UndoSteps(*document), undo_steps);
    QVERIFY(app_->Client()->CloseAllDocuments());
    QVERIFY2(ui_->message_boxes.empty(),
             ui_->message_boxes.empty() ? "" : ui_->message_boxes.front().text.c_str());
    QCOMPARE(std::filesystem::last_write_time(file), written);
  }

  // A styles collection window activated by a click on its title bar
  // takes the keys: Insert adds a style from the region's selection.
  void aCollectionActivatedByItsTitleBarTakesTheKeys() {
    Frame().show();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    const std::string region_file = Path("title.rgn");
    const std::string collection_file = Path("styles.efc");
    std::filesystem::copy_file(CAPTRIX_REGION_FIXTURE, region_file);
    std::filesystem::copy_file(CAPTRIX_COLLECTION_FIXTURE, collection_file);
    app_->Client()->OpenDocumentFile(collection_file);
    auto* collection = dynamic_cast<TCollectionFrame*>(app_->Client()->Documents().back());
    QVERIFY(collection != nullptr);
    QMdiSubWindow* collection_child = app_->Client()->activeSubWindow();
    app_->Client()->OpenDocumentFile(region_file);
    auto* region = dynamic_cast<TTreeRegionFrame*>(app_->Client()->Documents().back());
    QVERIFY(region != nullptr);
    auto& objects = static_cast<TTreeObjectManager&>(*region->ObjectManager());
    TTreeObject* first = objects.Root()->FirstChild();
    QVERIFY(first != nullptr);
    objects.Select(first, select_mode::kOnly);
    // The region's window has the keys, as after a click in it.
    TTreeRegionWindow* canvas = nullptr;
    for (TTreeRegionWindow* open : RegionWindowList()) {
      canvas = region->isAncestorOf(open) ? open : canvas;
    }
    QVERIFY(canvas != nullptr);
    canvas->activateWindow();
    canvas->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(canvas));
    const int styles = collection->Collection().Count();

    const int title_bar = collection_child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                                 collection_child);
    QTest::mouseClick(collection_child, Qt::LeftButton, {},
                      QPoint(collection_child->width() / 2, title_bar / 2));
    QTRY_COMPARE(app_->Client()->activeSubWindow(), collection_child);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&collection->Collection()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QCOMPARE(collection->Collection().Count(), styles + 1);
  }

  void arrangingTheWindows() {
    QVERIFY(Dispatch(cmd::kNewCollection));
    QVERIFY(Dispatch(cmd::kNewCollection));
    const QList<QMdiSubWindow*> children = app_->Client()->subWindowList();
    QCOMPARE(children.size(), 2);
    // Opened one after the other: cascaded, not on one spot.
    QCOMPARE(children[0]->pos(), QPoint(0, 0));
    QVERIFY(children[1]->x() > 0);
    QCOMPARE(children[1]->y(), children[1]->x());
    QVERIFY(Dispatch(cmd::kTileChildren));
    QVERIFY(children[0]->geometry().topLeft() != children[1]->geometry().topLeft());
    QVERIFY(Dispatch(cmd::kCascadeChildren));
    QVERIFY(children[0]->geometry().topLeft() != children[1]->geometry().topLeft());
    for (QMdiSubWindow* child : children) {
      child->showMinimized();
    }
    QVERIFY(Dispatch(cmd::kArrangeIcons));
    const int bottom = app_->Client()->viewport()->height();
    QCOMPARE(children[0]->geometry().bottom() + 1, bottom);
    QCOMPARE(children[1]->geometry().bottom() + 1, bottom);
    QCOMPARE(children[0]->x(), 0);
    QCOMPARE(children[1]->x(), children[0]->width());
  }

  void theStatusBarShowsOvertypeAndTheLockKeys() {
    QVERIFY(Dispatch(cmd::kNewCollection));
    QWidget& window =
        dynamic_cast<TCollectionFrame&>(*app_->Client()->Documents().back()).Collection();
    // The keys go to the main window, as after a click on it, not to the
    // objects tree window that opened at start-up.
    Frame().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&Frame()));
    window.setFocus();
    QVERIFY(!StatusBarShows("OVR"));
    QTest::keyClick(&window, Qt::Key_Insert);
    QVERIFY(StatusBarShows("OVR"));
    QTest::keyClick(&window, Qt::Key_Insert, Qt::ShiftModifier);  // a paste, not overtype
    QVERIFY(StatusBarShows("OVR"));
    QTest::keyClick(&window, Qt::Key_Insert);
    QVERIFY(!StatusBarShows("OVR"));
    // No window system to ask here: the lock keys follow their presses.
    const bool caps_lock = StatusBarShows("CAP");
    QTest::keyClick(&window, Qt::Key_CapsLock);
    QCOMPARE(StatusBarShows("CAP"), !caps_lock);
  }

  void aNewTextBoxTakesTheStoredDefaultFont() {
    const DefaultTextFont& font = DefaultTextFontSettings();
    QCOMPARE(QString::fromLatin1(font.font.lfFaceName), QStringLiteral("Arial"));
    QCOMPARE(font.font.lfHeight, -24);
    QCOMPARE(font.font.lfWeight, 400);
    const GObjectRef object = TGObject::Create(object_type::kTextBox, 0, 0, 200, 50);
    const auto* box = dynamic_cast<const TPageObject*>(object.get());
    QVERIFY(box != nullptr);
    QCOMPARE(box->CurrentFont()->LogicalFont().lfHeight, -24);
    QCOMPARE(QString::fromLatin1(box->CurrentFont()->LogicalFont().lfFaceName),
             QStringLiteral("Arial"));
  }

  void aMinimisedWindowComesBackAsItWasBefore() {
    Frame().showMaximized();
    Frame().showMinimized();
    QVERIFY(Frame().isMinimized());
    Frame().BringToFront();
    QVERIFY(!Frame().isMinimized());
    QVERIFY2(Frame().isMaximized(), "maximised stays maximised");
    Frame().showNormal();
    Frame().showMinimized();
    Frame().BringToFront();
    QVERIFY(!Frame().isMinimized());
    QVERIFY(!Frame().isMaximized());
  }

  // With CAPTRIX_SCREENSHOT_DIR set (run on a display, e.g. under
  // xvfb-run with -platform xcb), saves the main window with a region and
  // with a collection active, for a person to look at.
  // Closing the program asks every modified document in turn and closes
  // none unless every answer allowed it: Yes saves, No only records the
  // answer, and a Cancel at any question, the last included, keeps every
  // region and collection open with its edits.
  void aCancelledCloseQuestionKeepsEveryDocument_data() {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<bool>>("written");  // region a, region b, the collection
    QTest::addColumn<bool>("closed");
    QTest::newRow("No, then Cancel")
        << QList<int>{mb::kIdNo, mb::kIdCancel} << QList<bool>{false, false, false} << false;
    QTest::newRow("Yes, then Cancel")
        << QList<int>{mb::kIdYes, mb::kIdCancel} << QList<bool>{true, false, false} << false;
    QTest::newRow("Cancel first") << QList<int>{mb::kIdCancel} << QList<bool>{false, false, false}
                                  << false;
    QTest::newRow("No, No, Cancel at the last") << QList<int>{mb::kIdNo, mb::kIdNo, mb::kIdCancel}
                                                << QList<bool>{false, false, false} << false;
    QTest::newRow("No, No, No") << QList<int>{mb::kIdNo, mb::kIdNo, mb::kIdNo}
                                << QList<bool>{false, false, false} << true;
    QTest::newRow("Yes, No, Yes") << QList<int>{mb::kIdYes, mb::kIdNo, mb::kIdYes}
                                  << QList<bool>{true, false, true} << true;
  }

  void aCancelledCloseQuestionKeepsEveryDocument() {
    QFETCH(QList<int>, answers);
    QFETCH(QList<bool>, written);
    QFETCH(bool, closed);
    const std::vector<std::filesystem::path> files = OpenChangedDocuments();
    QCOMPARE(files.size(), std::size_t{3});
    const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::filesystem::path& file : files) {
      std::filesystem::last_write_time(file, long_ago);
    }
    ui_->answers.assign(answers.begin(), answers.end());

    QVERIFY(Dispatch(cmd::kExit));

    QCOMPARE(ui_->message_boxes.size(), static_cast<std::size_t>(answers.size()));
    QVERIFY2(ui_->answers.empty(), "every answer was asked for");
    for (std::size_t i = 0; i < files.size(); ++i) {
      QCOMPARE(std::filesystem::last_write_time(files[i]) != long_ago,
               written[static_cast<qsizetype>(i)]);
    }
    QCOMPARE(!Frame().isVisible(), closed);
    if (closed) {
      return;
    }
    const std::vector<DocumentWindow*> documents = app_->Client()->Documents();
    QCOMPARE(documents.size(), files.size());
    for (std::size_t i = 0; i < documents.size(); ++i) {
      QCOMPARE(documents[i]->FilePath(), files[i].string());
      QCOMPARE(documents[i]->IsModified(), !written[static_cast<qsizetype>(i)]);
    }
  }

  void screenshots() {
    const QString folder = qEnvironmentVariable("CAPTRIX_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
      QSKIP("CAPTRIX_SCREENSHOT_DIR is not set");
    }
    Frame().resize(1200, 860);
    Frame().showNormal();
    NewRegion();
    QTest::qWait(300);
    QVERIFY(Frame().grab().save(folder + QStringLiteral("/main_window_region.png")));
    const std::filesystem::path copy =
        std::filesystem::path(folder_->path().toStdString()) / "styles.efc";
    std::filesystem::copy_file(CAPTRIX_COLLECTION_FIXTURE, copy);
    app_->Client()->OpenCollectionFile(copy.string());
    QTest::qWait(300);
    QVERIFY(Frame().grab().save(folder + QStringLiteral("/main_window_collection.png")));
    if (QMenu* file = Frame().menuBar()->actions().front()->menu()) {
      file->popup(Frame().mapToGlobal(QPoint(0, Frame().menuBar()->height())));
      QTest::qWait(300);
      QVERIFY(file->grab().save(folder + QStringLiteral("/file_menu.png")));
      file->close();
    }
    // Two regions of one file name, from two folders, and the Windows menu
    // listing every document.
    for (const char* place : {"news", "sport"}) {
      std::filesystem::create_directory(Path(place));
      std::filesystem::copy_file(CAPTRIX_REGION_FIXTURE, Path(std::string(place) + "/a.rgn"));
      app_->Client()->OpenDocumentFile(Path(std::string(place) + "/a.rgn"));
    }
    QVERIFY(Dispatch(cmd::kTileChildren));
    QTest::qWait(300);
    QVERIFY(Frame().grab().save(folder + QStringLiteral("/main_window_same_names.png")));
    QMenu& windows = WindowsMenu();
    windows.popup(Frame().mapToGlobal(QPoint(0, Frame().menuBar()->height())));
    QTest::qWait(300);
    QVERIFY(windows.grab().save(folder + QStringLiteral("/windows_menu.png")));
    windows.close();
  }

 private:
  // The program with board output through the older board's and the
  // playback library's stand-ins, the KT550 driver missing.
  void StartWithTheOlderBoard() {
    qputenv(kVelmlinkLibraryVariable, CAPTRIX_VELMLINK_STAND_IN);
    qputenv(kKt550LibraryVariable, "/nonexistent/libkt550driver.so");
    qputenv(kVaskelLibraryVariable, CAPTRIX_VASKEL_STAND_IN);
    Start([] { return StartBoardOutput(); });
    qunsetenv(kVelmlinkLibraryVariable);
    qunsetenv(kKt550LibraryVariable);
    qunsetenv(kVaskelLibraryVariable);
  }

  // Whether an indicator of the status bar shows `text`.
  bool StatusBarShows(const char* text) const {
    const QList<QLabel*> labels = Frame().statusBar()->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [text](const QLabel* label) {
      return label->text() == QLatin1String(text);
    });
  }

  bool Dispatch(int id) {
    const bool ran = Frame().Router().Dispatch(id);
    QCoreApplication::processEvents();
    return ran;
  }

  bool Enabled(int id) const {
    Frame().Actions().UpdateStates();
    return Frame().Actions().Action(id)->isEnabled();
  }

  // A new region through the new-region prompt, answered with OK.
  // Two regions and a collection read from copies of the fixtures, each
  // changed since: their files, in the order the windows opened.
  std::vector<std::filesystem::path> OpenChangedDocuments() {
    const std::filesystem::path folder(folder_->path().toStdString());
    std::vector<std::filesystem::path> files;
    for (const char* name : {"a.rgn", "b.rgn"}) {
      files.push_back(folder / name);
      std::filesystem::copy_file(CAPTRIX_REGION_FIXTURE, files.back());
      app_->Client()->OpenRegionFile(files.back().string(), true);
      auto* region = dynamic_cast<TTreeRegionFrame*>(app_->Client()->Documents().back());
      if (region == nullptr) {
        return {};
      }
      region->Region().SetBackgroundColor(0x00336699);
      region->Region().SetModified(true);
    }
    files.push_back(folder / "styles.efc");
    std::filesystem::copy_file(CAPTRIX_COLLECTION_FIXTURE, files.back());
    app_->Client()->OpenCollectionFile(files.back().string());
    auto* collection = dynamic_cast<TCollectionFrame*>(app_->Client()->Documents().back());
    if (collection == nullptr) {
      return {};
    }
    collection->Collection().SortByName();
    return collection->IsModified() ? files : std::vector<std::filesystem::path>{};
  }

  // Presses OK of the next modal dialog, as a person who changes nothing
  // in it does; `pressed` says when it was.
  // Clicks the button `text` of the next modal dialog.
  void PressTheButtonOfTheNextDialog(const QString& text, bool& pressed) {
    auto* poll = new QTimer(this);  // deleted once it has pressed
    connect(poll, &QTimer::timeout, poll, [poll, text, &pressed] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (dialog == nullptr) {
        return;
      }
      for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isVisible() && button->isEnabled() &&
            button->text().remove('&').compare(text, Qt::CaseInsensitive) == 0) {
          poll->stop();
          poll->deleteLater();
          pressed = true;
          button->click();
          return;
        }
      }
    });
    poll->start(20);
  }

  // The steps Undo can take back in a region; for a collection 1 while
  // Undo is enabled, else 0.
  int UndoSteps(DocumentWindow& document) const {
    if (TTreeManager* objects = document.ObjectManager(); objects != nullptr) {
      const TUndo* undo = objects->UndoStore();
      int steps = 0;
      while (undo != nullptr && undo->Slot(undo->Index() + 1 + steps) != nullptr) {
        ++steps;
      }
      return steps;
    }
    return Enabled(cmd::kUndo) ? 1 : 0;
  }

  // A new region with a text box drawn and `text` typed into it, focused.
  void NewRegionTyped(const QString& text) {
    NewRegion();
    TypeIntoANewTextBox(text);
  }

  // A text box drawn in the active region and `text` typed into it,
  // focused.
  void TypeIntoANewTextBox(const QString& text) {
    TTreeRegionWindow* canvas = ActiveRegionWindow();
    QVERIFY(canvas != nullptr);
    QVERIFY(Dispatch(cmd::kNewTextBox));
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas, QPoint(120, 45));
    QTest::mouseMove(canvas, QPoint(220, 70));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(220, 70));
    QTest::keyClicks(canvas, text);
  }

  // The codes of the first text box of the region saved at `path`, one
  // character each; empty when it cannot be read or has no text box.
  static std::string SavedText(const std::string& path) {
    RegionModel region(1, 1);
    if (!OpenRegionFile(region, nullptr, path).Succeeded()) {
      return {};
    }
    for (TTreeObject* item = region.Objects().Root()->FirstChild(); item != nullptr;
         item = item->Next()) {
      const TPageObject* box = item->IsA(classes::TTreePageObject)
                                   ? static_cast<TTreePageObject*>(item)->Box()
                                   : nullptr;
      if (box == nullptr) {
        continue;
      }
      std::string text;
      for (const TLParagraph* p = box->Page().Paragraphs().First(); p != nullptr; p = p->Next()) {
        for (std::int32_t i = 0; i < p->SymbolCount(); ++i) {
          text += static_cast<char>(p->SymbolAtIndex(i)->Code());
        }
      }
      return text;
    }
    return {};
  }

  void NewRegion() {
    QTimer::singleShot(0, this, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->accept();
      }
    });
    const std::size_t regions = app_->Client()->Documents(DocumentType::kRegion).size();
    QVERIFY(Dispatch(cmd::kNewRegion));
    QCOMPARE(app_->Client()->Documents(DocumentType::kRegion).size(), regions + 1);
  }

  QStringList MenuTitles() const { return testing::VisibleMenuTitles(*Frame().menuBar()); }

  // The end of the Windows menu: the open documents by their captions,
  // numbered in the order they opened, after a separator.
  MenuTexts DocumentList() const {
    MenuTexts texts{QStringLiteral("-")};
    for (const DocumentWindow* document : app_->Client()->Documents()) {
      texts << QStringLiteral("&%1 %2").arg(texts.size()).arg(document->windowTitle());
    }
    return texts;
  }

  QMenu& WindowsMenu() const {
    for (QAction* title : Frame().menuBar()->actions()) {
      if (title->text() == QStringLiteral("&Windows")) {
        return *title->menu();
      }
    }
    qFatal("no Windows menu");
  }

  // Opens nothing: each menu is told it is about to show, as when the
  // user opens it, then its items are read; every enabled item must
  // have a handler along the routing chain.
  MenuTexts Walk(QMenu& menu, QStringList& unhandled) const {
    Q_EMIT menu.aboutToShow();
    MenuTexts texts;
    for (QAction* action : menu.actions()) {
      if (!action->isVisible()) {
        continue;
      }
      if (action->isSeparator()) {
        if (!texts.isEmpty() && texts.back() != QStringLiteral("-")) {
          texts << QStringLiteral("-");
        }
        continue;
      }
      if (QMenu* popup = action->menu()) {
        texts << action->text() + u'>';
        texts << Walk(*popup, unhandled);
        texts << QStringLiteral("<");
        continue;
      }
      texts << action->text();
      // The Windows menu's list of documents and the recent files are no
      // commands.
      const int id = action->data().toInt();
      if (action->data().isValid() && action->isEnabled() && !Frame().Router().Handles(id)) {
        unhandled << QStringLiteral("%1 (%2)").arg(action->text()).arg(id);
      }
    }
    return texts;
  }

  void CheckMenus(const std::vector<MenuTexts>& expected) {
    std::vector<MenuTexts> walked;
    QStringList unhandled;
    for (QAction* title : Frame().menuBar()->actions()) {
      if (title->isVisible()) {
        walked.push_back(Walk(*title->menu(), unhandled));
      }
    }
    QVERIFY2(unhandled.isEmpty(), qPrintable("enabled with no handler: " + unhandled.join(", ")));
    QCOMPARE(walked.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      QCOMPARE(walked[i], expected[i]);
    }
  }

  // The whole program, installed for the whole run.
  std::optional<CaptrixProgram> program_;
  std::unique_ptr<testing::RecordingHelp> help_;
};

}  // namespace captrix

QTEST_MAIN(captrix::ProgramWindowTest)
#include "program_window_test.moc"
