// Region frames offscreen inside the main window: a region file opened,
// changed, saved and opened again; Save As and the caption; the question
// before closing; the menus merged on activation; the frame fitted to its
// region and the region zoomed to its frame; a region opened as a copy.
#include "editor/frame/region_frame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSpinBox>
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "document/files/region/region_file.h"
#include "document/region/region_model.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/region_zoom.h"
#include "editor/dialogs/new_region/new_region_dialog.h"
#include "editor/frame/frame_fit.h"
#include "editor/frame/region_document_kind.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "platform/services/image_importer.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/application/captrix_app.h"
#include "shell/board_link/region_exports.h"
#include "shell/commands/command_actions.h"
#include "shell/commands/command_router.h"
#include "shell/frame/main_frame.h"
#include "shell/images/image_import_component.h"
#include "shell/mdi/main_screen.h"
#include "shell/scrolling/scroll_bar_metrics.h"
#include "tests/document/files/older/older_fixtures.h"
#include "tests/editor/dialogs/dialog_test_driver.h"
#include "tests/shell/support/first_shown_place.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/shell/support/style_samples.h"
#include "tests/support/application_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/menu_texts.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// A region `width` x `height` named after its file, holding one rectangle
// "Box" at (10, 20) of 50 x 30; its window's place is `frame` (none when
// empty).
void WriteRegion(const std::string& path, int width, int height, const Rect& frame = {}) {
  // The region's name is the last component of the path, so captions below read as the bare file
  // name, e.g. "boxes.rgn  (1:1)".
  RegionModel region(width, height);
  region.SetName(std::filesystem::path(path).filename().string());
  // A default, zero-width frame leaves the model's own placement as it is, so only tests that pass
  // a frame fix the window's place.
  if (frame.Width() > 0) {
    region.SetFrameRect(frame);
  }
  auto root = std::make_unique<TTreeGGroup>(region.Name(), &region, tree_flag::kState1);
  // Create takes left, top, right and bottom: (10, 20) to (60, 50) gives the 50 x 30 box the later
  // moves and undos are checked against.
  root->AddChild(std::make_unique<TTreeGObject>(
                     "Box", TGObject::Create(object_type::kRectangle, 10, 20, 60, 50), &region,
                     tree_flag::kState1),
                 true);
  region.Objects().SetRoot(std::move(root));
  // QVERIFY only returns from this helper on failure. The test is marked failed, but the caller
  // carries on.
  QVERIFY(SaveRegionFile(region, path).Succeeded());
}

// A region holding one text box "Title" that reads "Hi".
void WriteTextRegion(const std::string& path) {
  RegionModel region(320, 240);
  region.SetName(std::filesystem::path(path).filename().string());
  auto root = std::make_unique<TTreeGGroup>(region.Name(), &region, tree_flag::kState1);
  // The fill list is kept in a local so that the pointer handed to TextBox stays valid until the
  // region has been saved.
  const EffectListRef fill = testing::EffectList({{effect_kind::kFillColor, 0x00FF0000}});
  root->AddChild(std::make_unique<TTreePageObject>(
                     "Title", testing::TextBox("Hi", testing::Font("DejaVu Sans", -40), fill.get()),
                     &region, tree_flag::kState1),
                 true);
  region.Objects().SetRoot(std::move(root));
  QVERIFY(SaveRegionFile(region, path).Succeeded());
}

// The character codes of the region's first text box, paragraphs
// separated by "|".
std::string FirstText(const RegionModel& region) {
  // Only a text node as the first child of the graphic root counts. Any other node, or an empty
  // tree, gives the marker string instead of a crash.
  const auto* node =
      dynamic_cast<const TTreePageObject*>(region.Objects().GraphicRoot()->FirstChild());
  if (node == nullptr || node->Box() == nullptr) {
    return "(no text box)";
  }
  std::string text;
  const TLPage& page = node->Box()->Page();
  // The walk goes paragraphs, then lines, then symbols. "|" goes only between paragraphs, and
  // lines within one paragraph run together, so two paragraphs "Go" and "on" read "Go|on".
  for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
    if (p != page.Paragraphs().First()) {
      text += '|';
    }
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      for (const TLSymbol* symbol = line->Symbols().First(); symbol != nullptr;
           symbol = symbol->Next()) {
        // Each symbol code is narrowed to a char, which holds for the plain ASCII typed in these
        // tests.
        text += static_cast<char>(symbol->Code());
      }
    }
  }
  return text;
}

// The rectangle of the region's first object.
Rect FirstObjectRect(const RegionModel& region) {
  const auto* root = region.Objects().GraphicRoot();
  const auto* node = dynamic_cast<const TTreeGObject*>(root->FirstChild());
  // An empty Rect is returned when the first child is missing or is not a plain graphic object.
  return node != nullptr ? node->Object()->Rectangle() : Rect{};
}

}  // namespace

// The application, frame, MDI client, UI hooks, file dialogs and scratch Path used below come from
// the privately inherited fixture and are not declared here.
class RegionFrameTest : public QObject, private testing::ApplicationFixture {
  Q_OBJECT

 public:
  RegionFrameTest() : ApplicationFixture("CaptrixRegionFrameTest") {}

 private slots:
  // Both registrations are process-wide, so they run once before any test reads a region file or
  // looks up a message text.
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  // Each test gets a fresh application whose only document kind is a new region window kind. The
  // fixed 1024 x 768 frame makes the fit and zoom sizes below repeatable.
  void init() {
    QVERIFY(BeginApplication());
    regions_ = std::make_unique<RegionWindowKind>();
    ShellServices services;
    services.documents = {regions_.get(), nullptr};
    StartApplication(std::move(services));
    Frame().resize(1024, 768);
    Frame().show();
  }

  void cleanup() {
    // The app_ check skips the close when the application never started. Answering No to any close
    // question discards leftover changes instead of opening Save As during teardown.
    if (app_ != nullptr && Client().subWindowList().size() > 0) {
      ui_->answer = mb::kIdNo;  // leave whatever is left unsaved
      Client().closeAllSubWindows();
    }
    // The kind is released only after the application has ended, because the application was
    // handed just its raw pointer.
    EndApplication();
    regions_.reset();
  }

  void anOpenedRegionShowsItsNameAndZoomAndIsUnmodified() {
    const std::string path = Path("boxes.rgn");
    WriteRegion(path, 320, 240);
    TTreeRegionFrame* frame = Open(path);
    QVERIFY(frame != nullptr);
    // The caption is the file name, two spaces, then the zoom ratio in brackets.
    QCOMPARE(frame->windowTitle(), QStringLiteral("boxes.rgn  (1:1)"));
    QCOMPARE(frame->FilePath(), path);
    QCOMPARE(frame->Region().Width(), 320);
    QVERIFY(!frame->IsModified());
    // Action enable states are recomputed when UpdateStates runs, so each check of an action is
    // preceded by it.
    Frame().Actions().UpdateStates();
    QVERIFY(!Frame().Actions().Action(cmd::kSaveRegion)->isEnabled());
    QVERIFY(ui_->message_boxes.empty());
  }

  void anOlderRegionWhosePlacementWasConvertedOpensModified() {
    const std::string path = Path("oldest.rgn");
    {
      // The fixture bytes are written to disk unchanged so that the reader meets them exactly as
      // stored.
      const testing::RecordBytes file = testing::OldestRegionFixture();
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(file.bytes().data()),
                static_cast<std::streamsize>(file.size()));
    }
    TTreeRegionFrame* frame = Open(path);
    QVERIFY(frame != nullptr);
    // On opening, the stored placement is replaced by a converted value. That conversion counts as
    // a change, so the region opens modified and Save is enabled at once.
    QCOMPARE(frame->Region().State().placement, 0x44000000u);
    QVERIFY(frame->IsModified());
    Frame().Actions().UpdateStates();
    QVERIFY(Frame().Actions().Action(cmd::kSaveRegion)->isEnabled());
  }

  void aRegionOpenedChangedSavedAndOpenedAgainHoldsTheChange() {
    const std::string path = Path("moved.rgn");
    WriteRegion(path, 320, 240);
    TTreeRegionFrame* frame = Open(path);
    QVERIFY(frame != nullptr);
    TTreeObjectManager& objects = frame->Region().Objects();
    // MoveItemTo sets the top-left corner and keeps the 50 x 30 size, giving (100, 80, 150, 110)
    // after the file is read back.
    objects.MoveItemTo(objects.GraphicRoot()->FirstChild(), 100, 80);
    QVERIFY(frame->IsModified());
    Frame().Actions().UpdateStates();
    QVERIFY(Frame().Actions().Action(cmd::kSaveRegion)->isEnabled());
    QVERIFY(Dispatch(cmd::kSaveRegion));
    QVERIFY(dialogs_->requests.empty());  // the file it came from
    QVERIFY(!frame->IsModified());
    QVERIFY(Dispatch(cmd::kCloseRegion));
    // The MDI child goes away after the close command returns, hence the retrying check.
    QTRY_VERIFY(Client().subWindowList().isEmpty());
    QVERIFY(ui_->message_boxes.empty());

    TTreeRegionFrame* again = Open(path);
    QVERIFY(again != nullptr);
    QCOMPARE(FirstObjectRect(again->Region()), (Rect{100, 80, 150, 110}));
    QVERIFY(!again->IsModified());
  }

  void textTypedIntoARegionIsSavedAndReadBack() {
    const std::string path = Path("title.rgn");
    WriteTextRegion(path);
    TTreeRegionFrame* frame = Open(path);
    QVERIFY(frame != nullptr);
    QCOMPARE(FirstText(frame->Region()), std::string("Hi"));
    // Typed as the canvas passes keys on: into the focused text box.
    TTreeObjectManager& objects = frame->Region().Objects();
    TTreeObject* title = objects.GraphicRoot()->FirstChild();
    // Selecting, focusing and selecting all the text means the typed keys replace "Hi" rather than
    // add to it.
    objects.Select(title, select_mode::kOnly);
    objects.SetFocus(title, true, false);
    objects.SelectAllText();
    // Letters arrive as characters, the space bar as a key.
    constexpr std::uint32_t kSpaceKey = 0x20;
    objects.TextChar('G', 1);
    objects.TextChar('o', 1);
    objects.TextKeyDown(kSpaceKey, 1);
    objects.TextChar('o', 1);
    objects.TextChar('n', 1);
    // "Go on" in place of "Hi" shows that the whole old text was replaced and that the space
    // arrived through the key path.
    QCOMPARE(QString::fromStdString(FirstText(frame->Region())), QStringLiteral("Go on"));
    QVERIFY(frame->IsModified());
    QVERIFY(Dispatch(cmd::kSaveRegion));
    QVERIFY(!frame->IsModified());
    QVERIFY(Dispatch(cmd::kCloseRegion));
    QTRY_VERIFY(Client().subWindowList().isEmpty());

    TTreeRegionFrame* again = Open(path);
    QVERIFY(again != nullptr);
    QCOMPARE(QString::fromStdString(FirstText(again->Region())), QStringLiteral("Go on"));
    QVERIFY(!again->IsModified());
  }

  void theEditMenuUndoesAndRedoesOnTheRegion() {
    const std::string path = Path("undo.rgn");
    WriteRegion(path, 320, 240);
    TTreeRegionFrame* frame = Open(path);
    QVERIFY(frame != nullptr);
    Frame().Actions().UpdateStates();
    // A freshly opened region has no undo step.
    QVERIFY(!Frame().Actions().Action(cmd::kUndo)->isEnabled());
    TTreeObjectManager& objects = frame->Region().Objects();
    // A move as the canvas records it: the state before, then the change.
    objects.Modified(undo_flag::kNow, undo_kind::kMoveObjects);
    objects.MoveItemTo(objects.GraphicRoot()->FirstChild(), 100, 80);
    Frame().Actions().UpdateStates();
    QVERIFY(Frame().Actions().Action(cmd::kUndo)->isEnabled());
    QVERIFY(!Frame().Actions().Action(cmd::kRedo)->isEnabled());
    // Undo puts the box back at the rectangle WriteRegion gave it, and Redo moves it again to
    // (100, 80, 150, 110).
    QVERIFY(Dispatch(cmd::kUndo));
    QCOMPARE(FirstObjectRect(frame->Region()), (Rect{10, 20, 60, 50}));
    QVERIFY(Dispatch(cmd::kRedo));
    QCOMPARE(FirstObjectRect(frame->Region()), (Rect{100, 80, 150, 110}));
  }

  // A key pressed right after a change acts on the state of that moment,
  // with no idle pass between: Ctrl+Z undoes the move just made, and
  // Ctrl+Delete deletes the object just selected.
  void anAcceleratorRightAfterAChangeActsOnIt() {
    const std::string path = Path("keys.rgn");
    WriteRegion(path, 320, 240);
    TTreeRegionFrame* frame = Open(path);
    QVERIFY(frame != nullptr);
    QWidget& canvas = frame->RegionWindow();
    // Key clicks reach the frame's shortcuts only while the main window is active and the canvas
    // has focus.
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    canvas.setFocus();
    // This waits for the first state update after opening, so that both actions start disabled.
    QTRY_VERIFY(!Frame().Actions().Action(cmd::kUndo)->isEnabled());
    QVERIFY(!Frame().Actions().Action(cmd::kDeleteObjects)->isEnabled());
    TTreeObjectManager& objects = frame->Region().Objects();

    objects.Modified(undo_flag::kNow, undo_kind::kMoveObjects);
    objects.MoveItemTo(objects.GraphicRoot()->FirstChild(), 100, 80);
    // No UpdateStates call comes between the change and the key, unlike in Dispatch, so the key
    // press itself must find Undo enabled.
    QTest::keyClick(&canvas, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FirstObjectRect(frame->Region()), (Rect{10, 20, 60, 50}));

    objects.Select(objects.GraphicRoot()->FirstChild(), select_mode::kOnly);
    QTest::keyClick(&canvas, Qt::Key_Delete, Qt::ControlModifier);
    // Deleting the only object leaves the graphic root with no children.
    QVERIFY(objects.GraphicRoot()->FirstChild() == nullptr);
  }

  // Each change of the region's size as one undo step: undone, the window
  // takes the old size back too, and the frame is fitted around it.
  void anUndoGivesTheWindowTheRegionsSizeBack_data() {
    // One row per way of changing the region's size: setting it directly, or fitting it to a
    // background image.
    QTest::addColumn<QString>("change");
    QTest::newRow("region size") << QStringLiteral("size");
    QTest::newRow("fit to background") << QStringLiteral("background");
  }
  void anUndoGivesTheWindowTheRegionsSizeBack() {
    QFETCH(QString, change);
    const std::string path = Path("sized.rgn");
    WriteTextRegion(path);
    TTreeRegionFrame* frame = Open(path);
    QVERIFY(frame != nullptr);
    TTreeRegionWindow& canvas = frame->RegionWindow();
    RegionModel& region = frame->Region();
    TTreeObjectManager& objects = region.Objects();
    TTreeObject* title = objects.GraphicRoot()->FirstChild();
    objects.Select(title, select_mode::kOnly);
    objects.SetFocus(title, true, false);
    const QSize before(region.Width(), region.Height());
    // At 1:1 the canvas is exactly as large as the region, 320 x 240 here.
    QCOMPARE(canvas.size(), before);

    // An importer is installed only around the change, so the background image can be loaded, and
    // is removed afterward so that later tests start without one.
    InstallImageImporter(std::make_shared<ImageImportComponent>());
    if (change == QStringLiteral("size")) {
      // As the region size command records and sets it.
      objects.Modified(undo_flag::kNow, undo_kind::kChangeRegionSize);
      canvas.SetRegionSize(600, 450);
    } else {
      const std::string image = Path("wide.bmp");
      // A 560 x 180 image differs from the 320 x 240 region, so fitting to it changes the region's
      // size.
      QImage picture(560, 180, QImage::Format_RGB32);
      picture.fill(Qt::darkGreen);
      QVERIFY(picture.save(QString::fromStdString(image)));
      objects.Modified(undo_flag::kNow, undo_kind::kChangeBackgroundImage);
      region.SetBackgroundImage(image, kFitToImagePlacement | 0x22000000);
      canvas.UpdateBackground();
    }
    InstallImageImporter(nullptr);
    const QSize changed(region.Width(), region.Height());
    QVERIFY(changed != before);
    QCOMPARE(canvas.size(), changed);

    // One undo step restores the region's size, the canvas size and the scroll host's full client
    // size together.
    QVERIFY(Dispatch(cmd::kUndo));
    QCOMPARE(QSize(region.Width(), region.Height()), before);
    QCOMPARE(canvas.size(), before);
    QCOMPARE(canvas.Host()->GetFullClientSize(), before);
    // "Fit window to region" keeps it so.
    QVERIFY(Dispatch(cmd::kFitWindowToRegion));
    QCOMPARE(canvas.Host()->GetFullClientSize(), before);
  }

  void aCancelledNewRegionDialogLeavesItsNumberToTheNext() {
    std::vector<QString> proposed;
    // The handler waits for the next new-region dialog, records the name it proposes, and presses
    // OK or Cancel.
    const auto answer = [&proposed](bool ok) {
      testing::WhenShown<TNewRegionDialog>(nullptr, [&proposed, ok](TNewRegionDialog& dialog) {
        proposed.push_back(testing::Find<QLineEdit>(dialog, new_region_dialog::kNameId)->text());
        testing::Click(dialog, ok ? kIdOkButton : kIdCancelButton);
      });
    };
    answer(false);
    Client().CmNewRegion();
    QCOMPARE(Client().subWindowList().size(), 0);
    answer(true);
    Client().CmNewRegion();
    // Both dialogs propose Region1, so a cancelled dialog does not use up its number.
    QCOMPARE(proposed, (std::vector<QString>{"Region1", "Region1"}));
    QCOMPARE(Client().subWindowList().size(), 1);
    auto* made = dynamic_cast<TTreeRegionFrame*>(Client().subWindowList().front()->widget());
    QVERIFY(made != nullptr);
    // Nothing is typed into the size fields, so 640 x 480 is the size the dialog proposes.
    QCOMPARE(made->Region().Width(), 640);
    QCOMPARE(made->Region().Height(), 480);
  }

  void saveAsRenamesTheRegionAndItsCaption() {
    TTreeRegionFrame& frame = NewRegion("Region1", 200, 100);
    // A region with no file takes the name given in the dialog.
    QCOMPARE(frame.windowTitle(), QStringLiteral("Region1  (1:1)"));
    QVERIFY(frame.FilePath().empty());
    frame.Region().SetModified(true);
    const std::string path = Path("renamed.rgn");
    // The answer is queued before the command runs, because the scripted dialog is consulted while
    // the command executes.
    dialogs_->answers.push_back(FileDialogAnswer{{path}, 1});
    QVERIFY(Dispatch(cmd::kSaveRegion));  // no file yet: Save As
    QCOMPARE(dialogs_->requests.back().title, std::string("Save Region As"));
    QCOMPARE(frame.FilePath(), path);
    QCOMPARE(frame.windowTitle(), QStringLiteral("renamed.rgn  (1:1)"));
    // The main window's caption is the program's title, " - ", then the active child's caption.
    QCOMPARE(Frame().windowTitle(), QStringLiteral("Captrix - renamed.rgn  (1:1)"));
    QVERIFY(std::filesystem::exists(path));
    QVERIFY(!frame.IsModified());
  }

  void closingAModifiedRegionAsksAndCancelKeepsIt() {
    TTreeRegionFrame& frame = NewRegion("Region1", 200, 100);
    frame.Region().SetModified(true);
    // Cancel at the question leaves the window open.
    ui_->answer = mb::kIdCancel;
    QVERIFY(Dispatch(cmd::kCloseRegion));
    QCOMPARE(Client().subWindowList().size(), 1);
    QCOMPARE(ui_->message_boxes.back().text,
             std::string("Region 'Region1' has been changed.\nSave it before closing?"));
    // Yes, then Save As cancelled: still open.
    ui_->answer = mb::kIdYes;
    // No answer is queued for the file dialog here, and the test expects Save As to end without a
    // file, so the window stays.
    QVERIFY(Dispatch(cmd::kCloseRegion));
    QCOMPARE(Client().subWindowList().size(), 1);
    QVERIFY(frame.IsModified());
    // The save-all-on-exit option saves without a question.
    const std::string path = Path("kept.rgn");
    dialogs_->answers.push_back(FileDialogAnswer{{path}, 1});
    // With the save-all option set, the question is skipped. Since the region still has no file,
    // the save goes through Save As with the queued path.
    app_->Settings().auto_save = true;
    ui_->message_boxes.clear();
    QVERIFY(Dispatch(cmd::kCloseRegion));
    QTRY_VERIFY(Client().subWindowList().isEmpty());
    QVERIFY(ui_->message_boxes.empty());
    QVERIFY(std::filesystem::exists(path));
  }

  void aFailedSaveKeepsTheWindowTheFlagAndTheOldFile() {
    const std::filesystem::path locked = Path("locked");
    // Making the folder read-only stops the save from replacing or creating files in it.
    std::filesystem::create_directory(locked);
    const std::string path = (locked / "old.rgn").string();
    WriteRegion(path, 320, 240);
    const std::vector<std::uint8_t> before = testing::FileBytes(path);
    TTreeRegionFrame* frame = Open(path);
    QVERIFY(frame != nullptr);
    TTreeObjectManager& objects = frame->Region().Objects();
    objects.MoveItemBy(objects.GraphicRoot()->FirstChild(), 5, 5);
    ::chmod(locked.c_str(), 0555);
    if (::geteuid() == 0) {
      ::chmod(path.c_str(), 0444);  // the folder alone does not stop the superuser
    }
    ui_->answer = mb::kIdYes;
    // Closing the MDI child runs the close question. Yes starts a save, which fails on the locked
    // folder.
    frame->parentWidget()->close();
    ::chmod(path.c_str(), 0644);
    ::chmod(locked.c_str(), 0755);
    // Permissions are restored before any check, so the scratch folder can be removed even when a
    // check fails.
    QCOMPARE(Client().subWindowList().size(), 1);  // the close was refused
    QVERIFY(frame->IsModified());
    // The file still holds the bytes written before the move, so a failed save leaves the old file
    // untouched.
    QCOMPARE(testing::FileBytes(path), before);
    QCOMPARE(ui_->message_boxes.back().caption, std::string("Save Region"));
  }

  void activatingAFrameMergesItsMenusAndActivatesItsCanvas() {
    QMenuBar* bar = Frame().menuBar();
    const QStringList main_titles = testing::VisibleMenuTitles(*bar);
    TTreeRegionFrame& first = NewRegion("Region1", 200, 100);
    QTRY_VERIFY(testing::VisibleMenuTitles(*bar).contains("&Edit"));
    // After merging, the region's Edit and View menus sit right after File.
    QCOMPARE(testing::VisibleMenuTitles(*bar).mid(0, 3), (QStringList{"&File", "&Edit", "&View"}));
    // Index 2 is the merged View menu, which carries the fit-window command.
    QVERIFY(bar->actions()[2]->menu()->actions().contains(
        Frame().Actions().Action(cmd::kFitWindowToRegion)));
    // Activating a child activates its canvas, and only the canvas of the active child reports
    // itself active.
    QTRY_VERIFY(first.RegionWindow().IsActive());
    TTreeRegionFrame& second = NewRegion("Region2", 200, 100);
    QTRY_VERIFY(second.RegionWindow().IsActive());
    QVERIFY(!first.RegionWindow().IsActive());
    Client().setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first.parentWidget()));
    QTRY_VERIFY(first.RegionWindow().IsActive());
    QVERIFY(!second.RegionWindow().IsActive());
    Client().closeAllSubWindows();
    // Once every child is closed, the bar shows exactly the main window's own menus again.
    QTRY_COMPARE(testing::VisibleMenuTitles(*bar), main_titles);
  }

  void fitToRegionShowsTheWholeCanvasOrFillsTheClient() {
    TTreeRegionFrame& small = NewRegion("Small", 300, 200);
    QMdiSubWindow& child = *qobject_cast<QMdiSubWindow*>(small.parentWidget());
    // A 150 x 120 child is smaller than the 300 x 200 canvas, so fitting must enlarge the child
    // until the whole canvas shows.
    child.resize(150, 120);
    QVERIFY(Dispatch(cmd::kFitWindowToRegion));
    QTRY_COMPARE(small.RegionWindow().Host()->GetFullClientSize(), small.RegionWindow().size());

    TTreeRegionFrame& large = NewRegion("Large", 3000, 2000);
    QMdiSubWindow& large_child = *qobject_cast<QMdiSubWindow*>(large.parentWidget());
    large_child.move(40, 30);
    // 3000 x 2000 cannot fit in the client, so the child is sized to the visible client area with
    // one pixel left free on every side: origin (1, 1), size reduced by 2 each way.
    large.FitToRegion();
    const QSize client = VisibleClientSize(Client());
    QCOMPARE(large_child.geometry(), QRect(1, 1, client.width() - 2, client.height() - 2));

    // Maximised, the command is off and does nothing.
    large_child.showMaximized();
    Frame().Actions().UpdateStates();
    QVERIFY(!Frame().Actions().Action(cmd::kFitWindowToRegion)->isEnabled());
  }

  // The active region's name stands once in the main window's caption: in
  // brackets while its window is maximised, and following its zoom.
  void aMaximisedRegionsNameStandsOnceInTheCaption() {
    // Before any child exists, the caption is the program's title alone.
    const QString program = Frame().windowTitle();
    TTreeRegionFrame& frame = NewRegion("Main", 300, 200);
    QMdiSubWindow& child = *qobject_cast<QMdiSubWindow*>(frame.parentWidget());
    QCOMPARE(Frame().windowTitle(), program + QStringLiteral(" - Main  (1:1)"));
    child.showMaximized();
    QTRY_COMPARE(Frame().windowTitle(), program + QStringLiteral(" - [Main  (1:1)]"));
    // Zooming in by a factor of 2 turns "(1:1)" into "(2:1)" in both the child's caption and the
    // main window's caption.
    frame.RegionWindow().SetZoom(2, true, Point{}, false);
    QTRY_COMPARE(Frame().windowTitle(), program + QStringLiteral(" - [Main  (2:1)]"));
    child.showNormal();
    QTRY_COMPARE(Frame().windowTitle(), program + QStringLiteral(" - Main  (2:1)"));
  }

  // An opened region's caption reaches its MDI child and the main window,
  // beside a normal window and beside a maximised one, and the caption the
  // region takes as it is zoomed to fit its window while it opens stays.
  void anOpenedRegionsCaptionReachesItsChildAndTheMainWindow() {
    const QString program = Frame().windowTitle();
    const std::string first_path = Path("first.rgn");
    WriteRegion(first_path, 320, 240);
    QMdiSubWindow* first = Client().OpenRegionFile(first_path, true);
    QVERIFY(first != nullptr);
    QCOMPARE(first->widget()->windowTitle(), QStringLiteral("first.rgn  (1:1)"));
    QCOMPARE(first->windowTitle(), QStringLiteral("first.rgn  (1:1)"));
    QCOMPARE(Frame().windowTitle(), program + QStringLiteral(" - first.rgn  (1:1)"));

    first->showMaximized();
    const std::string large_path = Path("large.rgn");
    WriteRegion(large_path, 2400, 1800);
    // A region opened while another child is maximised opens maximised too. Its 2400 x 1800 size
    // is zoomed out to fit, so its ratio reads "1:n" with n not 1.
    QMdiSubWindow* large = Client().OpenRegionFile(large_path, false);
    QVERIFY(large != nullptr);
    QVERIFY(large->isMaximized());
    const QString caption = large->widget()->windowTitle();
    QVERIFY(caption.startsWith(QStringLiteral("large.rgn  (1:")));
    QVERIFY(caption != QStringLiteral("large.rgn  (1:1)"));
    QCOMPARE(large->windowTitle(), caption);
    // While the child is maximised, its caption appears in square brackets after the program's
    // title.
    QTRY_COMPARE(Frame().windowTitle(), program + QStringLiteral(" - [") + caption + "]");
    large->showNormal();
    QTRY_COMPARE(Frame().windowTitle(), program + QStringLiteral(" - ") + caption);
  }

  // A region opens in the place its file keeps: its MDI child stands there
  // before it is first shown, so that it is laid out once. Beside a
  // maximised window it opens maximised.
  void aRegionOpensInThePlaceItsFileKeeps() {
    const std::string path = Path("placed.rgn");
    // The frame is left, top, right and bottom: (30, 40) to (430, 340) gives a 400 x 300 child at
    // (30, 40).
    WriteRegion(path, 320, 240, Rect{30, 40, 430, 340});
    {
      // The recorder is scoped so that it captures only the first open's first show, not the
      // second open.
      const testing::FirstShownPlace shown;
      QMdiSubWindow* child = Client().OpenRegionFile(path, false);
      QVERIFY(child != nullptr);
      QCOMPARE(shown.Place(), std::optional<QRect>(QRect(30, 40, 400, 300)));
      QCOMPARE(child->geometry(), QRect(30, 40, 400, 300));
      child->showMaximized();
    }
    // With the first child left maximised, the second opens maximised rather than in its stored
    // place.
    QMdiSubWindow* again = Client().OpenRegionFile(path, false);
    QVERIFY(again != nullptr);
    QVERIFY(again->isMaximized());
  }

  void zoomToFitReducesALargeRegionToTheWindow() {
    const std::string path = Path("large.rgn");
    WriteRegion(path, 2400, 1800);
    QMdiSubWindow* child = Client().OpenRegionFile(path, false);
    QVERIFY(child != nullptr);
    auto* frame = dynamic_cast<TTreeRegionFrame*>(child->widget());
    const RegionZoom zoom = frame->RegionWindow().Zoom();
    QVERIFY(!zoom.zoom_in);
    // The expected factor comes from the frame's own size and the region's size, and zoom_in false
    // means the caption reads "1:factor".
    const ZoomChoice expected = ZoomToFitChoice(frame->width(), frame->height(), 2400, 1800);
    QCOMPARE(zoom.factor, expected.factor);
    QVERIFY(zoom.factor > 1);
    QCOMPARE(frame->windowTitle(), QStringLiteral("large.rgn  (1:%1)").arg(zoom.factor));
  }

  void aRegionOpenedAsACopyIsNamedByTheClockAndModified() {
    const std::string path = Path("template.rgn");
    WriteRegion(path, 320, 240);
    dialogs_->answers.push_back(FileDialogAnswer{{path}, 1});
    // The queued answer picks the template, and the true argument opens it as a copy instead of as
    // itself.
    Client().CmOpenRegions(true);
    QCOMPARE(Client().subWindowList().size(), 1);
    auto* frame = dynamic_cast<TTreeRegionFrame*>(Client().subWindowList()[0]->widget());
    const std::string copy = frame->FilePath();
    // A copy is named by its template's stem, an underscore, a clock stamp and ".rgn". The stamp
    // varies, so only its length is checked, against a name of the same shape.
    QVERIFY(copy.starts_with(Path("template_")));
    QVERIFY(copy.ends_with(".rgn"));
    QCOMPARE(copy.size(), Path("template_20240307_1405.rgn").size());
    // The copy counts as modified because it has not yet been written under its new name.
    QVERIFY(frame->IsModified());
    QVERIFY(frame->windowTitle().startsWith("template_"));
    // An injected clock names the next copy exactly.
    frame->SetClock([] { return LocalMinute{2024, 3, 7, 14, 5}; });
    frame->RenameAsCopy(path);
    // The stamp is the four-digit year, two-digit month and two-digit day, an underscore, then the
    // two-digit hour and minute.
    QCOMPARE(frame->FilePath(), Path("template_20240307_1405.rgn"));
    QCOMPARE(frame->windowTitle(), QStringLiteral("template_20240307_1405.rgn  (1:1)"));
    // The copy already has a path, so the save writes it directly and no dialog is asked.
    QVERIFY(Dispatch(cmd::kSaveRegion));
    QVERIFY(std::filesystem::exists(Path("template_20240307_1405.rgn")));
  }

  void theYuvExportsRunWhatTheBoardOutputInstalled() {
    TTreeRegionFrame& frame = NewRegion("Yuv", 120, 90);
    Frame().Actions().UpdateStates();
    // Neither export command is enabled before a handler is installed for it.
    QVERIFY(!Frame().Actions().Action(cmd::kExportYuvFile)->isEnabled());  // nothing installed

    std::vector<std::pair<int, RegionExportSource>> runs;
    // Each command id gets a handler that records its own id and the source it was given.
    for (const int id : {cmd::kExportYuvFile, cmd::kExportYuvFileWithMask}) {
      InstallRegionExport(
          id, [&runs, id](const RegionExportSource& source) { runs.emplace_back(id, source); });
    }
    // The commands are dispatched in the opposite order to installation, to show that each id runs
    // its own handler.
    QVERIFY(Dispatch(cmd::kExportYuvFileWithMask));
    QVERIFY(Dispatch(cmd::kExportYuvFile));
    for (const int id : {cmd::kExportYuvFile, cmd::kExportYuvFileWithMask}) {
      // Installing an empty function removes the handler, so later tests see none installed.
      InstallRegionExport(id, {});
    }
    QCOMPARE(runs.size(), 2u);
    QCOMPARE(runs[0].first, int{cmd::kExportYuvFileWithMask});
    QCOMPARE(runs[1].first, int{cmd::kExportYuvFile});
    const RegionExportSource& source = runs[0].second;
    // The source handed to an export carries the canvas, the object manager, the region's pixel
    // size and a render function.
    QCOMPARE(source.window, static_cast<QWidget*>(&frame.RegionWindow()));
    QCOMPARE(source.manager, &frame.Region().Objects());
    QCOMPARE(source.width, 120);
    QCOMPARE(source.height, 90);
    QVERIFY(bool{source.render});
  }

 private:
  // States are refreshed first so the router sees the current enabled state. The router's answer
  // says whether the command ran.
  bool Dispatch(int id) {
    Frame().Actions().UpdateStates();
    return Frame().Router().Dispatch(id);
  }

  // Returns null when the open fails or the child's widget is not a region frame.
  TTreeRegionFrame* Open(const std::string& path) {
    QMdiSubWindow* child = Client().OpenRegionFile(path, true);
    return child != nullptr ? dynamic_cast<TTreeRegionFrame*>(child->widget()) : nullptr;
  }
  // A new region through the new-region command, its dialog answered.
  TTreeRegionFrame& NewRegion(const char* name, int width, int height) {
    // CmNewRegion runs the dialog modally, so it is answered from a zero timer. Ctrl+A selects the
    // proposed name, so the typed name replaces it.
    QTimer::singleShot(0, [=] {
      auto* dialog = dynamic_cast<TNewRegionDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      namespace nd = new_region_dialog;
      auto* name_edit = testing::Find<QLineEdit>(*dialog, nd::kNameId);
      QTest::keyClick(name_edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(name_edit, QString::fromLatin1(name));
      testing::Type(*dialog, nd::kWidthPixelsId, std::to_string(width).c_str());
      testing::Type(*dialog, nd::kHeightPixelsId, std::to_string(height).c_str());
      testing::Click(*dialog, kIdOkButton);
    });
    Client().CmNewRegion();
    // The new region's child is taken to be the active one once the command returns.
    return *dynamic_cast<TTreeRegionFrame*>(Client().activeSubWindow()->widget());
  }

  // Owns the document kind, and the running application holds only its raw pointer.
  std::unique_ptr<RegionWindowKind> regions_;
};

}  // namespace captrix

QTEST_MAIN(captrix::RegionFrameTest)
#include "region_frame_test.moc"
