// The main window, its MDI client and the application object, offscreen.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest>
#include <fstream>
#include <memory>

#include "document/commands/change_tree_ask.h"
#include "document/commands/object_clipboard.h"
#include "document/tree/graphic_group.h"
#include "document/undo/undo_store.h"
#include "engine/core/class_records.h"
#include "engine/core/errors.h"
#include "engine/support/resource_strings.h"
#include "engine/support/setting.h"
#include "platform/services/image_exporter.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/about/about_dialog.h"
#include "shell/about/start_dialog.h"
#include "shell/application/captrix_app.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_catalogue.h"
#include "shell/commands/command_router.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/frame/main_frame.h"
#include "shell/help/help_service.h"
#include "shell/mdi/main_screen.h"
#include "shell/mdi/sessions.h"
#include "shell/options/property_sheet.h"
#include "shell/options/settings_command.h"
#include "shell/settings/recent_files.h"
#include "shell/startup/startup_files.h"
#include "shell/toolbars/toolbar_manager.h"
#include "tests/shell/support/fake_documents.h"
#include "tests/shell/support/fake_tool_modules.h"
#include "tests/shell/support/recording_help.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/application_fixture.h"
#include "tests/support/menu_texts.h"
#include "tests/support/named_pipe.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/undo_level_scope.h"

namespace captrix {
namespace {

using testing::RecordingHelp;
namespace sd = start_dialog;

}  // namespace

// Qt Test fixture for the main window: every slot calls Start to build the application with fake
// services, and cleanup destroys it. The app_, ui_ and dialogs_ members and the Path and setting
// helpers come from ApplicationFixture.
class MainWindowTest : public QObject, private testing::ApplicationFixture {
  Q_OBJECT

 public:
  // The first name is the one the stored settings are read back under in the tests below.
  MainWindowTest() : ApplicationFixture("CaptrixWindowTest", "Captrix.hlp") {}

 private slots:
  // Runs once before all slots: class records and the string table are global and stay installed
  // for every test.
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  // Fresh fakes for each test. The clock restarts at 1000, so the auto-save test can count its
  // period from a known value.
  void init() {
    QVERIFY(BeginApplication());
    StartupFiles().clear();
    help_ = std::make_unique<RecordingHelp>();
    regions_ = std::make_unique<testing::FakeDocumentKind>(DocumentType::kRegion);
    collections_ = std::make_unique<testing::FakeDocumentKind>(DocumentType::kCollection);
    now_ = 1000;
    start_dialog_answer_.reset();
  }

  // The application is destroyed first because Start gave it raw pointers to the fakes. The global
  // state that tests change (startup names, the tree-change warning switch, the start-dialog
  // hooks) is put back so it does not leak into the next test.
  void cleanup() {
    app_.reset();
    regions_.reset();
    collections_.reset();
    help_.reset();
    EndApplication();
    StartupFiles().clear();
    SetChangeTreeAsk(true);
    start_dialog_answer_.reset();
    start_dialogs_ = 0;
    use_start_dialog_ = false;
    screen_size_dialog_ = nullptr;
  }

  void everyAcceleratorRowMapsToItsAction() {
    // Each accelerator row must give its key sequence to the action of its command, and the
    // action's data must hold the command id, so triggering it can dispatch that id.
    Start();
    const CommandActions& actions = Frame().Actions();
    for (const AcceleratorRow& row : AcceleratorTable()) {
      const QAction* action = actions.Action(row.command);
      QVERIFY2(action != nullptr, row.keys.data());
      QVERIFY2(action->shortcuts().contains(row.sequence), row.keys.data());
      QCOMPARE(action->data().toInt(), row.command);
    }
    // The order matters: F3 comes first, then Ctrl+O, because QCOMPARE compares the whole list.
    QCOMPARE(actions.Action(cmd::kOpenRegion)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_O)}));
    // The slash on the numeric keypad is a different sequence from the main-keyboard slash, so the
    // keypad modifier must be part of it.
    QVERIFY(actions.Action(cmd::kActualSize)
                ->shortcuts()
                .contains(QKeySequence(
                    QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Slash))));
    QCOMPARE(actions.Action(cmd::kNewRegion)->statusTip(), QStringLiteral("Create new region"));
  }

  void menusHoldTheCommandsBuiltSoFar() {
    // The fake tool modules exist before Start; without them, as the next test shows, the Windows
    // menu has no tool items and the colour action does not exist.
    testing::FakeToolModules modules(nullptr);
    Start();
    modules.SetMainWindow(&Frame());
    QCOMPARE(Frame().objectName(), QStringLiteral("TCaptrixMainWindow"));
    QCOMPARE(Frame().windowTitle(), QStringLiteral("Captrix"));
    QCOMPARE(testing::VisibleMenuTitles(*Frame().menuBar()),
             (QStringList{"&File", "&View", "&Options", "&Windows", "&Help"}));
    // The visible titles and the count of all top-level actions are both five, so no hidden menu
    // sits among them.
    QCOMPARE(Frame().menuBar()->actions().size(), 5);
    QStringList items = testing::MenuItemTexts(*Frame().menuBar()->actions().front()->menu());
    // MenuItemTexts gives separators as "-"; they are dropped here so only the items and their
    // shortcut texts are compared.
    items.removeAll(QStringLiteral("-"));
    QCOMPARE(items, (QStringList{
                        "&New region\tCtrl+N", "&Open region...\tCtrl+O", "O&pen region as copy...",
                        "&Save region\tCtrl+S", "Save region &As...", "Close &region",
                        "&New collection\tShift+Ctrl+N", "&Open collection...\tShift+Ctrl+O",
                        "&Save collection\tShift+Ctrl+S", "Save collection &As...",
                        "&Close collection\tShift+Ctrl+W", "Op&en session", "Sa&ve session",
                        "C&lose session", "Expor&t", "Set screen sizes",
                        "Set screen background color", "Load screen background image", "E&xit"}));
    const QList<QAction*> titles = Frame().menuBar()->actions();
    QCOMPARE(testing::MenuItemTexts(*titles[1]->menu()), (QStringList{"&Edit mode", "&Zoom mode"}));
    QCOMPARE(testing::MenuItemTexts(*titles[2]->menu()),
             (QStringList{"&Settings...", "&Formats..."}));
    QCOMPARE(testing::MenuItemTexts(*titles[4]->menu()),
             (QStringList{"&Contents", "&Using help", "-", "&About..."}));
    // Action states are refreshed only by UpdateStates (or the idle pass), so the checks below
    // read stale states without this call.
    Frame().Actions().UpdateStates();
    QVERIFY(Frame().Actions().Action(cmd::kOpenRegion)->isEnabled());
    QVERIFY2(!Frame().Actions().Action(cmd::kSaveRegion)->isEnabled(), "nobody saves yet");
    QVERIFY2(Frame().Actions().Action(cmd::kExportFormats)->isEnabled(),
             "the image export component is made with the application");
    QVERIFY(Frame().Actions().Action(cmd::kEditMode)->isChecked());
    // The exporter is global: it is kept and reinstalled so later tests still find it.
    const std::shared_ptr<ImageExporter> exporter = InstalledImageExporter();
    InstallImageExporter(nullptr);
    Frame().Actions().UpdateStates();
    QVERIFY2(!Frame().Actions().Action(cmd::kExportFormats)->isEnabled(),
             "no image export component");
    InstallImageExporter(exporter);

    const QMenu* windows = Frame().menuBar()->actions()[3]->menu();
    // The tool windows' items as their rows say, each section after a
    // separator.
    QCOMPARE(testing::MenuItemTexts(*windows),
             (QStringList{"C&ascade", "Til&e", "Arrange &Icons", "Tool&bars", "-", "&Objects tree",
                          "-", "Fake &colour", "Fake &lighting", "Fake &4-point", "Fake li&near",
                          "Fake &texture"}));
    const QMenu* toolbars = testing::SubmenuTitled(*windows, QStringLiteral("Tool&bars"));
    QVERIFY(toolbars != nullptr);
    QCOMPARE(testing::MenuItemTexts(*toolbars), (QStringList{"Main toolbar", "Objects"}));
    const QAction* colour = Frame().Actions().Action(cmd::kColorWindow);
    QCOMPARE(colour->statusTip(), QStringLiteral("Shows a fake tool"));
    QCOMPARE(colour->toolTip(), QStringLiteral("Fake tool"));
    QVERIFY(colour->isEnabled());
    // Removing one tool window greys only its own action; the toolbar action stays enabled.
    UnregisterToolWindow(&modules.color);
    Frame().Actions().UpdateStates();
    QVERIFY2(!colour->isEnabled(), "no colour editor: its tool window cannot be shown");
    QVERIFY(Frame().Actions().Action(cmd::kMainToolbar)->isEnabled());
  }

  void withNoToolWindowRegisteredTheWindowsMenuEndsWithTheToolbars() {
    Start();
    QCOMPARE(testing::MenuItemTexts(*Frame().menuBar()->actions()[3]->menu()),
             (QStringList{"C&ascade", "Til&e", "Arrange &Icons", "Tool&bars"}));
    QVERIFY(Frame().Actions().Action(cmd::kColorWindow) == nullptr);
  }

  void aPostedCommandRunsFromTheEventLoop() {
    Start();
    // PostCommand only queues the command: the mode is unchanged until the event loop runs, which
    // QTRY_COMPARE lets happen.
    Frame().PostCommand(cmd::kZoomMode);
    QCOMPARE(ToolMode(), tool_mode::kEdit);
    QTRY_COMPARE(ToolMode(), tool_mode::kZoom);
    QVERIFY(Frame().Router().Dispatch(cmd::kEditMode));
    QCOMPARE(ToolMode(), tool_mode::kEdit);
  }

  // Whatever runs a command, its action or a posted message, the states
  // follow in the next idle pass, the toolbar buttons' with them.
  void theStatesFollowACommandInTheNextIdlePass() {
    // QTRY is needed because the checked states change only in an idle pass, not when the command
    // runs.
    Start();
    QAction& edit = *Frame().Actions().Action(cmd::kEditMode);
    QAction& zoom = *Frame().Actions().Action(cmd::kZoomMode);
    QTRY_VERIFY(edit.isChecked());
    zoom.trigger();
    QCOMPARE(ToolMode(), 1);
    QTRY_VERIFY(zoom.isChecked() && !edit.isChecked());
    Frame().PostCommand(cmd::kEditMode);
    QTRY_VERIFY(edit.isChecked() && !zoom.isChecked());
  }

  void theStartDialogsChoiceIsPostedAsItsCommand() {
    // The injected start dialog returns this answer without showing anything; the exit it chooses
    // is posted, so the window hides later.
    start_dialog_answer_ = StartDialogAnswer{4, true};  // exit, and do not ask again
    Start();
    QTRY_VERIFY(!Frame().isVisible());
    QVERIFY(!app_->Settings().show_start_dialog);
  }

  void theStartDialogsExitWithDoNotShowAgainStoresZeroAndEnds() {
    // The real start dialog runs instead of the fake, and AnswerStartDialog's timer presses its
    // buttons once it is modal.
    use_start_dialog_ = true;
    AnswerStartDialog(sd::kExitId, true, kIdOkButton);
    Start();
    // The exit command, posted, closes the window.
    QTRY_VERIFY(!Frame().isVisible());
    QVERIFY(!app_->Settings().show_start_dialog);
    // The stored values are read back only after the application is gone, the point at which this
    // test expects them written.
    app_.reset();
    const QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Marvont-Zub",
                           "CaptrixWindowTest");
    // Settings are stored as strings with a type prefix, here a dword of 0.
    QCOMPARE(stored.value("Settings/APPLICATION/ShowStartDialog").toString(),
             QStringLiteral("dword:0"));
  }

  void cancelInTheStartDialogChangesNothing() {
    use_start_dialog_ = true;
    bool answered = false;
    // The Cancel button is pressed with the same choices as the exit test, to show that Cancel
    // discards them.
    AnswerStartDialog(sd::kExitId, true, kIdCancelButton, &answered);
    Start();
    QTRY_VERIFY(answered);
    // Gives any command a choice might have posted the time to run before the checks.
    QTest::qWait(50);
    QVERIFY(Frame().isVisible());
    QVERIFY(Client().subWindowList().isEmpty());
    QVERIFY(app_->Settings().show_start_dialog);
  }

  void theAboutCommandShowsTheProductsAboutBox() {
    Start();
    // The About box runs a modal loop inside Dispatch, so this zero-delay timer fires within it,
    // checks the box and closes it, letting Dispatch return.
    QTimer::singleShot(0, [] {
      auto* about = dynamic_cast<CaptrixAboutDlg*>(QApplication::activeModalWidget());
      QVERIFY(about != nullptr);
      QCOMPARE(about->windowTitle(), QStringLiteral("About Captrix"));
      about->reject();
    });
    QVERIFY(Frame().Router().Dispatch(cmd::kAbout));
  }

  void newRegionIsGreyedWithoutTheRegionEditor() {
    // With no document kinds given to the services, the New commands have nothing to create with
    // and are greyed.
    Start(/*with_documents=*/false);
    Frame().Actions().UpdateStates();
    QVERIFY(!Frame().Actions().Action(cmd::kNewRegion)->isEnabled());
    QVERIFY(!Frame().Actions().Action(cmd::kNewCollection)->isEnabled());
  }

  void setScreenSizesTakesTheDialogsSizeAndIsGreyedWithoutIt() {
    // The first start has no screen-size hook installed, so the command is greyed; the application
    // is then rebuilt with the hook.
    Start();
    Frame().Actions().UpdateStates();
    QVERIFY(!Frame().Actions().Action(cmd::kScreenSizes)->isEnabled());
    app_.reset();

    std::vector<QSize> shown;
    std::optional<QSize> answer;
    screen_size_dialog_ = [&](QWidget*, QSize current) {
      shown.push_back(current);
      return answer;
    };
    Start();
    Frame().Actions().UpdateStates();
    QVERIFY(Frame().Actions().Action(cmd::kScreenSizes)->isEnabled());
    // The hook returns nullopt (cancel), so the 768 by 576 screen is kept.
    QVERIFY(Frame().Router().Dispatch(cmd::kScreenSizes));  // cancelled
    QCOMPARE(Client().Geometry().screen, (Rect{0, 0, 768, 576}));
    answer = QSize(720, 480);
    Frame().Actions().Action(cmd::kScreenSizes)->trigger();
    // Both calls got 768 by 576 because the cancelled first one left the size as it was.
    QCOMPARE(shown, (std::vector<QSize>{QSize(768, 576), QSize(768, 576)}));
    QCOMPARE(Client().Geometry().screen, (Rect{0, 0, 720, 480}));
  }

  void closingMaximisedStoresShow3() {
    // The show setting is written on close: 3 after closing maximised, 1 after closing in the
    // normal state.
    Start();
    WriteSetting(kShowSetting, 1);
    Frame().showMaximized();
    QVERIFY(Frame().close());
    QCOMPARE(ReadSetting(kShowSetting), 3u);
  }

  void closingNormalStoresShow1() {
    Start();
    Frame().showNormal();
    QVERIFY(Frame().close());
    QCOMPARE(ReadSetting(kShowSetting), 1u);
  }

  void closingMinimisedLeavesShow() {
    // Closing minimised writes nothing, so the 1 written before survives.
    Start();
    WriteSetting(kShowSetting, 1);
    Frame().showMinimized();
    QVERIFY(Frame().close());
    QCOMPARE(ReadSetting(kShowSetting), 1u);
  }

  void storedShowStateIsUsedAndABatchRunStartsMinimised() {
    WriteSetting(kShowSetting, 1);  // no store yet: nothing is written
    // A startup name beginning with '@' makes a batch run, which starts minimised even though 1 is
    // stored.
    StartupFiles() = {"@/tmp/jobs.txt"};
    Start();
    QCOMPARE(app_->ShowCommand(), kShowMinimized);
    QVERIFY(Frame().isMinimized());
    // The native window is minimised from the start, at the size it was
    // made with, and shown without taking the focus from anyone (which
    // window the offscreen platform makes active tells nothing: it
    // activates every window it shows).
    QVERIFY(Frame().windowHandle()->windowStates().testFlag(Qt::WindowMinimized));
    // The native window keeps the widget's size while minimised, so restoring it later does not
    // use some other default size.
    QCOMPARE(Frame().windowHandle()->size(), Frame().size());
    QVERIFY(Frame().testAttribute(Qt::WA_ShowWithoutActivating));
  }

  void cancelledNewRegionKeepsItsNumber() {
    Start();
    // The first dialog is cancelled (nullopt); the second answers with a name and a 720-pixel
    // width.
    regions_->answers = {std::nullopt, NewRegionAnswer{"Opening", 720, 576}};
    Client().CmNewRegion();
    Client().CmNewRegion();
    QCOMPARE(regions_->proposed.size(), std::size_t{2});
    QCOMPARE(regions_->proposed[0].name, std::string("Region1"));
    // The cancelled proposal did not use up its number, so Region1 is offered again.
    QCOMPARE(regions_->proposed[1].name, std::string("Region1"));
    // The second dialog is shown the default width, 640, since nothing has changed it yet.
    QCOMPARE(regions_->proposed[1].width, 640);
    QCOMPARE(Client().subWindowList().size(), 1);
    QCOMPARE(app_->Settings().new_region_width, 720);  // the size becomes the default
    regions_->answers = {std::nullopt};
    Client().CmNewRegion();
    // After one region was made, the next proposal is Region2 with the 720 width chosen before.
    QCOMPARE(regions_->proposed.back().name, std::string("Region2"));
    QCOMPARE(regions_->proposed.back().width, 720);
  }

  void newCollectionsAreNumbered() {
    Start();
    // Collections are numbered on their own, so the second one made is Collection2.
    Client().CmNewCollection();
    Client().CmNewCollection();
    QCOMPARE(collections_->created.size(), std::size_t{2});
    QCOMPARE(collections_->created[1].name, std::string("Collection2"));
  }

  void photoRgnOpensAsARegion() {
    Start();
    const std::string path = Path("photo.RGN");
    QVERIFY(testing::WriteFakeDocumentFile(path));
    // A handed-off name with an upper-case extension still opens as a region, titled with the file
    // name and the default width, and it is added to the recent files.
    app_->EvHandOffFile(path);
    QCOMPARE(Client().subWindowList().size(), 1);
    QCOMPARE(regions_->created.front().name, std::string("photo.RGN"));
    QCOMPARE(regions_->created.front().width, 640);
    QVERIFY(ui_->message_boxes.empty());
    QCOMPARE(app_->RecentFiles().Files(), std::vector<std::string>{path});
  }

  void corruptCompoundFileShowsError17AndLeavesNothing() {
    Start();
    const std::string path = Path("broken.rgn");
    {
      std::ofstream file(path, std::ios::binary);
      file << "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" << std::string(600, '\x55');
    }
    // A failed open returns null, adds no window, shows one box captioned for the command and
    // leaves the recent files untouched.
    QCOMPARE(Client().OpenRegionFile(path, true), static_cast<QMdiSubWindow*>(nullptr));
    QCOMPARE(Client().subWindowList().size(), 0);
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].text,
             "Can not read file '" + path +
                 "'\nThe file is damaged: the parts a document file is made of cannot be found "
                 "in it.");
    QCOMPARE(ui_->message_boxes[0].caption, std::string("Open Region"));
    QVERIFY(app_->RecentFiles().Files().empty());
  }

  void olderFileThatFailsLeavesNoWindow() {
    Start();
    const std::string path = Path("old.efc");
    // A plain text file named as a collection gets the "Bad file" text, not the damaged-file text.
    std::ofstream(path) << "not a compound file";
    QVERIFY(Client().OpenCollectionFile(path) == nullptr);
    QCOMPARE(Client().subWindowList().size(), 0);
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].caption, std::string("Open Collection"));
    QCOMPARE(ui_->message_boxes[0].text,
             "Bad file '" + path +
                 "'\nIt is not a document of this kind, neither as this program writes it nor "
                 "in an older format.");
    QVERIFY(app_->RecentFiles().Files().empty());
  }

  void withoutTheRegionEditorAFileReportsThatItCannotBeRead() {
    // Without the region editor, an existing file is reported as unreadable, and a missing one as
    // missing.
    Start(/*with_documents=*/false);
    const std::string region = Path("title.rgn");
    QVERIFY(testing::WriteFakeDocumentFile(region));
    QVERIFY(Client().OpenRegionFile(region, true) == nullptr);
    QVERIFY(Client().OpenRegionFile(Path("missing.rgn"), true) == nullptr);
    QCOMPARE(ui_->message_boxes.size(), std::size_t{2});
    QCOMPARE(ui_->message_boxes[0].text,
             "Can not read file '" + region +
                 "'\nIt holds no document of this kind that can be read: it is damaged, or of "
                 "another kind.");
    QCOMPARE(ui_->message_boxes[1].text,
             "Can not open file '" + Path("missing.rgn") + "'\nThere is no such file.");
    QCOMPARE(Client().subWindowList().size(), 0);
  }

  // A named pipe, a device or a folder named as a document or an input is
  // refused at once with the message of a file that cannot be opened; the
  // pipe, which has no writer, is never waited on.
  void whatIsNotARegularFileIsRefusedAtOnce() {
    // Each name is tried through all four openers (region, collection, session, background image),
    // which gives four boxes per name, in that order.
    Start();
    const testing::NamedPipe pipe(Path("pipe.rgn"));
    QVERIFY(pipe.Made());
    const testing::NamedPipe collection_pipe(Path("pipe.efc"));
    QVERIFY(collection_pipe.Made());
    const std::string pipe_path = pipe.Path().string();
    for (const std::string& path : {pipe_path, std::string("/dev/zero"), Path("")}) {
      ui_->message_boxes.clear();
      QVERIFY(Client().OpenRegionFile(path, true) == nullptr);
      // The collection opener is given the pipe with its own extension, so for the pipe each
      // opener gets a name of its own kind.
      QVERIFY(Client().OpenCollectionFile(path == pipe_path ? collection_pipe.Path().string()
                                                            : path) == nullptr);
      OpenSession(Client(), path, 0);
      QCOMPARE(Client().LoadScreenBackground(path), Errors::kCannotOpenFile);
      // None of these names counts as an existing file.
      QVERIFY(!FileExists(path));
      QCOMPARE(ui_->message_boxes.size(), std::size_t{4});
      const char* const captions[] = {"Open Region", "Open Collection", "Open Session",
                                      "Load Background Image"};
      for (std::size_t i = 0; i < 4; ++i) {
        QCOMPARE(ui_->message_boxes[i].caption, std::string(captions[i]));
        QVERIFY2(ui_->message_boxes[i].text.starts_with("Can not open file '"),
                 ui_->message_boxes[i].text.c_str());
      }
    }
    QCOMPARE(Client().subWindowList().size(), 0);
    QVERIFY(app_->RecentFiles().Files().empty());
    // The pipes have no writer, so a blocking open would hang; these checks show neither one was
    // waited on.
    QVERIFY(!pipe.ReaderWaited());
    QVERIFY(!collection_pipe.ReaderWaited());
  }

  void startupFilesOpenInOrder() {
    // The kinds are mixed to show the command-line order is kept across kinds, not grouped by
    // kind.
    const std::vector<std::string> files = {Path("b.efc"), Path("a.rgn"), Path("c.rgn")};
    for (const std::string& file : files) {
      QVERIFY(testing::WriteFakeDocumentFile(file));
    }
    StartupFiles() = files;
    Start();
    // The startup files open after Start returns, so the test waits for all three windows.
    QTRY_COMPARE(Client().subWindowList().size(), 3);
    const QStringList titles = OpenedTitles();
    QCOMPARE(titles, (QStringList{"b.efc", "a.rgn", "c.rgn"}));
    QCOMPARE(regions_->created.front().name, std::string("a.rgn"));
  }

  // A name on the command line that cannot open is reported once, with
  // its reason; the start goes on without it, with the start dialog when
  // nothing opened.
  void startupFilesThatCannotOpenAreReportedAndTheStartGoesOn_data() {
    // The texts may hold %1, which is replaced by the test folder; start_dialogs is 1 when nothing
    // opened and 0 when a file did.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("reports");  // caption, then text
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("start_dialogs");
    const QString only = QStringLiteral(
        "Only region (.rgn), styles collection (.efc) and session (.cpx) files open here.");
    QTest::newRow("missing") << QStringList{"/nonexist/x.rgn"}
                             << QStringList{"Open Region",
                                            "Can not open file '/nonexist/x.rgn'\nThere is no "
                                            "such file."}
                             << QStringList{} << 1;
    QTest::newRow("folder") << QStringList{"folder.rgn"}
                            << QStringList{"Open Region",
                                           "Can not open file '%1/folder.rgn'\nIt is a folder, "
                                           "not a file."}
                            << QStringList{} << 1;
    // A name with no extension is refused by its name alone, before any attempt to read it.
    QTest::newRow("a region without extension")
        << QStringList{"noext"}
        << QStringList{"Open Region", "Can not open file '%1/noext'\n" + only} << QStringList{}
        << 1;
    // A file that opens but cannot be read says why.
    QTest::newRow("a text file named as a region")
        << QStringList{"text.rgn"}
        << QStringList{"Open Region",
                       "Bad file '%1/text.rgn'\nIt is not a document of this kind, neither as "
                       "this program writes it nor in an older format."}
        << QStringList{} << 1;
    QTest::newRow("a damaged region")
        << QStringList{"damaged.rgn"}
        << QStringList{"Open Region",
                       "Can not read file '%1/damaged.rgn'\nThe file is damaged: the parts a "
                       "document file is made of cannot be found in it."}
        << QStringList{} << 1;
    QTest::newRow("a collection without its contents")
        << QStringList{"empty.efc"}
        << QStringList{"Open Collection",
                       "Can not read file '%1/empty.efc'\nIt holds no document of this kind "
                       "that can be read: it is damaged, or of another kind."}
        << QStringList{} << 1;
    QTest::newRow("missing among others")
        << QStringList{"missing.efc", "a.rgn"}
        << QStringList{"Open Collection",
                       "Can not open file '%1/missing.efc'\nThere is no such file."}
        << QStringList{"a.rgn"} << 0;
  }

  void startupFilesThatCannotOpenAreReportedAndTheStartGoesOn() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, opened);
    QFETCH(int, start_dialogs);
    const QString folder = QString::fromStdString(Path(""));
    // Every row's files are made up front, so each row differs only in the names it passes.
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    QVERIFY(testing::WriteFakeDocumentFile(Path("noext")));
    QVERIFY(QDir(folder).mkdir("folder.rgn"));
    std::ofstream(Path("text.rgn")) << "not a title";
    // A compound file's signature, and nothing of its parts after it.
    std::ofstream(Path("damaged.rgn"), std::ios::binary)
        << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) << std::string(600, 'x');
    // A compound file saved with nothing in it: it opens, but holds no collection.
    QVERIFY(!Failed(CompoundFile::Create()->Save(Path("empty.efc"))));
    for (const QString& name : names) {
      // Names starting with '/' are used as given; the others are placed in the test folder.
      StartupFiles().push_back(name.startsWith('/') ? name.toStdString()
                                                    : Path(name.toStdString()));
    }
    // The start dialog is counted but chooses nothing, so it neither opens nor posts anything.
    start_dialog_answer_ = StartDialogAnswer{-1, false};  // shown, and nothing chosen
    Start();
    // The sum reaches its target whichever way the start ends; the short wait then lets any extra
    // window or dialog show up before the exact counts are checked.
    QTRY_COMPARE(start_dialogs_ + Client().subWindowList().size(), start_dialogs + opened.size());
    QTest::qWait(20);
    QCOMPARE(start_dialogs_, start_dialogs);
    const QStringList titles = OpenedTitles();
    QCOMPARE(titles, opened);
    const QStringList shown = ShownMessageBoxes();
    QString chopped = folder;
    // Path("") may end in '/', which would double the separator in the expected texts.
    while (chopped.endsWith('/')) {
      chopped.chop(1);
    }
    QStringList expected;
    for (const QString& report : reports) {
      expected << (report.contains("%1") ? report.arg(chopped) : report);
    }
    QCOMPARE(shown, expected);
  }

  // Every name a start receives reaches the window, which reports each
  // name it cannot open once, by its canonical path: the same at a first
  // start as when a second start hands the names over.
  void aNameAtStartIsReportedAlikeAtAFirstStartAndAHandOff_data() {
    // Each row runs twice: once with the names as startup files, once handed over after a plain
    // start.
    QTest::addColumn<bool>("handed_over");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("reports");  // caption, then text
    QTest::addColumn<QStringList>("opened");
    const QString only = QStringLiteral(
        "Only region (.rgn), styles collection (.efc) and session (.cpx) files open here.");
    const QString missing =
        QStringLiteral("Can not open file '%1/missing.rgn'\nThere is no such file.");
    for (const bool handed_over : {false, true}) {
      const char* way = handed_over ? "handed over" : "first start";
      // Three spellings of one missing file resolve to the same canonical path, so only one box
      // appears.
      QTest::addRow("a missing name three ways, %s", way)
          << handed_over << QStringList{"missing.rgn", "./missing.rgn", "sub/../missing.rgn"}
          << QStringList{"Open Region", missing} << QStringList{};
      QTest::addRow("a text file, %s", way)
          << handed_over << QStringList{"notes.txt"}
          << QStringList{"Open Region", "Can not open file '%1/notes.txt'\n" + only}
          << QStringList{};
      QTest::addRow("a folder, %s", way)
          << handed_over << QStringList{"folder.rgn"}
          << QStringList{"Open Region",
                         "Can not open file '%1/folder.rgn'\nIt is a folder, not a file."}
          << QStringList{};
      // The region given twice opens once.
      QTest::addRow("among a region named twice, %s", way)
          << handed_over << QStringList{"a.rgn", "missing.rgn", "./a.rgn"}
          << QStringList{"Open Region", missing} << QStringList{"a.rgn"};
    }
  }

  void aNameAtStartIsReportedAlikeAtAFirstStartAndAHandOff() {
    QFETCH(bool, handed_over);
    QFETCH(QStringList, names);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, opened);
    // The canonical folder is used because reports name the canonical path.
    const QString folder = QDir(QString::fromStdString(Path(""))).canonicalPath();
    QVERIFY(testing::WriteFakeDocumentFile(Path("a.rgn")));
    std::ofstream(Path("notes.txt")) << "not a title";
    QVERIFY(QDir(folder).mkdir("folder.rgn"));
    std::vector<std::string> args;
    for (const QString& name : names) {
      args.push_back(name.toStdString());
    }
    // CollectStartupFiles resolves the raw arguments against the folder; both paths below use its
    // output.
    const std::vector<std::string> files = CollectStartupFiles(args, folder.toStdString());
    if (!handed_over) {
      StartupFiles() = files;
    }
    start_dialog_answer_ = StartDialogAnswer{-1, false};  // shown, and nothing chosen
    Start();
    // The start is over: a window opened, or the start dialog came.
    QTRY_COMPARE(start_dialogs_ + Client().subWindowList().size(), 1);
    if (handed_over) {
      for (const std::string& file : files) {
        app_->EvHandOffFile(file);
      }
    }
    // Hand-offs are handled without waiting for them here; the short wait lets any late box or
    // window appear.
    QTest::qWait(20);
    const QStringList titles = OpenedTitles();
    QCOMPARE(titles, opened);
    const QStringList shown = ShownMessageBoxes();
    QStringList expected;
    for (const QString& report : reports) {
      expected << (report.contains("%1") ? report.arg(folder) : report);
    }
    QCOMPARE(shown, expected);
  }

  void openRegionsRunsTheMultipleDialog() {
    Start();
    const std::string a = Path("a.rgn");
    // The name b is given with no extension and opens as b.rgn.
    const std::string b = Path("b");
    QVERIFY(testing::WriteFakeDocumentFile(a));
    QVERIFY(testing::WriteFakeDocumentFile(b + ".rgn"));
    dialogs_->answers.push_back(FileDialogAnswer{{a, b}, 1});
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QCOMPARE(Client().subWindowList().size(), 2);
    QCOMPARE(dialogs_->requests.front().title, std::string("Open Region"));
    // The recent files list the newest first: b.rgn, opened second, comes before a.
    QCOMPARE(app_->RecentFiles().Files(), (std::vector<std::string>{b + ".rgn", a}));
  }

  // The program's own folder is a build or system folder: a family never
  // used starts in the user's home, and remembers its folder from then on.
  void fileDialogsStartInTheHomeFolderUntilAFileIsChosen() {
    // The program folder is replaced only while the application starts, then put back so later
    // tests see the real one.
    const std::string program_directory = ProgramDirectory();
    ProgramDirectory() = "/opt/captrix";
    Start();
    ProgramDirectory() = program_directory;
    for (const int command : {cmd::kOpenRegion, cmd::kOpenCollection, cmd::kOpenSession}) {
      // No dialog answers are queued, so each dialog is cancelled after it records the folder it
      // was asked to show.
      QVERIFY(Frame().Router().Dispatch(command));
    }
    QCOMPARE(dialogs_->requests.size(), std::size_t{3});
    for (const FileDialogRequest& request : dialogs_->requests) {
      QCOMPARE(request.folder, QDir::homePath().toStdString());
    }
    const std::string a = Path("a.rgn");
    QVERIFY(testing::WriteFakeDocumentFile(a));
    dialogs_->answers.push_back(FileDialogAnswer{{a}, 1});
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    // The second Open runs only to record the folder the dialog is now asked to show.
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    const std::string remembered = dialogs_->requests.back().folder;
    QVERIFY(remembered != QDir::homePath().toStdString());
    app_.reset();
    const QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Marvont-Zub",
                           "CaptrixWindowTest");
    // The region folder is stored as a string with the "sz:" prefix; the session family, never
    // used for a chosen file, still stores the home folder.
    QCOMPARE(stored.value("Settings/REGION/RegionDirectory").toString().toStdString(),
             "sz:" + remembered);
    QCOMPARE(stored.value("Settings/REGION/SessionDirectory").toString(), "sz:" + QDir::homePath());
  }

  void droppedTextFileOpensNothing() {
    Start();
    const std::string text = Path("notes.txt");
    std::ofstream(text) << "text";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(text))});
    // A dropped text file is refused before any document kind reads it, and without a box.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Frame(), &drop);
    QCOMPARE(Client().subWindowList().size(), 0);
    QVERIFY(ui_->message_boxes.empty());
    QVERIFY(regions_->read.empty());
  }

  void shiftF1ThenACommandOpensHelpOnIt() {
    Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    // Shift+F1 arms the mode; the dispatch below reports the command as taken but turns it into a
    // help request, so no file dialog opens.
    QTest::keyClick(&Frame(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(app_->Help().InMode());
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QVERIFY2(dialogs_->requests.empty(), "the command did not run");
    QCOMPARE(help_->requests.size(), std::size_t{1});
    QCOMPARE(help_->requests[0].first, HelpRequest::kContext);
    QCOMPARE(help_->requests[0].second, 1102u);
    // Plain F1 inside the mode opens the index; Shift+F1 and Escape then show that Escape ends the
    // mode.
    QTest::keyClick(&Frame(), Qt::Key_F1);
    QCOMPARE(help_->requests.back().first, HelpRequest::kIndex);
    QTest::keyClick(&Frame(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(&Frame(), Qt::Key_Escape);
    QVERIFY(!app_->Help().InMode());
  }

  // F1 on the highlighted item of an open menu: that command's topic, the
  // menus closed, and the command not run; released, F1 leaves commands as
  // they are.
  void f1OnAHighlightedMenuItemOpensItsTopic() {
    // A menu is popped up and an item highlighted, so F1 goes to the menu, not to the window.
    Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    QMenu* file = Frame().menuBar()->actions().front()->menu();
    file->popup(Frame().mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(Frame().Actions().Action(cmd::kOpenRegion));
    // Only the press is sent, so F1 still counts as held afterwards; the release sent to the
    // window below ends the hold.
    QTest::keyPress(file, Qt::Key_F1);
    QVERIFY(!file->isVisible());
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(help_->requests.size(), std::size_t{1});
    QCOMPARE(help_->requests[0].first, HelpRequest::kContext);
    QCOMPARE(help_->requests[0].second, unsigned{cmd::kOpenRegion});
    QVERIFY(dialogs_->requests.empty());
    QVERIFY(!app_->Help().InMode());
    // Held: a command is help; released, it runs.
    QVERIFY(app_->Help().F1Down());
    QTest::keyRelease(&Frame(), Qt::Key_F1);
    QVERIFY(!app_->Help().F1Down());
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});
    QCOMPARE(help_->requests.size(), std::size_t{1});

    // With Shift, and with no command highlighted (a submenu's item).
    file->popup(Frame().mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    QAction* export_menu = nullptr;
    // The last item of the File menu that has a submenu is taken; with it highlighted there is no
    // command, so F1 gives the index.
    for (QAction* action : file->actions()) {
      if (action->menu() != nullptr) {
        export_menu = action;
      }
    }
    QVERIFY(export_menu != nullptr);
    file->setActiveAction(export_menu);
    QTest::keyPress(file, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyRelease(file, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(!file->isVisible());
    QCOMPARE(help_->requests.back().first, HelpRequest::kIndex);
    QVERIFY2(!app_->Help().InMode(), "nothing is left pending");
  }

  // F1 tapped or held, outside a menu.
  void aCommandIsHelpOnlyWhileF1IsHeld() {
    // A tap opens the index and leaves commands running; a held press turns every command into
    // help until its release.
    Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F1);
    QCOMPARE(help_->requests.back().first, HelpRequest::kIndex);
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});  // tapped: it ran

    QTest::keyPress(&Frame(), Qt::Key_F1);
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QVERIFY(Frame().Router().Dispatch(cmd::kNewRegion));
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});  // held: help on each
    QCOMPARE(help_->requests.back().second, unsigned{cmd::kNewRegion});
    QTest::keyRelease(&Frame(), Qt::Key_F1);
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QCOMPARE(dialogs_->requests.size(), std::size_t{2});
  }

  // Help that cannot open shows a modal message box. A quick tap's release
  // reaches the window system while the box is up, and goes to the main
  // window, which the box blocks: Qt drops it. F1 must not count as held
  // from then on.
  void aTapWhileHelpCannotOpenLeavesNothingHeld() {
    // The hook runs while help shows its box; the release is sent to the main window through the
    // window system while an application-modal dialog blocks it.
    Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    QWindow* main = Frame().windowHandle();
    help_->while_shown = [main] {
      QDialog box;
      box.setWindowModality(Qt::ApplicationModal);
      QTimer::singleShot(0, &box, [&box, main] {
        // Through the window system, as the release really comes.
        QTest::keyRelease(main, Qt::Key_F1);
        box.reject();
      });
      box.exec();
    };
    QTest::keyPress(main, Qt::Key_F1);
    QCOMPARE(help_->requests.size(), std::size_t{1});
    // Even though the release was dropped, F1 is no longer held, so the next command runs
    // normally.
    QVERIFY(!app_->Help().F1Down());
    help_->while_shown = nullptr;
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});
    QCOMPARE(help_->requests.size(), std::size_t{1});
  }

  // Help that cannot open shows its box once per press: the repeats of the
  // key held down, which a busy machine shows the program as releases and
  // presses, ask for nothing while the box is up.
  void oneBoxPerPressOfF1HeldDown() {
    // Only the first call shows a box; the counter shows whether the repeats caused more help
    // requests.
    Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    int boxes = 0;
    help_->while_shown = [&boxes] {
      if (++boxes > 1) {
        return;
      }
      QDialog box;
      box.setWindowModality(Qt::ApplicationModal);
      QTimer::singleShot(0, &box, [&box] {
        // Three release and press pairs are sent to the box while it is up; none of them may lead
        // to a second request.
        for (int repeat = 0; repeat < 3; ++repeat) {
          QTest::keyRelease(box.windowHandle(), Qt::Key_F1);
          QTest::keyPress(box.windowHandle(), Qt::Key_F1);
        }
        box.reject();
      });
      box.exec();
    };
    QTest::keyPress(Frame().windowHandle(), Qt::Key_F1);
    QCOMPARE(boxes, 1);
    QCOMPARE(help_->requests.size(), std::size_t{1});
    help_->while_shown = nullptr;
    // Releases the key so the hold does not carry into cleanup.
    QTest::keyRelease(Frame().windowHandle(), Qt::Key_F1);
  }

  // Shift+F1 turns the next command, one only, into help; F1 in the mode
  // opens the index and keeps it.
  void shiftF1TurnsOneCommandIntoHelp() {
    // Shift+F1 then F1: the index opens and the mode stays, so only the first command after it
    // becomes help.
    Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(&Frame(), Qt::Key_F1);
    QCOMPARE(help_->requests.back().first, HelpRequest::kIndex);
    QVERIFY(app_->Help().InMode());
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QCOMPARE(help_->requests.back().second, unsigned{cmd::kOpenRegion});
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});
  }

  // F1 in a modal dialog opens help; its release, to the dialog, ends the
  // hold; when help cannot open its box blocks the dialog, and the hold
  // ends with the box.
  void f1WithAModalDialogUp() {
    // An application-modal dialog is shown first, so F1 goes to it rather than to the main window.
    Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    QDialog dialog(&Frame());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyPress(dialog.windowHandle(), Qt::Key_F1);
    QCOMPARE(help_->requests.back().first, HelpRequest::kIndex);
    QVERIFY(app_->Help().F1Down());
    QTest::keyRelease(dialog.windowHandle(), Qt::Key_F1);
    QVERIFY(!app_->Help().F1Down());

    QWindow* shown = dialog.windowHandle();
    // Second round: the box blocks the dialog, so the release sent to the dialog is dropped, and
    // the hold must end with the box.
    help_->while_shown = [shown] {
      QDialog box;
      box.setWindowModality(Qt::ApplicationModal);
      QTimer::singleShot(0, &box, [&box, shown] {
        QTest::keyRelease(shown, Qt::Key_F1);  // dropped: the box blocks the dialog
        box.reject();
      });
      box.exec();
    };
    QTest::keyPress(shown, Qt::Key_F1);
    QVERIFY(!app_->Help().F1Down());
    help_->while_shown = nullptr;
    dialog.reject();
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});
  }

  // Help goes beside the window it was asked from: the one F1 went to, the
  // dialog whose Help was pressed (not the modal dialog that opened it),
  // the main window for a command turned into help.
  void helpExplainsTheWindowItWasAskedFrom() {
    // Each help request records the window it explains; each step below checks which window that
    // was.
    Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F1);
    QCOMPARE(help_->explained_windows.back(), static_cast<const QWidget*>(&Frame()));
    QDialog modal(&Frame());
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    // A dialog with topic 6500 opened from a modal dialog: its own Help and F1 both name it, not
    // its parent.
    TEDialog opened(&modal, 6500);
    opened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opened));
    opened.CmHelp();
    QCOMPARE(help_->requests.back(), std::make_pair(HelpRequest::kContext, 6500u));
    QCOMPARE(help_->explained_windows.back(), static_cast<const QWidget*>(&opened));
    QTest::keyClick(opened.windowHandle(), Qt::Key_F1);
    QCOMPARE(help_->requests.back().first, HelpRequest::kIndex);
    QCOMPARE(help_->explained_windows.back(), static_cast<const QWidget*>(&opened));
    opened.hide();
    modal.reject();
    // The frame is made active again so the Shift+F1 that follows goes to it.
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(Frame().Router().Dispatch(cmd::kOpenRegion));
    QCOMPARE(help_->requests.back().second, unsigned{cmd::kOpenRegion});
    QCOMPARE(help_->explained_windows.back(), static_cast<const QWidget*>(&Frame()));
  }

  // A repeat of F1 held down, as Qt marks it, asks for nothing and does not
  // reach the window it goes to (an open menu would take it as a key).
  void aRepeatOfF1AsksForNothing() {
    // The first press asks once; the synthetic press below is marked as an auto-repeat.
    Start();
    QVERIFY(QTest::qWaitForWindowExposed(&Frame()));
    QTest::keyPress(&Frame(), Qt::Key_F1);
    QCOMPARE(help_->requests.size(), std::size_t{1});
    // Counts the key presses that reach the frame's own event filters.
    struct KeysSeen final : QObject {
      int presses = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        presses += event->type() == QEvent::KeyPress ? 1 : 0;
        return false;
      }
    } seen;
    Frame().installEventFilter(&seen);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&Frame(), &repeat);
    Frame().removeEventFilter(&seen);
    // The repeat was swallowed before the frame's filters saw it, and it asked for nothing.
    QCOMPARE(seen.presses, 0);
    QCOMPARE(help_->requests.size(), std::size_t{1});
    QTest::keyRelease(&Frame(), Qt::Key_F1);
  }

  void withoutAHelpFileHelpSaysItIsNotInstalled() {
    // With no help service given to the services, the help commands show the not-installed box.
    help_.reset();
    Start();
    QVERIFY(Frame().Router().Dispatch(cmd::kHelpContents));
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].text, std::string(kHelpNotInstalledText));
  }

  void autoSaveSavesModifiedDocumentsOncePerPeriod() {
    Start();
    const std::string path = Path("a.rgn");
    QVERIFY(testing::WriteFakeDocumentFile(path));
    // A document is opened and marked modified before auto-save is turned on.
    QMdiSubWindow* child = Client().OpenRegionFile(path, true);
    QVERIFY(child != nullptr);
    auto* document = dynamic_cast<testing::FakeDocumentWindow*>(child->widget());
    document->modified = true;
    app_->Settings().auto_save = true;
    // With the clock at 1000, 1299 is one second short of the 300-second period and 1300 reaches
    // it.
    now_ += 299;
    QVERIFY(!app_->IdleAction());
    now_ += 1;
    QVERIFY(app_->IdleAction());
    QCOMPARE(document->saves, 1);
    // Dispatching this command turns the auto-save setting off, since it was on.
    QVERIFY(Frame().Router().Dispatch(cmd::kSaveAllOnExit));
    QVERIFY(!app_->Settings().auto_save);
  }

  void theToolbarsAreBuiltAtStartAndTheirPlacesSavedAtTheEnd() {
    Start();
    // The toolbars are built after the start, so the test waits for one to be visible.
    QTRY_VERIFY(IsToolbarVisible(FindToolbar(ToolbarManager(), cmd::kObjectsToolbar)));
    QVERIFY(Frame().Router().Dispatch(cmd::kObjectsToolbar));
    Frame().Actions().UpdateStates();
    QVERIFY(!Frame().Actions().Action(cmd::kObjectsToolbar)->isChecked());
    QVERIFY(Frame().Actions().Action(cmd::kMainToolbar)->isChecked());
    QVERIFY(Frame().close());
    // Closing the window destroys the toolbar manager and writes each toolbar's visibility and
    // place.
    QVERIFY(ToolbarManager() == nullptr);
    QCOMPARE(ReadSetting(kObjectVisibleSetting), 0u);
    QCOMPARE(ReadSetting(kMainVisibleSetting), 1u);
    QCOMPARE(ReadSetting(kMainLocationSetting), 1u);
  }

  void closingMinimisedKeepsTheStoredToolbars() {
    // A minimised window does not overwrite the stored toolbar place, so the 4 written here
    // survives the close.
    Start();
    QTRY_VERIFY(IsToolbarVisible(FindToolbar(ToolbarManager(), cmd::kMainToolbar)));
    WriteSetting(kMainLocationSetting, 4);
    Frame().showMinimized();
    QVERIFY(Frame().close());
    QCOMPARE(ReadSetting(kMainLocationSetting), 4u);
  }

  void theToolWindowsAreRestoredAtStartAndClosedAtTheEnd() {
    testing::FakeToolModules modules(nullptr);
    Start();
    modules.SetMainWindow(&Frame());
    // The objects tree is reopened once after the start.
    QTRY_COMPARE(modules.tree.shown_with.size(), std::size_t{1});
    Frame().Actions().UpdateStates();
    QVERIFY(Frame().Actions().Action(cmd::kColorWindow)->isEnabled());
    QVERIFY(Frame().Actions().Action(cmd::kObjectsTree)->isChecked());
    QVERIFY(Frame().Router().Dispatch(cmd::kColorWindow));
    QVERIFY(modules.color.Window() != nullptr);
    // Closing the window closes both tool windows and stores the colour window as visible.
    QVERIFY(Frame().close());
    QVERIFY(modules.color.Window() == nullptr);
    QVERIFY(modules.tree.Window() == nullptr);
    QCOMPARE(ReadSetting(kColorDialogSettings.visible), 1u);
  }

  void theScreenColourIsChosenInTheColourWindowAndDropsTheBackgroundImage() {
    testing::FakeToolModules modules(nullptr);
    Start();
    modules.SetMainWindow(&Frame());
    // The screen is painted in its colour; red at first.
    const auto centre = [this] {
      const QImage shown = Client().viewport()->grab().toImage();
      return QColor(shown.pixel(shown.width() / 2, shown.height() / 2));
    };
    QCOMPARE(centre(), QColor(255, 0, 0));
    modules.color.modal_answer.reset();  // Cancel
    QVERIFY(Frame().Router().Dispatch(cmd::kScreenColor));
    QCOMPARE(centre(), QColor(255, 0, 0));
    // The colour window answers colour words; its transparency is dropped.
    modules.color.modal_answer = 0x80112233;
    QVERIFY(Frame().Router().Dispatch(cmd::kScreenColor));
    QCOMPARE(centre(), QColor(0x11, 0x22, 0x33));
    // Choosing a colour clears the background image, so its width is 0.
    QCOMPARE(Client().Background().width, 0);
    QVERIFY(Frame().close());
  }

  void theObjectsTreeDoesNotOpenWhenTheProgramStartsMinimised() {
    testing::FakeToolModules modules(nullptr);
    StartupFiles() = {"@/tmp/jobs.txt"};
    Start();
    modules.SetMainWindow(&Frame());
    // The main toolbar's creation marks the end of the minimised start; by then the objects tree
    // has still not been shown.
    QTRY_VERIFY(IsToolbarCreated(FindToolbar(ToolbarManager(), cmd::kMainToolbar)));
    QVERIFY(modules.tree.Window() == nullptr);
    QVERIFY(modules.tree.shown_with.empty());
  }

  void theSettingsCommandRunsTheSheetAndRemembersThePageShownLast() {
    Start();
    // The property sheet is modal inside Dispatch; the timer picks page 1 and cancels, yet the
    // page is still stored.
    QTimer::singleShot(0, [] {
      auto* sheet = dynamic_cast<TEPropertySheet*>(QApplication::activeModalWidget());
      QVERIFY(sheet != nullptr);
      QCOMPARE(sheet->PageCount(), 3);
      sheet->SetCurrentPage(1);
      sheet->reject();
    });
    QVERIFY(Frame().Router().Dispatch(cmd::kSettings));
    QCOMPARE(ReadSetting(kStartPageSetting), 1u);
  }

  void exitClosesTheWindowAndTheSettingsAreWritten() {
    Start();
    // 42 is stored as dword:2a (0x2a = 42); ScreenW dword:300 is 0x300 = 768, the default screen
    // width seen above.
    const testing::UndoLevelScope undo_level(42);
    SetChangeTreeAsk(false);  // the tree-change warning's "do not show again"
    QVERIFY(Frame().Router().Dispatch(cmd::kExit));
    QVERIFY(!Frame().isVisible());
    app_.reset();
    const QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Marvont-Zub",
                           "CaptrixWindowTest");
    QCOMPARE(stored.value("Settings/APPLICATION/UndoLevel").toString(), QStringLiteral("dword:2a"));
    QCOMPARE(stored.value("Settings/APPLICATION/ChangeTreeAsk").toString(),
             QStringLiteral("dword:0"));
    QCOMPARE(stored.value("Settings/SCREEN/ScreenW").toString(), QStringLiteral("dword:300"));
    QCOMPARE(stored.value("Settings/OBJECT/FocusFrame").toString(), QStringLiteral("dword:2"));
  }

  void theApplicationEmptiesTheObjectClipboardAsItEnds() {
    Start();
    // The clipboard is global; the application's destruction empties it, so this entry must not
    // survive the reset.
    AppendToObjectClipboard(std::make_unique<TTreeGGroup>("Copied", nullptr, tree_flag::kState1));
    app_.reset();
    QVERIFY(IsObjectClipboardEmpty());
  }

 private:
  // The captions of the document windows, in the order they opened.
  QStringList OpenedTitles() {
    // Creation order, not activation order, so the titles follow the order the files were opened.
    QStringList titles;
    for (const QMdiSubWindow* child : Client().subWindowList(QMdiArea::CreationOrder)) {
      titles << child->widget()->windowTitle();
    }
    return titles;
  }

  // The caption and the text of each message box shown, in turn.
  QStringList ShownMessageBoxes() const {
    // Caption and text alternate in one list, matching the "reports" columns of the data rows.
    QStringList shown;
    for (const auto& box : ui_->message_boxes) {
      shown << QString::fromStdString(box.caption) << QString::fromStdString(box.text);
    }
    return shown;
  }

  // The services hold raw pointers to the fakes, which is why cleanup destroys app_ first. An
  // empty screen_size_dialog_ leaves the screen-size command greyed.
  void Start(bool with_documents = true) {
    ShellServices services;
    services.help = help_.get();
    if (with_documents) {
      services.documents = {regions_.get(), collections_.get()};
    }
    // The application reads time only from now_, so tests move the clock by hand.
    services.clock = [this] { return now_; };
    if (start_dialog_answer_) {
      services.screen.run_start_dialog = [this](QWidget*) {
        ++start_dialogs_;
        return start_dialog_answer_;
      };
    }
    // Assigned after the fake, so the real dialog wins when both are set.
    if (use_start_dialog_) {
      services.screen.run_start_dialog = RunAppStartDialog;
    }
    services.screen.run_screen_size_dialog = screen_size_dialog_;
    StartApplication(std::move(services));
  }

  // Once the start dialog shows: chooses `radio`, checks "Do not show this
  // dialog again" when asked and presses `button`.
  void AnswerStartDialog(int radio, bool do_not_show, int button, bool* answered = nullptr) {
    // The dialog runs its own modal loop inside Start, so a 5 ms timer looks for it. It stops at
    // the first sight, so it answers once, and deleteLater is used because it is inside its own
    // slot. The `answered` pointer is kept, so the flag must outlive the dialog.
    auto* poll = new QTimer(this);  // deleted once it has answered
    connect(poll, &QTimer::timeout, poll, [=] {
      auto* dialog = dynamic_cast<TAppStartDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        return;
      }
      poll->stop();
      qobject_cast<QAbstractButton*>(dialog->Control(radio))->setChecked(true);
      qobject_cast<QAbstractButton*>(dialog->Control(sd::kDoNotShowAgainId))
          ->setChecked(do_not_show);
      qobject_cast<QAbstractButton*>(dialog->Control(button))->click();
      if (answered != nullptr) {
        *answered = true;
      }
      poll->deleteLater();
    });
    poll->start(5);
  }

  std::unique_ptr<RecordingHelp> help_;
  std::unique_ptr<testing::FakeDocumentKind> regions_;
  std::unique_ptr<testing::FakeDocumentKind> collections_;
  double now_ = 0;
  // When empty, no fake start dialog is installed and the application's own choice applies.
  std::optional<StartDialogAnswer> start_dialog_answer_;
  int start_dialogs_ = 0;  // how often the start dialog ran
  bool use_start_dialog_ = false;
  std::function<std::optional<QSize>(QWidget*, QSize)> screen_size_dialog_;
};

}  // namespace captrix

QTEST_MAIN(captrix::MainWindowTest)
#include "main_window_test.moc"
