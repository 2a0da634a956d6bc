// Every image the program makes of a region drawn with render pools of 1,
// 2, 3 and 8 threads: the region window at three zooms, the exported image
// and its alpha image, the roll and crawl strips and the board frame, and
// both YUV files, byte for byte the same. The regions are the title on its
// band, the title alone over a background image, and one with every effect
// kind over a background image, at sizes that split into bands unevenly.
// And each of them, for a region of titles in one font with other effect
// lists, textures and a background image, byte for byte what a fresh
// process makes of it, whatever other titles in that font were drawn
// before or beside it. And what the window shows of a board of styled text
// boxes after its whole selection was dragged and dropped, or after a font
// change on all of them was undone and redone, pixel for pixel what a fresh
// render shows. (Batch runs are compared in batch_process_test.cpp.)
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/render_threads.h"
#include "bench/title_scene.h"
#include "board/commands/roll_crawl_plan.h"
#include "board/export/yuv_file.h"
#include "board/yuv/board_smoothing.h"
#include "document/export/export_bands.h"
#include "document/export/straight_color.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "editor/canvas/region_window.h"
#include "editor/export/region_image_export.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/core/worker_pool.h"
#include "engine/effects/constant_color_effects.h"
#include "tests/document/render/render_scenes.h"
#include "tests/support/file_contents.h"
#include "tests/support/fresh_process.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/shown_pixels.h"

namespace captrix {
namespace {

using testing::RenderScene;

// What the program makes of one region.
struct Outputs {
  std::vector<QImage> views;  // the window at 1:1, 3:1 and 1:4
  std::vector<Pixel32> exported;
  std::vector<Pixel32> alpha;
  std::vector<Pixel32> roll;
  std::vector<Pixel32> crawl;
  std::vector<Pixel32> board_frame;
  std::vector<std::vector<std::uint8_t>> yuv_files;
};

// What the regions are rendered with: the settings, the user interface's
// hooks, the scenes' texture and the background image "paper.png", and a
// folder for the YUV files.
struct SceneFiles {
  SceneFiles() {
    testing::AddSceneTexture(*importer);
    importer->Add("paper.png", testing::MakeImage(37, 29, [](int x, int y) {
                    return static_cast<std::uint32_t>(0x305070 + x * 0x030000 + y * 0x000300);
                  }));
  }

  testing::MemorySettingsStore settings;
  testing::RecordingUiHooks ui;
  testing::ScopedFakeImporter importer;
  QTemporaryDir folder;
};

// Pixels as bytes, and back, for the outputs a fresh process hands over.
QByteArray AsBytes(const std::vector<Pixel32>& pixels) {
  return QByteArray(reinterpret_cast<const char*>(pixels.data()),
                    static_cast<qsizetype>(pixels.size() * sizeof(Pixel32)));
}

std::vector<Pixel32> AsPixels(const QByteArray& bytes) {
  std::vector<Pixel32> pixels(static_cast<std::size_t>(bytes.size()) / sizeof(Pixel32));
  std::memcpy(pixels.data(), bytes.constData(), pixels.size() * sizeof(Pixel32));
  return pixels;
}

QDataStream& operator<<(QDataStream& out, const Outputs& outputs) {
  out << static_cast<qint32>(outputs.views.size());
  for (const QImage& view : outputs.views) {
    out << view;
  }
  for (const auto* pixels :
       {&outputs.exported, &outputs.alpha, &outputs.roll, &outputs.crawl, &outputs.board_frame}) {
    out << AsBytes(*pixels);
  }
  out << static_cast<qint32>(outputs.yuv_files.size());
  for (const std::vector<std::uint8_t>& file : outputs.yuv_files) {
    out << QByteArray(reinterpret_cast<const char*>(file.data()),
                      static_cast<qsizetype>(file.size()));
  }
  return out;
}

QDataStream& operator>>(QDataStream& in, Outputs& outputs) {
  qint32 views = 0;
  in >> views;
  outputs.views.resize(static_cast<std::size_t>(std::max(views, 0)));
  for (QImage& view : outputs.views) {
    in >> view;
  }
  for (auto* pixels :
       {&outputs.exported, &outputs.alpha, &outputs.roll, &outputs.crawl, &outputs.board_frame}) {
    QByteArray bytes;
    in >> bytes;
    *pixels = AsPixels(bytes);
  }
  qint32 files = 0;
  in >> files;
  outputs.yuv_files.resize(static_cast<std::size_t>(std::max(files, 0)));
  for (std::vector<std::uint8_t>& file : outputs.yuv_files) {
    QByteArray bytes;
    in >> bytes;
    file.assign(bytes.begin(), bytes.end());
  }
  return in;
}

// A roll's or a crawl's strip as the board commands make it for a 720 x 576
// screen.
std::vector<Pixel32> Strip(const RegionRenderer& render, const Rect& region, bool horizontal) {
  MotionInput input;
  input.horizontal = horizontal;
  input.region_width = region.Width();
  input.region_height = region.Height();
  input.screen_width = 720;
  input.screen_height = 576;
  const MotionPlan plan = PlanMotion(input);
  std::vector<Pixel32> pixels(static_cast<std::size_t>(plan.image_width) *
                              static_cast<std::size_t>(plan.image_height));
  RenderForExport(render, pixels, Rect{0, 0, plan.image_width, plan.image_height});
  UnpremultiplyForBoard(pixels, true);
  SmoothImageForBoard(pixels, plan.image_width, plan.image_height);
  return pixels;
}

Outputs MakeOutputs(TTreeRegionWindow& canvas, const QTemporaryDir& folder) {
  Outputs outputs;
  const Rect region{0, 0, canvas.Region().Width(), canvas.Region().Height()};
  for (const auto& [factor, zoom_in] : {std::pair{1, false}, {3, true}, {4, false}}) {
    canvas.SetZoom(factor, zoom_in, Point{}, false);
    outputs.views.push_back(canvas.GrabWhole());
  }
  canvas.SetZoom(1, false, Point{}, false);
  const RegionRenderer render = WindowRenderer(canvas);
  outputs.exported =
      RenderExportImage(render, region.Width(), region.Height(), ExportPixels::kStraightColor);
  outputs.alpha = RenderExportImage(render, region.Width(), region.Height(), ExportPixels::kAlpha);
  outputs.roll = Strip(render, region, false);
  outputs.crawl = Strip(render, region, true);
  // The board's frame, centred on a 720 x 576 screen.
  const Rect frame{(region.Width() - 720) / 2, (region.Height() - 576) / 2,
                   (region.Width() - 720) / 2 + 720, (region.Height() - 576) / 2 + 576};
  outputs.board_frame.resize(720 * 576);
  RenderForExport(render, outputs.board_frame, frame);
  UnpremultiplyForBoard(outputs.board_frame, false);
  for (const YuvFileKind kind : {YuvFileKind::kYuv, YuvFileKind::kYuvWithAlpha}) {
    const std::string path = folder.filePath("region.yuv").toStdString();
    if (WriteRegionYuvFile(render, region.Width(), region.Height(), path, kind) == 0) {
      outputs.yuv_files.push_back(testing::FileBytes(path));
    }
  }
  return outputs;
}

// Places the scene's objects in the window's tree.
void AddScene(TTreeRegionWindow& canvas, const RenderScene& scene) {
  TTreeObjectManager& objects = canvas.ObjectManager();
  for (const GObjectRef& object : scene.objects) {
    std::unique_ptr<TTreeGObject> node;
    if (object->IsA(classes::TPageObject)) {
      node = std::make_unique<TTreePageObject>("Text", object, nullptr, tree_flag::kState1);
    } else {
      node = std::make_unique<TTreeGObject>("Shape", object, nullptr, tree_flag::kState1);
    }
    objects.AddNode(objects.Root(), std::move(node), false);
  }
}

// Tells the fresh process where to write what it made of the titles.
constexpr char kFreshOutputsVariable[] = "CAPTRIX_FRESH_OUTPUTS";
constexpr int kTitlesWidth = 360;
constexpr int kTitlesHeight = 230;

// A fill and `effect`.
EffectListRef FillAnd(std::unique_ptr<TLBaseEffect> effect) {
  std::vector<std::unique_ptr<TLBaseEffect>> effects;
  effects.push_back(testing::Kind(effect_kind::kFillColor));
  effects.push_back(std::move(effect));
  return testing::ListOf(std::move(effects));
}

EffectListRef GlowOf(std::int32_t pixels) {
  auto glow = std::make_unique<TLNGlowColorEffect>();
  glow->SetWidth(pixels * 32);
  return FillAnd(std::move(glow));
}

Rect Line(int index) {
  return Rect{6, 6 + index * 55, kTitlesWidth - 6, 6 + index * 55 + 55};
}

// Lines in DejaVu Sans Bold 40 (code page 1251): a wide glow, plain, a
// texture over its letters and a Cyrillic outline glow.
RenderScene TitlesInOneFont() {
  RenderScene scene;
  scene.region = Rect{0, 0, kTitlesWidth, kTitlesHeight};
  scene.objects.push_back(testing::SceneText(Line(0), "Wave Ag", 40, GlowOf(20)));
  scene.objects.push_back(testing::SceneText(Line(1), "Wave Ag", 40, testing::ListOf({})));
  scene.objects.push_back(testing::SceneText(
      Line(2), "Wave Ag", 40, FillAnd(testing::Textured<TLNTextureEffect>(0x55, {}))));
  scene.objects.push_back(testing::SceneText(Line(3), "\xD2\xE8\xF2\xF0 Ag", 40,
                                             FillAnd(testing::Kind(effect_kind::kOutlineGlow))));
  return scene;
}

// Other titles in the same font, each with a list of its own, shapes
// among them.
std::vector<GObjectRef> OtherTitlesInTheFont() {
  std::vector<GObjectRef> titles;
  titles.push_back(testing::SceneText(Line(0), "Wave Ag", 40, testing::ListOf({})));
  titles.push_back(testing::SceneText(Line(1), "Ag Wave", 40, GlowOf(6)));
  titles.push_back(
      testing::SceneText(Line(2), "Wave Ag", 40, FillAnd(testing::Kind(effect_kind::kOutline))));
  titles.push_back(testing::SceneText(Line(3), "\xD2\xE8\xF2\xF0 Ag", 40,
                                      FillAnd(testing::Kind(effect_kind::kFuzzyShadow))));
  titles.push_back(testing::SceneText(Line(0), "Wave Ag", 40, GlowOf(40)));
  titles.push_back(testing::SceneShape(object_type::kOval, Line(1), GlowOf(12)));
  return titles;
}

void DrawAlone(TGObject& title) {
  const Rect region{0, 0, kTitlesWidth, kTitlesHeight};
  PixelBuffer32 frame(region);
  const DrawnObject drawn{
      &title, ReferenceRects{region, title.Rectangle(), title.Rectangle(), title.Rectangle()}};
  DrawObjectsInBands(std::span(&drawn, 1), frame.Pixels(), region, region, {}, {});
}

// A results board: 24 text boxes in 4 columns, each with the title's
// fill, outline, glow and fuzzy shadow, placed `offset` from where they
// start, all selected, in a window that shows the whole region.
constexpr int kBoardWidth = 480;
constexpr int kBoardHeight = 300;

class ShownBoard {
 public:
  explicit ShownBoard(Point offset)
      : host_(TTreeRegionWindow::CreateInHost("Board", kBoardWidth, kBoardHeight)) {
    TTreeObjectManager& objects = Canvas().ObjectManager();
    const EffectListRef effects = bench::TitleEffects();
    for (int n = 0; n < 24; ++n) {
      const int left = 30 + (n % 4) * 106 + offset.x;
      const int top = 30 + (n / 4) * 40 + offset.y;
      objects.AddNode(objects.Root(),
                      std::make_unique<TTreePageObject>(
                          "Row" + std::to_string(n + 1),
                          testing::SceneText(Rect{left, top, left + 100, top + 34},
                                             "Club " + std::to_string(n + 1), 16, effects),
                          nullptr, tree_flag::kState1),
                      true);
    }
    host_->resize(kBoardWidth + 40, kBoardHeight + 40);
    host_->show();
    objects.Select(objects.Root(), select_mode::kAdd);
    testing::SettlePaints();
  }

  TTreeRegionWindow& Canvas() const { return *host_->RegionCanvas(); }
  TTreeObjectManager& Objects() const { return Canvas().ObjectManager(); }

  // The canvas's pixels as the window shows them.
  QImage Shown() const { return testing::ShownPixels(*host_, Canvas(), Canvas().rect()); }

  // The canvas painted whole afresh, for the asking.
  QImage Painted() const { return Canvas().GrabWhole().convertToFormat(QImage::Format_RGB32); }

  // The host shows `height` rows of the region.
  void ShowHeight(int height) const { host_->resize(kBoardWidth + 40, height); }
  // What the host's viewport shows of the canvas now, from the window's
  // paints, and the same part of a whole paint afresh.
  QRect VisiblePart() const { return Canvas().visibleRegion().boundingRect(); }
  QImage ShownPart() const { return testing::ShownPixels(*host_, Canvas(), VisiblePart()); }
  QImage PaintedPart() const { return Painted().copy(VisiblePart()); }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) const {
    QMouseEvent event(type, QPointF(at), QPointF(Canvas().mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&Canvas(), &event);
  }

  // Presses on the first box's frame, which starts a move of the whole
  // selection; false when it did not.
  bool PressToMove(QPoint& at) const {
    const Rect first = Canvas().ToViewRect(Objects().GetItemRect(Objects().Root()->FirstChild()));
    at = QPoint(first.left + 2, first.top - 4);
    Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    return Canvas().DragInput().State() == RegionDragState::kMove;
  }

  std::vector<Pixel32> Exported() const {
    return RenderExportImage(WindowRenderer(Canvas()), kBoardWidth, kBoardHeight,
                             ExportPixels::kStraightColor);
  }

 private:
  std::unique_ptr<TRScrollWindow> host_;
};

// Compares every output with the fresh process's.
bool SameOutputs(const Outputs& made, const Outputs& fresh, const std::string& how) {
  const struct {
    const char* name;
    bool same;
  } parts[] = {{"views", made.views == fresh.views},
               {"export", made.exported == fresh.exported},
               {"alpha", made.alpha == fresh.alpha},
               {"roll", made.roll == fresh.roll},
               {"crawl", made.crawl == fresh.crawl},
               {"board frame", made.board_frame == fresh.board_frame},
               {"YUV files", made.yuv_files == fresh.yuv_files}};
  bool same = true;
  for (const auto& part : parts) {
    if (!part.same) {
      qWarning("%s differs from the fresh process's, %s", part.name, how.c_str());
      same = false;
    }
  }
  return same;
}

}  // namespace

class ParallelRenderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { RegisterClassRecords(); }

  void everyOutputIsTheSameForEveryThreadCount_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("placement");
    QTest::newRow("title") << "title" << 720 << 576 << 0;
    QTest::newRow("title alone, odd size") << "title alone" << 719 << 467 << 0x55000000;
    QTest::newRow("every kind, tiled") << "every kind" << 301 << 173 << 0x55000000;
    QTest::newRow("every kind, centred") << "every kind" << 433 << 251 << 0x22000000;
    QTest::newRow("every kind, scaled") << "every kind" << 97 << 61 << 0x44000000;
  }
  void everyOutputIsTheSameForEveryThreadCount() {
    QFETCH(QString, scene);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, placement);
    const SceneFiles files;
    QVERIFY(files.folder.isValid());

    const bench::TitleScene title(scene == "title");
    QVERIFY(title.IsReady());
    RenderScene objects;
    if (scene == "title") {
      objects.region = bench::kRegion;
      objects.objects = {GObjectRef::Share(&title.Text()), GObjectRef::Share(title.Band())};
    } else if (scene == "title alone") {
      objects.region = bench::kRegion;
      objects.objects = {GObjectRef::Share(&title.Text())};
    } else {
      objects = testing::EveryEffectKindScene(width, height);
    }
    const auto host = TTreeRegionWindow::CreateInHost("Threads", width, height);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    AddScene(canvas, objects);
    canvas.Region().SetBackgroundColor(0x80402010);
    if (placement != 0) {
      canvas.Region().SetBackgroundImage("paper.png", static_cast<std::uint32_t>(placement));
      canvas.UpdateBackground();
      QCOMPARE(canvas.Background().IsEmpty(), false);
    }

    std::unique_ptr<Outputs> serial;
    for (const std::size_t threads : {1U, 2U, 3U, 8U}) {
      WorkerPool pool(threads);
      InstallRenderPool(&pool);
      // Cold: every mask to be built again.
      testing::EvictEveryGlyphMask();
      for (const GObjectRef& object : objects.objects) {
        if (object->IsA(classes::TGraphObject)) {
          static_cast<TGraphObject&>(*object).FreeMask();
        }
      }
      auto outputs = std::make_unique<Outputs>(MakeOutputs(canvas, files.folder));
      InstallRenderPool(nullptr);
      QCOMPARE(outputs->yuv_files.size(), std::size_t{2});
      if (serial == nullptr) {
        serial = std::move(outputs);
        continue;
      }
      const QByteArray what = QByteArray::number(static_cast<int>(threads)) + " threads";
      QVERIFY2(outputs->views == serial->views, what.constData());
      QVERIFY2(outputs->exported == serial->exported, what.constData());
      QVERIFY2(outputs->alpha == serial->alpha, what.constData());
      QVERIFY2(outputs->roll == serial->roll, what.constData());
      QVERIFY2(outputs->crawl == serial->crawl, what.constData());
      QVERIFY2(outputs->board_frame == serial->board_frame, what.constData());
      QVERIFY2(outputs->yuv_files == serial->yuv_files, what.constData());
    }
    QVERIFY(files.ui.message_boxes.empty());
  }

  // The whole selection dragged along a path, each step painted, and
  // dropped: the window shows what a fresh window of the moved board
  // shows, whatever the path and the pool's size.
  void aDroppedSelectionShowsAFreshRenderOfTheMovedBoard_data() {
    QTest::addColumn<int>("threads");
    QTest::addColumn<QList<QPoint>>("path");
    QTest::newRow("1 thread, down the right")
        << 1 << QList<QPoint>{{4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 2}};
    QTest::newRow("2 threads, back and forth")
        << 2 << QList<QPoint>{{20, 0}, {-13, 5}, {9, -2}, {-4, 3}};
    QTest::newRow("8 threads, small steps, then a long one back")
        << 8 << QList<QPoint>{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {-15, -12}};
    QTest::newRow("3 threads, one long step") << 3 << QList<QPoint>{{17, 19}};
  }
  void aDroppedSelectionShowsAFreshRenderOfTheMovedBoard() {
    QFETCH(int, threads);
    QFETCH(QList<QPoint>, path);
    const SceneFiles files;
    const bench::BenchRenderPool pool(static_cast<std::size_t>(threads));
    const ShownBoard board(Point{0, 0});
    const QImage before = board.Shown();
    QPoint at;
    QVERIFY(board.PressToMove(at));
    QPoint moved;
    for (const QPoint& step : path) {
      at += step;
      moved += step;
      board.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
      testing::SettlePaints();
    }
    board.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    testing::SettlePaints();
    const QImage dropped = board.Shown();
    QVERIFY(dropped != before);
    QVERIFY(dropped == board.Painted());

    const ShownBoard fresh(Point{moved.x(), moved.y()});
    QCOMPARE(board.Objects().GetItemRect(board.Objects().Root()),
             fresh.Objects().GetItemRect(fresh.Objects().Root()));
    QVERIFY(dropped == fresh.Shown());
    QVERIFY(board.Exported() == fresh.Exported());
    QVERIFY(files.ui.message_boxes.empty());
  }

  // A larger font on every box, undone and redone twice: the region's
  // bytes are each time those before and after the change, and what the
  // window shows is a whole paint of it.
  void undoAndRedoOfAFontChangeOnAllBoxesGiveTheSameBytes_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("3 threads") << 3;
    QTest::newRow("8 threads") << 8;
  }
  void undoAndRedoOfAFontChangeOnAllBoxesGiveTheSameBytes() {
    QFETCH(int, threads);
    const SceneFiles files;
    const bench::BenchRenderPool pool(static_cast<std::size_t>(threads));
    const ShownBoard board(Point{0, 0});
    const std::vector<Pixel32> before = board.Exported();
    LOGFONTA larger{};
    larger.lfHeight = -22;
    larger.lfWeight = 700;
    larger.lfCharSet = kRussianCharset;
    std::strcpy(larger.lfFaceName, "DejaVu Sans");
    const FontRef font = TLFont::Acquire(larger, 0, 100, 100);
    QVERIFY(font != nullptr);
    TTreeObjectManager& objects = board.Objects();
    objects.Modified(undo_flag::kNow, undo_kind::kChangeSelectedFonts);
    objects.ApplyFontToSelected(font.get());
    testing::SettlePaints();
    const std::vector<Pixel32> after = board.Exported();
    const QImage shown_after = board.Shown();
    QVERIFY(after != before);
    QVERIFY(shown_after == board.Painted());
    for (int round = 0; round < 2; ++round) {
      objects.Undo();
      testing::SettlePaints();
      QVERIFY(board.Exported() == before);
      // The focus the undo gives back shows: what the window shows is what
      // a whole paint of it shows now.
      QVERIFY(board.Shown() == board.Painted());
      objects.Redo();
      testing::SettlePaints();
      QVERIFY(board.Exported() == after);
      QVERIFY(board.Shown() == board.Painted());
    }
    QVERIFY(files.ui.message_boxes.empty());
  }

  // The other actions a person repaints a heavy board with: a wheel notch
  // (the window then shows only part of the board), Select All, and a new
  // effect list on all boxes and its undo. After each, what the window's
  // paints left is pixel for pixel a whole paint of it afresh, whatever the
  // pool's size.
  void wheelSelectAllAndEffectsShowWhatAFreshPaintShows_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("2 threads") << 2;
    QTest::newRow("8 threads") << 8;
  }
  void wheelSelectAllAndEffectsShowWhatAFreshPaintShows() {
    QFETCH(int, threads);
    const SceneFiles files;
    const bench::BenchRenderPool pool(static_cast<std::size_t>(threads));
    const ShownBoard board(Point{0, 0});
    TTreeObjectManager& objects = board.Objects();
    TTreeRegionWindow& canvas = board.Canvas();

    objects.DeselectAll();
    testing::SettlePaints();
    const QImage plain = board.Shown();
    objects.Select(objects.Root(), select_mode::kAdd);
    testing::SettlePaints();
    QVERIFY(board.Shown() != plain);
    QVERIFY(board.Shown() == board.Painted());

    const std::vector<Pixel32> before = board.Exported();
    const EffectListRef other = bench::StyledTextEffects(3, 6, 2, 4);
    objects.Modified(undo_flag::kNow, undo_kind::kChangeSelectedEffects);
    objects.ApplyEffectListToSelected(other.get());
    testing::SettlePaints();
    QVERIFY(board.Exported() != before);
    QVERIFY(board.Shown() == board.Painted());
    objects.Undo();
    testing::SettlePaints();
    QVERIFY(board.Exported() == before);
    QVERIFY(board.Shown() == board.Painted());

    // Half the board shows; notches down and back up.
    board.ShowHeight(kBoardHeight / 2);
    testing::SettlePaints();
    for (const int notch : {-120, -120, 120}) {
      const QPoint at(60, 60);
      QWheelEvent wheel(QPointF(at), QPointF(canvas.mapToGlobal(at)), QPoint(), QPoint(0, notch),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(&canvas, &wheel);
      testing::SettlePaints();
      QVERIFY(board.ShownPart() == board.PaintedPart());
    }
    QVERIFY(files.ui.message_boxes.empty());
  }

  // Titles in one font with other effect lists, a texture and a background
  // image: each output is the fresh process's, after other titles in the
  // font were drawn cold or warm, on every pool size, and while another
  // thread draws them.
  void everyOutputOfTitlesIsAFreshProcesssWhateverWasDrawnBefore() {
    const SceneFiles files;
    QVERIFY(files.folder.isValid());
    const RenderScene titles = TitlesInOneFont();
    const auto host = TTreeRegionWindow::CreateInHost("Titles", kTitlesWidth, kTitlesHeight);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    AddScene(canvas, titles);
    canvas.Region().SetBackgroundColor(0x80402010);
    canvas.Region().SetBackgroundImage("paper.png", 0x55000000);
    canvas.UpdateBackground();
    const auto make_outputs = [&](std::size_t threads) {
      WorkerPool pool(threads);
      InstallRenderPool(&pool);
      Outputs outputs = MakeOutputs(canvas, files.folder);
      InstallRenderPool(nullptr);
      return outputs;
    };

    if (const auto part = testing::FreshProcessPart(kFreshOutputsVariable)) {
      QFile file(QString::fromStdString(*part));
      QVERIFY(file.open(QIODevice::WriteOnly));
      QDataStream out(&file);
      out << make_outputs(1);
      return;
    }
    const QString path = files.folder.filePath("fresh.outputs");
    QVERIFY(testing::RunInFreshProcess({QTest::currentTestFunction()}, kFreshOutputsVariable,
                                       path.toStdString()));
    Outputs fresh;
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QDataStream in(&file);
      in >> fresh;
    }
    QCOMPARE(fresh.yuv_files.size(), std::size_t{2});

    const std::vector<GObjectRef> others = OtherTitlesInTheFont();
    std::size_t next = 0;
    for (const std::size_t threads : {1U, 2U, 3U, 8U}) {
      for (const bool cold : {true, false}) {
        if (cold) {
          testing::EvictEveryGlyphMask();
        }
        {
          WorkerPool pool(threads);
          InstallRenderPool(&pool);
          for (int i = 0; i < 2; ++i) {
            DrawAlone(*others[next++ % others.size()]);
          }
          InstallRenderPool(nullptr);
        }
        const std::string how = std::to_string(threads) + " threads" + (cold ? ", cold" : "");
        QVERIFY2(SameOutputs(make_outputs(threads), fresh, how), how.c_str());
      }
    }

    // While another thread draws the other titles on the same pool.
    WorkerPool pool(8);
    InstallRenderPool(&pool);
    testing::EvictEveryGlyphMask();
    std::atomic<bool> done{false};
    std::thread beside([&] {
      while (!done) {
        for (const GObjectRef& other : others) {
          DrawAlone(*other);
        }
      }
    });
    Outputs outputs = MakeOutputs(canvas, files.folder);
    done = true;
    beside.join();
    InstallRenderPool(nullptr);
    QVERIFY(SameOutputs(outputs, fresh, "other titles drawn beside"));
    QVERIFY(files.ui.message_boxes.empty());
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::ParallelRenderTest)
#include "parallel_render_test.moc"
