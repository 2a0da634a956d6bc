// Editing a 720 x 576 region holding 200 objects with the mouse, offscreen:
// one object dragged across the region, and a band swept over all of them,
// each step from the mouse move to the repainted canvas, at 1:1 and 2:1 in
// an 800 x 600 window. Goal: under 8 ms a move.
#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <memory>

#include "bench/offscreen_app.h"
#include "document/manager/object_manager.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"

namespace captrix::bench {
namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;

// The region in a shown window, 200 rectangles of 30 x 40 in a grid, all
// painted once.
class EditingScene {
 public:
  explicit EditingScene(std::int32_t factor) {
    OffscreenApp();
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    host_ = TTreeRegionWindow::CreateInHost("Edit", 720, 576);
    host_->resize(800, 600);
    host_->show();
    TTreeObjectManager& objects = Canvas().ObjectManager();
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const Rect rect{column * 36 + 3, row * 57 + 8, column * 36 + 33, row * 57 + 48};
        objects.AddObject(object_type::kRectangle, objects.Root(), rect, tree_flag::kState1,
                          std::nullopt);
      }
    }
    objects.DeselectAll();
    Canvas().SetZoom(factor, factor > 1, Point{}, false);
    Settle();
  }

  TTreeRegionWindow& Canvas() const { return *host_->RegionCanvas(); }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) const {
    QMouseEvent event(type, QPointF(at), QPointF(Canvas().mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&Canvas(), &event);
  }

  // Paints everything asked for, band after band.
  static void Settle() {
    for (int pass = 0; pass < 8; ++pass) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

 private:
  std::unique_ptr<TRScrollWindow> host_;
};

void BM_DragOneObject(benchmark::State& state) {
  const auto factor = static_cast<std::int32_t>(state.range(0));
  const EditingScene scene(factor);
  TTreeObjectManager& objects = scene.Canvas().ObjectManager();
  TTreeObject* first = objects.Root()->FirstChild();
  objects.Select(first, select_mode::kOnly);
  EditingScene::Settle();
  // On the top frame band of the object, left of its middle handle.
  const Rect item = scene.Canvas().ToViewRect(objects.GetItemRect(first));
  QPoint at(item.left + 2, item.top - 4);
  scene.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  scene.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  if (scene.Canvas().DragState() != RegionDragState::kMove) {
    state.SkipWithError("the press did not start a move");
    return;
  }
  int step = 3;
  for (auto _ : state) {
    at += QPoint(step, step / 3);
    if (at.x() > 600 || at.x() < 20) {
      step = -step;
    }
    scene.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    EditingScene::Settle();
  }
  scene.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_DragOneObject)->ArgName("factor")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SweepBand(benchmark::State& state) {
  const auto factor = static_cast<std::int32_t>(state.range(0));
  const EditingScene scene(factor);
  const QPoint anchor(1, 2);
  scene.Send(QEvent::MouseMove, anchor, Qt::NoButton, Qt::NoButton);
  scene.Send(QEvent::MouseButtonPress, anchor, Qt::LeftButton, Qt::LeftButton);
  int x = 10;
  int step = 7;
  for (auto _ : state) {
    x += step;
    if (x > 780 || x < 10) {
      step = -step;
    }
    scene.Send(QEvent::MouseMove, QPoint(x, x * 3 / 4), Qt::NoButton, Qt::LeftButton);
    EditingScene::Settle();
  }
  scene.Send(QEvent::MouseButtonRelease, QPoint(x, x * 3 / 4), Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_SweepBand)->ArgName("factor")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
