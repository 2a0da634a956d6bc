// The lighting window, offscreen: the light values and their conversions,
// picking on the preview, fields and sliders in step, the worker's
// pictures, the show rules and its place in the tool-window registry.
#include <QtTest>
#include <memory>
#include <vector>

#include "effect_ui/drawers/sun_disc.h"
#include "effect_ui/effect_addons/tool_links.h"
#include "effect_ui/lighting/sun_dialog.h"
#include "effect_ui/lighting/sun_effect_drawer.h"
#include "effect_ui/lighting/sun_tool_module.h"
#include "effect_ui/lighting/sun_values.h"
#include "resources/command_ids.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "shell/widgets/e_slider.h"
#include "tests/shell/support/recording_client.h"
#include "tests/support/effect_window_fixture.h"

namespace captrix {
namespace {

// The lights every case starts from: init writes them into CurrentLights, and a window restored at
// start-up shows them again in the registry case.
constexpr ShownLights kStart{0, 135, 25, 100, 10};

// The window's number field of a light value, and the slider of diffuse
// light, matte or shine.
int FieldOf(LightIndex index) {
  // Every light value has a number field, so this table is indexed by the full LightIndex.
  return kSunFieldIds[index];
}
int SliderOf(LightIndex index) {
  // Only diffuse light, matte and shine have sliders, so the slider table starts at kDiffuse:
  // SliderOf(kDiffuse) reads entry 0.
  return kSunSliderIds[index - kDiffuse];
}

}  // namespace

// Each private slot is one Qt Test case, run between init and cleanup; the fixture supplies the
// program tables, the shared current lights and the open sun dialog.
class LightingWindowTest : public QObject, private testing::EffectWindowFixture {
  Q_OBJECT

 private slots:
  // Runs once before all cases, so the tables are installed a single time for the whole run.
  void initTestCase() { InstallProgramTables(); }

  // Resetting the lights to kStart after BeginCase keeps each case independent of what an earlier
  // case typed or clicked.
  void init() {
    BeginCase();
    CurrentLights() = kStart;
  }

  void cleanup() {
    // A dialog left open by a case is closed here, before EndCase, so the next case does not find
    // it through OpenSunDialog.
    if (TSunDialog* open = OpenSunDialog()) {
      open->close();
    }
    EndCase();
  }

  // Each row is a click at (x, y) on a square control of the given size; at size 100 the centre is
  // (50, 50) and the radius 44, so (94, 50) lies 44 to the right, on the rim, and (50, 28) lies 22
  // above, half the radius.
  void picksTheLightFromThePoint() {
    struct Case {
      int x, y, size;
      PickedLight expected;
    };
    const Case cases[] = {
        {50, 50, 100, {90, 180}},   // the centre: straight up, azimuth from a = 0
        {94, 50, 100, {-90, 0}},    // on the rim, right of the centre
        {50, 99, 100, {-90, 270}},  // beyond the rim, below
        {6, 50, 100, {-90, 180}},   // on the rim, left
        {50, 28, 100, {30, 90}},    // half way up: asin(1/2) = 30 degrees
        {2, 2, 4, {90, 180}},       // a control too small for a disc
        {3, 2, 4, {-90, 0}},
    };
    for (const Case& c : cases) {
      const PickedLight picked =
          PickLight(c.x, c.y, c.size, c.size, SunDisc::Radius(c.size, c.size));
      QCOMPARE(picked.elevation, c.expected.elevation);
      QCOMPARE(picked.azimuth, c.expected.azimuth);
    }
    // The radius does not grow in proportion: doubling the control from 100 to 200 adds only 4
    // pixels.
    QCOMPARE(SunDisc::Radius(100, 100), 44.0f);
    QCOMPARE(SunDisc::Radius(200, 200), 48.0f);
  }

  void convertsShineAndClampsEveryValue() {
    // The stored shine differs from the percent the window shows: stored 10 shows as 41 %, and 41
    // % stores as 9, so a round trip need not give back the same stored value.
    QCOMPARE(ShineOfPercent(41), 9);
    QCOMPARE(ShinePercent(10), 41);
    // A percent of 0 gives stored shine 2, the lower bound ClampLights also keeps.
    QCOMPARE(ShineOfPercent(0), 2);
    QVERIFY(ShineOfPercent(100) <= 100);
    QCOMPARE(ShinePercent(100), 100);
    // The five values are clamped one by one: -200 to -90, 400 to 359, 60 to 50, -5 to 0 and 1 to
    // 2; in the second row 500 goes to 100 and in-range values stay.
    QCOMPARE(ClampLights({-200, 400, 60, -5, 1}), (ShownLights{-90, 359, 50, 0, 2}));
    QCOMPARE(ClampLights({90, 0, 0, 100, 500}), (ShownLights{90, 0, 0, 100, 100}));
  }

  void editingAFieldMovesItsSliderAndTellsTheClients() {
    testing::RecordingClient client;
    // With kShowTakesValue the window takes the kStart lights passed here as its own.
    TSunDialog* dialog = ShowSunDialog(&client, kShowActivated | kShowTakesValue, kStart);
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // The notices sent while showing are dropped, so each row below sees only the notices of its
    // own edit.
    Settle(client);
    // Each row gives the field typed, the slider that must follow with its value, and the stored
    // value; matte is stored as 100 minus its percent (30 % stores 70) and shine goes through
    // ShineOfPercent (41 % stores 9).
    const struct {
      int field;
      const char* typed;
      int slider;
      int slider_value;
      LightIndex index;
      std::int32_t stored;
    } edits[] = {
        {FieldOf(kDiffuse), "40", SliderOf(kDiffuse), 40, kDiffuse, 40},
        {FieldOf(kMatte), "0", SliderOf(kMatte), 0, kMatte, 100},  // matte 0 % is p3 100
        {FieldOf(kMatte), "30", SliderOf(kMatte), 30, kMatte, 70},
        {FieldOf(kShine), "41", SliderOf(kShine), 41, kShine, 9},
    };
    for (const auto& edit : edits) {
      Type(*dialog, edit.field, edit.typed);
      // Posted events are delivered so queued updates of the slider, the store and the preview
      // land before the checks.
      QCoreApplication::sendPostedEvents();
      auto* slider = dynamic_cast<TEHSlider*>(dialog->Control(edit.slider));
      QVERIFY(slider != nullptr);
      QCOMPARE(slider->GetValue(), edit.slider_value);
      QCOMPARE(CurrentLights()[edit.index], edit.stored);
      // After every edit the preview holds the same lights as the store.
      QCOMPARE(dialog->Preview().Lights(), CurrentLights());
      QVERIFY(!client.notices.empty());
      QCOMPARE(client.Messages().back(), kWmSunChanged);
      // Cleared so the next row's check of the last message cannot pass on this row's notice.
      client.notices.clear();
    }
    // Elevation and azimuth have fields only.
    Type(*dialog, FieldOf(kElevation), "-30");
    // -30 and 200 lie inside the elevation and azimuth ranges, so they are stored unchanged.
    Type(*dialog, FieldOf(kAzimuth), "200");
    QCOMPARE(CurrentLights()[kElevation], -30);
    QCOMPARE(CurrentLights()[kAzimuth], 200);
  }

  void movingASliderWritesItsFieldAndTheValue() {
    testing::RecordingClient client;
    TSunDialog* dialog = ShowSunDialog(&client, kShowActivated | kShowTakesValue, kStart);
    Settle(client);
    auto* shine = dynamic_cast<TEHSlider*>(dialog->Control(SliderOf(kShine)));
    QVERIFY(shine != nullptr);
    // Position 41 is the slider's percent: the store takes ShineOfPercent(41) = 9 while the field
    // shows 41.
    shine->SetPosition(41);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(CurrentLights()[kShine], 9);
    QCOMPARE(dynamic_cast<TIntEdit*>(dialog->Control(FieldOf(kShine)))->GetValue(), 41);
    QCOMPARE(client.Messages().back(), kWmSunChanged);
  }

  void aClickOnThePreviewPicksTheLightAndTheWorkerDrawsIt() {
    testing::RecordingClient client;
    // Elevation -45 and azimuth 10 differ from what a click at the centre picks (90, 180), so the
    // click is seen to change both.
    TSunDialog* dialog =
        ShowSunDialog(&client, kShowActivated | kShowTakesValue, {-45, 10, 25, 100, 10});
    TSunControl& preview = dialog->Preview();
    QVERIFY(preview.HasWorker());
    // The worker draws apart from the test, so QTRY polls until its first picture arrives; that
    // picture is kept to see the redraw after the click.
    QTRY_VERIFY(!preview.Picture().isNull());
    const QImage before = preview.Picture();
    client.notices.clear();
    QTest::mouseClick(&preview, Qt::LeftButton, {},
                      QPoint(preview.width() / 2, preview.height() / 2));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(CurrentLights()[kElevation], 90);
    QCOMPARE(CurrentLights()[kAzimuth], 180);
    QCOMPARE(dynamic_cast<TIntEdit*>(dialog->Control(FieldOf(kElevation)))->GetValue(), 90);
    QCOMPARE(dynamic_cast<TIntEdit*>(dialog->Control(FieldOf(kAzimuth)))->GetValue(), 180);
    QCOMPARE(client.Messages().back(), kWmSunChanged);
    // The worker's new picture is the disc drawn apart with the new values.
    SunDisc disc;
    // A SunDisc given the same lights and rendered at the preview's size yields the expected
    // picture.
    disc.SetLights(CurrentLights());
    const PixelBuffer32 expected = disc.Render(preview.width(), preview.height());
    QTRY_VERIFY(preview.Picture() != before);
    // Only the centre pixel is compared, and the mask 0xFFFFFF keeps its low 24 bits, leaving the
    // top byte out of the comparison.
    QTRY_COMPARE(preview.Picture().pixel(preview.width() / 2, preview.height() / 2) & 0xFFFFFFu,
                 expected.At(preview.width() / 2, preview.height() / 2) & 0xFFFFFFu);
    // When the environment variable is set, the dialog is saved as an image at the path it holds;
    // otherwise nothing is written.
    if (const QByteArray shot = qgetenv("CAPTRIX_LIGHTING_SCREENSHOT"); !shot.isEmpty()) {
      dialog->grab().save(QString::fromLocal8Bit(shot));
    }
  }

  void theShowRulesAndTheLink() {
    testing::RecordingClient first;
    testing::RecordingClient second;
    // While this object lives, InstalledToolLinks().sun is set; the registry case shows it null
    // once such an object is gone.
    const LightingEditors editors;
    SunToolLink* link = InstalledToolLinks().sun;
    QVERIFY(link != nullptr);
    // The first show, with kShowTakesValue, gives the window these values and makes first its
    // client.
    link->Show(&first, kShowActivated | kShowTakesValue, {10, 20, 30, 40, 50});
    TSunDialog* dialog = OpenSunDialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(link->Current(), (ShownLights{10, 20, 30, 40, 50}));
    // A click on a visible window keeps its values; a double click takes them.
    link->Show(&second, kShowActivated, {0, 0, 0, 0, 2});
    QCOMPARE(link->Current(), (ShownLights{10, 20, 30, 40, 50}));
    // Each show adds its caller to the client list in order, first and then second.
    QCOMPARE(dialog->Clients(), (std::vector<QWidget*>{&first, &second}));
    link->Show(&second, kShowActivated | kShowTakesValue, {0, 0, 0, 0, 200});
    // Taken values are clamped: shine 200 becomes 100.
    QCOMPARE(link->Current(), (ShownLights{0, 0, 0, 0, 100}));
    // The window stays shown while any client remains and hides once the last is removed.
    link->RemoveClient(&first);
    link->RemoveClient(&second);
    QVERIFY(!dialog->isVisible());  // no client left
  }

  void theRegistryShowsAndHidesTheLightingWindow() {
    {
      // The registry holds the lighting window only while this object exists; the closing brace of
      // the block ends it.
      const LightingEditors editors;
      QVERIFY(IsToolWindowRegistered(cmd::kLightingWindow));
      constexpr ShownLights kDesigners{30, 200, 40, 60, 9};
      CurrentLights() = kDesigners;
      // Each toggle flips the window: the first shows it checked, the second hides it unchecked.
      ToggleToolWindow(cmd::kLightingWindow);
      QVERIFY(OpenSunDialog() != nullptr);
      QVERIFY(IsToolWindowChecked(cmd::kLightingWindow));
      QCOMPARE(OpenSunDialog()->TemplateId(), kSunDialogResource);
      QCOMPARE(OpenSunDialog()->Preview().Lights(), kDesigners);
      ToggleToolWindow(cmd::kLightingWindow);
      QVERIFY(!IsToolWindowChecked(cmd::kLightingWindow));
      QVERIFY(OpenSunDialog() != nullptr);  // hidden, kept
      // Shown again from the menu, the window keeps the lights it holds.
      ToggleToolWindow(cmd::kLightingWindow);
      QCOMPARE(CurrentLights(), kDesigners);
      // After hiding and showing again, the azimuth field still reads 200 from kDesigners.
      QCOMPARE(dynamic_cast<TIntEdit*>(OpenSunDialog()->Control(FieldOf(kAzimuth)))->GetValue(),
               200);
      // Closing the tool windows destroys the dialog, unlike the toggle, which only hid it.
      CloseToolWindows();
      QVERIFY(OpenSunDialog() == nullptr);
      // Reopened at start-up, the window shows its start values.
      WriteSetting(kSunDialogSettings.visible, 1);
      RestoreToolWindows();
      QVERIFY(OpenSunDialog() != nullptr);
      QCOMPARE(OpenSunDialog()->Preview().Lights(), kStart);
      CloseToolWindows();
    }
    // With the editors gone, the window is unregistered and the sun link removed.
    QVERIFY(!IsToolWindowRegistered(cmd::kLightingWindow));
    QVERIFY(InstalledToolLinks().sun == nullptr);
  }

 private:
  // Types `text` over the field's text, as a user would.
  static void Type(TSunDialog& dialog, int id, const char* text) {
    QWidget* field = dialog.Control(id);
    QVERIFY(field != nullptr);
    // The click focuses the field; End and then Shift+Home select its whole text, so the typed
    // keys replace the old value instead of adding to it.
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(field, QString::fromLatin1(text));
    QCoreApplication::sendPostedEvents();
  }

  static void Settle(testing::RecordingClient& client) {
    // Delivers the events queued by showing, then drops every notice they produced.
    QCoreApplication::sendPostedEvents();
    client.notices.clear();
  }
};

}  // namespace captrix

// QTEST_MAIN builds the program's main, which runs every private slot of the class; the included
// moc file supplies the meta-object code that Q_OBJECT needs.
QTEST_MAIN(captrix::LightingWindowTest)
#include "lighting_window_test.moc"
