/*
 * Drives the region's drag machine through scripted pointer, key and tool events and checks the
 * state it reaches, the cursor and hit it reports, and what it does to the object tree and to the
 * window. RecordingDragHost stands in for the window: it only stores each request, so a test reads
 * back zooms, rubber inversions, frame style modes and cursors afterwards. DragScene builds a
 * fresh region with one rectangle R for each case, and Apply turns a scripted Step into the
 * matching call on the drag machine or a flip of the host's tool flag.
 */
#include "editor/canvas/region_drag_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/tree/graphic_group.h"
#include "document/tree/selection_frame.h"
#include "editor/editing/cursor_modes.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_region_view.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// A window that records what the drag machine asks of it.
class RecordingDragHost final : public RegionDragHost {
 public:
  bool ZoomTool() const override { return zoom_tool; }
  void ChooseEditTool() override {
    zoom_tool = false;
    ++edit_tool_chosen;
  }
  const RegionZoom& Zoom() const override { return zoom; }
  // The focus point is ignored; tests compare only the zoom reached and the count of calls.
  void ZoomTo(const RegionZoom& to, Point /*focus*/) override {
    zoom = to;
    ++zooms;
  }
  void ZoomToRect(const Rect& view) override { zoom_rects.push_back(view); }
  void InvertRubber(const Rect& rect) override { inverted.push_back(rect); }
  void SetFrameStyleMode(int mode) override { frame_modes.push_back(mode); }
  void ShowCursorOf(std::int32_t mode) override { cursor = mode; }

  bool zoom_tool = false;
  RegionZoom zoom;
  int edit_tool_chosen = 0;
  int zooms = 0;
  std::vector<Rect> zoom_rects;
  std::vector<Rect> inverted;
  std::vector<int> frame_modes;
  // Stays -1 until the drag machine first asks for a cursor, so a test can tell "never asked" from
  // any real mode.
  std::int32_t cursor = -1;
};

// A 400 x 300 region shown one to one, with a rectangle R at 100,100 -
// 160,140 (its frame band reaches 8 pixels out), and the drag machine.
class DragScene {
 public:
  // Both view and drag are built from region, which works only because region is declared above
  // them; moving the member declarations would hand them an unbuilt model.
  DragScene() : view(region), drag(region, host) {
    Objects().SetView(&view);
    r = Objects().AddObject(2, Objects().Root(), Rect{100, 100, 160, 140}, tree_flag::kState1,
                            std::string("R"));
    // Each scene starts with nothing selected, whatever AddObject leaves; cases that want R
    // selected select it themselves.
    Objects().DeselectAll();
  }
  // Detaches the view while it still exists: view is declared after region, so it is destroyed
  // first, and the objects must not keep its address past that.
  ~DragScene() { Objects().SetView(nullptr); }
  DragScene(const DragScene&) = delete;
  DragScene& operator=(const DragScene&) = delete;

  TTreeObjectManager& Objects() { return region.Objects(); }
  Rect RectOfR() { return Objects().GetItemRect(r); }

  testing::MemorySettingsStore settings;
  testing::RecordingUiHooks ui;
  RegionModel region{400, 300};
  testing::RecordingRegionView view;
  RecordingDragHost host;
  RegionDragInput drag;
  TTreeObject* r = nullptr;
};

// kZoomTool and kEditTool make no call on the drag machine; they only flip the host's flag, to
// model the tool changing in the middle of a drag.
enum class Event {
  kLeftDown,
  kMove,
  kLeftUp,
  kRightDown,
  kRightUp,
  kCancel,
  kArmCreate,
  kZoomTool,
  kEditTool
};

// after is the state the drag machine must report once this step has run.
struct Step {
  Event event;
  Point at;
  RegionDragState after;
  DragKeys keys{};
};

struct TransitionCase {
  const char* name;
  bool r_selected;
  RegionZoom zoom;
  std::vector<Step> steps;
};

void Apply(DragScene& scene, const Step& step) {
  RegionDragInput& drag = scene.drag;
  switch (step.event) {
    case Event::kLeftDown:
      drag.LeftDown(step.keys, step.at);
      break;
    case Event::kMove:
      drag.Move(step.keys, step.at);
      break;
    case Event::kLeftUp:
      drag.LeftUp(step.keys, step.at);
      break;
    case Event::kRightDown:
      drag.RightDown(step.keys, step.at);
      break;
    case Event::kRightUp:
      drag.RightUp();
      break;
    case Event::kCancel:
      drag.Cancel();
      break;
    case Event::kArmCreate:
      drag.BeginCreateMode(2, {}, step.keys);
      break;
    // The tool flag is read by the drag machine through ZoomTool(), so a change takes effect at
    // its next event.
    case Event::kZoomTool:
      scene.host.zoom_tool = true;
      break;
    case Event::kEditTool:
      scene.host.zoom_tool = false;
      break;
  }
}

using S = RegionDragState;
// R covers 100,100 to 160,140; kEmpty lies outside it and its frame band.
constexpr Point kEmpty{20, 250};
// Four pixels above R's top edge, inside the 8-pixel frame band.
constexpr Point kFrame{110, 96};
// Four pixels right of and below R's bottom-right corner, on that handle.
constexpr Point kHandle{164, 144};
constexpr Point kInside{130, 120};

// A drag that has started ends at its own release even when the tool changes meanwhile, and a
// release before an armed creation's press keeps it armed.
TEST(RegionDragInput, TransitionsEndWhereTheirEventsLeadThem) {
  const TransitionCase cases[] = {
      {"a press on empty space bands until the release",
       false,
       {},
       {{Event::kLeftDown, kEmpty, S::kBand},
        {Event::kMove, {120, 120}, S::kBand},
        {Event::kLeftUp, {120, 120}, S::kIdle}}},
      {"a press on a selected item's frame moves it",
       true,
       {},
       {{Event::kMove, kFrame, S::kIdle},
        {Event::kLeftDown, kFrame, S::kMove},
        {Event::kMove, {115, 96}, S::kMove},
        {Event::kLeftUp, {115, 96}, S::kIdle}}},
      {"a press on a handle sizes the item",
       true,
       {},
       {{Event::kLeftDown, kHandle, S::kSize}, {Event::kLeftUp, kHandle, S::kIdle}}},
      {"a press inside an unselected item selects it and starts nothing",
       false,
       {},
       {{Event::kLeftDown, kInside, S::kIdle}, {Event::kLeftUp, kInside, S::kIdle}}},
      {"an armed creation waits for its press and ends at its release",
       false,
       {},
       {{Event::kArmCreate, {}, S::kCreate},
        {Event::kLeftUp, {50, 50}, S::kCreate},
        {Event::kLeftDown, {50, 50}, S::kCreate},
        {Event::kMove, {80, 70}, S::kCreate},
        {Event::kLeftUp, {80, 70}, S::kIdle}}},
      {"arming a creation leaves the zoom tool",
       false,
       {},
       {{Event::kZoomTool, {}, S::kIdle}, {Event::kArmCreate, {}, S::kCreate}}},
      {"the zoom tool's press zooms to a rubber rectangle",
       false,
       {},
       {{Event::kZoomTool, {}, S::kIdle},
        {Event::kLeftDown, {20, 20}, S::kZoom},
        {Event::kMove, {80, 60}, S::kZoom},
        {Event::kLeftUp, {80, 60}, S::kIdle}}},
      {"the zoom tool at 16:1 starts nothing",
       false,
       {16, true},
       {{Event::kZoomTool, {}, S::kIdle}, {Event::kLeftDown, {20, 20}, S::kIdle}}},
      {"a zoom drag ends at its release though the tool changed meanwhile",
       false,
       {},
       {{Event::kZoomTool, {}, S::kIdle},
        {Event::kLeftDown, {20, 20}, S::kZoom},
        {Event::kEditTool, {}, S::kZoom},
        {Event::kLeftUp, {80, 60}, S::kIdle}}},
      {"a move ends at its release though the zoom tool was chosen meanwhile",
       true,
       {},
       {{Event::kLeftDown, kFrame, S::kMove},
        {Event::kZoomTool, {}, S::kMove},
        {Event::kLeftUp, kFrame, S::kIdle}}},
      {"a right press cancels a band",
       false,
       {},
       {{Event::kLeftDown, kEmpty, S::kBand}, {Event::kRightDown, kEmpty, S::kIdle}}},
      {"a right release cancels a sizing",
       true,
       {},
       {{Event::kLeftDown, kHandle, S::kSize}, {Event::kRightUp, {}, S::kIdle}}},
      {"cancelling disarms a creation",
       false,
       {},
       {{Event::kArmCreate, {}, S::kCreate}, {Event::kCancel, {}, S::kIdle}}},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene per case, so no selection, zoom or drag state leaks from one case into the next.
    DragScene scene;
    scene.host.zoom = c.zoom;
    if (c.r_selected) {
      scene.Objects().Select(scene.r, select_mode::kOnly);
    }
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      Apply(scene, c.steps[i]);
      EXPECT_EQ(scene.drag.State(), c.steps[i].after);
    }
    // Whatever was drawn of the rubber rectangle was taken away again.
    EXPECT_FALSE(scene.drag.RubberShown());
    // Each rubber inversion must be matched by a second one over the same place that takes it
    // away, so an odd count means a rectangle was left on screen.
    EXPECT_EQ(scene.host.inverted.size() % 2, 0u);
  }
}

TEST(RegionDragInput, TheCursorShowsTheToolWhileThePressActsOnWhatWasHit) {
  DragScene scene;
  scene.Objects().Select(scene.r, select_mode::kOnly);
  scene.drag.Move({}, kFrame);
  EXPECT_EQ(scene.drag.HitCode(), hit_code::kFrame);
  EXPECT_EQ(scene.drag.CursorMode(), cursor_mode::kMove);
  EXPECT_EQ(scene.host.cursor, cursor_mode::kMove);
  EXPECT_EQ(scene.drag.HoverItem(), scene.r);
  scene.drag.Move({}, kHandle);
  EXPECT_EQ(scene.drag.HitCode(), hit_code::kBottomRight);
  // The zoom tool's cursor over the same frame: nothing is hit.
  scene.host.zoom_tool = true;
  scene.drag.Move({}, kFrame);
  EXPECT_EQ(scene.drag.CursorMode(), kZoomInCursor);
  EXPECT_EQ(scene.drag.HitCode(), hit_code::kNothing);
  EXPECT_EQ(scene.drag.HoverItem(), nullptr);
  // Ctrl switches the zoom tool's cursor to zooming out.
  scene.drag.ZoomCtrlDown(DragKeys{true, false});
  EXPECT_EQ(scene.drag.CursorMode(), kZoomOutCursor);
  // The first release of Ctrl returns true as the cursor goes back to zoom-in; a second release
  // returns false, with nothing left to change.
  EXPECT_TRUE(scene.drag.ZoomCtrlUp({}));
  EXPECT_EQ(scene.drag.CursorMode(), kZoomInCursor);
  EXPECT_FALSE(scene.drag.ZoomCtrlUp({}));
}

// With Ctrl held, the first move picks an axis: from 110,96 to 120,100 is 10 across and 4 down, so
// R moves 10 horizontally only.
TEST(RegionDragInput, AMoveTakesFrameStylesAndMovesTheSelectionOnItsLockedAxis) {
  DragScene scene;
  scene.Objects().Select(scene.r, select_mode::kOnly);
  const DragKeys ctrl{true, false};
  scene.drag.LeftDown(ctrl, kFrame);
  scene.drag.Move(ctrl, {120, 100});
  EXPECT_EQ(scene.RectOfR(), (Rect{110, 100, 170, 140}));
  // Now the pointer is 15 across and 44 down from the press, yet R still moves only horizontally,
  // by 15: the axis chosen first stays locked.
  scene.drag.Move(ctrl, {125, 140});
  EXPECT_EQ(scene.RectOfR(), (Rect{115, 100, 175, 140}));
  scene.drag.LeftUp({}, {125, 140});
  // Frame style 1 is set when the move starts and 0 when it ends.
  EXPECT_EQ(scene.host.frame_modes, (std::vector<int>{1, 0}));
  EXPECT_TRUE(scene.Objects().CanUndo());
}

TEST(RegionDragInput, ASizingDragTakesItsFrameStyleAndKeepsFourPixels) {
  DragScene scene;
  scene.Objects().Select(scene.r, select_mode::kOnly);
  scene.drag.Move({}, kHandle);
  scene.drag.LeftDown({}, kHandle);
  // Dragging the bottom-right handle far above and left of R's top-left corner leaves the top-left
  // at 100,100 and the size at its 4-pixel minimum.
  scene.drag.Move({}, {20, 20});
  EXPECT_EQ(scene.RectOfR(), (Rect{100, 100, 104, 104}));
  scene.drag.LeftUp({}, {20, 20});
  EXPECT_EQ(scene.host.frame_modes, (std::vector<int>{2, 0}));
}

TEST(RegionDragInput, ABandSelectsWhatItCrossesAndItsRubberGoesAtTheEnd) {
  DragScene scene;
  scene.drag.LeftDown({}, kEmpty);
  scene.drag.Move({}, {120, 120});
  // The rubber from 20,250 to 120,120 normalises to 20,120 to 120,250 and overlaps R on x 100 to
  // 120 and y 120 to 140, so R is selected during the drag.
  EXPECT_TRUE(scene.r->HasFlags(tree_flag::kSelected));
  EXPECT_EQ(scene.drag.RubberRect(), (Rect{20, 120, 120, 250}));
  EXPECT_TRUE(scene.drag.RubberShown());
  EXPECT_EQ(scene.host.inverted.back(), scene.drag.RubberRect());
  // Shrunk to x 20 to 90, the rubber no longer reaches R's left edge at 100, and R is deselected:
  // selection follows the current rubber, not everything it has crossed.
  scene.drag.Move({}, {90, 120});
  EXPECT_FALSE(scene.r->HasFlags(tree_flag::kSelected));
  scene.drag.LeftUp({}, {90, 120});
  EXPECT_FALSE(scene.drag.RubberShown());
}

// At 1:1 the zoom rectangle is passed on in the same coordinates as the pointer positions.
TEST(RegionDragInput, AZoomDragZoomsToItsRectangleAndACtrlPressReduces) {
  DragScene scene;
  scene.host.zoom_tool = true;
  scene.drag.LeftDown({}, {20, 20});
  scene.drag.Move({}, {80, 60});
  scene.drag.LeftUp({}, {80, 60});
  EXPECT_EQ(scene.host.zoom_rects, (std::vector<Rect>{{20, 20, 80, 60}}));
  scene.host.zoom = RegionZoom{4, true};
  // A Ctrl press with the zoom tool halves the zoom in one step, 4:1 to 2:1, and starts no drag.
  scene.drag.LeftDown(DragKeys{true, false}, {20, 20});
  EXPECT_EQ(scene.host.zoom, (RegionZoom{2, true}));
  EXPECT_EQ(scene.drag.State(), RegionDragState::kIdle);
  // The right button zooms out, with Ctrl in.
  scene.drag.RightDown({}, {20, 20});
  EXPECT_EQ(scene.host.zoom, (RegionZoom{1, true}));
  scene.drag.RightDown(DragKeys{true, false}, {20, 20});
  EXPECT_EQ(scene.host.zoom, (RegionZoom{2, true}));
  EXPECT_FALSE(scene.drag.RightUp());
}

// Arming type 6 while the zoom tool is on calls ChooseEditTool exactly once.
TEST(RegionDragInput, ACreationMakesTheArmedTypeAndLeavesTheZoomTool) {
  DragScene scene;
  scene.host.zoom_tool = true;
  scene.drag.BeginCreateMode(6, {}, {});
  EXPECT_EQ(scene.host.edit_tool_chosen, 1);
  EXPECT_EQ(scene.drag.CursorMode(), cursor_mode::kCreate);
  scene.drag.LeftDown({}, {200, 200});
  // A drag of only 1 by 2 pixels from 200,200.
  scene.drag.Move({}, {201, 202});
  scene.drag.LeftUp({}, {201, 202});
  const TTreeObject* made = scene.Objects().Focus();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(scene.Objects().GetItemType(made), 6);
  // The tiny drag still yields a 4 by 4 rectangle, 198,198 to 202,202, two pixels each side of the
  // press point.
  EXPECT_EQ(scene.Objects().GetItemRect(made), (Rect{198, 198, 202, 202}));
  // Back to the cursor of what lies under the pointer: the new object.
  EXPECT_EQ(scene.drag.HoverItem(), made);
  EXPECT_EQ(scene.drag.CursorMode(), scene.drag.HitCode());
}

}  // namespace
}  // namespace captrix
