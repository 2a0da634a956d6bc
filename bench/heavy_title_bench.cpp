// Heavy titles in the region window, offscreen: a results board of a
// 1920 x 1080 region holding 200 text boxes (and 10, 50 and 500 beside
// them; 500 go on below the board's bottom in a taller region), each white
// with a black outline, a yellow glow and a fuzzy shadow, at 1:1 in a
// 1600 x 900 window. Each step runs from the input to the repainted
// canvas: a drag step of the whole selection, the whole drag (press, moves,
// release), its release alone, undo and redo of a font-size change on all
// boxes, Select All, and a repaint after a scroll of three lines.
// Goals at 200 boxes: a drag step within 16 ms, a release, an undo and a
// redo within 50 ms. The counter pool_wait is the processor time the render
// pool's threads spent waiting for work, as a share of the time they
// worked (goal: below 0.1); the drag step also reports its slowest step.
//
// The BM_Screen benchmarks time the same actions as the screen runs them
// (screen_clock.h): from the input posted to the event loop to the last
// band of the repaint handed to the window system, one band a paint
// message, with the processor time used and the time waited beside it.
// They add a wheel notch and a Font and an Effects List OK on all boxes.
// Goals at 200 and 500 boxes on 8 cores: a drag step and a wheel notch
// within 33 ms, the rest within 50 ms; at 10 boxes no action waits more
// than 16 ms beyond its work.
//
// The BM_ScreenLongText benchmarks edit a roll, a text box of 10, 500 and
// 2,000 lines (one paragraph each) with its caret in its fifth line: a
// key, Backspace, Delete and Enter, each within 16 ms at 2,000 lines and
// within 1.5 times the same at 10 lines; a word pasted within 33 ms; an
// Effects List OK on the whole roll within 100 ms. The key reports the
// growth of the resident memory a key (goal: none). BM_LongTextSave saves
// the roll to a region file; BM_ScreenLongTextSave runs Save on it in its
// region frame, to the last band painted. Run one at a time:
// --benchmark_filter=Screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "bench/heavy_board.h"
#include "bench/offscreen_app.h"
#include "bench/screen_clock.h"
#include "bench/title_scene.h"
#include "document/commands/command_dialogs.h"
#include "document/files/region/region_file.h"
#include "document/manager/object_manager.h"
#include "document/rtf/plain_text_paste.h"
#include "document/text/text_reformat.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "editor/canvas/region_window.h"
#include "editor/frame/region_frame.h"
#include "editor/frame/region_saving.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/core/worker_pool.h"
#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/clipboard/qt_clipboard.h"

namespace captrix::bench {
namespace {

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
    host_ = TTreeRegionWindow::CreateInHost("Board", kRegionWidth, BoardRegionHeight(boxes));
    host_->resize(1600, 900);
    host_->show();
    counter_ = std::make_unique<PaintCounter>(Canvas());
    AddBoardRows(Canvas().ObjectManager(), boxes);
    TTreeObjectManager& objects = Canvas().ObjectManager();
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

  // Presses to move the selection and drags it 50 px right and 20 down
  // (`direction` 1) or back (-1) in five moves, each painted when
  // `settle`; false when no press started a move.
  bool PressAndDrag(QPoint& at, int direction, bool settle) const {
    if (!PressToMove(at)) {
      return false;
    }
    for (int move = 0; move < 5; ++move) {
      at += QPoint(10 * direction, 4 * direction);
      Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
      if (settle) {
        Settle();
      }
    }
    return true;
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
    if (!scene.PressAndDrag(at, direction, true)) {
      state.SkipWithError("no press started a move");
      return;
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

// --- As the screen runs them -------------------------------------------------------------

// Runs the window's command `id`, as its menu item or key does.
void Run(const TTreeRegionWindow& canvas, int id) {
  canvas.Commands().Run(id);
}

// The font and effect list dialogs answer OK at once: the font a size
// larger or back, the other of two effect lists.
class OkDialogs final : public ObjectCommandDialogs {
 public:
  OkDialogs() { InstallObjectCommandDialogs(this); }
  ~OkDialogs() override { InstallObjectCommandDialogs(nullptr); }
  OkDialogs(const OkDialogs&) = delete;
  OkDialogs& operator=(const OkDialogs&) = delete;

  std::optional<ItemProperties> EditGroup(WindowHandle /*owner*/,
                                          const ItemProperties& /*shown*/) override {
    return std::nullopt;
  }
  std::optional<ObjectProperties> EditObject(WindowHandle /*owner*/, int /*dialog*/,
                                             const ObjectProperties& /*shown*/,
                                             const ObjectPropertiesApply& /*apply*/) override {
    return std::nullopt;
  }
  std::optional<SizeChoice> ResizeObject(WindowHandle /*owner*/, SizeChoice /*size*/,
                                         SizeChoice /*natural*/) override {
    return std::nullopt;
  }
  bool EditTextEffects(WindowHandle /*owner*/, TLFont* /*font*/, std::uint32_t /*background*/,
                       std::string_view /*sample*/, EffectListRef& list) override {
    other_effects_ = !other_effects_;
    list = other_effects_ ? other_ : board_;
    return true;
  }
  bool EditShapeEffects(WindowHandle /*owner*/, const TGObject& /*shape*/,
                        std::uint32_t /*background*/, EffectListRef& /*list*/) override {
    return false;
  }
  bool ChooseFont(WindowHandle /*owner*/, DefaultTextFont& font,
                  std::u32string_view /*letters*/) override {
    font.font.lfHeight = font.font.lfHeight == -kFontHeight ? -(kFontHeight + 4) : -kFontHeight;
    return true;
  }
  bool EditParagraph(WindowHandle /*owner*/, ParagraphFormat& /*format*/) override { return false; }
  TreeChangeAnswer ConfirmTreeChange(WindowHandle /*owner*/) override { return {}; }
  std::optional<TextFileChoice> ChooseTextFile(WindowHandle /*owner*/, bool /*save*/) override {
    return std::nullopt;
  }

 private:
  EffectListRef board_ = BoardEffects();
  EffectListRef other_ = StyledTextEffects(3, 6, 2, 4);
  bool other_effects_ = false;
};

// A heavy scene with a clock on its window.
struct ScreenScene {
  explicit ScreenScene(int boxes) : scene(boxes), clock(scene.Host()) {}
  HeavyScene scene;
  ScreenClock clock;
};

void BM_ScreenDragStep(benchmark::State& state) {
  ScreenScene screen(static_cast<int>(state.range(0)));
  HeavyScene& scene = screen.scene;
  scene.SelectAll();
  screen.clock.Settle();
  QPoint at;
  if (!scene.PressToMove(at)) {
    state.SkipWithError("no press started a move");
    return;
  }
  int step = 3;
  int travelled = 0;
  ScreenFigures figures;
  for (auto _ : state) {
    if (travelled == 20 || travelled == -20) {
      step = -step;
    }
    travelled += step > 0 ? 1 : -1;
    at += QPoint(step, step / 3);
    figures.Time(state, screen.clock,
                 [&] { scene.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); });
  }
  figures.To(state);
  scene.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void BM_ScreenDragRelease(benchmark::State& state) {
  ScreenScene screen(static_cast<int>(state.range(0)));
  HeavyScene& scene = screen.scene;
  scene.SelectAll();
  int direction = 1;
  ScreenFigures figures;
  for (auto _ : state) {
    QPoint at;
    if (!scene.PressAndDrag(at, direction, false)) {
      state.SkipWithError("no press started a move");
      return;
    }
    direction = -direction;
    screen.clock.Settle();
    figures.Time(state, screen.clock,
                 [&] { scene.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); });
  }
  figures.To(state);
}

// A move of all boxes by 50 px, undone and redone in turn; `time_undo`
// says which of the two is timed.
void UndoRedoOfAMove(benchmark::State& state, bool time_undo) {
  ScreenScene screen(static_cast<int>(state.range(0)));
  HeavyScene& scene = screen.scene;
  scene.SelectAll();
  QPoint at;
  if (!scene.PressAndDrag(at, 1, false)) {
    state.SkipWithError("no press started a move");
    return;
  }
  scene.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  TTreeRegionWindow& canvas = scene.Canvas();
  ScreenFigures figures;
  for (auto _ : state) {
    if (time_undo) {
      figures.Time(state, screen.clock, [&] { Run(canvas, cmd::kUndo); });
      screen.clock.Time([&] { Run(canvas, cmd::kRedo); });
    } else {
      screen.clock.Time([&] { Run(canvas, cmd::kUndo); });
      figures.Time(state, screen.clock, [&] { Run(canvas, cmd::kRedo); });
    }
  }
  figures.To(state);
}

void BM_ScreenUndo(benchmark::State& state) {
  UndoRedoOfAMove(state, true);
}

void BM_ScreenRedo(benchmark::State& state) {
  UndoRedoOfAMove(state, false);
}

// One notch of the wheel over the canvas, down and then up.
void BM_ScreenWheelNotch(benchmark::State& state) {
  ScreenScene screen(static_cast<int>(state.range(0)));
  HeavyScene& scene = screen.scene;
  TTreeRegionWindow& canvas = scene.Canvas();
  QScrollBar& bar = *scene.Host().verticalScrollBar();
  int notch = -120;
  ScreenFigures figures;
  for (auto _ : state) {
    const int lines = QApplication::wheelScrollLines() * bar.singleStep();
    if ((notch < 0 && bar.value() + lines > bar.maximum()) || (notch > 0 && bar.value() < lines)) {
      notch = -notch;
    }
    figures.Time(state, screen.clock, [&] {
      const QPoint at(400, 300);
      QWheelEvent wheel(QPointF(at), QPointF(canvas.mapToGlobal(at)), QPoint(), QPoint(0, notch),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(&canvas, &wheel);
    });
  }
  figures.To(state);
}

void BM_ScreenSelectAll(benchmark::State& state) {
  ScreenScene screen(static_cast<int>(state.range(0)));
  HeavyScene& scene = screen.scene;
  TTreeRegionWindow& canvas = scene.Canvas();
  ScreenFigures figures;
  for (auto _ : state) {
    screen.clock.Time([&] { scene.Objects().DeselectAll(); });
    figures.Time(state, screen.clock, [&] { Run(canvas, cmd::kSelectAllObjects); });
  }
  figures.To(state);
}

// The Font or the Effects List command on all boxes, its dialog answering
// OK with a change.
void OkOnAll(benchmark::State& state, int command) {
  const OkDialogs dialogs;
  ScreenScene screen(static_cast<int>(state.range(0)));
  HeavyScene& scene = screen.scene;
  TTreeRegionWindow& canvas = scene.Canvas();
  scene.SelectAll();
  scene.Objects().SetFocus(scene.Objects().Root()->FirstChild(), false, true);
  ScreenFigures figures;
  for (auto _ : state) {
    figures.Time(state, screen.clock, [&] { Run(canvas, command); });
  }
  figures.To(state);
}

void BM_ScreenFontOk(benchmark::State& state) {
  OkOnAll(state, cmd::kFont);
}

void BM_ScreenEffectsOk(benchmark::State& state) {
  OkOnAll(state, cmd::kEffectsList);
}

// The resident memory of the process, in kilobytes.
double ResidentKilobytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) {
    return 0;
  }
  long size = 0;
  long resident = 0;
  const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
  std::fclose(statm);
  return read == 2 ? static_cast<double>(resident) * 4.0 : 0.0;
}

// The roll (heavy_board.h) of `lines` lines, selected and focused with its
// caret in its tenth line, in the heavy scene's window without its boxes;
// the system clipboard holds a word.
struct LongTextScene {
  explicit LongTextScene(int lines) : screen(0) {
    TTreeObjectManager& objects = screen.scene.Objects();
    node = AddLongText(objects, lines);
    objects.Select(node, select_mode::kOnly);
    objects.SetFocus(node, true, false);
    PutCaretInLongText(*node);
    QGuiApplication::clipboard()->setText(QStringLiteral("word"));
    screen.scene.Canvas().setFocus();
    screen.clock.Settle();
  }

  void Key(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&screen.scene.Canvas(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&screen.scene.Canvas(), &release);
  }
  void Letter() { Key(Qt::Key_X, QStringLiteral("x")); }
  void Backspace() { Key(Qt::Key_Backspace, QString()); }

  // The system clipboard, as the program installs it.
  struct InstalledQtClipboard {
    InstalledQtClipboard() { InstallClipboard(&clipboard); }
    ~InstalledQtClipboard() { InstallClipboard(nullptr); }
    InstalledQtClipboard(const InstalledQtClipboard&) = delete;
    InstalledQtClipboard& operator=(const InstalledQtClipboard&) = delete;
    QtClipboard clipboard;
  };

  InstalledQtClipboard clipboard;
  ScreenScene screen;
  TTreePageObject* node = nullptr;
};

// An edit of the roll and the untimed keys that bring its text back.
struct RollEdit {
  void (*edit)(LongTextScene& text);
  void (*undo)(LongTextScene& text);
};

const RollEdit kTypeLetter{[](LongTextScene& text) { text.Letter(); },
                           [](LongTextScene& text) { text.Backspace(); }};
const RollEdit kRubOut{[](LongTextScene& text) { text.Backspace(); },
                       [](LongTextScene& text) { text.Letter(); }};
// The letter after the caret goes; an x and a step left put one back.
const RollEdit kDeleteNext{[](LongTextScene& text) { text.Key(Qt::Key_Delete, QString()); },
                           [](LongTextScene& text) {
                             text.Letter();
                             text.Key(Qt::Key_Left, QString());
                           }};
const RollEdit kBreakLine{
    [](LongTextScene& text) { text.Key(Qt::Key_Return, QStringLiteral("\r")); },
    [](LongTextScene& text) { text.Backspace(); }};
const RollEdit kPasteWord{
    [](LongTextScene& text) { Run(text.screen.scene.Canvas(), cmd::kPasteText); },
    [](LongTextScene& text) {
      for (int letter = 0; letter < 4; ++letter) {
        text.Backspace();
      }
    }};

// Times `edit` in a roll of state.range(0) lines, each followed by its
// untimed way back. The resident memory's growth an edit is reported
// beside it.
void EditRoll(benchmark::State& state, const RollEdit& edit) {
  LongTextScene text(static_cast<int>(state.range(0)));
  ScreenFigures figures;
  const double resident_before = ResidentKilobytes();
  std::int64_t edits = 0;
  for (auto _ : state) {
    figures.Time(state, text.screen.clock, [&] { edit.edit(text); });
    text.screen.clock.Time([&] { edit.undo(text); });
    ++edits;
  }
  figures.To(state);
  state.counters["resident_kb_per_edit"] =
      edits > 0 ? (ResidentKilobytes() - resident_before) / static_cast<double>(edits) : 0.0;
}

void BM_ScreenLongTextKey(benchmark::State& state) {
  EditRoll(state, kTypeLetter);
}

void BM_ScreenLongTextBackspace(benchmark::State& state) {
  EditRoll(state, kRubOut);
}

void BM_ScreenLongTextDelete(benchmark::State& state) {
  EditRoll(state, kDeleteNext);
}

void BM_ScreenLongTextEnter(benchmark::State& state) {
  EditRoll(state, kBreakLine);
}

void BM_ScreenLongTextPaste(benchmark::State& state) {
  EditRoll(state, kPasteWord);
}

// The Effects List command on the focused roll (all its text), its dialog
// answering OK with the other of two lists.
void BM_ScreenLongTextEffectsOk(benchmark::State& state) {
  const OkDialogs dialogs;
  LongTextScene text(static_cast<int>(state.range(0)));
  ScreenFigures figures;
  for (auto _ : state) {
    figures.Time(state, text.screen.clock,
                 [&] { Run(text.screen.scene.Canvas(), cmd::kEffectsList); });
  }
  figures.To(state);
}

// The roll saved to a region file, as Save writes it.
void BM_LongTextSave(benchmark::State& state) {
  LongTextScene text(static_cast<int>(state.range(0)));
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("heavy_title_bench_" + std::to_string(::getpid()) + ".rgn");
  for (auto _ : state) {
    if (!SaveRegionFile(text.screen.scene.Canvas().Region(), path).Succeeded()) {
      state.SkipWithError("the region was not saved");
      break;
    }
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// The roll in a region frame (the window a person saves from), its caret
// in its tenth line, saving to a file of its own.
struct LongTextFrame {
  explicit LongTextFrame(int lines)
      : path(std::filesystem::temp_directory_path() /
             ("heavy_title_frame_" + std::to_string(::getpid()) + ".rgn")) {
    OffscreenApp();
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    std::unique_ptr<TRScrollWindow> host =
        TTreeRegionWindow::CreateInHost("Roll", kRegionWidth, kRegionHeight);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    frame = std::make_unique<TTreeRegionFrame>(std::move(host));
    frame->Saving().SetFilePath(path.string());
    frame->resize(1600, 900);
    frame->show();
    TTreeObjectManager& objects = canvas.ObjectManager();
    TTreePageObject* node = AddLongText(objects, lines);
    objects.Select(node, select_mode::kOnly);
    objects.SetFocus(node, true, false);
    PutCaretInLongText(*node);
    canvas.setFocus();
    clock = std::make_unique<ScreenClock>(*frame);
    clock->Settle();
  }
  ~LongTextFrame() {
    clock.reset();
    frame.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  LongTextFrame(const LongTextFrame&) = delete;
  LongTextFrame& operator=(const LongTextFrame&) = delete;

  void Key(int key, const QString& text) const {
    TTreeRegionWindow& canvas = frame->RegionWindow();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&canvas, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&canvas, &release);
  }

  std::filesystem::path path;
  std::unique_ptr<TTreeRegionFrame> frame;
  std::unique_ptr<ScreenClock> clock;
};

// The Save command on the roll at the screen, after an untimed key and
// Backspace that leave it changed: from the command to the event loop
// idle again, with the bands of the canvas painted meanwhile beside it
// (a save changes no pixel of the title: goal none).
void SaveTheRoll(const LongTextFrame& roll) {
  std::as_const(*roll.frame).Commands().Run(cmd::kSaveRegion);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

void BM_ScreenLongTextSave(benchmark::State& state) {
  LongTextFrame roll(static_cast<int>(state.range(0)));
  const PaintCounter bands(roll.frame->RegionWindow());
  std::int64_t painted = 0;
  for (auto _ : state) {
    roll.clock->Time([&] {
      roll.Key(Qt::Key_X, QStringLiteral("x"));
      roll.Key(Qt::Key_Backspace, QString());
    });
    if (!roll.frame->IsModified()) {
      state.SkipWithError("the roll was not changed");
      break;
    }
    const int before = bands.Count();
    const auto start = std::chrono::steady_clock::now();
    SaveTheRoll(roll);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    painted += bands.Count() - before;
    if (roll.frame->IsModified()) {
      state.SkipWithError("the roll was not saved");
      break;
    }
  }
  state.counters["bands_painted"] =
      benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
}

void BoxCounts(benchmark::internal::Benchmark* bench) {
  bench->ArgName("boxes")->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_HeavyDragStep)->Apply(BoxCounts);
BENCHMARK(BM_HeavyDrag)->Apply(BoxCounts);
BENCHMARK(BM_HeavyDragRelease)->Apply(BoxCounts);
BENCHMARK(BM_HeavyUndoFontSize)->Apply(BoxCounts);
BENCHMARK(BM_HeavyRedoFontSize)->Apply(BoxCounts);
BENCHMARK(BM_HeavySelectAll)->Apply(BoxCounts);
BENCHMARK(BM_HeavyScrollRepaint)->Apply(BoxCounts);

void ScreenBoxCounts(benchmark::internal::Benchmark* bench) {
  BoxCounts(bench);
  bench->UseManualTime();
}

BENCHMARK(BM_ScreenDragStep)->Apply(ScreenBoxCounts);
BENCHMARK(BM_ScreenDragRelease)->Apply(ScreenBoxCounts);
BENCHMARK(BM_ScreenUndo)->Apply(ScreenBoxCounts);
BENCHMARK(BM_ScreenRedo)->Apply(ScreenBoxCounts);
BENCHMARK(BM_ScreenWheelNotch)->Apply(ScreenBoxCounts);
BENCHMARK(BM_ScreenSelectAll)->Apply(ScreenBoxCounts);
BENCHMARK(BM_ScreenFontOk)->Apply(ScreenBoxCounts);
BENCHMARK(BM_ScreenEffectsOk)->Apply(ScreenBoxCounts);
void RollLines(benchmark::internal::Benchmark* bench) {
  bench->ArgName("lines")->Arg(10)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
  bench->UseManualTime();
}

BENCHMARK(BM_ScreenLongTextKey)->Apply(RollLines);
BENCHMARK(BM_ScreenLongTextBackspace)->Apply(RollLines);
BENCHMARK(BM_ScreenLongTextDelete)->Apply(RollLines);
BENCHMARK(BM_ScreenLongTextEnter)->Apply(RollLines);
BENCHMARK(BM_ScreenLongTextPaste)
    ->ArgName("lines")
    ->Arg(10)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_ScreenLongTextEffectsOk)
    ->ArgName("lines")
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_LongTextSave)->ArgName("lines")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenLongTextSave)
    ->ArgName("lines")
    ->Arg(10)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace captrix::bench
