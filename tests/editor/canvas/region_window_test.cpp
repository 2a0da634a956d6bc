/*
 * Qt Test suite that drives TTreeRegionWindow canvases built by CreateInHost and checks what they
 * show, resize, paint and report. A fake importer serves background pictures by file name, and
 * helpers turn a window grab and a one-piece render into arrays of opacity-free pixels that can be
 * compared. The tests cover size and zoom limits, banded painting against a single render, the
 * area each paint asks for, selection frames, the most-recent-first window list, failed and
 * oversized background loads, a golden image, context menus and host centring and scrolling.
 * initTestCase has to run first, because class records, the string table and the importer it
 * installs are used by every later canvas and background load. Each test makes its own
 * MemorySettingsStore, and a RecordingUiHooks wherever message boxes are counted.
 */
#include "editor/canvas/region_window.h"

#include <QAction>
#include <QMenu>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/title_scene.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/band_planner.h"
#include "editor/canvas/region_render.h"
#include "editor/canvas/region_window_list.h"
#include "editor/menus/node_menus.h"
#include "editor/menus/region_menu.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "platform/services/image_importer.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"
#include "shell/collection/active_region.h"
#include "shell/commands/command_menu.h"
#include "shell/commands/command_router.h"
#include "tests/support/golden_image.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/shown_pixels.h"

namespace captrix {
namespace {

// Images of the tests, by file name, as the importer gives them: rows
// bottom-up, opacity in the top byte.
class FakeImporter final : public ImageImporter {
 public:
  // One stored image: pixels hold width * height entries, or none at all to stand for a picture
  // whose pixels cannot be decoded.
  struct Picture {
    std::int32_t width;
    std::int32_t height;
    std::vector<std::uint32_t> pixels;
  };
  // Hands out a copy of one Picture: its size always succeeds, and its pixels come through
  // CopyPixels.
  class Image final : public ImportedImage {
   public:
    explicit Image(const Picture& picture) : picture_(picture) {}
    HResult GetSize(std::int32_t& width, std::int32_t& height) override {
      width = picture_.width;
      height = picture_.height;
      return hr::kOk;
    }
    // The caller must pass exactly width * height slots. The empty-picture check comes first, so
    // an undecodable picture reports out of memory whatever buffer size is given.
    HResult CopyPixels(std::span<std::uint32_t> pixels) override {
      if (picture_.pixels.empty()) {
        return hr::kOutOfMemory;  // a picture too large to decode
      }
      // A buffer of the wrong size fails outright rather than copying part of the image.
      if (pixels.size() != picture_.pixels.size()) {
        return hr::kFail;
      }
      std::copy(picture_.pixels.begin(), picture_.pixels.end(), pixels.begin());
      return hr::kOk;
    }

   private:
    Picture picture_;
  };

  // The integer argument is ignored. A name not in pictures fails, which is how the missing-file
  // tests get their load errors.
  HResult Open(std::string_view file_name, int, std::unique_ptr<ImportedImage>& image) override {
    const auto at = pictures.find(std::string(file_name));
    if (at == pictures.end()) {
      return hr::kFail;
    }
    // The Image holds its own copy of the Picture, so changes made later to pictures do not affect
    // images already opened.
    image = std::make_unique<Image>(at->second);
    return hr::kOk;
  }

  // Keyed by file name. Tests add entries such as "huge.png" through importer_ before loading
  // them.
  std::map<std::string, Picture> pictures;
};

// A 4 x 4 checker of two opaque colours.
FakeImporter::Picture Checker() {
  // Pixel i lies at row i / 4 and column i % 4. Because i + i / 4 = 5 * row + column, its parity
  // is that of row + column. For example, i = 0 gives 0 (even, second colour), i = 1 gives 1 (odd,
  // first colour) and i = 4 gives 5 (odd, first colour), so neighbours always differ.
  FakeImporter::Picture picture{4, 4, {}};
  for (int i = 0; i < 16; ++i) {
    picture.pixels.push_back(((i + i / 4) & 1) != 0 ? 0xFF2060A0 : 0xFFE0C040);
  }
  return picture;
}

// The canvas's picture as engine pixels: rows bottom-up, opaque.
std::vector<Pixel32> EnginePixels(const QImage& grabbed) {
  const QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
  std::vector<Pixel32> pixels;
  // Walking from the last scan line to the first gives the engine's bottom-up row order.
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const Pixel32*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // The top byte is masked off so a grab compares equal to OneShot, which clears the same
      // byte.
      pixels.push_back(row[x] & 0x00FFFFFF);
    }
  }
  return pixels;
}

// The whole region rendered in one piece, zoomed, over the grid.
std::vector<Pixel32> OneShot(TTreeRegionWindow& canvas) {
  // The region in its own pixels, from the origin: 1000 x 400 for the band tests.
  const Rect region{0, 0, canvas.Region().Width(), canvas.Region().Height()};
  const RegionZoom zoom = canvas.Zoom();
  const Rect view = zoom.ToView(region);
  const auto size = static_cast<std::size_t>(region.Width() * region.Height());
  // Room for the region-sized render followed by space for factor * factor times as many pixels.
  // For example, 1000 x 400 at factor 4 gives 400000 * 17 entries. Zooming out needs less, so this
  // is an upper bound for both directions.
  std::vector<Pixel32> block(size * (1 + static_cast<std::size_t>(zoom.factor * zoom.factor)));
  // Only the first size entries receive the render. The returned flag says whether transparency
  // was left, which decides the compositing below.
  const bool transparent =
      canvas.RenderRegion(std::span(block).first(size), region, region, render_flag::kClear);
  // The scaled pixels come back as a span inside block; the vector itself is not resized.
  const std::span<Pixel32> pixels = ScaleBufferByFactor(block, region, zoom.factor, zoom.zoom_in);
  if (transparent) {
    CompositeOverBackground(pixels, view);
  }
  // Copied out before masking, so the result does not depend on block outliving this function.
  std::vector<Pixel32> result(pixels.begin(), pixels.end());
  for (Pixel32& pixel : result) {
    pixel &= 0x00FFFFFF;
  }
  return result;
}

// Builds a parentless object node of the given type from the rectangle's four edges, with flag
// kState1, ready for AddNode.
std::unique_ptr<TTreeGObject> Shape(std::string_view name, std::int32_t type, const Rect& r) {
  return std::make_unique<TTreeGObject>(
      name, TGObject::Create(type, r.left, r.top, r.right, r.bottom), nullptr, tree_flag::kState1);
}

}  // namespace

class RegionWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before every test: later canvases need the class records and strings, and every
  // background load goes through this importer.
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    // Kept as a member so single tests can add pictures to the same importer after it is
    // installed.
    importer_ = std::make_shared<FakeImporter>();
    importer_->pictures["checker.png"] = Checker();
    InstallImageImporter(importer_);
  }
  // Uninstalls the importer after the last test, so the shared_ptr in importer_ is no longer
  // shared with the installed slot.
  void cleanupTestCase() { InstallImageImporter(nullptr); }

  // Setting the size the region already has raises no message and leaves it unmodified. A width of
  // 2 is raised to 4 while the height of 100 is kept, with exactly one message box. That change
  // marks the region modified and resizes the widget to 4 x 100 at 1:1.
  void aTooSmallSizeIsRaisedToFourWithOneMessage() {
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    const auto host = TTreeRegionWindow::CreateInHost("Small", 100, 80);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    // Same size as created: this must count as no change.
    canvas.SetRegionSize(100, 80);
    QVERIFY(!canvas.IsModified());
    QVERIFY(ui.message_boxes.empty());
    canvas.SetRegionSize(2, 100);
    QCOMPARE(canvas.Region().Width(), 4);
    QCOMPARE(canvas.Region().Height(), 100);
    QCOMPARE(ui.message_boxes.size(), std::size_t{1});
    QCOMPARE(ui.message_boxes[0].caption, std::string("Change Region Size"));
    QCOMPARE(ui.message_boxes[0].text,
             std::string("Can't set required size. Sets minimal allowed size"));
    QVERIFY(canvas.IsModified());
    QCOMPARE(canvas.size(), QSize(4, 100));
  }

  // The title is the name, two spaces and the ratio in brackets. A zoom-out of 20 is clamped to
  // 16, so 320 x 160 shows as 20 x 10. A factor of 0 zooming in becomes 1:1 again, and 3 zooming
  // in gives 960 x 480. None of these mark the region modified.
  void zoomIsClampedAndShownInTheTitle() {
    testing::MemorySettingsStore settings;
    const auto host = TTreeRegionWindow::CreateInHost("Zoomed", 320, 160);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    QCOMPARE(canvas.GetTitle(), std::string("Zoomed  (1:1)"));
    // Only the factor and direction matter to these checks; the point and last flag are passed as
    // empty and false.
    canvas.SetZoom(20, false, Point{}, false);
    QCOMPARE(canvas.Zoom(), (RegionZoom{16, false}));
    QCOMPARE(canvas.size(), QSize(20, 10));
    QCOMPARE(canvas.GetTitle(), std::string("Zoomed  (1:16)"));
    // Factor 0 is raised to 1, and the widget goes back to the region's own 320 x 160.
    canvas.SetZoom(0, true, Point{}, false);
    QCOMPARE(canvas.Zoom(), (RegionZoom{1, true}));
    QCOMPARE(canvas.size(), QSize(320, 160));
    // 320 * 3 = 960 and 160 * 3 = 480.
    canvas.SetZoom(3, true, Point{}, false);
    QCOMPARE(canvas.size(), QSize(960, 480));
    QCOMPARE(canvas.GetTitle(), std::string("Zoomed  (3:1)"));
    QVERIFY(!canvas.IsModified());
  }

  void aBandedGrabEqualsAOneShotRender_data() {
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Each row gives the zoom factor, whether it zooms in, and the region's width and height.
    QTest::newRow("1:1") << 1 << false << 1000 << 400;
    QTest::newRow("3:1") << 3 << true << 1000 << 400;
    QTest::newRow("1:4") << 4 << false << 1000 << 400;
    // Not one row of the whole width fits the buffer: painted in columns.
    QTest::newRow("16:1 wide") << 16 << true << 600 << 3;
    QTest::newRow("1:16 wide") << 16 << false << 8192 << 32;  // the widest region
  }
  // Puts overlapping shapes over a half-transparent colour and the checker image, then checks two
  // things at each zoom. The grab must be the view size of the region, for example 250 x 100 for
  // 1000 x 400 at 1:4. Its pixels must equal OneShot's single render, so the bands join without
  // seams or differences.
  void aBandedGrabEqualsAOneShotRender() {
    QFETCH(int, factor);
    QFETCH(bool, zoomIn);
    QFETCH(int, width);
    QFETCH(int, height);
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    // Wide enough for several bands at every zoom; a tiled image under a
    // half-transparent colour, so that the grid shows through.
    const auto host = TTreeRegionWindow::CreateInHost("Bands", width, height);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    TTreeObjectManager& objects = canvas.ObjectManager();
    objects.AddNode(objects.Root(), Shape("oval", object_type::kOval, {40, 30, 300, 370}), true);
    objects.AddNode(objects.Root(), Shape("rect", object_type::kRectangle, {250, 100, 900, 160}),
                    true);
    objects.AddNode(objects.Root(),
                    Shape("line", object_type::kHorizontalLine, {0, 200, 1000, 210}), true);
    // Top byte 0x80: the colour is only partly opaque, so RenderRegion reports transparency and
    // the grid is composited.
    canvas.Region().SetBackgroundColor(0x80FF0000);
    canvas.Region().SetBackgroundImage("checker.png", 0x44000000);
    canvas.UpdateBackground();
    QVERIFY(ui.message_boxes.empty());
    // The background is held at the image's own 4 pixel width, not stretched to the region.
    QCOMPARE(canvas.Background().Width(), 4);
    canvas.SetZoom(factor, zoomIn, Point{}, false);

    // GrabWhole paints the whole view through the banded path being tested.
    const QImage grabbed = canvas.GrabWhole();
    const Rect view = canvas.Zoom().ToView(Rect{0, 0, width, height});
    QCOMPARE(grabbed.size(), QSize(view.Width(), view.Height()));
    QVERIFY(EnginePixels(grabbed) == OneShot(canvas));
  }

  // The 50 rounds of processEvents give each band's follow-up paint time to be posted and handled
  // before the count is read.
  void paintingTakesOneBandPerPaintEvent() {
    testing::MemorySettingsStore settings;
    const auto host = TTreeRegionWindow::CreateInHost("Bands", 1000, 400);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    host->resize(1100, 500);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    PaintCounter counter;
    canvas.installEventFilter(&counter);
    // Asks for the whole canvas at once; the canvas itself splits this into bands.
    canvas.update();
    for (int i = 0; i < 50; ++i) {
      QCoreApplication::processEvents();
    }
    // 1000 pixels wide: 133 rows a band, 400 rows in four.
    QCOMPARE(counter.paints, 4);
  }

  // The window system takes from the window's buffer what a paint asked
  // for: after the first, each paint asks for the band it paints only.
  void eachPaintAfterTheFirstAsksForItsBandOnly() {
    // The paints column is the number of bands. The first paint's region is not checked, because
    // the window system decides what it asks for.
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, paints);
    testing::MemorySettingsStore settings;
    const auto host = TTreeRegionWindow::CreateInHost("Bands", width, height);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    host->resize(width + 100, height + 100);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    PaintCounter counter;
    canvas.installEventFilter(&counter);
    // Two pieces, the lower one asked for first: painted as the rectangle
    // around them, in bands from the top.
    canvas.update(QRect(0, height - 350, width, 350));
    // A second, separate piece at the top. Their bounding rectangle covers every row, so the band
    // count matches a whole repaint.
    canvas.update(QRect(0, 0, width / 2, 20));
    for (int i = 0; i < 50; ++i) {
      QCoreApplication::processEvents();
    }
    // Per the data rows: 1000 wide gives 133 rows a band, bands of 133, 133, 133 and 1 make 4
    // paints. 2000 wide gives 66 rows a band, six bands cover 396 rows and a seventh the last 4,
    // making 7 paints.
    QCOMPARE(counter.paints, paints);
    QRegion covered;
    // Every region asked for is added to covered; only the later ones are held to a single
    // band-sized rectangle.
    for (std::size_t i = 0; i < counter.regions.size(); ++i) {
      const QRegion& asked = counter.regions[i];
      covered += asked;
      if (i > 0) {
        QCOMPARE(asked.rectCount(), 1);
        const QRect band = asked.boundingRect();
        // Widened to 64 bits before multiplying so a large band cannot overflow int. The paint
        // number goes into the failure message.
        QVERIFY2(std::int64_t{band.width()} * band.height() <= kPaintBufferPixels,
                 qPrintable(QStringLiteral("paint %1").arg(i)));
      }
    }
    // The union of all paints must still cover both pieces that were asked for.
    QVERIFY(covered.contains(QRect(0, height - 350, width, 350)));
    QVERIFY(covered.contains(QRect(0, 0, width / 2, 20)));
  }
  void eachPaintAfterTheFirstAsksForItsBandOnly_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("paints");
    // 400 rows of 1000 pixels, 133 a band; of 2000 pixels, 66 a band.
    QTest::newRow("1000 wide") << 1000 << 400 << 4;
    // 400 rows at 66 a band: six full bands reach 396, and one more covers the rest.
    QTest::newRow("2000 wide") << 2000 << 400 << 7;
  }

  // A session opens its regions' windows one over another: the band a
  // window asks for next may lie under the next window by the time it is
  // painted. All the window still shows is painted all the same, before
  // any window is activated.
  void whatAnotherWindowLeavesShownIsPaintedWhole() {
    // Builds a desk widget holding a tall canvas at 1:14, 720 / 14 = 51 wide and 8192 / 14 = 585
    // tall. It repaints the canvas with a new colour, then places a second window over it from row
    // band down. The rows above and below that window must show the fresh picture.
    testing::MemorySettingsStore settings;
    QWidget desk;
    desk.resize(300, 700);
    const auto first = TTreeRegionWindow::CreateInHost("Tall", 720, 8192);
    first->setParent(&desk);
    first->setGeometry(0, 0, 200, 660);
    TTreeRegionWindow& canvas = *first->RegionCanvas();
    // A zoom-out of 14 makes the view short enough to fit the 660 pixel tall host.
    canvas.SetZoom(14, false, Point{}, false);
    desk.show();
    QVERIFY(QTest::qWaitForWindowExposed(&desk));
    testing::SettlePaints();
    const int band = 13;  // view rows of a band at 1:14, 720 wide
    // The widget is 51 x 585: 720 / 14 and 8192 / 14, both truncated.
    QCOMPARE(canvas.size(), QSize(51, 585));

    // The region changes; its first band is painted, and before the next
    // one is, a second region's window comes over it.
    canvas.Region().SetBackgroundColor(0x00008000);
    // repaint paints at once rather than waiting for the event loop, so the first band is drawn
    // before the second window exists.
    canvas.repaint();
    const auto second = TTreeRegionWindow::CreateInHost("Over", 300, 300);
    second->setParent(&desk);
    // Maps canvas row band to desk coordinates, so the second window's top edge lies exactly on
    // the canvas's next band.
    const QPoint over = canvas.mapTo(&desk, QPoint(0, band));
    // 300 pixels wide covers all 51 columns of the canvas, and 300 tall hides canvas rows band to
    // band + 300.
    second->setGeometry(0, over.y(), 300, 300);
    second->show();
    testing::SettlePaints();

    // The reference picture, converted to the same format that ShownPixels is compared against.
    const QImage fresh = canvas.GrabWhole().convertToFormat(QImage::Format_RGB32);
    const QRect top(0, 0, canvas.width(), band);
    QCOMPARE(testing::ShownPixels(desk, canvas, top), fresh.copy(top));
    // Rows from band + 300 to the bottom: 585 - 13 - 300 = 272 rows the second window leaves
    // visible.
    const QRect below(0, band + 300, canvas.width(), canvas.height() - band - 300);
    QVERIFY(!below.isEmpty());
    QCOMPARE(testing::ShownPixels(desk, canvas, below), fresh.copy(below));
  }

  // Selecting a node turns its frame on and changes the grab. Deselecting gives back the plain
  // grab exactly, so frame drawing leaves nothing behind. Unlinking a selected node clears the
  // overlay and its frame flag.
  void framesShowOnceAndGoAwayWhenDrawnAgain() {
    testing::MemorySettingsStore settings;
    const auto host = TTreeRegionWindow::CreateInHost("Frames", 200, 120);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    canvas.Region().SetBackgroundColor(0x00808080);
    TTreeObjectManager& objects = canvas.ObjectManager();
    TTreeObject* a = objects.AddNode(objects.Root(),
                                     Shape("A", object_type::kRectangle, {40, 30, 120, 80}), true);
    const QImage plain = canvas.GrabWhole();
    // kOnly selects this node alone.
    objects.Select(a, select_mode::kOnly);
    QVERIFY(AsObjectNode(a)->FrameShown());
    const QImage framed = canvas.GrabWhole();
    QVERIFY(framed != plain);
    // A handle square is the picture inverted.
    QCOMPARE(framed.pixel(33, 23) & 0xFFFFFF, ~plain.pixel(33, 23) & 0xFFFFFF);
    objects.DeselectAll();
    QVERIFY(!AsObjectNode(a)->FrameShown());
    // An exact match: removing the frame restores every pixel it covered.
    QVERIFY(canvas.GrabWhole() == plain);

    // A node leaving the tree takes its frame with it.
    objects.Select(a, select_mode::kOnly);
    QVERIFY(!canvas.Overlay().IsEmpty());
    // Unlink hands the node back to the caller. gone keeps it alive so its frame flag can still be
    // read.
    const std::unique_ptr<TTreeObject> gone = a->Unlink();
    QVERIFY(canvas.Overlay().IsEmpty());
    QVERIFY(!AsObjectNode(gone.get())->FrameShown());
  }

  // Frames depend on the frame style mode. Moving draws none, sizing draws something different
  // from plain, and a number that is no mode falls back to the resting frames. Deselecting removes
  // them whatever the mode.
  void framesFollowTheDragPhase() {
    testing::MemorySettingsStore settings;
    const auto host = TTreeRegionWindow::CreateInHost("Frames", 200, 120);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    TTreeObjectManager& objects = canvas.ObjectManager();
    TTreeObject* a = objects.AddNode(objects.Root(),
                                     Shape("A", object_type::kRectangle, {40, 30, 120, 80}), true);
    const QImage plain = canvas.GrabWhole();
    objects.Select(a, select_mode::kOnly);
    const QImage at_rest = canvas.GrabWhole();
    // Moving draws no frames by default, sizing thin ones.
    canvas.SetFrameStyleMode(frame_style_mode::kMoving);
    QVERIFY(canvas.GrabWhole() == plain);
    canvas.SetFrameStyleMode(frame_style_mode::kSizing);
    const QImage sizing = canvas.GrabWhole();
    QVERIFY(sizing != plain);
    canvas.SetFrameStyleMode(9);  // no mode: frames at rest
    QVERIFY(canvas.GrabWhole() == at_rest);
    objects.DeselectAll();
    QVERIFY(canvas.GrabWhole() == plain);
  }

  // The list puts the most recently activated or created window first. Activation sets both the
  // active window and ActiveRegion. Destroying the active window hands activity to the next window
  // in the list.
  void activationKeepsTheMostRecentFirst() {
    testing::MemorySettingsStore settings;
    auto first = TTreeRegionWindow::CreateInHost("First", 40, 40);
    const auto second = TTreeRegionWindow::CreateInHost("Second", 40, 40);
    TTreeRegionWindow* a = first->RegionCanvas();
    TTreeRegionWindow* b = second->RegionCanvas();
    QVERIFY(RegionWindowList().front() == b);  // a new window heads the list
    QVERIFY(ActiveRegionWindow() == nullptr);
    // No window is active after creation; activity comes only from SetActive(true).
    a->SetActive(true);
    QVERIFY(ActiveRegionWindow() == a);
    QVERIFY(ActiveRegion() == &a->Region());
    b->SetActive(true);
    // Deactivating a leaves b active and does not move b down the list.
    a->SetActive(false);
    QVERIFY(ActiveRegionWindow() == b);
    QVERIFY(RegionWindowList() == (std::vector<TTreeRegionWindow*>{b, a}));
    // Reactivating a moves it back to the front.
    a->SetActive(true);
    QVERIFY(RegionWindowList() == (std::vector<TTreeRegionWindow*>{a, b}));
    // first is not const so its host can be destroyed here. That removes a from the list while a
    // is active.
    first.reset();
    QVERIFY(ActiveRegionWindow() == b);  // the next one takes over
    QCOMPARE(RegionWindowList().size(), std::size_t{1});
  }

  // A load that fails shows one "Load Background" message and keeps the previous name and picture.
  // A placement value that fits the region to the image resizes it to 4 once and replaces the
  // placement. A scaled-across placement stretches the image to the region's 40 pixel width.
  void aBackgroundThatFailsToLoadKeepsTheImageOnShow() {
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    const auto host = TTreeRegionWindow::CreateInHost("Background", 40, 40);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    canvas.Region().SetBackgroundImage("checker.png", 0x22000000);
    canvas.UpdateBackground();
    QCOMPARE(canvas.Region().State().background_name, std::string("checker.png"));
    // Changes only the file name to one the importer lacks, so the next UpdateBackground fails.
    canvas.SetBackgroundFileName("missing.png");
    canvas.UpdateBackground();
    QCOMPARE(ui.message_boxes.size(), std::size_t{1});
    QCOMPARE(ui.message_boxes[0].caption, std::string("Load Background"));
    QCOMPARE(ui.message_boxes[0].text, std::string("Can not open file 'missing.png'"));
    QCOMPARE(canvas.Region().State().background_name, std::string("checker.png"));
    QCOMPARE(canvas.Background().Width(), 4);

    // Fitting the region to the image: once, then centred.
    canvas.Region().SetBackgroundImage("checker.png", 0x11000005);
    // Here the region is resized to the image's 4 pixel width.
    canvas.UpdateBackground();
    QCOMPARE(canvas.Region().Width(), 4);
    // The fitting placement is not kept: it is replaced by this value, so a later load does not
    // resize the region again.
    QCOMPARE(canvas.Region().State().placement, 0x22000000u);
    // Scaled across: the image takes the region's width.
    canvas.SetRegionSize(40, 20);
    // Applied after sizing the region to 40 x 20. The picture is expected at 40 x 4.
    canvas.Region().SetBackgroundImage("checker.png", 0x51000000);
    canvas.UpdateBackground();
    QCOMPARE(canvas.Background().Width(), 40);
    QCOMPARE(canvas.Background().Height(), 4);
  }

  // A valid image too large to hold, for the region's own limit or for the
  // decoder's: told as such, with the bytes it wanted.
  void aBackgroundTooLargeIsToldByItsSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    // 12000 * 12000 pixels at 4 bytes each is 576000000 bytes.
    QTest::newRow("beyond the region's limit")
        << 12000 << 12000 << QStringLiteral("Not enough memory (576000000 bytes)");
    // 2000 * 1000 * 4 = 8000000 bytes. This picture's pixels are empty, so the fake decoder's
    // CopyPixels reports out of memory.
    QTest::newRow("beyond the decoder's")
        << 2000 << 1000 << QStringLiteral("Not enough memory (8000000 bytes)");
  }
  void aBackgroundTooLargeIsToldByItsSize() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, text);
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    // No pixels: GetSize succeeds, but any CopyPixels call fails with out of memory.
    importer_->pictures["huge.png"] = FakeImporter::Picture{width, height, {}};
    const auto host = TTreeRegionWindow::CreateInHost("Huge", 40, 40);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    canvas.Region().SetBackgroundImage("checker.png", 0x22000000);
    canvas.UpdateBackground();
    canvas.SetBackgroundFileName("huge.png");
    canvas.UpdateBackground();
    QCOMPARE(ui.message_boxes.size(), std::size_t{1});
    QCOMPARE(ui.message_boxes[0].caption, std::string("Load Background"));
    QCOMPARE(QString::fromStdString(ui.message_boxes[0].text), text);
    QCOMPARE(canvas.Background().Width(), 4);
    QCOMPARE(canvas.Region().State().background_name, std::string("checker.png"));
  }

  // RegionRead with an image that cannot be opened shows the error once but keeps the name and
  // placement, while nothing is shown. A later load that fails on that name also keeps both, even
  // after another image was shown.
  void aRegionReadWithAMissingBackgroundKeepsItsNameAndPlacement() {
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    const auto host = TTreeRegionWindow::CreateInHost("Opened", 40, 40);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    // As the region file reader leaves it.
    canvas.Region().SetBackgroundImage("gone.png", 0x33000000);
    // The load is triggered by RegionRead, as after reading a file, not by UpdateBackground.
    canvas.RegionRead();
    QCOMPARE(ui.message_boxes.size(), std::size_t{1});
    QCOMPARE(ui.message_boxes[0].text, std::string("Can not open file 'gone.png'"));
    QCOMPARE(canvas.Region().State().background_name, std::string("gone.png"));
    QCOMPARE(canvas.Region().State().placement, 0x33000000u);
    QVERIFY(canvas.Background().IsEmpty());

    // Loading again (an undo, a new size) does not drop it either, even
    // with another image on show.
    canvas.SetBackgroundFileName("checker.png");
    canvas.UpdateBackground();
    QCOMPARE(canvas.Background().Width(), 4);
    // Switching back to the missing file with a new placement: the failed load must still store
    // both.
    canvas.Region().SetBackgroundImage("gone.png", 0x22000000);
    canvas.UpdateBackground();
    QCOMPARE(canvas.Region().State().background_name, std::string("gone.png"));
    QCOMPARE(canvas.Region().State().placement, 0x22000000u);
  }

  // Adds the bench title scene's text and band objects to a 720 x 576 region over a partly
  // transparent colour and selects both, so their frames are drawn as well. The grab, in engine
  // pixel order, must match the stored golden "region_window_title".
  void theTitleRegionInItsWindowMatchesItsGolden() {
    testing::MemorySettingsStore settings;
    const bench::TitleScene scene(true);
    QVERIFY(scene.IsReady());
    const auto host = TTreeRegionWindow::CreateInHost("Title", 720, 576);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    canvas.Region().SetBackgroundColor(0x80204080);
    TTreeObjectManager& objects = canvas.ObjectManager();
    // Share makes the node refer to the scene's object, so scene has to outlive canvas. It is
    // declared first, so it is destroyed last.
    TTreeObject* text =
        objects.AddNode(objects.Root(),
                        std::make_unique<TTreePageObject>("Text", GObjectRef::Share(&scene.Text()),
                                                          nullptr, tree_flag::kState1),
                        true);
    TTreeObject* band =
        objects.AddNode(objects.Root(),
                        std::make_unique<TTreeGObject>("Band", GObjectRef::Share(scene.Band()),
                                                       nullptr, tree_flag::kState1),
                        true);
    // The band is selected alone, then the text is added, so both frames appear in the golden.
    objects.Select(band, select_mode::kOnly);
    objects.Select(text, select_mode::kAdd);
    const std::vector<Pixel32> pixels = EnginePixels(canvas.GrabWhole());
    // MatchesGolden returns a gtest result; its message is passed on as QVERIFY2's failure text.
    const ::testing::AssertionResult matches =
        testing::MatchesGolden("region_window_title", pixels, 720, 576);
    QVERIFY2(matches, matches.message());
  }

  // Object and group nodes get popup menus, a page object gets none. The group's menu starts with
  // Delete, ends with Properties... and has two fewer actions than an object's, whose first is
  // Effects List....
  void objectsAndGroupsHaveTheirOwnContextMenus() {
    // The router's target provider returns no targets; the menus are only built here, never run.
    CommandRouter router([] { return std::vector<const CommandTarget*>{}; });
    const TTreeGObject object("A", TGObject::Create(object_type::kRectangle, 0, 0, 8, 8), nullptr,
                              tree_flag::kState1);
    const TTreeGGroup group("G", nullptr, tree_flag::kState1);
    const TTreePageObject text;
    const std::unique_ptr<QMenu> object_menu = BuildNodePopupMenu(object, router);
    const std::unique_ptr<QMenu> group_menu = BuildNodePopupMenu(group, router);
    QVERIFY(object_menu != nullptr && group_menu != nullptr);
    // A default-constructed page object yields a null menu, not an empty one.
    QVERIFY(BuildNodePopupMenu(text, router) == nullptr);
    QCOMPARE(object_menu->actions().first()->text(), QString("Effects List..."));
    QCOMPARE(group_menu->actions().first()->text(), QString("Delete"));
    QCOMPARE(group_menu->actions().size() + 2, object_menu->actions().size());
    QCOMPARE(group_menu->actions().last()->text(), QString("Properties..."));
  }

  // A context menu item given by its command alone shows the command
  // catalogue's text without the keys after its tab; Select None is
  // spelt there once, with its letter, in every menu that holds it.
  void contextMenusShowTheCataloguesTexts() {
    // The router is the same empty one, only used to build menus.
    CommandRouter router([] { return std::vector<const CommandTarget*>{}; });
    const TTreeGObject object("A", TGObject::Create(object_type::kRectangle, 0, 0, 8, 8), nullptr,
                              tree_flag::kState1);
    const std::unique_ptr<QMenu> region_menu = BuildCommandMenu(RegionWindowMenuItems(), router);
    const std::unique_ptr<QMenu> object_menu = BuildNodePopupMenu(object, router);
    QVERIFY(region_menu != nullptr && object_menu != nullptr);
    const struct {
      const QMenu* menu;
      int command;
      const char* text;
    } cases[] = {
        {region_menu.get(), cmd::kZoomIn, "Zoom &in"},
        {region_menu.get(), cmd::kRepaint, "&Repaint"},
        {region_menu.get(), cmd::kCutObjects, "Cu&t"},
        {region_menu.get(), cmd::kSelectNoObjects, "Select &None"},
        {object_menu.get(), cmd::kSelectNoObjects, "Select &None"},
    };
    for (const auto& test : cases) {
      const QAction* found = nullptr;
      // findChildren searches recursively, so actions in submenus are found too. The loop keeps
      // the last action whose data equals the command.
      for (const QAction* action : test.menu->findChildren<QAction*>()) {
        found = action->data().toInt() == test.command ? action : found;
      }
      QVERIFY2(found != nullptr, test.text);
      QCOMPARE(found->text(), QString::fromLatin1(test.text));
    }
  }

  // A canvas smaller than the viewport sits centred in it. A press on the margin reaches the
  // canvas with its point moved into canvas coordinates and its modifiers kept. A canvas zoomed
  // past the viewport follows the scroll bars as the host is resized.
  void theHostCentresASmallCanvasAndHandsOnMarginPresses() {
    testing::MemorySettingsStore settings;
    const auto host = TTreeRegionWindow::CreateInHost("Small", 100, 80);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    host->resize(400, 300);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    const QSize client = host->viewport()->size();
    // Centring uses integer halves of the spare space; for an odd remainder the extra pixel goes
    // to the right or bottom.
    QCOMPARE(canvas.pos(), QPoint((client.width() - 100) / 2, (client.height() - 80) / 2));

    PressRecorder presses;
    canvas.installEventFilter(&presses);
    QTest::mouseClick(host->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    QCOMPARE(presses.points.size(), std::size_t{1});
    // The canvas sees the point relative to itself, so a click left of and above it arrives with
    // negative coordinates.
    QCOMPARE(presses.points[0], QPoint(5, 6) - canvas.pos());
    QCOMPARE(presses.modifiers, Qt::KeyboardModifiers(Qt::ShiftModifier));

    // A larger canvas keeps its scroll position as the host grows.
    canvas.SetZoom(8, true, Point{}, false);
    // 8:1 makes the canvas 800 x 640, larger than the host, so scrolling to this rectangle moves
    // it to negative x and y.
    host->ScrollIntoView(700, 500, 710, 510);
    const QPoint scrolled = canvas.pos();
    QVERIFY(scrolled.x() < 0 && scrolled.y() < 0);
    host->resize(420, 320);
    // After the resize the canvas position is still the negative of both scroll bar values.
    QCOMPARE(canvas.pos(),
             QPoint(-host->horizontalScrollBar()->value(), -host->verticalScrollBar()->value()));
  }

 private:
  // Counts paint events on the object it filters and records the region each one asked for.
  class PaintCounter final : public QObject {
   public:
    int paints = 0;
    std::vector<QRegion> regions;  // what each paint asked for
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        ++paints;
        regions.push_back(static_cast<QPaintEvent*>(event)->region());
      }
      // Returning false lets every event through, so the canvas still paints.
      return false;
    }
  };
  class PressRecorder final : public QObject {
   public:
    std::vector<QPoint> points;
    // Holds the modifiers of the last press only; it starts as no modifiers.
    Qt::KeyboardModifiers modifiers;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        points.push_back(mouse->position().toPoint());
        modifiers = mouse->modifiers();
      }
      return false;
    }
  };

  // Installed in initTestCase and shared with the importer slot, so tests can add pictures to it.
  std::shared_ptr<FakeImporter> importer_;
};

}  // namespace captrix

// Creates the application the widgets need and runs RegionWindowTest's slots; the moc include
// below supplies the Q_OBJECT code.
QTEST_MAIN(captrix::RegionWindowTest)
#include "region_window_test.moc"
