// The texture window, offscreen: its parameter record, the placement
// radios, loads of real image files by the preview's worker, a file that
// cannot be read, the show rules and its place in the tool-window registry.
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QtTest>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "document/files/images/targa_file.h"
#include "effect_ui/effect_addons/tool_links.h"
#include "effect_ui/effect_dialogs/effect_dialog_factory.h"
#include "effect_ui/effect_dialogs/effect_dialog_ids.h"
#include "effect_ui/effect_dialogs/std_effect_dialog.h"
#include "effect_ui/texture/texture_dialog.h"
#include "effect_ui/texture/texture_drawer.h"
#include "effect_ui/texture/texture_radios.h"
#include "effect_ui/texture/texture_tool_module.h"
#include "platform/services/image_importer.h"
#include "resources/command_ids.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/dialog_base/e_dialog.h"
#include "shell/dialogs/file_families.h"
#include "shell/images/image_import_component.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "tests/editor/dialogs/dialog_test_driver.h"
#include "tests/effect_ui/effect_dialogs/opened_effect_dialog.h"
#include "tests/shell/support/recording_client.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/effect_window_fixture.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// How many notices of `message` the client received.
int Count(const testing::RecordingClient& client, int message) {
  const std::vector<int> messages = client.Messages();
  return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

TextureParams Params(std::uint32_t flags, const std::string& name) {
  TextureParams params;
  params.flags = flags;
  std::memcpy(params.file_name.data(), name.data(), name.size());
  return params;
}

std::string NameOf(const TextureParams& params) {
  return std::string(params.file_name.data(), strnlen(params.file_name.data(), 260));
}

// The program's importer, but the opening of one file waits until the test
// lets it go, as a very large image keeps the worker busy; every file
// opened is counted.
class GatedImporter final : public ImageImporter {
 public:
  explicit GatedImporter(std::string held) : held_(std::move(held)) {}

  HResult Open(std::string_view file_name, int image_index,
               std::unique_ptr<ImportedImage>& image) override {
    {
      std::unique_lock hold(lock_);
      ++opened_[std::string(file_name)];
      if (file_name == held_) {
        waiting_ = true;
        released_.wait(hold, [this] { return !holding_; });
        waiting_ = false;
      }
    }
    return inner_.Open(file_name, image_index, image);
  }
  HResult GetFilterList(std::string& filters) override { return inner_.GetFilterList(filters); }

  bool Waiting() {
    const std::lock_guard hold(lock_);
    return waiting_;
  }
  void Release() {
    {
      const std::lock_guard hold(lock_);
      holding_ = false;
    }
    released_.notify_all();
  }
  int Opened(const std::string& name) {
    const std::lock_guard hold(lock_);
    return opened_[name];
  }

 private:
  ImageImportComponent inner_;
  const std::string held_;
  std::mutex lock_;
  std::condition_variable released_;
  bool holding_ = true;
  bool waiting_ = false;
  std::map<std::string, int> opened_;
};

}  // namespace

class TextureWindowTest : public QObject, private testing::EffectWindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallProgramTables();
    InstallImageImporter(std::make_shared<ImageImportComponent>());
    QVERIFY(folder_.isValid());
    // One opaque colour each, in the three kinds of file.
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QVERIFY(image.save(Path("red.bmp")));
    image.fill(QColor(30, 30, 200));
    QVERIFY(image.save(Path("blue.png")));
    const std::vector<Pixel32> green(48 * 32, 0x001EC81E);
    QCOMPARE(WriteTgaFile(Path("green.tga").toStdString(), green, 48, 32), 0);
    WriteV5Bitmap(Path("cyan_v5.bmp"), 48, 32, 0xFF1EC8C8);
  }

  void cleanupTestCase() { InstallImageImporter(nullptr); }

  void init() { BeginCase(); }

  void cleanup() {
    if (TTextureDialog* open = OpenTextureDialog()) {
      open->close();
    }
    EndCase();
  }

  void theParameterRecordHoldsItsBytesInPlace() {
    static_assert(offsetof(TextureParams, flags) == 0);
    static_assert(offsetof(TextureParams, file_name) == 4);
    static_assert(offsetof(TextureParams, terminator) == 264);
    static_assert(sizeof(TextureParams) >= 265);
    // Zeros while the window is closed, the remembered record while open.
    QCOMPARE(NameOf(GetTextureParams()), std::string());
    testing::RecordingClient client;
    const TextureParams given = Params(0x23, std::string(259, 'x'));
    ShowTextureDialog(&client, kShowActivated | kShowTakesValue, &given);
    const TextureParams seen = GetTextureParams();
    QCOMPARE(seen.flags, 0x23u);
    QCOMPARE(NameOf(seen), std::string(259, 'x'));
    QCOMPARE(seen.terminator, '\0');
    QCOMPARE(GetTextureFileName(), std::string(259, 'x'));
  }

  void theRadiosStandForTheFlags() {
    struct Case {
      std::uint32_t flags;
      int horizontal;
      int vertical;
      std::uint32_t read_back;
    };
    const Case cases[] = {
        {0x11, 6905, 6910, 0x11}, {0x22, 6906, 6911, 0x22},
        {0x33, 6907, 6912, 0x33}, {0x44, 6909, 6914, 0x44},
        {0x55, 6908, 6913, 0x55}, {0x00, 6905, 6910, 0x11},  // no value checks Left and Top
        {0x76, 6905, 6910, 0x11},                            // nor does one without a radio
    };
    testing::RecordingClient client;
    for (const Case& c : cases) {
      const CheckedRadios radios = RadiosOfFlags(c.flags);
      QCOMPARE(radios.horizontal, c.horizontal);
      QCOMPARE(radios.vertical, c.vertical);
      QCOMPARE(FlagsOfRadios(radios.horizontal, radios.vertical), c.read_back);
      const TextureParams params = Params(c.flags, "");
      TTextureDialog* dialog =
          ShowTextureDialog(&client, kShowActivated | kShowTakesValue, &params);
      QVERIFY(dynamic_cast<QRadioButton*>(dialog->Control(c.horizontal))->isChecked());
      QVERIFY(dynamic_cast<QRadioButton*>(dialog->Control(c.vertical))->isChecked());
      QCOMPARE(GetTextureParams().flags, c.read_back);
    }
    QCOMPARE(FlagsOfRadios(0, 0), 0u);
    // A click on a radio changes the flags and tells the clients.
    TTextureDialog* dialog = OpenTextureDialog();
    QCoreApplication::sendPostedEvents();
    client.notices.clear();
    auto* tile = dynamic_cast<QRadioButton*>(dialog->Control(kVerticalRadios[3].id));
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(6, tile->height() / 2));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(GetTextureParams().flags, 0x51u);
    QCOMPARE(client.Messages(), std::vector<int>{kWmTextureChanged});
  }

  void bitmapTargaAndPngTexturesLoadInTheWorker() {
    testing::RecordingClient client;
    testing::ScriptedFileDialogs dialogs;
    const TextureParams centred = Params(0x22, "");
    TTextureDialog* dialog = ShowTextureDialog(&client, kShowActivated | kShowTakesValue, &centred);
    TTextureControl& preview = dialog->Preview();
    QVERIFY(preview.HasWorker());
    struct Case {
      const char* file;
      QRgb colour;
    };
    const Case cases[] = {{"red.bmp", qRgb(200, 30, 30)},
                          {"green.tga", qRgb(30, 200, 30)},
                          {"blue.png", qRgb(30, 30, 200)},
                          {"cyan_v5.bmp", qRgb(30, 200, 200)}};
    for (const Case& c : cases) {
      const std::string path = Path(c.file).toStdString();
      dialogs.answers.push_back(FileDialogAnswer{{path}, 1});
      client.notices.clear();
      testing::Click(*dialog, kTextureBrowseId);
      QTRY_COMPARE(GetTextureFileName(), path);
      QCOMPARE(dynamic_cast<QLineEdit*>(dialog->Control(kTextureNameId))->text().toStdString(),
               path);
      QTRY_VERIFY(Count(client, kWmTextureChanged) == 1);
      QCOMPARE(NameOf(GetTextureParams()), path);
      // The centre of the preview shows the texture's colour.
      const QPoint centre(preview.width() / 2, preview.height() / 2);
      QTRY_VERIFY(Near(preview.Picture().pixel(centre), c.colour));
    }
    // The browse dialog offered the importer's images.
    QVERIFY(!dialogs.requests.empty());
    QCOMPARE(dialogs.requests.back().title, std::string("Load Background Image"));
    if (const QByteArray shot = qgetenv("CAPTRIX_TEXTURE_SCREENSHOT"); !shot.isEmpty()) {
      dialog->grab().save(QString::fromLocal8Bit(shot));
    }
    QVERIFY(ui_->message_boxes.empty());
  }

  void aFileThatCannotBeReadKeepsTheTextureAndSaysWhy() {
    testing::RecordingClient client;
    const std::string good = Path("red.bmp").toStdString();
    const TextureParams params = Params(0x55, good);
    TTextureDialog* dialog = ShowTextureDialog(&client, kShowActivated | kShowTakesValue, &params);
    QTRY_COMPARE(dialog->Preview().GetTextureFileName(), good);
    QTRY_VERIFY(!dialog->Preview().Picture().isNull());
    // The good load is told in full only when its notice reaches the client:
    // the report hops from the worker to the preview, to the window, to the
    // client, each by a posted event.
    QTRY_COMPARE(Count(client, kWmTextureChanged), 1);
    client.notices.clear();
    const std::string bad = Path("not_an_image.bmp").toStdString();
    QFile junk(QString::fromStdString(bad));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("BM not really");
    junk.close();
    dialog->Preview().SetFileName(bad);
    // The window hears of the failed load and says so.
    QTRY_COMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].caption, std::string("Texture load"));
    QVERIFY(ui_->message_boxes[0].text.find("not_an_image.bmp") != std::string::npos);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(GetTextureFileName(), good);
    QCOMPARE(dynamic_cast<QLineEdit*>(dialog->Control(kTextureNameId))->text().toStdString(), good);
    QCOMPARE(dialog->Preview().GetTextureFileName(), good);
    // Reports reach the window in the order of the loads, so once a later
    // good load has been told, the failed one has been handled: it must have
    // sent nothing.
    const std::string blue = Path("blue.png").toStdString();
    dialog->Preview().SetFileName(blue);
    QTRY_COMPARE(dynamic_cast<QLineEdit*>(dialog->Control(kTextureNameId))->text().toStdString(),
                 blue);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(Count(client, kWmTextureChanged), 1);
  }

  // A path typed into the name field and Enter: the window stays open and
  // loads it (a bare name from the textures' folder); one that cannot be
  // read is told, and the field shows the texture kept.
  void aTypedNameIsTakenOrRefusedWithWhy() {
    testing::RecordingClient client;
    const std::string red = Path("red.bmp").toStdString();
    const TextureParams params = Params(0x22, red);
    TTextureDialog* dialog = ShowTextureDialog(&client, kShowActivated | kShowTakesValue, &params);
    QTRY_COMPARE(dialog->Preview().GetTextureFileName(), red);
    auto* field = dynamic_cast<QLineEdit*>(dialog->Control(kTextureNameId));
    QVERIFY(field != nullptr && !field->isReadOnly());
    const auto type = [field](const QString& text) {
      field->setFocus();
      field->selectAll();
      QTest::keyClicks(field, text);
      QTest::keyClick(field, Qt::Key_Return);
    };
    const std::string blue = Path("blue.png").toStdString();
    type(QString::fromStdString(blue));
    QTRY_COMPARE(GetTextureFileName(), blue);
    QVERIFY(dialog->isVisible());
    QCOMPARE(field->text().toStdString(), blue);

    std::string& folder = FileFamilyData(FileFamily::kTextures).folder;
    const QScopedValueRollback<std::string> textures(folder, Path("").toStdString());
    const std::string green = Path("green.tga").toStdString();
    type(QStringLiteral("green.tga"));
    QTRY_COMPARE(GetTextureFileName(), green);

    const std::string missing = Path("missing.bmp").toStdString();
    type(QString::fromStdString(missing));
    QTRY_COMPARE(ui_->message_boxes.size(), std::size_t{1});
    QVERIFY(ui_->message_boxes[0].text.find(missing) != std::string::npos);
    QCOMPARE(GetTextureFileName(), green);
    QCOMPARE(field->text().toStdString(), green);
    QVERIFY(dialog->isVisible());
  }

  // The texture window's own words for a file it cannot read, and no
  // other message: the loader leaves the telling to the window.
  void aFileThatCannotBeReadIsToldInTheWindowsWords() {
    testing::RecordingClient client;
    const std::string good = Path("red.bmp").toStdString();
    const TextureParams params = Params(0x22, good);
    TTextureDialog* dialog = ShowTextureDialog(&client, kShowActivated | kShowTakesValue, &params);
    QTRY_COMPARE(dialog->Preview().GetTextureFileName(), good);
    const std::string bad = Path("damaged.png").toStdString();
    QFile junk(QString::fromStdString(bad));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("\x89PNG\r\n\x1a\n not really");
    junk.close();
    testing::ScriptedFileDialogs dialogs;
    dialogs.answers.push_back(FileDialogAnswer{{bad}, 1});
    testing::Click(*dialog, kTextureBrowseId);
    QTRY_COMPARE(ui_->message_boxes.size(), std::size_t{1});
    const testing::RecordingUiHooks::MessageBoxCall& box = ui_->message_boxes[0];
    QCOMPARE(box.caption, std::string("Texture load"));
    QCOMPARE(box.text, "Read file error or bad file format reading file '" + bad + "'");
    QCOMPARE(box.style & mb::kIconMask, unsigned{mb::kIconInformation});
    QCOMPARE(ui_->PostedCount(), std::size_t{0});
    QCOMPARE(GetTextureFileName(), good);
  }

  // A placement chosen while a large file loads: the window ends on that
  // file, placed as chosen, and loads nothing else.
  void aRadioClickedWhileAFileLoadsKeepsTheNewFile() {
    const std::string small = Path("red.bmp").toStdString();
    const std::string large = Path("blue.png").toStdString();
    auto importer = std::make_shared<GatedImporter>(large);
    InstallImageImporter(importer);
    // However the test ends, the worker is not left waiting.
    const std::unique_ptr<GatedImporter, void (*)(GatedImporter*)> release(
        importer.get(), [](GatedImporter* gate) { gate->Release(); });
    testing::RecordingClient client;
    testing::ScriptedFileDialogs dialogs;
    const TextureParams top_left = Params(0x11, small);
    TTextureDialog* dialog =
        ShowTextureDialog(&client, kShowActivated | kShowTakesValue, &top_left);
    QTRY_COMPARE(dialog->Preview().GetTextureFileName(), small);
    dialogs.answers.push_back(FileDialogAnswer{{large}, 1});
    testing::Click(*dialog, kTextureBrowseId);
    QTRY_VERIFY(importer->Waiting());
    auto* right = dynamic_cast<QRadioButton*>(dialog->Control(kHorizontalRadios[2].id));
    QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(6, right->height() / 2));
    importer->Release();

    // The large file at the top right.
    const TTextureControl& preview = dialog->Preview();
    QTRY_VERIFY(!preview.Picture().isNull() &&
                Near(preview.Picture().pixel(preview.width() - 2, 2), qRgb(30, 30, 200)));
    QTRY_COMPARE(GetTextureFileName(), large);
    QCOMPARE(GetTextureParams().flags, 0x13u);
    QCOMPARE(dynamic_cast<QLineEdit*>(dialog->Control(kTextureNameId))->text().toStdString(),
             large);
    QCOMPARE(importer->Opened(small), 1);
    QVERIFY(ui_->message_boxes.empty());
    InstallImageImporter(std::make_shared<ImageImportComponent>());
  }

  void withoutAnImporterBrowseSaysSo() {
    InstallImageImporter(nullptr);
    testing::RecordingClient client;
    testing::ScriptedFileDialogs dialogs;
    TTextureDialog* dialog = ShowTextureDialog(&client, kShowActivated | kShowTakesValue, nullptr);
    testing::Click(*dialog, kTextureBrowseId);
    QVERIFY(dialogs.requests.empty());
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].text, std::string("Image import library not found"));
    InstallImageImporter(std::make_shared<ImageImportComponent>());
  }

  void theShowRulesAndTheLink() {
    testing::RecordingClient first;
    testing::RecordingClient second;
    const TextureEditors editors;
    TextureToolLink* link = InstalledToolLinks().texture;
    QVERIFY(link != nullptr);
    link->Show(&first, kShowActivated, Params(0x33, ""));
    TTextureDialog* dialog = OpenTextureDialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(link->Current().flags, 0x33u);
    // A click on a visible window keeps its settings; a double click takes them.
    link->Show(&second, kShowActivated, Params(0x11, ""));
    QCOMPARE(link->Current().flags, 0x33u);
    link->Show(&second, kShowActivated | kShowTakesValue, Params(0x44, ""));
    QCOMPARE(link->Current().flags, 0x44u);
    QCOMPARE(dialog->Clients(), (std::vector<QWidget*>{&first, &second}));
    // OK tells the clients; Apply too.
    QCoreApplication::sendPostedEvents();
    first.notices.clear();
    testing::Click(*dialog, kIdApplyButton);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(first.Messages(), std::vector<int>{kWmToolDialogApply});
  }

  // After a file has been used, the hidden window is opened from a new
  // effect that has the built-in texture: it takes that effect's texture
  // (and shows it), and a file chosen then reaches the effect through
  // Apply and OK, even the file the window showed before.
  void aHiddenWindowTakesTheTextureOfTheEffectThatOpensIt() {
    const TextureEditors editors;
    const EffectDialogs factory;
    testing::ScriptedFileDialogs dialogs;
    const std::string red = Path("red.bmp").toStdString();
    const auto name_of = [](const auto& effect) {
      TextureParams params;
      effect.GetTextureParams(params);
      return NameOf(params);
    };
    const auto shown_name = [] {
      return dynamic_cast<QLineEdit*>(OpenTextureDialog()->Control(kTextureNameId))
          ->text()
          .toStdString();
    };

    // A texture effect takes red.bmp through the window; OK closes it.
    TLNTextureEffect first;
    TLStdEffectDialog* first_dialog = testing::OpenEffectDialog(first);
    QVERIFY(first_dialog != nullptr);
    ClickBox(*first_dialog);
    QVERIFY(OpenTextureDialog() != nullptr && OpenTextureDialog()->isVisible());
    dialogs.answers.push_back(FileDialogAnswer{{red}, 1});
    testing::Click(*OpenTextureDialog(), kTextureBrowseId);
    QTRY_COMPARE(name_of(first), red);
    testing::Click(*OpenTextureDialog(), kIdOkButton);
    QTRY_VERIFY(!OpenTextureDialog()->isVisible());
    first.CloseDialog(true);
    QCoreApplication::sendPostedEvents();

    for (const bool glow : {false, true}) {
      // A new effect with the built-in texture opens the hidden window.
      std::unique_ptr<TLBaseEffect> effect;
      if (glow) {
        effect = std::make_unique<TLNGlowTextureEffect>();
      } else {
        effect = std::make_unique<TLNTextureEffect>();
      }
      const auto effect_name = [&] {
        return glow ? name_of(static_cast<TLNGlowTextureEffect&>(*effect))
                    : name_of(static_cast<TLNTextureEffect&>(*effect));
      };
      QCOMPARE(effect_name(), std::string());
      TLStdEffectDialog* dialog = testing::OpenEffectDialog(*effect);
      QVERIFY(dialog != nullptr);
      ClickBox(*dialog);
      TTextureDialog* window = OpenTextureDialog();
      QVERIFY(window != nullptr && window->isVisible());
      // The window shows what the effect has: the built-in texture.
      QTRY_COMPARE(window->Preview().GetTextureFileName(), std::string());
      QTRY_COMPARE(shown_name(), std::string());
      QCOMPARE(GetTextureFileName(), std::string());
      QCOMPARE(effect_name(), std::string());
      // The file chosen is the effect's once applied, and stays after OK.
      dialogs.answers.push_back(FileDialogAnswer{{red}, 1});
      testing::Click(*window, kTextureBrowseId);
      QTRY_COMPARE(shown_name(), red);
      testing::Click(*window, kIdApplyButton);
      QTRY_COMPARE(effect_name(), red);
      testing::Click(*window, kIdOkButton);
      QTRY_VERIFY(!window->isVisible());
      QCOMPARE(effect_name(), red);
      effect->CloseDialog(true);
      QCoreApplication::sendPostedEvents();
    }
    QVERIFY(ui_->message_boxes.empty());
  }

  void theRegistryShowsAndHidesTheTextureWindow() {
    {
      const TextureEditors editors;
      QVERIFY(IsToolWindowRegistered(cmd::kTextureWindow));
      ToggleToolWindow(cmd::kTextureWindow);
      QVERIFY(OpenTextureDialog() != nullptr);
      QVERIFY(IsToolWindowChecked(cmd::kTextureWindow));
      QCOMPARE(OpenTextureDialog()->TemplateId(), kTextureDialogResource);
      ToggleToolWindow(cmd::kTextureWindow);
      QVERIFY(!IsToolWindowChecked(cmd::kTextureWindow));
      CloseToolWindows();
      QVERIFY(OpenTextureDialog() == nullptr);
    }
    QVERIFY(!IsToolWindowRegistered(cmd::kTextureWindow));
    QVERIFY(InstalledToolLinks().texture == nullptr);
  }

 private:
  QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

  // A 32-bit Bitmap of one colour (0xAARRGGBB) with the V5 header and its
  // channels given by masks, as image editors write one with alpha.
  static void WriteV5Bitmap(const QString& path, int width, int height, std::uint32_t argb) {
    constexpr std::uint32_t kV5HeaderSize = 124;
    constexpr std::uint32_t kDataOffset = 14 + kV5HeaderSize;
    const auto pixel_bytes = static_cast<std::uint32_t>(width * height * 4);
    QByteArray bytes;
    const auto put32 = [&bytes](std::uint32_t value) {
      for (int i = 0; i < 4; ++i) {
        bytes.append(static_cast<char>(value >> (8 * i)));
      }
    };
    bytes.append("BM");
    put32(kDataOffset + pixel_bytes);
    put32(0);
    put32(kDataOffset);
    put32(kV5HeaderSize);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put32(1 | (32 << 16));  // planes, bits per pixel
    put32(3);               // the channels by masks
    put32(pixel_bytes);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    for (const std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) {
      put32(mask);
    }
    bytes.append(QByteArray(static_cast<int>(kDataOffset) - bytes.size(), '\0'));
    for (int i = 0; i < width * height; ++i) {
      put32(argb);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
  }

  // A click on the dialog's texture box, which links it to the window.
  static void ClickBox(TLStdEffectDialog& dialog) {
    auto* box = dialog.findChild<QWidget*>(QString::number(effect_dialog_ids::kTextureBox));
    QVERIFY(box != nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::sendPostedEvents();
  }

  // Within the rounding of the engine's compositing.
  static bool Near(QRgb seen, QRgb expected) {
    return std::abs(qRed(seen) - qRed(expected)) <= 4 &&
           std::abs(qGreen(seen) - qGreen(expected)) <= 4 &&
           std::abs(qBlue(seen) - qBlue(expected)) <= 4;
  }

  QTemporaryDir folder_;
};

}  // namespace captrix

QTEST_MAIN(captrix::TextureWindowTest)
#include "texture_window_test.moc"
