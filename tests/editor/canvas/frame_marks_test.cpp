/*
 * Checks that the selection frame marks the canvas draws on its overlay are all gone once nothing
 * is selected. FramedRegion builds a scrolling region window holding shapes, a text box and a
 * group. Two fixed cases cover a zoom there and back and a one-pixel scroll. A seeded random run
 * mixes selecting, focusing, zooming, scrolling, moving the window, changing the frame style,
 * moving nodes and typing. Each case finally deselects everything and expects an empty overlay.
 */
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/manager/object_manager.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// Wraps a new rectangle object spanning r in a tree node named `name`.
std::unique_ptr<TTreeGObject> Shape(const std::string& name, const Rect& r) {
  return std::make_unique<TTreeGObject>(
      name, TGObject::Create(object_type::kRectangle, r.left, r.top, r.right, r.bottom), nullptr,
      tree_flag::kState1);
}

// A shown region window of 400 x 300 in a smaller host, so that it
// scrolls, with four shapes, a text box and a group of two shapes.
class FramedRegion {
 public:
  // saved_font_ copies the default text font before the body replaces it, so the destructor can
  // put it back and the change cannot reach later cases.
  FramedRegion() : saved_font_(DefaultTextFontSettings()) {
    DefaultTextFontSettings().font = testing::FixedAdvanceFonts::Request();
    host_ = TTreeRegionWindow::CreateInHost("Marks", 400, 300);
    // The host is smaller than the 400 x 300 region, so both scroll bars have a range to move in.
    host_->resize(260, 190);
    host_->show();
    TTreeObjectManager& objects = Objects();
    // Shapes S0 to S3 are each 60 x 30 and step 70 across and 40 down: S0 spans 20,20–80,50 and S3
    // spans 230,140–290,170.
    for (int i = 0; i < 4; ++i) {
      nodes_.push_back(objects.AddNode(objects.Root(),
                                       Shape(std::string("S").append(std::to_string(i)),
                                             {20 + 70 * i, 20 + 40 * i, 80 + 70 * i, 50 + 40 * i}),
                                       true));
    }
    GObjectRef text = TGObject::Create(object_type::kTextBox, 30, 200, 230, 260);
    auto& box = static_cast<TPageObject&>(*text);
    // Caret, anchor and end all sit at one snapped point, an empty selection, so typed letters are
    // inserted there.
    box.caret = box.Page().SnapToCaret(TextPoint{30, 200});
    box.anchor = box.caret;
    box.end = box.caret;
    text_ = objects.AddNode(
        objects.Root(),
        std::make_unique<TTreePageObject>("T", std::move(text), nullptr, tree_flag::kState1), true);
    nodes_.push_back(text_);
    // Only the group node goes into nodes_, not G1 or G2, so random steps act on the group as a
    // whole.
    TTreeObject* group = objects.AddNode(
        objects.Root(), std::make_unique<TTreeGGroup>("G", nullptr, tree_flag::kState1), true);
    objects.AddNode(static_cast<TTreeGroup*>(group), Shape("G1", {250, 150, 300, 190}), true);
    objects.AddNode(static_cast<TTreeGroup*>(group), Shape("G2", {320, 220, 390, 290}), true);
    nodes_.push_back(group);
  }
  ~FramedRegion() { DefaultTextFontSettings() = saved_font_; }
  // The fixture owns the window, and nodes_ points into its tree, so copies are not allowed.
  FramedRegion(const FramedRegion&) = delete;
  FramedRegion& operator=(const FramedRegion&) = delete;

  TRScrollWindow& Host() const { return *host_; }
  TTreeRegionWindow& Canvas() const { return *host_->RegionCanvas(); }
  TTreeObjectManager& Objects() const { return Canvas().ObjectManager(); }
  const std::vector<TTreeObject*>& Nodes() const { return nodes_; }
  TTreeObject* TextNode() const { return text_; }

  // The key code is always Key_A; the letter that arrives comes from text. Only a press is sent.
  void Type(const QString& text) const {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&Canvas(), &event);
  }

  // Being declared first, settings and ui are built before the window and destroyed after it.
  testing::MemorySettingsStore settings;
  testing::RecordingUiHooks ui;

 private:
  testing::FixedAdvanceFonts fonts_;
  DefaultTextFont saved_font_;
  std::unique_ptr<TRScrollWindow> host_;
  std::vector<TTreeObject*> nodes_;
  TTreeObject* text_ = nullptr;
};

}  // namespace

// QTEST_MAIN runs each private slot in turn.
class FrameMarksTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the other slots, so the class records exist before any object is created.
  void initTestCase() { RegisterClassRecords(); }

  // The cases the marks were first seen in: a zoom there and back, and a
  // one-pixel scroll, with the focused (hatched) frame on show.
  void zoomingThereAndBackLeavesNoMarks() {
    FramedRegion region;
    TTreeObjectManager& objects = region.Objects();
    objects.Select(region.Nodes()[1], select_mode::kOnly);
    objects.SetFocus(region.Nodes()[1], true, false);
    // A 2:1 zoom in and a return to 1:1 around the same point, with the hatched focus frame
    // showing throughout.
    region.Canvas().SetZoom(2, true, Point{100, 80}, false);
    region.Canvas().SetZoom(1, false, Point{100, 80}, false);
    objects.DeselectAll();
    QCOMPARE(region.Canvas().Overlay().Count(), std::size_t{0});
  }

  void scrollingByOnePixelLeavesNoMarks() {
    FramedRegion region;
    TTreeObjectManager& objects = region.Objects();
    objects.Select(region.Nodes()[0], select_mode::kOnly);
    objects.SetFocus(region.Nodes()[0], true, false);
    QScrollBar& bar = *region.Host().horizontalScrollBar();
    // A scroll of one pixel across.
    bar.setValue(bar.value() + 1);
    objects.DeselectAll();
    QCOMPARE(region.Canvas().Overlay().Count(), std::size_t{0});
  }

  // Random runs of selecting, focusing, zooming, scrolling, moving the
  // window, changing the drag phase, moving nodes and typing: once nothing
  // is selected, nothing is left on the picture.
  void randomRunsEndWithAnEmptyOverlay() {
    // Each seed gets a fresh fixture, so a failure replays from the seed in the message alone.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
      FramedRegion region;
      TTreeObjectManager& objects = region.Objects();
      TTreeRegionWindow& canvas = region.Canvas();
      std::mt19937 random(seed);
      // pick(n) returns a uniform value from 0 to n-1.
      const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
      };
      const std::vector<TTreeObject*>& nodes = region.Nodes();
      for (int step = 0; step < 200; ++step) {
        // The node is drawn at every step, even when the step ignores it, so the draws follow from
        // the seed alone.
        TTreeObject* node = nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))];
        switch (pick(9)) {
          case 0:
            objects.Select(node, pick(2) == 0 ? select_mode::kOnly : select_mode::kAdd);
            break;
          case 1:
            objects.SetFocus(node, true, false);
            break;
          case 2:
            // Clears the selection only one time in four, so selections tend to build up.
            if (pick(4) == 0) {
              objects.DeselectAll();
            }
            break;
          case 3:
            // Factor 1 to 4, in or out with equal chance, around a point in 0..299 by 0..199.
            canvas.SetZoom(1 + pick(4), pick(2) == 0, Point{pick(300), pick(200)}, false);
            break;
          case 4: {
            QScrollBar& bar = pick(2) == 0 ? *region.Host().horizontalScrollBar()
                                           : *region.Host().verticalScrollBar();
            // Any value from the bar's minimum to its maximum, both included.
            bar.setValue(bar.minimum() + pick(bar.maximum() - bar.minimum() + 1));
            break;
          }
          case 5:
            region.Host().move(pick(40), pick(40));
            break;
          case 6:
            canvas.SetFrameStyleMode(pick(3));
            break;
          case 7:
            // Nodes that are neither an object node nor a group do not move; the others move by
            // -4..4 on each axis.
            if (auto* shape = AsObjectNode(node); shape != nullptr) {
              shape->MoveBy(pick(9) - 4, pick(9) - 4);
            } else if (auto* group = AsGraphicGroup(node); group != nullptr) {
              group->MoveBy(pick(9) - 4, pick(9) - 4);
            }
            break;
          case 8:
            objects.SetFocus(region.TextNode(), true, false);
            region.Type(QString(QChar('a' + pick(26))));
            break;
        }
      }
      // The check is made with the frame style at rest and nothing selected.
      canvas.SetFrameStyleMode(frame_style_mode::kAtRest);
      objects.DeselectAll();
      QVERIFY2(
          canvas.Overlay().IsEmpty(),
          qPrintable(QString("seed %1: %2 marks left").arg(seed).arg(canvas.Overlay().Count())));
    }
  }
};

}  // namespace captrix

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(captrix::FrameMarksTest)
#include "frame_marks_test.moc"
