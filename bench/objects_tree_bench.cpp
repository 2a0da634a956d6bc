// The objects tree window over a region of 1,000 nodes: 50 open groups of
// 19 rectangles each. A full repaint of the tree box and the status list
// (goal: under 5 ms), and a click that selects a node and repaints the
// tree, the status list and the region (goal: under 8 ms), one thread.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_app.h"
#include "document/manager/object_manager.h"
#include "editor/canvas/region_window.h"
#include "editor/objtree/object_box.h"
#include "editor/objtree/status_list.h"
#include "editor/objtree/tree_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"

namespace captrix::bench {
namespace {

constexpr int kGroups = 50;
constexpr int kMembers = 19;

// The region with its tree, and the tree window showing it.
class TreeScene {
 public:
  // The offscreen application exists already.
  TreeScene() : host_(TTreeRegionWindow::CreateInHost("Tree", 720, 576)) {
    TTreeObjectManager& objects = Objects();
    for (int g = 0; g < kGroups; ++g) {
      std::vector<TTreeObject*> members;
      for (int m = 0; m < kMembers; ++m) {
        const int x = (m * 37) % 700;
        const int y = (g * 11) % 560;
        members.push_back(objects.AddObject(2, objects.Root(), Rect{x, y, x + 12, y + 10},
                                            tree_flag::kState1,
                                            "Rectangle " + std::to_string(g * kMembers + m)));
      }
      objects.DeselectAll();
      for (TTreeObject* member : members) {
        objects.Select(member, select_mode::kAdd);
      }
      objects.GroupSelected();
    }
    objects.DeselectAll();
    for (TTreeObject* node = objects.Root()->FirstChild(); node != nullptr; node = node->Next()) {
      objects.OpenGroup(node, true);
    }
    window_ = std::make_unique<TLTreeWindow>(nullptr, &objects);
    window_->resize(300, 600);
    window_->show();
    Canvas().resize(720, 576);
  }

  TTreeRegionWindow& Canvas() const { return *host_->RegionCanvas(); }
  TTreeObjectManager& Objects() const { return Canvas().ObjectManager(); }
  TLTreeWindow& Window() const { return *window_; }

 private:
  std::unique_ptr<TRScrollWindow> host_;
  std::unique_ptr<TLTreeWindow> window_;
};

void RenderTree(TLTreeWindow& window, QImage& tree, QImage& states) {
  window.ObjectBox().viewport()->render(&tree);
  window.StatusList().render(&states);
}

void BM_TreeRepaint(benchmark::State& state) {
  OffscreenApp();
  RegisterClassRecords();
  const TreeScene scene;
  QWidget* viewport = scene.Window().ObjectBox().viewport();
  QImage tree(viewport->size(), QImage::Format_RGB32);
  QImage states(scene.Window().StatusList().size(), QImage::Format_RGB32);
  RenderTree(scene.Window(), tree, states);  // names measured
  for (auto _ : state) {
    RenderTree(scene.Window(), tree, states);
    benchmark::DoNotOptimize(tree.constBits());
  }
  state.counters["nodes"] = scene.Objects().TreeCount();
}
BENCHMARK(BM_TreeRepaint)->Unit(benchmark::kMillisecond);

void Click(QWidget* target, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(target->mapToGlobal(at)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &release);
}

void BM_TreeClickSelects(benchmark::State& state) {
  OffscreenApp();
  RegisterClassRecords();
  const TreeScene scene;
  TObjectBox& box = scene.Window().ObjectBox();
  QWidget* viewport = box.viewport();
  QImage tree(viewport->size(), QImage::Format_RGB32);
  QImage states(scene.Window().StatusList().size(), QImage::Format_RGB32);
  const QRect area = QRect(0, 0, 720, 576).intersected(scene.Canvas().rect());
  QImage region(area.size(), QImage::Format_RGB32);
  scene.Canvas().RenderWhole(&region, area);  // masks built
  const int row = box.RowHeight();
  // Members of the first group, on rows 2 and 3, in turn.
  const QPoint points[] = {QPoint(75, 3 + 2 * row + row / 2), QPoint(75, 3 + 3 * row + row / 2)};
  int turn = 0;
  for (auto _ : state) {
    Click(viewport, points[turn]);
    turn ^= 1;
    RenderTree(scene.Window(), tree, states);
    scene.Canvas().RenderWhole(&region, area);
    benchmark::DoNotOptimize(region.constBits());
  }
  state.counters["selected"] = scene.Objects().SelectedCount();
}
BENCHMARK(BM_TreeClickSelects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
