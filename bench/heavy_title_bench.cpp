// Heavy titles in the region window, offscreen: a results board of a
// 1920 x 1080 region holding 200 text boxes (and 50, and 10 beside them),
// each white with a black outline, a yellow glow and a fuzzy shadow, at 1:1
// in a 1600 x 900 window. Each step runs from the input to the repainted
// canvas: a drag step of the whole selection, the whole drag (press, moves,
// release), its release alone, undo and redo of a font-size change on all
// boxes, Select All, and a repaint after a scroll of three lines.
// Goals at 200 boxes: a drag step within 16 ms, a release, an undo and a
// redo within 50 ms. The counter pool_wait is the processor time the render
// pool's threads spent waiting for work, as a share of the time they
// worked (goal: below 0.1); the drag step also reports its slowest step.
#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/offscreen_app.h"
#include "bench/title_scene.h"
#include "document/manager/object_manager.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "editor/canvas/region_window.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/core/worker_pool.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"

namespace captrix::bench {
namespace {

constexpr int kRegionWidth = 1920;
constexpr int kRegionHeight = 1080;
constexpr int kColumns = 10;
constexpr int kCellWidth = kRegionWidth / kColumns;  // 192
constexpr int kCellHeight = 54;                      // 20 rows fill 1080
constexpr int kBoxWidth = 176;
constexpr int kFontHeight = 26;

// A board's row style: white, a 2-px black outline, a yellow glow 5 px
// wide and a fuzzy shadow moved by 3, 3.
EffectListRef BoardEffects() {
  return StyledTextEffects(2, 5, 3, 3);
}

FontRef BoardFont(std::int32_t height) {
  LOGFONTA font{};
  font.lfHeight = -height;
  font.lfWeight = 700;
  std::strncpy(font.lfFaceName, "DejaVu Sans", sizeof font.lfFaceName - 1);
  return TLFont::Acquire(font, 0, 100, 100);
}

// Counts the paints of one widget.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    count_ += event->type() == QEvent::Paint ? 1 : 0;
    return QObject::eventFilter(watched, event);
  }

 private:
  int count_ = 0;
};

// The processor time of the render pool's threads and what of it went to
// work, from the pool's own accounts.
struct PoolTimes {
  double working = 0;
  double waiting = 0;
};

PoolTimes PoolTimesNow() {
  const WorkerPool::Usage usage = RenderPool().UsageSoFar();
  return {static_cast<double>(usage.working.count()), static_cast<double>(usage.waiting.count())};
}

class HeavyScene {
 public:
  explicit HeavyScene(int boxes) {
    OffscreenApp();
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    RenderPool().KeepAccounts();
    host_ = TTreeRegionWindow::CreateInHost("Board", kRegionWidth, kRegionHeight);
    host_->resize(1600, 900);
    host_->show();
    counter_ = std::make_unique<PaintCounter>(Canvas());
    const EffectListRef effects = BoardEffects();
    const FontRef font = BoardFont(kFontHeight);
    TTreeObjectManager& objects = Canvas().ObjectManager();
    for (int n = 0; n < boxes; ++n) {
      const int left = (n % kColumns) * kCellWidth + 8;
      const int top = (n / kColumns) * kCellHeight + 4;
      GObjectRef object = TGObject::Create(object_type::kTextBox, left, top, left + kBoxWidth,
                                           top + kCellHeight - 8);
      auto& box = static_cast<TPageObject&>(*object);
      TLPage& page = box.Page();
      TLParagraph& paragraph = *page.Paragraphs().First();
      char text[32];
      std::snprintf(text, sizeof text, "Club %03d  %2d", n + 1, (n * 7) % 40);
      std::int32_t position = 0;
      for (const char* c = text; *c != '\0'; ++c) {
        paragraph.InsertSymbols(static_cast<std::uint8_t>(*c), 1, font.get(), effects.get(),
                                position++, page.WrapWidth());
      }
      page.Layout(kBoxWidth);
      objects.AddNode(
          objects.Root(),
          std::make_unique<TTreePageObject>("Row" + std::to_string(n + 1), std::move(object),
                                            nullptr, tree_flag::kState1),
          true);
    }
    objects.DeselectAll();
    Settle();
  }

  TTreeRegionWindow& Canvas() const { return *host_->RegionCanvas(); }
  TRScrollWindow& Host() const { return *host_; }
  TTreeObjectManager& Objects() const { return Canvas().ObjectManager(); }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) const {
    QMouseEvent event(type, QPointF(at), QPointF(Canvas().mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&Canvas(), &event);
  }

  // Paints everything asked for, band after band, until a pass paints
  // nothing more.
  void Settle() const {
    for (int pass = 0; pass < 200; ++pass) {
      const int before = counter_->Count();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      if (counter_->Count() == before) {
        return;
      }
    }
  }

  void SelectAll() const { Objects().Select(Objects().Root(), select_mode::kAdd); }

  // Presses the left button on the frame of the selection's first box, so
  // that the press starts a move; false when no press did.
  bool PressToMove(QPoint& at) const {
    TTreeObjectManager& objects = Objects();
    const Rect first = Canvas().ToViewRect(objects.GetItemRect(objects.Root()->FirstChild()));
    const Rect all = Canvas().ToViewRect(objects.GetItemRect(objects.Root()));
    for (const QPoint candidate :
         {QPoint(first.left + 2, first.top - 4), QPoint(first.left + 2, first.top - 2),
          QPoint(all.left + 2, all.top - 4), QPoint(all.left + 2, all.top - 2),
          QPoint(first.left - 3, first.top + 10)}) {
      Send(QEvent::MouseMove, candidate, Qt::NoButton, Qt::NoButton);
      Send(QEvent::MouseButtonPress, candidate, Qt::LeftButton, Qt::LeftButton);
      if (Canvas().DragInput().State() == RegionDragState::kMove) {
        at = candidate;
        return true;
      }
      Send(QEvent::MouseButtonRelease, candidate, Qt::LeftButton, Qt::NoButton);
      SelectAll();
    }
    return false;
  }

 private:
  std::unique_ptr<TRScrollWindow> host_;
  std::unique_ptr<PaintCounter> counter_;
};

// Reports the pool's waiting as a share of its working over the timed
// loop, with the times it started from.
class PoolWaitReport {
 public:
  PoolWaitReport() : start_(PoolTimesNow()) {}
  void To(benchmark::State& state) const {
    const PoolTimes end = PoolTimesNow();
    const double working = end.working - start_.working;
    const double waiting = end.waiting - start_.waiting;
    state.counters["pool_wait"] = working > 0 ? waiting / working : 0.0;
  }

 private:
  PoolTimes start_;
};

void BM_HeavyDragStep(benchmark::State& state) {
  const HeavyScene scene(static_cast<int>(state.range(0)));
  scene.SelectAll();
  scene.Settle();
  QPoint at;
  if (!scene.PressToMove(at)) {
    state.SkipWithError("no press started a move");
    return;
  }
  scene.Settle();
  int step = 3;
  int travelled = 0;
  const PoolWaitReport wait;
  // The slowest step beside the mean: no step should take several times
  // the others.
  double slowest = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Back and forth over 60 px.
    if (travelled == 20 || travelled == -20) {
      step = -step;
    }
    travelled += step > 0 ? 1 : -1;
    at += QPoint(step, step / 3);
    scene.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    scene.Settle();
    const double took =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    slowest = std::max(slowest, took);
    total += took;
  }
  wait.To(state);
  state.counters["slowest_ms"] = slowest;
  state.counters["slowest_to_mean"] =
      total > 0 ? slowest * static_cast<double>(state.iterations()) / total : 0.0;
  scene.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  scene.Settle();
}

// Press, ten moves of 5 px and the release, each repainted; every other
// drag goes back.
void BM_HeavyDrag(benchmark::State& state) {
  const HeavyScene scene(static_cast<int>(state.range(0)));
  scene.SelectAll();
  scene.Settle();
  int direction = 1;
  const PoolWaitReport wait;
  for (auto _ : state) {
    QPoint at;
    if (!scene.PressToMove(at)) {
      state.SkipWithError("no press started a move");
      return;
    }
    scene.Settle();
    for (int move = 0; move < 10; ++move) {
      at += QPoint(5 * direction, 2 * direction);
      scene.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
      scene.Settle();
    }
    scene.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    scene.Settle();
    direction = -direction;
  }
  wait.To(state);
}

// The release of a drag of the whole selection by 50 px, to the repainted
// canvas.
void BM_HeavyDragRelease(benchmark::State& state) {
  const HeavyScene scene(static_cast<int>(state.range(0)));
  scene.SelectAll();
  scene.Settle();
  int direction = 1;
  for (auto _ : state) {
    state.PauseTiming();
    QPoint at;
    if (!scene.PressToMove(at)) {
      state.SkipWithError("no press started a move");
      return;
    }
    for (int move = 0; move < 5; ++move) {
      at += QPoint(10 * direction, 4 * direction);
      scene.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
      scene.Settle();
    }
    direction = -direction;
    state.ResumeTiming();
    scene.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    scene.Settle();
  }
}

// Every box's font changed to a larger size at once, recorded for undo as
// the font command records it.
void ChangeFontSize(const HeavyScene& scene) {
  scene.SelectAll();
  scene.Settle();
  const FontRef larger = BoardFont(kFontHeight + 4);
  scene.Objects().Modified(undo_flag::kNow, undo_kind::kChangeSelectedFonts);
  scene.Objects().ApplyFontToSelected(larger.get());
  scene.Settle();
}

void BM_HeavyUndoFontSize(benchmark::State& state) {
  const HeavyScene scene(static_cast<int>(state.range(0)));
  ChangeFontSize(scene);
  const PoolWaitReport wait;
  for (auto _ : state) {
    scene.Objects().Undo();
    scene.Settle();
    state.PauseTiming();
    scene.Objects().Redo();
    scene.Settle();
    state.ResumeTiming();
  }
  wait.To(state);
}

void BM_HeavyRedoFontSize(benchmark::State& state) {
  const HeavyScene scene(static_cast<int>(state.range(0)));
  ChangeFontSize(scene);
  const PoolWaitReport wait;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Objects().Undo();
    scene.Settle();
    state.ResumeTiming();
    scene.Objects().Redo();
    scene.Settle();
  }
  wait.To(state);
}

void BM_HeavySelectAll(benchmark::State& state) {
  const HeavyScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    scene.Objects().DeselectAll();
    scene.Settle();
    state.ResumeTiming();
    scene.SelectAll();
    scene.Settle();
  }
}

// Three lines of the scroll bar down, then up, as a wheel notch scrolls.
void BM_HeavyScrollRepaint(benchmark::State& state) {
  const HeavyScene scene(static_cast<int>(state.range(0)));
  QScrollBar& bar = *scene.Host().verticalScrollBar();
  int lines = 3;
  const PoolWaitReport wait;
  for (auto _ : state) {
    if (bar.value() + lines * bar.singleStep() > bar.maximum() ||
        bar.value() + lines * bar.singleStep() < 0) {
      lines = -lines;
    }
    bar.setValue(bar.value() + lines * bar.singleStep());
    scene.Settle();
  }
  wait.To(state);
}

void BoxCounts(benchmark::internal::Benchmark* bench) {
  bench->ArgName("boxes")->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_HeavyDragStep)->Apply(BoxCounts);
BENCHMARK(BM_HeavyDrag)->Apply(BoxCounts);
BENCHMARK(BM_HeavyDragRelease)->Apply(BoxCounts);
BENCHMARK(BM_HeavyUndoFontSize)->Apply(BoxCounts);
BENCHMARK(BM_HeavyRedoFontSize)->Apply(BoxCounts);
BENCHMARK(BM_HeavySelectAll)->Apply(BoxCounts);
BENCHMARK(BM_HeavyScrollRepaint)->Apply(BoxCounts);

}  // namespace
}  // namespace captrix::bench
