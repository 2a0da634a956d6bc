// The board commands, the playback dialog and the board's option pages,
// offscreen, against the stand-ins of the board interface, the playback
// library and the KT550 driver.

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/binders/vaskel_binder.h"
#include "board/binders/velmlink_binder.h"
#include "board/commands/board_commands.h"
#include "board/commands/roll_crawl_plan.h"
#include "board/devices/sleeper.h"
#include "board/devices/velmora_device.h"
#include "board/kt550/kt550_device.h"
#include "board/older/old_velmora_device.h"
#include "board/older/roll_crawl_settings.h"
#include "board/playback/playback_dialog.h"
#include "board/settings/kt550_settings_page.h"
#include "board/settings/roll_settings_page.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/numeric_edits/float_edit.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/options/property_sheet.h"
#include "shell/widgets/termometer_control.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/board/devices/stand_in_handles.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

using testing::LibraryPathOverride;
using testing::OwnedStandIn;

// The macros fix each library's path at build time, and the tests load every library from that
// path.
const std::string kVaskelStandIn = CAPTRIX_VASKEL_STAND_IN;
const std::string kKt550StandIn = CAPTRIX_KT550_STAND_IN;
const std::string kVelmlinkStandIn = CAPTRIX_VELMLINK_STAND_IN;

// Records each requested wait in milliseconds instead of sleeping, so a test runs at once and can
// compare the waits, for example against {80}.
class RecordingSleeper final : public Sleeper {
 public:
  void SleepFor(std::chrono::milliseconds duration) override {
    waits.push_back(static_cast<int>(duration.count()));
  }
  std::vector<int> waits;
};

// What the playback dialog shows: it runs while it is open (it closes when
// the playback ends), Play stands in for Pause while paused, and the
// thermometer and the rest time follow the title.
bool Playing(const TPlaybackDialog& dialog) {
  return dialog.isVisible();
}
QPushButton* ButtonOf(const TPlaybackDialog& dialog, int id) {
  // qobject_cast yields null when the control is not a QPushButton.
  return qobject_cast<QPushButton*>(dialog.Control(id));
}
bool ShowsPlay(const TPlaybackDialog& dialog) {
  // isVisibleTo(&dialog) reports whether the button is visible relative to the dialog regardless
  // of the dialog's own visibility, so it still answers after the dialog has closed.
  return ButtonOf(dialog, kIdPlayButton)->isVisibleTo(&dialog);
}
bool ShowsPause(const TPlaybackDialog& dialog) {
  return ButtonOf(dialog, kIdPauseButton)->isVisibleTo(&dialog);
}
const TTermometerControl& ThermometerOf(const TPlaybackDialog& dialog) {
  return *dynamic_cast<const TTermometerControl*>(dialog.Control(kIdThermometer));
}
QString RestTextOf(const TPlaybackDialog& dialog) {
  return qobject_cast<const QLabel*>(dialog.Control(kIdRestTime))->text();
}

// A board device that records what the commands ask of it.
class FakeDevice final : public VelmoraDevice {
 public:
  // accepted caps the rectangle that Prepare hands back and is 720 x 576 by default.
  explicit FakeDevice(std::uint32_t still_only, Rect accepted = {0, 0, 720, 576})
      : VelmoraDevice(still_only), accepted_(accepted) {
    SetOpened(true);
  }
  void LoadSettings() override {}
  void SaveSettings() override {}
  // Every call is appended in order, so tests can compare sequences such as Prepare, Clear,
  // Release. With prepare_ok false, Prepare returns before rect is touched.
  bool Prepare(Rect& rect) override {
    calls.push_back("Prepare");
    if (!prepare_ok) {
      return false;
    }
    // rect is moved to (0, 0) and clipped to the accepted size, so a request of 1000 x 100 becomes
    // 720 x 100.
    rect =
        Rect{0, 0, std::min(rect.right, accepted_.right), std::min(rect.bottom, accepted_.bottom)};
    return true;
  }
  bool Show(std::span<const Pixel32> pixels, std::int32_t width, std::int32_t height) override {
    calls.push_back("Show");
    // A copy is kept so that the pixels can be checked after the caller's buffer is gone.
    shown.assign(pixels.begin(), pixels.end());
    shown_width = width;
    shown_height = height;
    return true;
  }
  bool Clear() override {
    calls.push_back("Clear");
    return true;
  }
  void Release() override { calls.push_back("Release"); }

  bool prepare_ok = true;
  std::vector<std::string> calls;
  std::vector<Pixel32> shown;
  std::int32_t shown_width = 0;
  std::int32_t shown_height = 0;

 private:
  Rect accepted_;
};

// A region `width` x `height` whose pixels say where they are: blue holds
// x & 0xFF, green y & 0xFF, all opaque; the clips asked for are recorded.
struct TestRegion {
  std::int32_t width;
  std::int32_t height;
  std::vector<Rect> clips;

  // The render lambda captures this, so the TestRegion must outlive every use of the returned
  // source, and clips accumulates across all renders.
  RegionExportSource Source() {
    RegionExportSource source;
    source.width = width;
    source.height = height;
    source.render = [this](std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                           std::uint32_t) {
      clips.push_back(clip);
      for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
        const std::int32_t row = buffer.bottom - 1 - y;  // rows bottom-up
        for (std::int32_t x = clip.left; x < clip.right; ++x) {
          // Blue gets x & 0xFF and green gets y & 0xFF, so x 280 reads back as 24 in the low byte.
          pixels[static_cast<std::size_t>(row * buffer.Width() + (x - buffer.left))] =
              static_cast<Pixel32>((x & 0xFF) | ((y & 0xFF) << 8));
        }
      }
      return false;
    };
    return source;
  }
};

// A title of two flat halves, `width` x `height`: the upper opaque
// 0xC83C1E, the lower 0x1464DC at three quarters opacity, rendered as the
// engine renders (colour premultiplied, the top byte the transparency).
struct TwoHalvesTitle {
  static constexpr QRgb kUpper = 0xFFC83C1E;
  static constexpr QRgb kLower = 0xBF1464DC;
  std::int32_t width;
  std::int32_t height;

  RegionExportSource Source() const {
    RegionExportSource source;
    source.width = width;
    source.height = height;
    // With height 20, rows 0 to 9 take the upper colour and rows 10 to 19 the lower.
    const std::int32_t half = height / 2;
    source.render = [half](std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                           std::uint32_t) {
      for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
        const QRgb colour = y < half ? kUpper : kLower;
        const std::uint32_t opacity = qAlpha(colour);
        // The top byte is 255 minus the opacity: 0 for the opaque upper half and 255 - 191 = 64
        // for the lower.
        Pixel32 pixel = (255U - opacity) << 24;
        for (int shift = 0; shift < 24; shift += 8) {
          // Each colour byte is scaled by opacity / 255 with integer division, so 0xDC = 220 at
          // opacity 191 gives 220 x 191 / 255 = 164.
          pixel |= (((colour >> shift) & 0xFFU) * opacity / 255U) << shift;
        }
        const std::int32_t row = buffer.bottom - 1 - y;  // rows bottom-up
        for (std::int32_t x = clip.left; x < clip.right; ++x) {
          pixels[static_cast<std::size_t>(row * buffer.Width() + (x - buffer.left))] = pixel;
        }
      }
      return false;
    };
    return source;
  }
};

// Whether every byte of `pixel` (0xAARRGGBB) lies within `tolerance` of
// `expected`'s.
bool Near(QRgb pixel, QRgb expected, int tolerance) {
  // All four bytes are compared, alpha included, so a tolerance of 2 allows for YUV rounding in
  // every channel.
  for (int shift = 0; shift < 32; shift += 8) {
    const int difference =
        static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(difference) > tolerance) {
      return false;
    }
  }
  return true;
}

// The first pixel of a 720 x 576 `picture` for which `expected(x, y,
// pixel)` is false, described; empty when there is none.
template <typename Expected>
QString FirstPixelOtherThan(const QImage& file, Expected expected) {
  const QImage picture = file.convertToFormat(QImage::Format_ARGB32);
  // A picture of any other size is reported as a mismatch without scanning any pixels.
  if (picture.size() != QSize(720, 576)) {
    return QStringLiteral("a picture of %1 x %2").arg(picture.width()).arg(picture.height());
  }
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (!expected(x, y, line[x])) {
        // The pixel is printed as 8 hex digits with leading zeros, followed by its x and y.
        return QStringLiteral("%1 at %2,%3").arg(line[x], 8, 16, QLatin1Char('0')).arg(x).arg(y);
      }
    }
  }
  return {};
}

// One recorded library call. arguments always holds six doubles, as read back from the recording.
struct VaskelCall {
  std::string name;
  std::vector<double> arguments;
};

}  // namespace

class BoardPlaybackTest : public QObject {
  Q_OBJECT

 private:
  // init creates these in this order and cleanup resets them in the reverse order.
  std::unique_ptr<LibraryPathOverride> path_;
  std::unique_ptr<OwnedStandIn> vaskel_;
  std::unique_ptr<testing::RecordingUiHooks> ui_;

  // Looks up a function of the loaded Vaskel library by name, which only works between init and
  // cleanup.
  template <typename Function>
  Function Get(const char* name) const {
    return vaskel_->Get<Function>(name);
  }
  void Step(std::int32_t frames) const {
    Get<decltype(&vaskel_standin_step)>("vaskel_standin_step")(frames);
  }
  void FailNext(const char* name, std::int32_t result, std::int32_t error) const {
    Get<decltype(&vaskel_standin_fail_next)>("vaskel_standin_fail_next")(name, result, error);
  }
  std::vector<VaskelCall> Calls() const {
    // The whole recording is reread on every call, so the result reflects every call since the
    // last reset in init.
    const auto count = Get<decltype(&vaskel_standin_call_count)>("vaskel_standin_call_count");
    const auto name = Get<decltype(&vaskel_standin_call_name)>("vaskel_standin_call_name");
    const auto argument =
        Get<decltype(&vaskel_standin_call_argument)>("vaskel_standin_call_argument");
    std::vector<VaskelCall> calls;
    for (std::size_t i = 0; i < count(); ++i) {
      VaskelCall call{name(i), {}};
      for (int a = 0; a < 6; ++a) {
        call.arguments.push_back(argument(i, a));
      }
      calls.push_back(call);
    }
    return calls;
  }
  std::vector<VaskelCall> Calls(const std::string& wanted) const {
    std::vector<VaskelCall> found;
    for (const VaskelCall& call : Calls()) {
      if (call.name == wanted) {
        found.push_back(call);
      }
    }
    return found;
  }
  // Every screen, image and region the library handed out was given back.
  void CheckAllReleased() const {
    const auto count = [this](const char* name) { return Calls(name).size(); };
    // made counts the images that actually exist. Each made or composed image needs one
    // DeleteImage, and each allocated screen one ReleaseScreen. For example, 2 MakeImage calls
    // with 1 forced failure plus 1 compose need 2 deletes.
    const std::size_t made = count("Vaskel_MakeImage") - failed_images_;
    QCOMPARE(count("Vaskel_DeleteImage"), made + count("Vaskel_ComposeImage") - failed_composes_);
    QCOMPARE(count("Vaskel_ReleaseScreen"), count("Vaskel_AllocateScreen") - failed_screens_);
  }
  // The failure test sets these to the number of calls it forces to fail, so CheckAllReleased
  // expects no release for handles that were never made. init sets them back to 0.
  std::size_t failed_images_ = 0;
  std::size_t failed_composes_ = 0;
  std::size_t failed_screens_ = 0;

  // Runs the dialog by hand: the stand-in advances `frames` frames a tick.
  PlaybackRunner SteppingRunner(std::int32_t frames, RecordingSleeper& sleeper,
                                std::vector<QString>* rests = nullptr) {
    // sleeper and rests are captured by reference and must outlive the MoveOnBoard call. Each tick
    // advances the library by frames and then lets the dialog poll it. The 10000-tick cap ends the
    // loop if the playback never finishes, and rests, when given, gets the rest-time text after
    // each tick.
    return [this, frames, &sleeper, rests](QWidget* parent, PlaybackContext& context) {
      TPlaybackDialog dialog(parent, context, sleeper);
      dialog.show();
      for (int tick = 0; tick < 10000 && Playing(dialog); ++tick) {
        Step(frames);
        dialog.Tick();
        if (rests != nullptr) {
          rests->push_back(RestTextOf(dialog));
        }
      }
    };
  }

 private slots:
  // Runs once for all slots, so resource strings such as message captions resolve to text.
  void initTestCase() { InstallStringTable(&resources::FindString); }

  // The order matters. The path override must be in place before LoadVaskel, and the library is
  // reset and set to its manual clock before loading, so each test starts with an empty call
  // record and a clock that only Step advances.
  void init() {
    path_ = std::make_unique<LibraryPathOverride>(kVaskelLibraryVariable, kVaskelStandIn);
    vaskel_ = std::make_unique<OwnedStandIn>(kVaskelStandIn);
    QVERIFY(vaskel_->IsLoaded());
    Get<decltype(&vaskel_standin_reset)>("vaskel_standin_reset")();
    Get<decltype(&vaskel_standin_use_manual_clock)>("vaskel_standin_use_manual_clock")(1);
    QVERIFY(LoadVaskel());
    ui_ = std::make_unique<testing::RecordingUiHooks>();
    failed_images_ = failed_composes_ = failed_screens_ = 0;
  }
  // The reverse of init: UnloadVaskel runs while the library handle still exists.
  void cleanup() {
    ui_.reset();
    UnloadVaskel();
    vaskel_.reset();
    path_.reset();
  }

  void clearPreparesClearsAndReleases() {
    FakeDevice device(0);
    ClearBoard(device, {});
    QCOMPARE(device.calls, (std::vector<std::string>{"Prepare", "Clear", "Release"}));
    device.calls.clear();
    // A failed Prepare skips Clear, but Release still runs.
    device.prepare_ok = false;
    ClearBoard(device, {});
    QCOMPARE(device.calls, (std::vector<std::string>{"Prepare", "Release"}));
  }

  void previewTakesTheAlignedPartAndUnpremultiplies() {
    FakeDevice device(1);
    device.SetHorizontalAlignment(kAlignEnd);
    // End alignment on a 720-wide board shows x 280 to 999 of the 1000-wide region, because 1000 -
    // 720 = 280.
    TestRegion region{1000, 100, {}};
    PreviewOnBoard(device, region.Source());
    QCOMPARE(device.calls, (std::vector<std::string>{"Prepare", "Show", "Release"}));
    QCOMPARE(device.shown_width, 720);
    QCOMPARE(device.shown_height, 100);
    QVERIFY(!region.clips.empty());
    QCOMPARE(region.clips.front().left, 280);
    // The last row in memory is the region's top row; its first pixel is x 280.
    QCOMPARE(device.shown[static_cast<std::size_t>(99 * 720)] & 0xFF, 280u & 0xFF);
    // A region smaller than the board renders the board's area from (0, 0).
    FakeDevice small(1);
    TestRegion small_region{640, 480, {}};
    PreviewOnBoard(small, small_region.Source());
    QCOMPARE(small.shown_width, 640);
    QCOMPARE(small_region.clips.front().left, 0);
  }

  // Preview and Clear on the older board through its library's stand-in,
  // which writes the picture the board holds after each: the title
  // centred in the output frame with its colours and opacity (within the
  // YUV's rounding, away from the line where the halves meet, which the
  // board's smoothing blends), clear around it; then an empty picture.
  // Bank A holds the alpha the other way round and shows the same.
  void previewAndClearLeaveTheBoardsPictures() {
    // Both overrides last for the whole test, while the picture-folder override below is scoped to
    // one pass so each bank writes into its own temporary folder.
    const LibraryPathOverride path(kVelmlinkLibraryVariable, kVelmlinkStandIn);
    const OwnedStandIn velmlink(kVelmlinkStandIn);
    const TwoHalvesTitle title{40, 20};
    for (const std::int32_t source : {2, 1}) {  // bank A, then bank B
      CAPTRIX_STAND_IN_CALL(velmlink, velmlink_standin_reset)();
      // Sets the value the library answers for vdc_source_b_get: 2 in the first pass and 1 in the
      // second.
      CAPTRIX_STAND_IN_CALL(velmlink, velmlink_standin_set_answer)("vdc_source_b_get", source);
      const QTemporaryDir pictures;
      QVERIFY(pictures.isValid());
      const LibraryPathOverride folder("CAPTRIX_VELMLINK_PICTURES", pictures.path().toStdString());
      {
        OldVelmoraDevice device;
        QVERIFY(device.IsOpen());
        PreviewOnBoard(device, title.Source());
        ClearBoard(device, {});
      }
      UnloadVelmlink();

      const QImage shown(pictures.filePath(QStringLiteral("picture_00000.png")));
      // Centring gives 720 / 2 - 40 / 2 = 340 across and 576 / 2 - 20 / 2 = 278 down.
      const QRect window(340, 278, title.width, title.height);  // centred, x a multiple of 4
      const QString title_seen = FirstPixelOtherThan(shown, [&](int x, int y, QRgb pixel) {
        const int row = y - window.top();
        if (!window.contains(x, y)) {
          return qAlpha(pixel) == 0;
        }
        // These are rows 9 and 10 of the 20-row title.
        if (row == title.height / 2 - 1 || row == title.height / 2) {
          return true;  // the halves blended
        }
        return Near(pixel, row < title.height / 2 ? TwoHalvesTitle::kUpper : TwoHalvesTitle::kLower,
                    2);
      });
      QVERIFY2(title_seen.isEmpty(), qPrintable(title_seen));
      const QImage cleared(pictures.filePath(QStringLiteral("picture_00001.png")));
      const QString clear_seen =
          FirstPixelOtherThan(cleared, [](int, int, QRgb pixel) { return pixel == 0; });
      QVERIFY2(clear_seen.isEmpty(), qPrintable(clear_seen));
      // There are exactly two pictures, one after Preview and one after Clear.
      QVERIFY(!QFile::exists(pictures.filePath(QStringLiteral("picture_00002.png"))));
    }
  }

  void aStillOnlyDeviceOnlyClears() {
    FakeDevice device(1);
    RollCrawlSettings settings;
    TestRegion region{720, 100, {}};
    RecordingSleeper sleeper;
    MoveOnBoard(device, settings, region.Source(), true, SteppingRunner(5, sleeper));
    QCOMPARE(device.calls, (std::vector<std::string>{"Prepare", "Clear", "Release"}));
    // The library is never called at all.
    QVERIFY(Calls().empty());
  }

  void withoutTheLibraryCrawlClearsAndSaysSo() {
    // With the library unloaded first, MoveOnBoard still clears the board and reports the failure
    // in one message box.
    UnloadVaskel();
    FakeDevice device(0);
    RollCrawlSettings settings;
    TestRegion region{720, 100, {}};
    RecordingSleeper sleeper;
    MoveOnBoard(device, settings, region.Source(), true, SteppingRunner(5, sleeper));
    QCOMPARE(device.calls, (std::vector<std::string>{"Prepare", "Clear", "Release"}));
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].text, std::string("Can not load library Vaskel.dll"));
    QCOMPARE(ui_->message_boxes[0].caption, std::string("Velmora Crawl"));
  }

  void aCrawlRunsToItsEndAndStopsOnceInMode1() {
    FakeDevice device(0);
    RollCrawlSettings settings;
    settings.CrawlDuration = 0.3;
    settings.TitleShowType = 0;
    TestRegion region{720, 100, {}};
    RecordingSleeper sleeper;
    std::vector<QString> rests;
    MoveOnBoard(device, settings, region.Source(), true, SteppingRunner(5, sleeper, &rests));
    QCOMPARE(settings.CrawlDuration, 0.5);  // clamped and saved back
    const auto screens = Calls("Vaskel_AllocateScreen");
    QCOMPARE(screens.size(), std::size_t{1});
    // The window: the whole screen along, the image centred across.
    QCOMPARE(screens[0].arguments[0], 0.0);
    // 238 = (576 - 100) / 2 and 338 = 238 + 100, so the window spans the 100-row image.
    QCOMPARE(screens[0].arguments[1], 238.0);
    QCOMPARE(screens[0].arguments[2], 720.0);
    QCOMPARE(screens[0].arguments[3], 338.0);
    QCOMPARE(screens[0].arguments[4], 3.0);  // bank mode of show type 0
    const auto regions = Calls("Vaskel_AllocateRegion");
    QCOMPARE(regions.size(), std::size_t{1});
    // (screen, vertical, horizontal, level, ...): 720 / (25 x 0.5) = 57.6.
    QCOMPARE(regions[0].arguments[1], 0.0);
    QCOMPARE(regions[0].arguments[2], 57.6);
    QCOMPARE(regions[0].arguments[3], 3.0);  // the first level
    const auto stops = Calls("Vaskel_StopScreenPlayback");
    QCOMPARE(stops.size(), std::size_t{1});
    // Mode 1 is used when the playback runs to its end. The cancel test below expects mode 2.
    QCOMPARE(stops[0].arguments[1], 1.0);
    // Frame rate 25, the rate the 57.6 above divides by.
    QCOMPARE(Calls("Vaskel_PrepareScreenPlayback2")[0].arguments[1], 25.0);
    QCOMPARE(Calls("Vaskel_ReleaseRegion").size(), std::size_t{1});
    CheckAllReleased();
    QVERIFY(!rests.empty());
    for (const QString& rest : rests) {
      // The rest time never falls below 0.1 while the playback runs.
      QVERIFY(rest.toDouble() >= 0.1);
    }
  }

  // Whichever way the title moves, the progress runs forward from 0 to the
  // whole travel and the rest time back towards 0.1.
  void progressRunsForwardInEveryDirection_data() {
    // Each row sets CrawlType or RollType to 0 or 1 and moves by crawl or by roll.
    QTest::addColumn<bool>("crawl");
    QTest::addColumn<int>("type");
    QTest::newRow("crawl right to left") << true << 0;
    QTest::newRow("crawl left to right") << true << 1;
    QTest::newRow("roll down to up") << false << 0;
    QTest::newRow("roll up to down") << false << 1;
  }
  void progressRunsForwardInEveryDirection() {
    QFETCH(bool, crawl);
    QFETCH(int, type);
    FakeDevice device(0);
    RollCrawlSettings settings;
    settings.CrawlDuration = 2.0;
    settings.RollDuration = 2.0;
    (crawl ? settings.CrawlType : settings.RollType) = type;
    TestRegion region{720, 200, {}};
    RecordingSleeper sleeper;
    std::vector<std::int32_t> positions;
    std::vector<double> rests;
    std::int32_t range = 0;
    MoveOnBoard(
        device, settings, region.Source(), crawl,
        [this, &sleeper, &positions, &rests, &range](QWidget* parent, PlaybackContext& context) {
          TPlaybackDialog dialog(parent, context, sleeper);
          dialog.show();
          for (int tick = 0; tick < 10000 && Playing(dialog); ++tick) {
            Step(5);
            dialog.Tick();
            positions.push_back(ThermometerOf(dialog).Position());
            rests.push_back(RestTextOf(dialog).toDouble());
          }
          // Total is read after the playback has ended, as the thermometer's full range.
          range = ThermometerOf(dialog).Total();
        });
    QVERIFY(positions.size() > 2);
    // From near the start to near the end, never back.
    QVERIFY(positions.front() < range / 4);
    QVERIFY(positions.back() > range * 3 / 4);
    QVERIFY(std::is_sorted(positions.begin(), positions.end()));
    // Checking the reversed order shows that the rest times never rise.
    QVERIFY(std::is_sorted(rests.rbegin(), rests.rend()));
    QVERIFY(rests.front() > rests.back());
  }

  void theTravelRunsFromZeroWhicheverWayTheWindowMoves() {
    // A window of 100 over a travel of 400: at 0, 150 and 400 from the
    // strip's start.
    QCOMPARE(TravelledLength(100, 100, 400, true), 0);
    // These values fit (first argument - 100) / 2 clamped to 0..400 when going forward and 400
    // minus that when going back, so 400 gives 150 forward and 250 back.
    QCOMPARE(TravelledLength(400, 100, 400, true), 150);
    QCOMPARE(TravelledLength(900, 100, 400, true), 400);
    QCOMPARE(TravelledLength(900, 100, 400, false), 0);
    QCOMPARE(TravelledLength(400, 100, 400, false), 250);
    QCOMPARE(TravelledLength(100, 100, 400, false), 400);
    // Past either end it stays within the travel.
    QCOMPARE(TravelledLength(2000, 100, 400, true), 400);
    QCOMPARE(TravelledLength(2000, 100, 400, false), 0);
    QCOMPARE(TravelledLength(0, 100, 400, false), 400);
  }

  void everyFailureGivesBackWhatWasTaken_data() {
    QTest::addColumn<QString>("step");
    // times is the number of consecutive calls forced to fail. The region row fails four times,
    // one for each level tried, as checked below.
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("caption");
    // Handle calls fail with 0 and the error in the last error.
    QTest::newRow("screen") << "Vaskel_AllocateScreen" << 1 << 0 << "Attach Velmora Screen";
    QTest::newRow("image") << "Vaskel_MakeImage" << 1 << 0 << "Make Velmora Image";
    QTest::newRow("compose") << "Vaskel_ComposeImage" << 1 << 0 << "Compose Velmora Image";
    QTest::newRow("region") << "Vaskel_AllocateRegion" << 4 << 0 << "Create Velmora Region";
    QTest::newRow("prepare") << "Vaskel_PrepareScreenPlayback2" << 1 << -3
                             << "Create Velmora Region";
    QTest::newRow("start") << "Vaskel_StartScreenPlayback" << 1 << -3 << "Start Playback";
  }
  void everyFailureGivesBackWhatWasTaken() {
    QFETCH(QString, step);
    QFETCH(int, times);
    QFETCH(int, result);
    QFETCH(QString, caption);
    const std::string name = step.toStdString();
    for (int i = 0; i < times; ++i) {
      FailNext(name.c_str(), result, -3);
    }
    // Each counter is set only for its own step, so CheckAllReleased expects one release fewer for
    // the handle that was never made.
    failed_screens_ = name == "Vaskel_AllocateScreen" ? 1 : 0;
    failed_images_ = name == "Vaskel_MakeImage" ? 1 : 0;
    failed_composes_ = name == "Vaskel_ComposeImage" ? 1 : 0;
    FakeDevice device(0);
    RollCrawlSettings settings;
    TestRegion region{720, 100, {}};
    RecordingSleeper sleeper;
    bool ran = false;
    MoveOnBoard(device, settings, region.Source(), true,
                [&ran](QWidget*, PlaybackContext&) { ran = true; });
    QVERIFY(!ran);
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].caption, caption.toStdString());
    QCOMPARE(ui_->message_boxes[0].text, std::string("Can not allocate Velmora titling memory"));
    CheckAllReleased();
    if (name == "Vaskel_AllocateRegion") {
      const auto tries = Calls(name);
      QCOMPARE(tries.size(), std::size_t{4});
      for (std::size_t level = 0; level < 4; ++level) {
        // The four tries go down from level 3 to level 0.
        QCOMPARE(tries[level].arguments[3], 3.0 - static_cast<double>(level));
      }
    }
    // A region is given back only when the failure comes after it was allocated, at prepare or at
    // start.
    if (name == "Vaskel_PrepareScreenPlayback2" || name == "Vaskel_StartScreenPlayback") {
      QCOMPARE(Calls("Vaskel_ReleaseRegion").size(), std::size_t{1});
    } else {
      QCOMPARE(Calls("Vaskel_ReleaseRegion").size(), std::size_t{0});
    }
  }

  void errorTextsCoverTheLibrarysCodes() {
    // Codes from -255 to -1 belong to the library, and those without their own text fall back to
    // "Playback error n". Code 0, positive codes and codes below -255 all give empty text.
    QCOMPARE(PlaybackErrorText(-255), std::string("SYSTEM ERROR: Fatal error"));
    QCOMPARE(PlaybackErrorText(-1), std::string("SYSTEM ERROR: Function is not realized"));
    QCOMPARE(PlaybackErrorText(-10), std::string("SYSTEM ERROR: No Velmora hardware"));
    QCOMPARE(PlaybackErrorText(-15), std::string("SYSTEM ERROR: Title is not paused"));
    QCOMPARE(PlaybackErrorText(-16), std::string("Playback error -16"));
    QCOMPARE(PlaybackErrorText(-254), std::string("Playback error -254"));
    QVERIFY(PlaybackErrorText(0).empty());
    QVERIFY(PlaybackErrorText(5).empty());
    QVERIFY(PlaybackErrorText(-256).empty());
    // Code 0 shows no message box, while -14 shows one with the exclamation icon.
    ReportPlaybackError(nullptr, "Start Playback", 0);
    QVERIFY(ui_->message_boxes.empty());
    ReportPlaybackError(nullptr, "Start Playback", -14);
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].style & mb::kIconMask, mb::kIconExclamation);
  }

  void cancelStopsInMode2() {
    FakeDevice device(0);
    RollCrawlSettings settings;
    TestRegion region{720, 100, {}};
    RecordingSleeper sleeper;
    MoveOnBoard(device, settings, region.Source(), true,
                [this, &sleeper](QWidget* parent, PlaybackContext& context) {
                  TPlaybackDialog dialog(parent, context, sleeper);
                  dialog.show();
                  Step(3);
                  dialog.Tick();
                  // reject() stops in mode 2 and waits for nothing, so the sleeper records no
                  // waits.
                  dialog.reject();
                  QVERIFY(!Playing(dialog));
                });
    const auto stops = Calls("Vaskel_StopScreenPlayback");
    QCOMPARE(stops.size(), std::size_t{1});
    QCOMPARE(stops[0].arguments[1], 2.0);
    QVERIFY(sleeper.waits.empty());
    CheckAllReleased();
  }

  void okPausesWaitsForThePreparedFramesAndStopsInMode1() {
    FakeDevice device(0);
    RollCrawlSettings settings;
    TestRegion region{720, 100, {}};
    RecordingSleeper sleeper;
    MoveOnBoard(device, settings, region.Source(), true,
                [this, &sleeper](QWidget* parent, PlaybackContext& context) {
                  TPlaybackDialog dialog(parent, context, sleeper);
                  dialog.show();
                  Step(3);
                  QPushButton* ok = nullptr;
                  // The button is found by its text, since the test uses no id for it.
                  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                    if (button->text() == QStringLiteral("Pause and &Exit")) {
                      ok = button;
                    }
                  }
                  QVERIFY(ok != nullptr);
                  QTest::mouseClick(ok, Qt::LeftButton);
                  QVERIFY(!Playing(dialog));
                });
    const auto stops = Calls("Vaskel_StopScreenPlayback");
    QCOMPARE(stops.size(), std::size_t{1});
    QCOMPARE(stops[0].arguments[1], 1.0);
    // The region's speed scale is set to 0 before the stop.
    QCOMPARE(Calls("Vaskel_SetRegionSpeedScale").front().arguments[1], 0.0);
    // The stand-in prepares two frames ahead: 2 x 1000 / 25 ms.
    QCOMPARE(sleeper.waits, std::vector<int>{80});
  }

  void aPauseFromTheCallbackShowsPlayAndPlayResumes() {
    FakeDevice device(0);
    RollCrawlSettings settings;
    settings.PauseCrawl = true;
    // These settings give the context a positive pause position, which is checked before the
    // dialog runs.
    settings.PauseCrawlPos = 50;
    TestRegion region{720, 100, {}};
    RecordingSleeper sleeper;
    MoveOnBoard(
        device, settings, region.Source(), true,
        [this, &sleeper](QWidget* parent, PlaybackContext& context) {
          QVERIFY(context.pause_position > 0);
          TPlaybackDialog dialog(parent, context, sleeper);
          dialog.show();
          int ticks = 0;
          // The clock advances one frame at a time so the pause is caught close to its position.
          // ticks keeps counting into the later loop, which caps both loops together at 2000.
          while (!ShowsPlay(dialog) && Playing(dialog) && ticks++ < 1000) {
            Step(1);
            dialog.Tick();
          }
          QVERIFY(ShowsPlay(dialog));
          // A screenshot is saved only when CAPTRIX_BOARD_SCREENSHOTS names a folder, and
          // otherwise nothing is written.
          if (const QByteArray shot = qgetenv("CAPTRIX_BOARD_SCREENSHOTS"); !shot.isEmpty()) {
            dialog.grab().save(QString::fromLocal8Bit(shot) + QStringLiteral("/playback.png"));
          }
          QVERIFY(!ShowsPause(dialog));
          // Held where it paused.
          const std::int32_t held = ThermometerOf(dialog).Position();
          Step(10);
          dialog.Tick();
          QCOMPARE(ThermometerOf(dialog).Position(), held);
          QVERIFY(std::abs(held + context.view_length / 2 - context.pause_position) <=
                  context.tolerance + 60);
          QTest::mouseClick(ButtonOf(dialog, kIdPlayButton), Qt::LeftButton);
          QVERIFY(!ShowsPlay(dialog));
          QVERIFY(ShowsPause(dialog));
          Step(10);
          dialog.Tick();
          QVERIFY(ThermometerOf(dialog).Position() > held);
          // It does not pause a second time.
          while (Playing(dialog) && ticks++ < 2000) {
            Step(5);
            dialog.Tick();
            QVERIFY(!ShowsPlay(dialog) || !Playing(dialog));
          }
          QVERIFY(!Playing(dialog));
        });
    // One stop only, even though the playback paused and resumed.
    QCOMPARE(Calls("Vaskel_StopScreenPlayback").size(), std::size_t{1});
    CheckAllReleased();
  }

  void theRestTimeAndTheThermometer() {
    // 240 of 240 gives 1.1 and 0 gives 0.1, and a zero second argument also gives 0.1.
    QCOMPARE(RestTimeText(0, 240.0), QStringLiteral("0.1"));
    QCOMPARE(RestTimeText(240, 240.0), QStringLiteral("1.1"));
    QCOMPARE(RestTimeText(100, 0.0), QStringLiteral("0.1"));
    QCOMPARE(ThermometerFill(200, 50, 100), 100);
    QCOMPARE(ThermometerFill(200, 1, 3), 67);  // (200 + 1) / 3
    // A zero total gives a fill of 0, and a zero total gives 0 percent too. Percentages round to
    // the nearest, so 2 of 3 (66.7) gives 67.
    QCOMPARE(ThermometerFill(200, 5, 0), 0);
    QCOMPARE(ThermometerPercent(1, 3), 33);
    QCOMPARE(ThermometerPercent(2, 3), 67);
    QCOMPARE(ThermometerPercent(2, 0), 0);
    // (5 - 3) x 1000 / 25 = 80 ms. A count behind the other or a zero rate gives 0, and 1000
    // frames ahead reaches kMaxStopWaitMs.
    QCOMPARE(StopWaitMs(5, 3, 25.0), 80);
    QCOMPARE(StopWaitMs(3, 5, 25.0), 0);
    QCOMPARE(StopWaitMs(1000, 0, 25.0), kMaxStopWaitMs);
    QCOMPARE(StopWaitMs(5, 3, 0.0), 0);
  }

  void rollSettingsPageShowsAndApplies() {
    testing::MemorySettingsStore store;
    OldVelmoraDevice device;
    device.Settings().TitleShowType = 7;
    device.Settings().RollDuration = 3.0;
    int index_cell = 0;
    TEPropertySheet sheet(nullptr, QStringLiteral("Options"), 0);
    device.AddSettingsPage(sheet, &index_cell);
    QCOMPARE(sheet.PageCount(), 1);
    sheet.show();
    TEPropertyPage* page = sheet.Page(0);
    QVERIFY(page != nullptr);
    if (const QByteArray shot = qgetenv("CAPTRIX_BOARD_SCREENSHOTS"); !shot.isEmpty()) {
      sheet.grab().save(QString::fromLocal8Bit(shot) + QStringLiteral("/roll_page.png"));
    }
    // The stored TitleShowType of 7 checks the radio at kFirstBankId + 1, and Apply writes it back
    // as 1.
    QVERIFY(qobject_cast<QRadioButton*>(page->Control(roll_page::kFirstBankId + 1))->isChecked());
    auto* duration = static_cast<TFloatEdit*>(page->Control(roll_page::kRollDurationId));
    // The duration is shown with three decimals.
    QCOMPARE(duration->text(), QStringLiteral("3.000"));
    page->SetItemText(roll_page::kRollDurationId, QStringLiteral("9"));
    auto* direction = qobject_cast<QComboBox*>(page->Control(roll_page::kCrawlTypeId));
    QCOMPARE(direction->count(), 2);
    QCOMPARE(direction->itemText(1), QStringLiteral("left to right"));
    direction->setCurrentIndex(1);
    sheet.Apply();
    QCOMPARE(device.Settings().TitleShowType, 1);
    // The 9 typed above comes back limited to 5.0.
    QCOMPARE(device.Settings().RollDuration, 5.0);
    QCOMPARE(device.Settings().CrawlType, 1);
  }

  void kt550PageDoesNotReopenForAnAlignment() {
    const LibraryPathOverride kt550_path(kKt550LibraryVariable, kKt550StandIn);
    const OwnedStandIn kt550(kKt550StandIn);
    CAPTRIX_STAND_IN_CALL(kt550, kt550_standin_reset)();
    testing::MemorySettingsStore store;
    RecordingSleeper sleeper;
    {
      KT550Device device(sleeper);
      device.LoadSettings();
      QVERIFY(device.Open(0));
      // The record count before the page is built. Every later call is checked below for
      // create_instance, which would mean the board was opened again.
      const std::size_t before = CAPTRIX_STAND_IN_CALL(kt550, kt550_standin_call_count)();
      int index_cell = 0;
      TEPropertySheet sheet(nullptr, QStringLiteral("Options"), 0);
      device.AddSettingsPage(sheet, &index_cell);
      sheet.show();
      TEPropertyPage* page = sheet.Page(0);
      if (const QByteArray shot = qgetenv("CAPTRIX_BOARD_SCREENSHOTS"); !shot.isEmpty()) {
        sheet.grab().save(QString::fromLocal8Bit(shot) + QStringLiteral("/kt550_page.png"));
      }
      auto* horizontal = qobject_cast<QComboBox*>(page->Control(kt550_page::kHorizontalId));
      QCOMPARE(horizontal->count(), 4);
      QCOMPARE(horizontal->itemText(0), QStringLiteral("As scroll"));
      // The combo's index equals the alignment code.
      QCOMPARE(horizontal->currentIndex(), static_cast<int>(kAlignCentre));
      auto* vertical = qobject_cast<QComboBox*>(page->Control(kt550_page::kVerticalId));
      QCOMPARE(vertical->itemText(3), QStringLiteral("Bottom"));
      auto* board = qobject_cast<QComboBox*>(page->Control(kt550_page::kBoardIndexId));
      // One board is found, listed under index 0.
      QCOMPARE(board->count(), 1);
      QCOMPARE(board->itemText(0), QStringLiteral("0"));
      // Index 3 is kAlignEnd, as the check after Apply shows.
      horizontal->setCurrentIndex(3);
      sheet.Apply();
      QCOMPARE(device.HorizontalAlignment(), kAlignEnd);
      QVERIFY(device.IsOpen());
      const auto name = CAPTRIX_STAND_IN_CALL(kt550, kt550_standin_call_name);
      for (std::size_t call = before;
           call < CAPTRIX_STAND_IN_CALL(kt550, kt550_standin_call_count)(); ++call) {
        QVERIFY2(std::string(name(call)) != "create_instance", "the board was not reopened");
      }
    }
    // Once the device's scope has ended, no object the library created is still alive.
    QCOMPARE(CAPTRIX_STAND_IN_CALL(kt550, kt550_standin_live_objects)(), 0);
  }
};

}  // namespace captrix

// Creates the application object the dialogs and pages need, then runs every private slot as a
// test.
QTEST_MAIN(captrix::BoardPlaybackTest)
#include "board_playback_test.moc"
