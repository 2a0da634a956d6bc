// Designing with the mouse and the keys on a region window, and the
// region's commands with their enablers, offscreen.
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/commands/change_tree_ask.h"
#include "document/commands/object_clipboard.h"
#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/selection_frame.h"
#include "document/undo/undo_store.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/text_caret_overlay.h"
#include "editor/dialogs/region_command_dialogs.h"
#include "editor/editing/cursor_modes.h"
#include "editor/export/strip_export.h"
#include "editor/frame/region_frame.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "platform/services/image_exporter.h"
#include "platform/services/image_importer.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/commands/command_router.h"
#include "shell/frame/main_frame.h"
#include "shell/images/image_import_component.h"
#include "shell/images/qt_image_exporter.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/ansi_code_page_scope.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/table_command_dialogs.h"

namespace captrix {
namespace {

// The region window's own dialogs answered from a table, recording calls.
class TableRegionDialogs final : public RegionCommandDialogs {
 public:
  // Installing itself as the region's command dialogs means any region command run while this
  // object lives reads its answers from the fields below. The destructor installs null again, so
  // the table never outlives the test that made it. Copying is deleted so that no two copies
  // install and uninstall the same slot.
  TableRegionDialogs() { InstallRegionCommandDialogs(this); }
  ~TableRegionDialogs() override { InstallRegionCommandDialogs(nullptr); }
  TableRegionDialogs(const TableRegionDialogs&) = delete;
  TableRegionDialogs& operator=(const TableRegionDialogs&) = delete;

  // Each dialog appends one entry to calls, then hands back whatever its field holds. An empty
  // optional is what the tests use for a dialog the person cancelled.
  std::optional<std::uint16_t> Align(QWidget* /*parent*/, int count) override {
    // The count of objects the region passed is recorded, so a test can check it, as "align 2" for
    // two selected objects.
    calls.push_back("align " + std::to_string(count));
    return align;
  }
  std::optional<MultiSizeChoice> MultiSize(QWidget* /*parent*/) override {
    calls.push_back("multi size");
    return multi_size;
  }
  std::optional<SizeValues> RegionSize(QWidget* /*parent*/, SizeValues /*current*/,
                                       Rect /*extents*/) override {
    calls.push_back("region size");
    return region_size;
  }
  // Always answers as cancelled; no test sets a screen size.
  std::optional<SizeValues> ScreenSize(QWidget* /*parent*/, SizeValues /*current*/) override {
    calls.push_back("screen size");
    return std::nullopt;
  }
  std::optional<BackgroundChoice> BackgroundImage(QWidget* /*parent*/, const std::string& file_name,
                                                  std::uint32_t placement) override {
    // The file name and placement the region offers the dialog are recorded. The tests read them
    // to see which values the region started the dialog from.
    calls.push_back("background " + file_name + " " + std::to_string(placement));
    return background;
  }

  // Every dialog opened, in order, one string each.
  std::vector<std::string> calls;
  std::optional<std::uint16_t> align;
  std::optional<MultiSizeChoice> multi_size;
  std::optional<SizeValues> region_size;
  std::optional<BackgroundChoice> background;
};

// A 400 x 300 region in its frame, shown offscreen at 1:1, with objects
// added by the test. The user interface is recorded.
class EditedRegion {
 public:
  // The default text font settings are copied before they are changed, so the destructor can put
  // them back for the next test. Text measures then come from the fixed-advance fonts, whatever
  // fonts the machine has.
  EditedRegion() : saved_font_(DefaultTextFontSettings()) {
    DefaultTextFontSettings().font = testing::FixedAdvanceFonts::Request();
    // The clipboard is cleared so that Paste starts disabled in every fixture.
    ClearObjectClipboard();
    // Every fixture starts in the edit tool, even if an earlier test left the zoom tool on.
    SetToolMode(tool_mode::kEdit);
    frame_ =
        std::make_unique<TTreeRegionFrame>(TTreeRegionWindow::CreateInHost("Edited", 400, 300));
    // The frame is larger than the 400 x 300 region, so the whole region fits in view.
    frame_->resize(600, 500);
    frame_->show();
    (void)QTest::qWaitForWindowExposed(frame_.get());
    // At zoom 1 and not zoomed in, a widget point is the same region point. This is why the tests
    // can press at region coordinates.
    Canvas().SetZoom(1, false, Point{}, false);
  }
  ~EditedRegion() {
    // The window is destroyed first, while the fixed font is still the default. Only then are the
    // settings restored.
    frame_.reset();
    DefaultTextFontSettings() = saved_font_;
    SetToolMode(tool_mode::kEdit);
    ClearObjectClipboard();
  }
  EditedRegion(const EditedRegion&) = delete;
  EditedRegion& operator=(const EditedRegion&) = delete;

  TTreeRegionWindow& Canvas() const { return frame_->RegionWindow(); }
  TTreeObjectManager& Objects() const { return Canvas().ObjectManager(); }

  // Adds a top-level object with the given name and state flag. The fixture then deselects all, so
  // each test picks what is selected itself.
  TTreeObject* Add(std::int32_t type, const Rect& rect, const char* name) const {
    TTreeObject* item =
        Objects().AddObject(type, Objects().Root(), rect, tree_flag::kState1, std::string(name));
    Objects().DeselectAll();
    return item;
  }
  Rect RectOf(const TTreeObject* item) const { return Objects().GetItemRect(item); }
  // The region's commands routed as the main window routes them to its
  // active region: the canvas, then its frame.
  CommandRouter Routing() const {
    // The router is built afresh each time and asks the canvas before the frame. An id that the
    // canvas handles never reaches the frame.
    return CommandRouter([this] {
      return std::vector<const CommandTarget*>{&Canvas(), frame_.get()};
    });
  }
  // The enabled state is read at call time, so it follows every change the test made before.
  bool Enabled(int id) const { return Routing().StateOf(id).enabled; }
  void Run(int id) const { Routing().Dispatch(id); }

  void Press(QPoint at, Qt::KeyboardModifiers keys = {}) const {
    QTest::mousePress(&Canvas(), Qt::LeftButton, keys, at);
  }
  // A move with the left button down and `keys` held.
  void Drag(QPoint to, Qt::KeyboardModifiers keys = {}) const {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(Canvas().mapToGlobal(to)),
                     Qt::NoButton, Qt::LeftButton, keys);
    QCoreApplication::sendEvent(&Canvas(), &move);
  }
  // The same move, with no button held, which only updates the cursor mode and the status-bar
  // hint.
  void Hover(QPoint to, Qt::KeyboardModifiers keys = {}) const {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(Canvas().mapToGlobal(to)),
                     Qt::NoButton, Qt::NoButton, keys);
    QCoreApplication::sendEvent(&Canvas(), &move);
  }
  void Release(QPoint at, Qt::KeyboardModifiers keys = {}) const {
    QTest::mouseRelease(&Canvas(), Qt::LeftButton, keys, at);
  }

  // The ui hooks record status texts and message boxes, and queue the answers a message box
  // returns. Tests read and fill them directly.
  testing::MemorySettingsStore settings;
  testing::RecordingUiHooks ui;

 private:
  // Declared before frame_, so the fonts outlive the window that measures text with them.
  testing::FixedAdvanceFonts fonts_;
  DefaultTextFont saved_font_;
  std::unique_ptr<TTreeRegionFrame> frame_;
};

}  // namespace

// Qt runs the private slots in declaration order, each test making its own region, so no region
// state passes from one test to the next.
class RegionEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Class records and the string table are set once for the whole run. Status texts and message
    // captions are read from that table.
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    // With blinking off, the text caret's drawing does not depend on timing.
    TextCaretOverlay::SetBlinking(false);
  }

  // The drag is 2 by 1 pixels, under the four-pixel minimum. The object is therefore made 4 by 4
  // around the press: from 98 to 102 both ways.
  void aDragUnderFourPixelsMakesAFourByFourObjectCentredOnThePress() {
    const EditedRegion region;
    // Running a New command arms creation, and the next press starts the object.
    region.Run(cmd::kNewRectangle);
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kCreate);
    QCOMPARE(region.Canvas().CursorMode(), cursor_mode::kCreate);
    region.Press(QPoint(100, 100));
    region.Drag(QPoint(102, 101));
    region.Release(QPoint(102, 101));
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kIdle);
    // The new object becomes the focus and is left selected.
    const TTreeObject* made = region.Objects().Focus();
    QVERIFY(made != nullptr);
    QCOMPARE(region.Objects().GetItemType(made), object_type::kRectangle);
    QCOMPARE(region.RectOf(made), (Rect{98, 98, 102, 102}));
    QVERIFY(made->HasFlags(tree_flag::kSelected));
  }

  // With Ctrl held, the 30 by 10 drag keeps its smaller side both ways, giving 100..110 in x and
  // in y.
  void ctrlOnAThirtyByTenDragGivesATenByTenSquare() {
    const EditedRegion region;
    region.Run(cmd::kNewOval);
    region.Press(QPoint(100, 100), Qt::ControlModifier);
    region.Drag(QPoint(130, 110), Qt::ControlModifier);
    // The rubber rectangle already shows the squared shape before the release.
    QCOMPARE(region.Canvas().DragInput().RubberRect(), (Rect{100, 100, 110, 110}));
    QVERIFY(region.Canvas().DragInput().RubberShown());
    region.Release(QPoint(130, 110), Qt::ControlModifier);
    QVERIFY(!region.Canvas().DragInput().RubberShown());
    QCOMPARE(region.RectOf(region.Objects().Focus()), (Rect{100, 100, 110, 110}));
    QCOMPARE(region.Objects().GetItemType(region.Objects().Focus()), object_type::kOval);
  }

  // Each pair is a tool id and the object type it must arm. The alias ids must arm the same types
  // as the New ids.
  void theOlderToolIdsArmTheSameKinds() {
    const EditedRegion region;
    const std::pair<int, std::int32_t> tools[] = {
        {cmd::kNewRoundedRectangle, object_type::kRoundRectangle},
        {cmd::kRoundRectangleAlias, object_type::kRoundRectangle},
        {cmd::kNewOval, object_type::kOval},
        {cmd::kOvalAlias, object_type::kOval},
        {cmd::kNewTextBox, object_type::kTextBox},
        {cmd::kNewHorizontalLine, object_type::kHorizontalLine},
        {cmd::kNewRectangle, object_type::kRectangle},
    };
    for (const auto& [id, type] : tools) {
      // Each id is tried from an idle drag, so one tool does not inherit the state of the one
      // before.
      region.Canvas().CancelDrag();
      QVERIFY(region.Enabled(id));
      region.Run(id);
      QCOMPARE(region.Canvas().DragInput().CreateType(), type);
    }
  }

  // The status-bar hint shows a name's letters, in each script a person's
  // locale gives names.
  void theHoverHintShowsNamesInTheirLetters() {
    // Each name is stored in the byte form of the given code page. The hint must still show it
    // correctly as UTF-8.
    const struct {
      int code_page;
      const char* name;
    } cases[] = {
        {1251, "\u0413\u043E\u0440\u043E\u0434"},
        {1252, "Z\u00FCrich"},
        {1250, "\u0141\u00F3d\u017A"},
        {1253, "\u0391\u03B8\u03AE\u03BD\u03B1"},
        {1254, "\u0130zmir"},
    };
    for (const auto& c : cases) {
      // The scope is declared before the region, so the code page stays set until the region is
      // gone.
      const testing::AnsiCodePageScope names(c.code_page);
      const EditedRegion region;
      // The object's name is stored in the code page's bytes, as a name typed under that locale
      // would be.
      const std::string stored = Utf8ToCodePage(c.code_page, c.name);
      TTreeObject* item =
          region.Add(object_type::kRectangle, Rect{100, 100, 160, 140}, stored.c_str());
      region.Objects().Select(item, select_mode::kOnly);
      region.Hover(QPoint(130, 120));
      // Inside a selected object, and away from its frame band, the hit is the object itself. The
      // hint names it after a backslash.
      QCOMPARE(region.Canvas().CursorMode(), hit_code::kSelectedObject);
      QCOMPARE(region.ui.status_texts.back(),
               std::string("\\") + c.name + ": Left mouse double click to change effects list");
    }
  }

  // The press at y 96 is 4 pixels above the top edge at 100. That point lies on the frame band but
  // away from the handles, so it starts a move.
  void theFirstCtrlMoveStepLocksTheAxis() {
    const EditedRegion region;
    TTreeObject* item = region.Add(object_type::kRectangle, Rect{100, 100, 160, 140}, "R");
    region.Objects().Select(item, select_mode::kOnly);
    // On the frame band, away from the handles: a move.
    region.Hover(QPoint(110, 96));
    QCOMPARE(region.Canvas().CursorMode(), cursor_mode::kMove);
    QVERIFY(!region.ui.status_texts.empty());
    QCOMPARE(region.ui.status_texts.back(),
             std::string("Press left mouse button and drag to change object(s) position; +Ctrl "
                         "for advanced options"));
    region.Hover(QPoint(130, 120));
    QCOMPARE(region.Canvas().CursorMode(), hit_code::kSelectedObject);
    QCOMPARE(region.ui.status_texts.back(),
             std::string("\\R: Left mouse double click to change effects list"));
    // With Ctrl, the first step decides the axis. Here it moves 10 across and 4 down, so the axis
    // is horizontal and y stays at 100.
    region.Press(QPoint(110, 96), Qt::ControlModifier);
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kMove);
    region.Drag(QPoint(120, 100), Qt::ControlModifier);
    QCOMPARE(region.RectOf(item), (Rect{110, 100, 170, 140}));
    // The drag is now at 15 across and 44 down from the press, yet only x follows: the rectangle
    // sits at 115..175.
    region.Drag(QPoint(125, 140), Qt::ControlModifier);
    QCOMPARE(region.RectOf(item), (Rect{115, 100, 175, 140}));
    // The drag continues without Ctrl but with x unchanged. The rectangle does not move, so the y
    // change is still ignored.
    region.Drag(QPoint(125, 160));
    QCOMPARE(region.RectOf(item), (Rect{115, 100, 175, 140}));
    // Arrow keys nudge the drag, one pixel a press.
    QTest::keyClick(&region.Canvas(), Qt::Key_Right);
    // Two Right presses add 2, from 115 to 117.
    QTest::keyClick(&region.Canvas(), Qt::Key_Right);
    QCOMPARE(region.RectOf(item), (Rect{117, 100, 177, 140}));
    region.Release(QPoint(127, 160));
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kIdle);
    // The finished move leaves one undo step.
    QVERIFY(region.Objects().CanUndo());
  }

  void aHandleSizesWithCtrlToASquare() {
    const EditedRegion region;
    TTreeObject* item = region.Add(object_type::kRectangle, Rect{100, 100, 160, 140}, "R");
    region.Objects().Select(item, select_mode::kOnly);
    // The point (164, 144) lies 4 pixels out from the bottom-right corner (160, 140). That point
    // hits the corner's handle.
    region.Hover(QPoint(164, 144));
    QCOMPARE(region.Canvas().CursorMode(), hit_code::kBottomRight);
    region.Press(QPoint(164, 144), Qt::ControlModifier);
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kSize);
    // The expected square matches a corner that follows the pointer. That gives 80 by 50 from the
    // top left, and Ctrl keeps the smaller side, 50, both ways.
    region.Drag(QPoint(180, 150), Qt::ControlModifier);
    QCOMPARE(region.RectOf(item), (Rect{100, 100, 150, 150}));
    // Ctrl+Down grows the square by one pixel on both sides, to 51.
    QTest::keyClick(&region.Canvas(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(region.RectOf(item), (Rect{100, 100, 151, 151}));
    region.Release(QPoint(180, 151), Qt::ControlModifier);
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kIdle);
  }

  void atMagnificationSixteenTheZoomCursorShowsTheLimitAndNoDragStarts() {
    const EditedRegion region;
    // Zoom factor 16, zoomed in, is the limit: hovering with the zoom tool shows the limit cursor
    // instead of the zoom-in one.
    region.Canvas().SetZoom(16, true, Point{}, false);
    SetToolMode(tool_mode::kZoom);
    region.Hover(QPoint(20, 20));
    QCOMPARE(region.Canvas().CursorMode(), kZoomLimitCursor);
    // At the limit a press starts no zoom drag, and the release leaves the zoom at 16.
    region.Press(QPoint(20, 20));
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kIdle);
    region.Release(QPoint(20, 20));
    QCOMPARE(region.Canvas().Zoom(), (RegionZoom{16, true}));
    // Once below the limit, at 2, the same hover shows the zoom-in cursor again.
    region.Canvas().SetZoom(2, true, Point{}, false);
    region.Hover(QPoint(20, 20));
    QCOMPARE(region.Canvas().CursorMode(), kZoomInCursor);
  }

  void aZoomDragEndsAtItsReleaseThoughTheToolChangedMeanwhile() {
    const EditedRegion region;
    SetToolMode(tool_mode::kZoom);
    // The drag's kind is fixed at the press. Changing the tool afterwards does not turn it into an
    // edit drag.
    region.Press(QPoint(20, 20));
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kZoom);
    SetToolMode(tool_mode::kEdit);
    region.Drag(QPoint(80, 60));
    region.Release(QPoint(80, 60));
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kIdle);
    QVERIFY(!region.Canvas().DragInput().RubberShown());
    // The rectangle was zoomed to.
    QVERIFY(region.Canvas().Zoom().zoom_in && region.Canvas().Zoom().factor > 1);
  }

  void aBandSelectsByDifferenceAndCtrlToggles() {
    const EditedRegion region;
    TTreeObject* a = region.Add(object_type::kRectangle, Rect{20, 20, 60, 60}, "A");
    TTreeObject* b = region.Add(object_type::kRectangle, Rect{100, 20, 140, 60}, "B");
    TTreeObject* c = region.Add(object_type::kRectangle, Rect{200, 20, 240, 60}, "C");
    // A press on empty space starts a band.
    region.Press(QPoint(10, 200));
    QCOMPARE(region.Canvas().DragInput().State(), RegionDragState::kBand);
    // The band spans x 10..120 and y 40..200. It crosses A (20..60) and B (100..140) but not C
    // (200..240), so only A and B are selected.
    region.Drag(QPoint(120, 40));
    QVERIFY(a->HasFlags(tree_flag::kSelected));
    QVERIFY(b->HasFlags(tree_flag::kSelected));
    QVERIFY(!c->HasFlags(tree_flag::kSelected));
    // Shrinking the band lets go of what it leaves.
    region.Drag(QPoint(50, 40));
    QVERIFY(a->HasFlags(tree_flag::kSelected));
    QVERIFY(!b->HasFlags(tree_flag::kSelected));
    region.Release(QPoint(50, 40));
    QCOMPARE(region.Objects().SelectedCount(), 1);

    // With Ctrl the band toggles what it crosses and keeps the rest.
    region.Press(QPoint(90, 200), Qt::ControlModifier);
    // The band spans x 30..90 and crosses only A. A was selected, so it toggles off; B was not,
    // and is not crossed, so it stays off.
    region.Drag(QPoint(30, 40), Qt::ControlModifier);
    QVERIFY(!a->HasFlags(tree_flag::kSelected));
    QVERIFY(!b->HasFlags(tree_flag::kSelected));
    // A, left behind, toggles back; B and C, reached, toggle on.
    region.Drag(QPoint(230, 40), Qt::ControlModifier);
    QVERIFY(a->HasFlags(tree_flag::kSelected));
    QVERIFY(b->HasFlags(tree_flag::kSelected));
    QVERIFY(c->HasFlags(tree_flag::kSelected));
    region.Release(QPoint(230, 40), Qt::ControlModifier);
    QCOMPARE(region.Objects().SelectedCount(), 3);
  }

  void theEnablersFollowTheRegion() {
    // Fixture by fixture, the ids whose state is checked, on or off.
    struct Row {
      int id;
      bool on;
    };
    // Each row's failure message names the fixture and the numeric id, so a failing row can be
    // found.
    const auto check = [](const EditedRegion& region, const char* fixture,
                          std::initializer_list<Row> rows) {
      for (const Row& row : rows) {
        QVERIFY2(region.Enabled(row.id) == row.on,
                 (std::string(fixture) + " " + std::to_string(row.id)).c_str());
      }
    };
    {
      const EditedRegion region;
      // With no objects, every object command is off. Paste is off because the fixture cleared the
      // clipboard. Export and background image are off because no image exporter or importer is
      // installed.
      check(region, "empty",
            {{cmd::kCutObjects, false},
             {cmd::kCopyObjects, false},
             {cmd::kPasteObjects, false},
             {cmd::kDeleteObjects, false},
             {cmd::kSelectAllObjects, false},
             {cmd::kSelectNoObjects, false},
             {cmd::kUndo, false},
             {cmd::kSizeObjects, false},
             {cmd::kAlignObjects, false},
             {cmd::kCentreHorizontallyInWindow, false},
             {cmd::kEffectsList, false},
             {cmd::kRepaint, true},
             {cmd::kBackgroundColor, true},
             {cmd::kRegionSize, true},
             {cmd::kZoomIn, true},
             {cmd::kZoomOut, true},
             {cmd::kActualSize, true},
             {cmd::kNewTextBox, true},
             {cmd::kExportGraphicFile, false},
             {cmd::kExportAlphaFile, false},
             {cmd::kRegionBackgroundImage, false},
             {cmd::kExportRollImage, false}});
    }
    {
      const EditedRegion region;
      TTreeObject* a = region.Add(object_type::kRectangle, Rect{20, 20, 60, 60}, "A");
      region.Objects().Select(a, select_mode::kOnly);
      region.Objects().SetFocus(a, true, false);
      // One selected and focused rectangle enables the single-object commands. The text and
      // paragraph commands stay off because it is not a text box.
      check(region, "one",
            {{cmd::kCutObjects, true},
             {cmd::kCopyObjects, true},
             {cmd::kDuplicateObject, true},
             {cmd::kDeleteObjects, true},
             {cmd::kSelectAllObjects, true},
             {cmd::kSizeObjects, true},
             {cmd::kAlignObjects, true},
             {cmd::kCentreHorizontallyInWindow, true},
             {cmd::kAlignLeft, false},
             {cmd::kEffectsList, true},
             {cmd::kParagraph, false},
             {cmd::kFont, false},
             {cmd::kCopyText, false},
             {cmd::kSelectAll, false},
             {cmd::kUndo, true},
             {cmd::kGroup, false}});
      region.Run(cmd::kCopyObjects);
      // Copying the one object is what enables Paste.
      check(region, "one copied", {{cmd::kPasteObjects, true}});
    }
    {
      const EditedRegion region;
      region.Add(object_type::kRectangle, Rect{20, 20, 60, 60}, "A");
      region.Add(object_type::kOval, Rect{100, 20, 160, 60}, "B");
      region.Run(cmd::kSelectAllObjects);
      // Two objects, both selected by Select All, enable the two-object alignments and Group.
      check(region, "two",
            {{cmd::kAlignLeft, true},
             {cmd::kSpaceHorizontalEdges, false},
             {cmd::kCentreVerticallyInWindow, true},
             {cmd::kGroup, true},
             {cmd::kMoveToTop, false},
             {cmd::kMoveDown, false}});
    }
    {
      const EditedRegion region;
      TTreeObject* box = region.Add(object_type::kTextBox, Rect{20, 20, 300, 80}, "T");
      region.Objects().Select(box, select_mode::kOnly);
      region.Objects().SetFocus(box, true, false);
      // Typing into the focused box gives it text, but the caret leaves no text selection. Copy
      // Text therefore stays off while Select All is on.
      QTest::keyClicks(&region.Canvas(), "news");
      check(region, "focused text, no selection",
            {{cmd::kCopyText, false}, {cmd::kSelectAll, true}, {cmd::kParagraph, true}});
      // Select All now selects the box's text, which turns on the commands that need a text
      // selection.
      region.Run(cmd::kSelectAll);
      check(region, "focused text with a selection",
            {{cmd::kCutText, true},
             {cmd::kCopyText, true},
             {cmd::kDeleteText, true},
             {cmd::kExportText, true},
             {cmd::kSelectParagraph, true},
             {cmd::kParagraph, true},
             {cmd::kParagraphAlias, true},
             {cmd::kImport, true},
             {cmd::kFont, true},
             {cmd::kEffectsList, true}});
      // With kState4 set on the box, the commands that change or export the text turn off. Copy
      // Text stays on.
      box->SetFlags(tree_flag::kState4);
      check(region, "locked effects",
            {{cmd::kCutText, false},
             {cmd::kDeleteText, false},
             {cmd::kExportText, false},
             {cmd::kCopyText, true}});
    }
    {
      const EditedRegion region;
      // The exporter is looked up when the state is asked for, so installing or removing it flips
      // the two export ids without a new region.
      InstallImageExporter(std::make_shared<QtImageExporter>());
      check(region, "an image writer",
            {{cmd::kExportGraphicFile, true}, {cmd::kExportAlphaFile, true}});
      InstallImageExporter(nullptr);
      check(region, "no image writer",
            {{cmd::kExportGraphicFile, false}, {cmd::kExportAlphaFile, false}});
    }
  }

  void zoomInGoesFromOneToTwoToOneToOneToTwoToOne() {
    const EditedRegion region;
    // Factor 2 with zoom_in false is the reduced view. From there Zoom In goes to 1:1, and then to
    // 2 zoomed in.
    region.Canvas().SetZoom(2, false, Point{}, false);
    region.Run(cmd::kZoomIn);
    QCOMPARE(region.Canvas().Zoom(), (RegionZoom{1, false}));
    region.Run(cmd::kZoomIn);
    QCOMPARE(region.Canvas().Zoom(), (RegionZoom{2, true}));
    region.Canvas().SetZoom(16, true, Point{}, false);
    // At 16 zoomed in, Zoom In turns off and Zoom Out stays on.
    QVERIFY(!region.Enabled(cmd::kZoomIn));
    QVERIFY(region.Enabled(cmd::kZoomOut));
  }

  void sizeOpensTheOneItemDialogForOneAndTheMultipleDialogForMore() {
    const EditedRegion region;
    // Both tables are live at once. The test can then see which dialog each selection count opens.
    testing::TableCommandDialogs object_dialogs;
    TableRegionDialogs region_dialogs;
    TTreeObject* a = region.Add(object_type::kRectangle, Rect{20, 20, 60, 60}, "A");
    TTreeObject* b = region.Add(object_type::kRectangle, Rect{100, 20, 180, 50}, "B");
    region.Objects().Select(a, select_mode::kOnly);
    region.Run(cmd::kSizeObjects);
    // One selected object opens the single-object size dialog from the object table. The region
    // table sees no call.
    QCOMPARE(object_dialogs.calls, (std::vector<std::string>{"size"}));
    QVERIFY(region_dialogs.calls.empty());

    region.Objects().Select(b, select_mode::kAdd);
    // Width takes the largest and height the given value. A is 40 by 40 and B is 80 by 30, so both
    // become 80 wide and 25 high.
    region_dialogs.multi_size =
        MultiSizeChoice{resize_mode::kLargest | resize_mode::Height(resize_mode::kGiven), 0, 0};
    region_dialogs.multi_size->height = 25;
    region.Run(cmd::kSizeObjects);
    QCOMPARE(region_dialogs.calls, (std::vector<std::string>{"multi size"}));
    // Both objects keep their top-left corners; only the width and height change.
    QCOMPARE(region.RectOf(a), (Rect{20, 20, 100, 45}));
    QCOMPARE(region.RectOf(b), (Rect{100, 20, 180, 45}));

    // Align with the dialog: left sides.
    region_dialogs.align = static_cast<std::uint16_t>(align_mode::kLeftOrTop |
                                                      align_mode::Vertical(align_mode::kNoChange));
    region.Run(cmd::kAlignObjects);
    QCOMPARE(region_dialogs.calls.back(), std::string("align 2"));
    QCOMPARE(region.RectOf(b).left, 20);
  }

  void aMoveOutOfAGroupAsksFirst() {
    const EditedRegion region;
    testing::TableCommandDialogs object_dialogs;
    // With the ask setting on, a move that takes an object out of its group shows a warning first.
    SetChangeTreeAsk(true);
    TTreeObject* a = region.Add(object_type::kRectangle, Rect{20, 20, 60, 60}, "A");
    region.Add(object_type::kRectangle, Rect{100, 20, 140, 60}, "B");
    region.Run(cmd::kSelectAllObjects);
    // A and B are grouped and the group is expanded, so A can be selected on its own inside it.
    region.Run(cmd::kGroup);
    region.Run(cmd::kExpandGroup);
    region.Objects().Select(a, select_mode::kOnly);
    const TTreeObject* parent = a->Parent();
    QVERIFY(region.Enabled(cmd::kMoveToTop));
    region.Run(cmd::kMoveToTop);
    // The warning comes from the object table. With the table's answer, A stays under the same
    // parent.
    QCOMPARE(object_dialogs.calls.back(), std::string("warning"));
    QCOMPARE(a->Parent(), parent);
  }

  // --- Background image, roll and crawl strips ---------------------------------------

  void aBackgroundImageIsChosenAsOneUndoStepAndAFileThatFailsKeepsTheImage() {
    const EditedRegion region;
    TableRegionDialogs dialogs;
    // The command stays off until an image importer is installed.
    QVERIFY(!region.Enabled(cmd::kRegionBackgroundImage));
    InstallImageImporter(std::make_shared<ImageImportComponent>());
    QVERIFY(region.Enabled(cmd::kRegionBackgroundImage));
    QTemporaryDir folder;
    const std::string sky = folder.filePath("sky.bmp").toStdString();
    // A 40 by 30 solid blue picture is written to a temporary folder. The folder is removed with
    // its files when the test ends.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(QString::fromStdString(sky)));
    RegionModel& model = region.Canvas().Region();

    dialogs.background = BackgroundChoice{sky, 0x22000000};
    region.Run(cmd::kRegionBackgroundImage);
    // The last word the dialog was given is the starting placement, 0, since the region had no
    // background yet.
    QCOMPARE(dialogs.calls.back().substr(dialogs.calls.back().rfind(' ')), std::string(" 0"));
    QCOMPARE(model.State().background_name, sky);
    QCOMPARE(model.State().placement, 0x22000000u);
    // The loaded background keeps the file's width of 40 under this placement.
    QCOMPARE(region.Canvas().Background().Width(), 40);
    QVERIFY(model.IsModified());

    // The same picture named otherwise, through "./" or a link, with the
    // same placement, is no change.
    QVERIFY(QFile::link(QString::fromStdString(sky), folder.filePath("link.bmp")));
    // The modified flag is cleared, so any change the next runs make would show.
    model.SetModified(false);
    for (const QString& same : {folder.path() + "/./sky.bmp", folder.filePath("link.bmp")}) {
      dialogs.background = BackgroundChoice{same.toStdString(), 0x22000000};
      region.Run(cmd::kRegionBackgroundImage);
      // The same picture, reached through "./" or the link with the same placement, counts as no
      // change. The stored name stays the first path.
      QVERIFY2(!model.IsModified(), qPrintable(same));
      QCOMPARE(model.State().background_name, sky);
    }

    // A file that cannot be read: the image and what the region names stay.
    dialogs.background = BackgroundChoice{folder.filePath("none.bmp").toStdString(), 0x11000000};
    region.Run(cmd::kRegionBackgroundImage);
    // The dialog was opened from the region's current name and placement, not from the last
    // answer.
    QCOMPARE(dialogs.calls.back(), "background " + sky + " " + std::to_string(0x22000000));
    // The unreadable file gives one message box, and the region keeps its name, placement and
    // 40-pixel image.
    QCOMPARE(region.ui.message_boxes.size(), std::size_t{1});
    QCOMPARE(model.State().background_name, sky);
    QCOMPARE(model.State().placement, 0x22000000u);
    QCOMPARE(region.Canvas().Background().Width(), 40);

    // No background: the name goes with the image; undo brings both back.
    dialogs.background = BackgroundChoice{sky, 0};
    // Placement 0 removes the background: the name is cleared along with the image.
    region.Run(cmd::kRegionBackgroundImage);
    QCOMPARE(model.State().placement, 0u);
    QVERIFY(model.State().background_name.empty());
    QVERIFY(region.Canvas().Background().IsEmpty());
    // A single Undo restores both the placement and the image, so the removal was one step.
    region.Objects().Undo();
    QCOMPARE(model.State().placement, 0x22000000u);
    QCOMPARE(region.Canvas().Background().Width(), 40);

    // Cancel changes nothing and records nothing.
    dialogs.background.reset();
    // The cancelled dialog changes nothing. The redo left by the Undo above is still there, which
    // the test takes as no step recorded.
    region.Run(cmd::kRegionBackgroundImage);
    QCOMPARE(model.State().placement, 0x22000000u);
    QVERIFY(region.Objects().CanRedo());
    // The importer is removed, so later tests start without one.
    InstallImageImporter(nullptr);
  }

  // The region keeps its objects whole: a size below their bounds is raised
  // to them, and what is still below 4 pixels to 4, with the message.
  void aRegionSizeBelowTheObjectsIsRaisedToTheirBounds() {
    const EditedRegion region;
    TableRegionDialogs dialogs;
    // R reaches x 380 and O reaches y 290. Together they bound the objects at 380 by 290.
    region.Add(object_type::kRectangle, Rect{300, 200, 380, 270}, "R");
    region.Add(object_type::kOval, Rect{10, 10, 40, 290}, "O");
    const RegionModel& model = region.Canvas().Region();
    dialogs.region_size = SizeValues{2, 2};
    // The 2 by 2 request is raised to 380 by 290, and the canvas widget takes that size too. The
    // result is over 4 pixels, so no message is shown.
    region.Run(cmd::kRegionSize);
    QCOMPARE(QSize(model.Width(), model.Height()), QSize(380, 290));
    QCOMPARE(region.Canvas().size(), QSize(380, 290));
    QVERIFY(region.ui.message_boxes.empty());
    dialogs.region_size = SizeValues{500, 280};
    // A width of 500 is above the bounds and kept. A height of 280 is below 290 and raised to it.
    region.Run(cmd::kRegionSize);
    QCOMPARE(QSize(model.Width(), model.Height()), QSize(500, 290));

    // Objects that reach no farther than (2, 3).
    region.Objects().Undo();
    region.Objects().Undo();
    region.Run(cmd::kSelectAllObjects);
    region.Objects().DeleteSelection();
    // This object reaches only to (2, 3). A 1 by 1 request is raised first to those bounds, then
    // to the 4-pixel minimum, which brings the message.
    region.Add(object_type::kRectangle, Rect{-40, -30, 2, 3}, "Corner");
    dialogs.region_size = SizeValues{1, 1};
    region.Run(cmd::kRegionSize);
    QCOMPARE(QSize(model.Width(), model.Height()), QSize(4, 4));
    QCOMPARE(region.ui.message_boxes.size(), std::size_t{1});
    QCOMPARE(region.ui.message_boxes[0].caption, std::string("Change Region Size"));
  }

  void rollAndCrawlExportTheStripOfTheFocusedTextAndLeaveTheRegion() {
    const EditedRegion region;
    TableRegionDialogs dialogs;
    InstallImageImporter(std::make_shared<ImageImportComponent>());
    QTemporaryDir folder;
    const std::string sky = folder.filePath("sky.bmp").toStdString();
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(QString::fromStdString(sky)));
    // Scaled to the region both ways, so the image follows its size.
    dialogs.background = BackgroundChoice{sky, 0x55000000};
    region.Run(cmd::kRegionBackgroundImage);
    // The 40-pixel picture is scaled to the region's 400.
    QCOMPARE(region.Canvas().Background().Width(), 400);

    // Nothing happens without a focused text box.
    TTreeObject* shape = region.Add(object_type::kRectangle, Rect{20, 200, 60, 240}, "R");
    const Rect shape_rect = region.RectOf(shape);
    region.Objects().Select(shape, select_mode::kOnly);
    region.Objects().SetFocus(shape, true, false);
    QVERIFY(!region.Enabled(cmd::kExportRollImage));
    QVERIFY(!region.Enabled(cmd::kExportCrawlImage));
    // With a focused shape that is not a text box, both strip commands are off and no strip can be
    // built.
    QVERIFY(RegionStrip::OfFocusedBox(region.Canvas(), StripDirection::kRoll) == nullptr);

    TTreeObject* box = region.Add(object_type::kTextBox, Rect{20, 20, 300, 120}, "T");
    region.Objects().Select(box, select_mode::kOnly);
    region.Objects().SetFocus(box, true, false);
    QTest::keyClicks(&region.Canvas(), "news");
    QVERIFY(region.Enabled(cmd::kExportRollImage));
    QVERIFY(region.Enabled(cmd::kExportCrawlImage));
    const Rect before = region.RectOf(box);
    const TUndo& undo = *region.Objects().UndoStore();
    // The undo index and the slot past it are kept. Comparing them later shows whether the exports
    // recorded a step.
    const int undo_index = undo.Index();
    const TUndoScript* last_step = undo.Slot(undo_index + 1);
    region.Canvas().Region().SetModified(false);

    // The roll writes the strip through the image export: as wide as the
    // region, as tall as the text, raised to hold the shape below it whole,
    // with the background scaled to it.
    InstallImageExporter(std::make_shared<QtImageExporter>());
    testing::ScriptedFileDialogs files;
    const std::string roll = folder.filePath("roll.bmp").toStdString();
    const std::string crawl = folder.filePath("crawl.bmp").toStdString();
    // Each scripted answer gives the file list and a result; 1 with a path is an accepted dialog.
    files.answers.push_back(FileDialogAnswer{{roll}, 1});
    region.Run(cmd::kExportRollImage);
    const auto& node = static_cast<const TTreePageObject&>(*box);
    const Rect bounds = node.Object()->GetBounds();
    // The roll is as wide as the region, and RollStripSize gives the text's height. The check
    // below confirms that this height ends above the shape's bottom at 240.
    const StripSize rolled = RollStripSize(400, bounds);
    QVERIFY(rolled.height < shape_rect.bottom);
    const QImage rolled_image(QString::fromStdString(roll));
    // The strip is therefore 400 by 240, raised to hold the shape.
    QCOMPARE(rolled_image.size(), QSize(rolled.width, shape_rect.bottom));
    for (const QPoint corner : {QPoint(0, 0), QPoint(399, 0), QPoint(0, shape_rect.bottom - 1),
                                QPoint(399, shape_rect.bottom - 1)}) {
      const QRgb pixel = rolled_image.pixel(corner);
      // All four corners are blue within a small tolerance. This shows the background was scaled
      // over the whole strip.
      QVERIFY(qRed(pixel) < 8 && qGreen(pixel) < 8 && qBlue(pixel) > 247);
    }

    // A crawl: as wide as the text, as tall as the region.
    files.answers.push_back(FileDialogAnswer{{crawl}, 1});
    region.Run(cmd::kExportCrawlImage);
    QCOMPARE(QImage(QString::fromStdString(crawl)).size(),
             QSize(std::max(CrawlStripSize(300, bounds).width, shape_rect.right), 300));
    // A cancelled export writes nothing.
    std::filesystem::remove(crawl);
    // An empty file list with result 0 is a cancelled dialog.
    files.answers.push_back(FileDialogAnswer{{}, 0});
    region.Run(cmd::kExportCrawlImage);
    QVERIFY(!std::filesystem::exists(crawl));

    // The region, its background and the box are left as they were, with
    // no undo step and nothing to save.
    const RegionModel& model = region.Canvas().Region();
    QCOMPARE(model.Width(), 400);
    QCOMPARE(model.Height(), 300);
    // The background is still 300 high, so the strips did not leave the region's image resized.
    QCOMPARE(region.Canvas().Background().Height(), 300);
    QCOMPARE(region.RectOf(box), before);
    QCOMPARE(undo.Index(), undo_index);
    // The same index and the same next slot show that no undo step was recorded or replaced.
    QCOMPARE(undo.Slot(undo_index + 1), last_step);
    QVERIFY(!model.IsModified());
    InstallImageExporter(nullptr);
    InstallImageImporter(nullptr);
  }

  // A credit roll far longer than a region may be: 400 credits of two
  // lines, each after an empty line, in a box on a region 400 x 300.
  // Both strips carry every credit; the region is left as it was.
  void aRollOrCrawlStripHoldsAllItsText() {
    const EditedRegion region;
    TTreeObject* box = region.Add(object_type::kTextBox, Rect{20, 20, 300, 120}, "Credits");
    region.Objects().Select(box, select_mode::kOnly);
    region.Objects().SetFocus(box, true, false);
    auto& node = static_cast<TTreePageObject&>(*box);
    node.ImportUtf8Text(LongCredits(), {});
    const Rect bounds = node.Object()->GetBounds();
    // The imported text runs past the largest side a region may have. The strips must still hold
    // all of it.
    QVERIFY(bounds.bottom > kMaxRegionSide);
    const Rect before = region.RectOf(box);

    InstallImageExporter(std::make_shared<QtImageExporter>());
    QTemporaryDir folder;
    testing::ScriptedFileDialogs files;
    const std::string roll = folder.filePath("roll.png").toStdString();
    const std::string crawl = folder.filePath("crawl.png").toStdString();
    files.answers.push_back(FileDialogAnswer{{roll}, 1});
    region.Run(cmd::kExportRollImage);
    files.answers.push_back(FileDialogAnswer{{crawl}, 1});
    region.Run(cmd::kExportCrawlImage);
    InstallImageExporter(nullptr);
    // No message box appears, so both strips fitted under the export's own limit.
    QVERIFY(region.ui.message_boxes.empty());

    const QImage rolled(QString::fromStdString(roll));
    QCOMPARE(rolled.size(), QSize(400, RollStripSize(400, bounds).height));
    const QImage crawled(QString::fromStdString(crawl));
    // The crawl is as tall as the text's bounds rather than the region, so every line is present.
    QCOMPARE(crawled.size(), QSize(CrawlStripSize(300, bounds).width, bounds.bottom));
    for (const QImage* strip : {&rolled, &crawled}) {
      // Every line of every credit, down to the last one's.
      const std::vector<int> lines = InkedRowRuns(*strip);
      // The 400 credits of two inked lines each give 800 runs. Empty lines make no runs.
      QCOMPARE(lines.size(), std::size_t{2 * kCreditCount});
      // The last run ends within 3 rows of the text's bottom, so the final credit is whole.
      QVERIFY(lines.back() >= bounds.bottom - 3);
    }
    QCOMPARE(region.Canvas().Region().Height(), 300);
    QCOMPARE(region.RectOf(box), before);
  }

  // A strip larger than an image may be is not cut in silence: the person
  // is told which lines do not fit before anything is written, and either
  // cancels, or takes the strip down to the last line that fits.
  void aStripTooLargeToHoldNamesTheLinesLeftOut() {
    // Not const, because message-box answers are queued on its ui member.
    EditedRegion region;
    TTreeObject* box = region.Add(object_type::kTextBox, Rect{20, 20, 300, 120}, "Credits");
    region.Objects().Select(box, select_mode::kOnly);
    region.Objects().SetFocus(box, true, false);
    static_cast<TTreePageObject&>(*box).ImportUtf8Text(LongCredits(), {});

    InstallImageExporter(std::make_shared<QtImageExporter>());
    QTemporaryDir folder;
    testing::ScriptedFileDialogs files;
    const std::string roll = folder.filePath("roll.png").toStdString();
    files.answers.push_back(FileDialogAnswer{{roll}, 1});
    // The limit is 8,000,000. The check below pairs it with a strip at most 5000 rows tall at the
    // region's 400 width.
    constexpr std::int64_t kLimit = std::int64_t{400} * 5000 * 4;
    // The first message box is answered with Cancel.
    region.ui.answers.push_back(mb::kIdCancel);
    ExportStripImage(region.Canvas(), StripDirection::kRoll, kLimit);
    QCOMPARE(region.ui.message_boxes.size(), std::size_t{1});
    const std::string& text = region.ui.message_boxes[0].text;
    QCOMPARE(region.ui.message_boxes[0].caption, std::string("Export Image"));
    QVERIFY2(text.find(" to 1199 of the text do not fit") != std::string::npos, text.c_str());
    // The scripted file answer is still queued, so the file dialog was never opened after the
    // cancel.
    QCOMPARE(files.answers.size(), std::size_t{1});  // no file asked for
    QVERIFY(!std::filesystem::exists(roll));

    // Answering OK this time lets the export ask for the file and write the cut strip.
    region.ui.answers.push_back(mb::kIdOk);
    ExportStripImage(region.Canvas(), StripDirection::kRoll, kLimit);
    QVERIFY(files.answers.empty());
    const QImage cut(QString::fromStdString(roll));
    QVERIFY(cut.height() <= 5000);
    const std::vector<int> lines = InkedRowRuns(cut);
    QVERIFY(!lines.empty());
    // Whole lines only: the last one ends 8 rows above the strip's end.
    QVERIFY(lines.back() >= cut.height() - 24);
    QVERIFY(lines.back() < cut.height() - 8);
    InstallImageExporter(nullptr);
  }

 private:
  // Used both to build the text and to count the expected runs of ink.
  static constexpr int kCreditCount = 400;

  // The credits, each a name and a role on two lines, after an empty one.
  static std::string LongCredits() {
    // The first credit starts without the empty line. For credit 2 the text gains "\n\nName
    // 2\nRole 2", and the last credit has no trailing newline.
    std::string text;
    for (int credit = 1; credit <= kCreditCount; ++credit) {
      text += (credit > 1 ? "\n\nName " : "Name ") + std::to_string(credit) + "\nRole " +
              std::to_string(credit);
    }
    return text;
  }

  // The last row of each run of rows that holds ink (any pixel unlike the
  // row's first): one run a line of text.
  static std::vector<int> InkedRowRuns(const QImage& image) {
    // A row with no pixel unlike its first one is blank. Each run of non-blank rows is recorded by
    // the index of its last row, so inked rows 5, 6 and 7 followed by blank row 8 give the single
    // entry 7.
    std::vector<int> ends;
    bool in_run = false;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb first = image.pixel(0, y);
      bool inked = false;
      // The scan stops at the first differing pixel. An image one pixel wide therefore never
      // counts as inked.
      for (int x = 1; x < image.width() && !inked; ++x) {
        inked = image.pixel(x, y) != first;
      }
      if (inked) {
        // A row continuing a run moves that run's end down; a row after a blank one starts a new
        // entry.
        if (in_run) {
          ends.back() = y;
        } else {
          ends.push_back(y);
        }
      }
      // This carries the row's state to the next row, so a blank row ends the run.
      in_run = inked;
    }
    return ends;
  }
};

}  // namespace captrix

// The test class is declared in this source file, so its moc output is included here for Q_OBJECT
// to link.
QTEST_MAIN(captrix::RegionEditingTest)
#include "region_editing_test.moc"
