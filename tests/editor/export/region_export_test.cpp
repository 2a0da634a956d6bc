// The region window's image exports offscreen: alpha images, bands against
// one pass, PNG, Windows Bitmap and Targa files read back, a missing
// exporter, and the clipboard's 24-bit bitmap.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "document/export/straight_color.h"
#include "document/files/images/targa_file.h"
#include "editor/canvas/region_render.h"
#include "editor/canvas/region_window.h"
#include "editor/export/clipboard_bitmap.h"
#include "editor/export/region_batch_entry.h"
#include "editor/export/region_image_export.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/effects/constant_color_effects.h"
#include "engine/effects/texture_effects.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/images/qt_image_exporter.h"
#include "tests/engine/color/fake_image_importer.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// A list of one fill in `color`.
EffectListRef FillList(EffectColor color) {
  // The fill is moved into the chain and the chain into the interned list, so neither local holds
  // anything afterward; the returned reference is the only handle to the list.
  EffectChain chain;
  auto fill = std::make_unique<TLFillColorEffect>();
  fill->ColorFunction()->SetColor(color);
  chain.InsertAfter(std::move(fill), nullptr);
  return TLNEffectList::Intern(std::move(chain));
}

// A region `width` x `height` over `background`, with a red oval and a half
// clear blue rectangle across it.
std::unique_ptr<TRScrollWindow> Region(std::int32_t width, std::int32_t height,
                                       std::uint32_t background, bool objects) {
  // The returned host owns the canvas, so the references that callers take from RegionCanvas stay
  // valid only while the host lives.
  auto host = TTreeRegionWindow::CreateInHost("Export", width, height);
  TTreeRegionWindow& canvas = *host->RegionCanvas();
  canvas.Region().SetBackgroundColor(background);
  if (objects) {
    TTreeObjectManager& manager = canvas.ObjectManager();
    // Each object gets its own interned one-fill list, and kState1 marks it shown; the batch test
    // passes 0 instead for a hidden object.
    const auto add = [&manager](std::string_view name, std::int32_t type, const Rect& r,
                                EffectColor color) {
      GObjectRef object = TGObject::Create(type, r.left, r.top, r.right, r.bottom);
      const EffectListRef list = FillList(color);
      object->SetEffectList(list.get());
      manager.AddNode(
          manager.Root(),
          std::make_unique<TTreeGObject>(name, std::move(object), nullptr, tree_flag::kState1),
          true);
    };
    // For 4000 by 300 the oval spans x 2 to 2000 and y 1 to 299, and the band spans y 100 to 150
    // across the full width; for 7 by 5 they are {2, 1, 3, 4} and {0, 1, 7, 2}.
    add("Oval", object_type::kOval, Rect{2, 1, width / 2, height - 1}, 0x00FF0000);
    add("Band", object_type::kRectangle, Rect{0, height / 3, width, height / 2}, 0x800000FF);
  }
  return host;
}

// The straight image as the exporter takes it, top-down ARGB.
QImage AsArgb(const std::vector<Pixel32>& pixels, int width, int height) {
  // The exporter's pixels are stored bottom row first, so image row y reads source row height - 1
  // - y; for height 30 the top row comes from index 29 * width + x.
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, pixels[static_cast<std::size_t>((height - 1 - y) * width + x)]);
    }
  }
  return image;
}

}  // namespace

class RegionExportTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before every slot: the class records and the string table must be in place before
  // regions are built and before message texts such as "Export Image" can be compared.
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  void alphaOfAnOpaqueRegionIsWhiteAndOfAnEmptyOneBlack() {
    // Each slot keeps its own settings store for its whole span, because the region is made and
    // rendered while it is alive.
    testing::MemorySettingsStore settings;
    const auto opaque = Region(7, 5, 0x00336699, true);
    // 7 by 5 gives 35 pixels; every alpha pixel of the region with objects must come out all ones.
    QCOMPARE(RenderExportImage(WindowRenderer(*opaque->RegionCanvas()), 7, 5, ExportPixels::kAlpha),
             std::vector<Pixel32>(35, 0xFFFFFFFF));
    const auto empty = Region(7, 5, 0xFF336699, false);
    QCOMPARE(RenderExportImage(WindowRenderer(*empty->RegionCanvas()), 7, 5, ExportPixels::kAlpha),
             std::vector<Pixel32>(35, 0x00000000));
  }

  void theBandedRenderEqualsOnePass() {
    testing::MemorySettingsStore settings;
    // 4000 pixels wide: bands of 131 rows.
    const auto host = Region(4000, 300, 0x80102030, true);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    const std::vector<Pixel32> banded =
        RenderExportImage(WindowRenderer(canvas), 4000, 300, ExportPixels::kStraightColor);
    // The reference render fills the whole 4000 by 300 buffer in one call, then applies
    // StraightColor to each pixel, so it matches the kStraightColor mode that the banded export
    // uses.
    PixelBuffer32 whole(Rect{0, 0, 4000, 300});
    canvas.RenderRegion(whole.Pixels(), whole.Bounds(), whole.Bounds(), render_flag::kClear);
    std::vector<Pixel32> one_pass(whole.Pixels().begin(), whole.Pixels().end());
    for (Pixel32& pixel : one_pass) {
      pixel = StraightColor(pixel);
    }
    QVERIFY(banded == one_pass);
    // Row 20 lies above the band (rows 100 to 150); x 1000 is inside the oval's 2 to 2000 span and
    // x 3990 is outside it, so equal pixels here would mean nothing was drawn.
    QVERIFY(whole.At(1000, 20) != whole.At(3990, 20));  // the oval shows
  }

  void pngBitmapAndTargaExportsReadBack() {
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    // The exporter is removed again after the three exports, so later slots start without one.
    InstallImageExporter(std::make_shared<QtImageExporter>());
    const auto host = Region(40, 30, 0x40204080, true);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    // The expected image comes from the same render path as the files, flipped to top-down ARGB.
    const QImage expected = AsArgb(
        RenderExportImage(WindowRenderer(canvas), 40, 30, ExportPixels::kStraightColor), 40, 30);
    QTemporaryDir folder;
    const std::string png = folder.filePath("region.png").toStdString();
    const std::string bmp = folder.filePath("region.bmp").toStdString();
    const std::string tga = folder.filePath("region.tga").toStdString();
    // The three calls differ only in the file name's extension.
    QVERIFY(ExportImageFile(canvas, png));
    QVERIFY(ExportImageFile(canvas, bmp));
    QVERIFY(ExportImageFile(canvas, tga));
    InstallImageExporter(nullptr);
    QVERIFY(ui.message_boxes.empty());

    QCOMPARE(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32), expected);
    // Both sides are converted to RGB32 before comparison, so the bitmap is checked on color only
    // and its alpha is ignored.
    QCOMPARE(QImage(QString::fromStdString(bmp)).convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
    FileImage targa;
    // ReadTgaFile returns 0 on success and fills the width, height and pixels of targa.
    QCOMPARE(ReadTgaFile(tga, targa), 0);
    QCOMPARE(targa.width, 40);
    QCOMPARE(targa.height, 30);
    for (Pixel32& pixel : targa.pixels) {
      // The top byte is flipped to 255 minus itself, so a stored 0x40 becomes 0xBF, to match the
      // exporter's alpha; the three color bytes are kept.
      pixel = ((255 - (pixel >> 24)) << 24) | (pixel & 0x00FFFFFF);
    }
    QCOMPARE(AsArgb(targa.pixels, 40, 30), expected);
  }

  void withoutAnExporterTheExportFailsWithItsMessage() {
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    // The exporter is cleared here as well, so the result does not depend on the order in which
    // the slots run.
    InstallImageExporter(nullptr);
    const auto host = Region(8, 8, 0x00000000, false);
    QTemporaryDir folder;
    QVERIFY(!ExportImageFile(*host->RegionCanvas(), folder.filePath("x.png").toStdString()));
    // The failure must show exactly one message box, with the caption and text checked below.
    QCOMPARE(ui.message_boxes.size(), std::size_t{1});
    QCOMPARE(ui.message_boxes[0].caption, std::string("Export Image"));
    QCOMPARE(ui.message_boxes[0].text, std::string("Image export library not found"));
  }

  void aThreePixelWideClipboardBitmapHasTwelveByteRows() {
    // Bottom row first: blue, green, red per pixel, then three zero bytes.
    const std::vector<Pixel32> pixels{0xFF010203, 0xFF040506, 0xFF070809,
                                      0xFF0A0B0C, 0xFF0D0E0F, 0xFF101112};
    const std::vector<std::uint8_t> bitmap = BuildClipboardBitmap(pixels, 3, 2);
    // Each row holds 3 pixels of 3 bytes, which is 9 bytes padded to 12, a multiple of 4; two rows
    // follow a 40-byte header.
    QCOMPARE(bitmap.size(), std::size_t{40 + 2 * 12});
    QCOMPARE(bitmap[0], std::uint8_t{40});
    QCOMPARE(bitmap[14], std::uint8_t{24});  // bits per pixel
    const std::vector<std::uint8_t> rows(bitmap.begin() + 40, bitmap.end());
    // 0xFF010203 is written as 3, 2, 1: blue first, with the top byte dropped.
    const std::vector<std::uint8_t> expected{3,  2,  1,  6,  5,  4,  9,  8,  7,  0, 0, 0,
                                             12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0};
    QCOMPARE(rows, expected);
    // A 4 by 2 bitmap needs 8 pixels but only 6 are given, so the result is empty.
    QVERIFY(BuildClipboardBitmap(pixels, 4, 2).empty());
  }

  // The batch entry's pictures: a background image and the texture of a
  // shown object that could not be read are listed, the texture with the
  // objects shown that draw with it; a texture that loads, and one only a
  // hidden object draws with, are not.
  void theBatchEntryListsThePicturesItCouldNotRead() {
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    // The fake importer can read only good.png, so gone.png, hidden.png and the background image
    // all fail to load.
    const testing::ScopedFakeImporter importer;
    importer->Add("good.png", testing::MakeImage(3, 2, [](int, int) { return 0x123456; }));
    const auto host = Region(20, 10, 0x00000000, false);
    TTreeRegionWindow& canvas = *host->RegionCanvas();
    TTreeObjectManager& manager = canvas.ObjectManager();
    const auto add = [&manager](std::string_view name, const char* texture, bool shown) {
      EffectChain chain;
      auto effect = std::make_unique<TLNTextureEffect>();
      effect->SetTextureFile(texture, false);
      chain.InsertAfter(std::move(effect), nullptr);
      const EffectListRef list = TLNEffectList::Intern(std::move(chain));
      GObjectRef object = TGObject::Create(object_type::kRectangle, 1, 1, 9, 9);
      object->SetEffectList(list.get());
      manager.AddNode(manager.Root(),
                      std::make_unique<TTreeGObject>(name, std::move(object), nullptr,
                                                     shown ? tree_flag::kState1 : 0u),
                      true);
    };
    // Panel and Bar share gone.png, so it is listed once, with both names in the order the objects
    // were added.
    add("Panel", "gone.png", true);
    add("Hidden", "hidden.png", false);
    add("Bar", "gone.png", true);
    add("Good", "good.png", true);
    canvas.Region().SetBackgroundImage("/nowhere/paper.png", 0x11000000);
    canvas.UpdateBackground();
    // Running the posted work lets the background load attempt finish before the entry is built.
    ui.RunPosted();
    RegionWindowBatchEntry entry(canvas);
    const std::vector<UnreadPicture> expected = {
        {UnreadPicture::Use::kBackground, "/nowhere/paper.png", {}, {}},
        {UnreadPicture::Use::kTexture, "gone.png", {"Panel", "Bar"}, {}},
    };
    QCOMPARE(entry.LoadPictures(), expected);
    // The textures are loaded: a second look loads nothing and finds the
    // same.
    QCOMPARE(entry.LoadPictures(), expected);
    ui.RunPosted();
    // The three boxes are counted after both LoadPictures calls and a second run of posted work;
    // the first box is the one for the background.
    QCOMPARE(ui.message_boxes.size(), std::size_t{3});
    QCOMPARE(ui.message_boxes[0].text, std::string("Can not open file '/nowhere/paper.png'"));
  }

  void copyImagePutsTheRegionOnTheClipboard() {
    testing::MemorySettingsStore settings;
    testing::RecordingUiHooks ui;
    const auto host = Region(9, 6, 0x00336699, false);
    CmCopyImage(*host->RegionCanvas());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY(data->hasFormat("image/bmp"));
    // 9 pixels of 3 bytes make 27, padded to 28, for each of 6 rows, after the 14-byte file header
    // and the 40-byte info header.
    QCOMPARE(data->data("image/bmp").size(), 14 + 40 + 6 * (27 + 1));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QCOMPARE(image.size(), QSize(9, 6));
    // The background blended under an empty region: each byte b becomes
    // (b * 65280 * 255) >> 24.
    QCOMPARE(image.pixel(4, 3) & 0x00FFFFFF, QRgb{0x32 << 16 | 0x65 << 8 | 0x97});
    QVERIFY(ui.message_boxes.empty());
  }
};

}  // namespace captrix

// QTEST_MAIN creates the application object that QGuiApplication::clipboard needs, then runs the
// private slots in the order they are declared.
QTEST_MAIN(captrix::RegionExportTest)
#include "region_export_test.moc"
