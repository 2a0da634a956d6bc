// Every image the program makes of a region drawn with render pools of 1,
// 2, 3 and 8 threads: the region window at three zooms, the exported image
// and its alpha image, the roll and crawl strips and the board frame, and
// both YUV files, byte for byte the same. The regions are the title on its
// band, the title alone over a background image, and one with every effect
// kind over a background image, at sizes that split into bands unevenly. (Batch runs are compared
// in batch_process_test.cpp.)
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/title_scene.h"
#include "board/commands/roll_crawl_plan.h"
#include "board/export/yuv_file.h"
#include "board/yuv/board_smoothing.h"
#include "document/export/export_bands.h"
#include "document/export/straight_color.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_window.h"
#include "editor/export/region_image_export.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/core/worker_pool.h"
#include "tests/document/render/render_scenes.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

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
  std::vector<std::vector<char>> yuv_files;
};

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), {});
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
      outputs.yuv_files.push_back(FileBytes(path));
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
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    testing::ScopedFakeImporter importer;
    testing::AddSceneTexture(*importer);
    importer->Add("paper.png", testing::MakeImage(37, 29, [](int x, int y) {
                    return static_cast<std::uint32_t>(0x305070 + x * 0x030000 + y * 0x000300);
                  }));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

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
      auto outputs = std::make_unique<Outputs>(MakeOutputs(canvas, folder));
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
    QVERIFY(ui.message_boxes.empty());
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::ParallelRenderTest)
#include "parallel_render_test.moc"
