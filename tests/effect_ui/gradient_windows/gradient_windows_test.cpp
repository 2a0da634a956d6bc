// The 4-point and the linear gradient windows, offscreen: their defaults,
// the show rules, the corner boxes and the gradient control driven with the
// mouse, the colour window's changes, Apply and Cancel, and their place in
// the tool-window registry and the effects' links.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "effect_ui/colour_dialog/colour_state.h"
#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_dialog.h"
#include "effect_ui/flat_gradient_window/flat_gradient_drawer.h"
#include "effect_ui/flat_gradient_window/flat_gradient_module.h"
#include "effect_ui/gradient_tools/gradient_editors.h"
#include "effect_ui/linear_gradient_window/gradient_control.h"
#include "effect_ui/linear_gradient_window/linear_gradient_dialog.h"
#include "effect_ui/linear_gradient_window/linear_gradient_module.h"
#include "effect_ui/parameter_boxes/effect_color_box.h"
#include "resources/command_ids.h"
#include "shell/application/app_settings.h"
#include "shell/application/captrix_app.h"
#include "shell/tool_dialogs/show_commands.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_messages.h"
#include "shell/tool_windows/tool_window_registry.h"
#include "tests/shell/support/recording_client.h"
#include "tests/support/effect_window_fixture.h"

namespace captrix {
namespace {

namespace flag = gradient_point;
using Corners = TLFlatGradientImage::Corners;

// A client of a tool window, and how many notices `message` it was posted.
using Client = testing::RecordingClient;
// Counts how often `message` appears in the client's recorded messages. Notices arrive posted, so
// callers run Deliver first.
int CountOf(const Client& client, int message) {
  const std::vector<int> messages = client.Messages();
  return static_cast<int>(std::count(messages.begin(), messages.end(), message));
}

// Flushes the posted-event queue, so notices posted by the windows reach their clients before a
// check reads them.
void Deliver() {
  QCoreApplication::sendPostedEvents();
}

// The colour window's colour becomes `colour`, as a pick in it makes it.
void PickColour(std::uint32_t colour) {
  // Writing the shared colour word and then refreshing the colour window's controls makes it act
  // as if the user had picked the colour.
  CurrentColorWord() = colour;
  OpenColorDialog()->UpdateControls(0);
  // The tool window's own notice, posted while it takes the colour.
  Deliver();
  // Flushed twice, so a notice posted while the first batch is handled still arrives before the
  // caller checks.
  Deliver();
}

// The colours of the list's points, in the list's own order, for comparing whole gradients at
// once.
std::vector<EffectColor> ColoursOf(const TLinearGradientColorList& list) {
  std::vector<EffectColor> colours;
  for (const ColorPoint& point : list.GetPoints()) {
    colours.push_back(point.color);
  }
  return colours;
}

}  // namespace

class GradientWindowsTest : public QObject, private testing::EffectWindowFixture {
  Q_OBJECT

 private slots:
  // The program tables are installed once for all cases, not per case.
  void initTestCase() { InstallProgramTables(); }

  void init() {
    // Each case resets the four corners to their defaults, so colours picked in one case do not
    // leak into the next.
    BeginCase();
    SetFlatGradientColors({0xFF00, 0xFFFF, 0xFF00, 0xFFFF});
  }

  void cleanup() {
    // Any of the three windows a case left open is closed before EndCase tears the fixture down.
    if (TFlatGradientDialog* open = OpenFlatGradientDialog()) {
      open->close();
    }
    if (TLinearGradientDialog* open = OpenLinearGradientDialog()) {
      open->close();
    }
    if (TNewColorDialog* open = OpenColorDialog()) {
      open->close();
    }
    EndCase();
  }

  // ---- the 4-point gradient window

  void theFourPointWindowOpensOnTheDefaultCorners() {
    // Corners holds four colours of four bytes each.
    static_assert(sizeof(Corners) == 16);
    const Corners defaults{0xFF00, 0xFFFF, 0xFF00, 0xFFFF};
    // The default application settings hold the same corners the window opens on.
    QCOMPARE(ApplicationSettings{}.flat_gradient_colors, defaults);
    TFlatGradientDialog* dialog = ShowFlatGradientDialog(nullptr, kShowActivated, nullptr);
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("4-Point Gradient"));
    QCOMPARE(dialog->Preview().GetColors(), defaults);
    for (std::size_t i = 0; i < 4; ++i) {
      QCOMPARE(dialog->Box(i).Colour(), defaults[i]);
    }
    // The preview shows the left corners green and the right ones cyan.
    const QImage preview = dialog->Preview().grab().toImage();
    // Pixels inset a few pixels from the top-left and bottom-right corners, with loose bounds
    // (above 240, below 16) that allow for blending towards the other corners.
    const QColor left(preview.pixel(2, 2));
    const QColor right(preview.pixel(preview.width() - 3, preview.height() - 3));
    QVERIFY(left.green() > 240 && left.blue() < 16 && left.red() < 16);
    QVERIFY(right.green() > 240 && right.blue() > 240 && right.red() < 16);
    // The screenshot is saved only when the environment variable names a file.
    if (const QByteArray shot = qgetenv("CAPTRIX_FLAT_GRADIENT_SCREENSHOT"); !shot.isEmpty()) {
      dialog->grab().save(QString::fromLocal8Bit(shot));
    }
  }

  void aDoubleClickTakesTheEffectsColoursEvenWhenVisible() {
    Client client;
    const Corners first{1, 2, 3, 4};
    const Corners second{5, 6, 7, 8};
    // The window was hidden, so this show takes the given colours.
    TFlatGradientDialog* dialog = ShowFlatGradientDialog(&client, kShowActivated, &first);
    QCOMPARE(GetFlatGradientColors(), first);  // hidden before: a click takes them
    // A second show returns the same window, and because it is already visible the plain click
    // leaves its colours alone.
    QCOMPARE(ShowFlatGradientDialog(&client, kShowActivated, &second), dialog);
    QCOMPARE(GetFlatGradientColors(), first);  // visible: a click does not
    // kShowTakesValue makes a visible window take the colours anyway.
    ShowFlatGradientDialog(&client, kShowActivated | kShowTakesValue, &second);
    QCOMPARE(GetFlatGradientColors(), second);
    // The window's own copy, the one Cancel returns to, follows the taken colours too.
    QCOMPARE(dialog->OwnCopy(), second);
    QCOMPARE(dialog->Preview().GetColors(), second);
    // A double click on the preview announces the colours.
    QTest::mouseDClick(&dialog->Preview(), Qt::LeftButton);
    Deliver();
    // Exactly one change notice for one double click.
    QCOMPARE(CountOf(client, kWmFlatGradientChanged), 1);
  }

  void twoLinkedCornersRecolourTogetherAndCancelRestoresAndUnlinks() {
    Client client;
    TFlatGradientDialog* dialog = ShowFlatGradientDialog(&client, kShowActivated, nullptr);
    // Clicking a corner box opens the colour window on that corner's colour.
    QTest::mouseClick(&dialog->Box(0), Qt::LeftButton);
    QVERIFY(OpenColorDialog() != nullptr && OpenColorDialog()->isVisible());
    QCOMPARE(CurrentColorWord(), 0xFF00u);
    // A second box clicked while the colour window is open joins the first, and both are linked to
    // it.
    QTest::mouseClick(&dialog->Box(3), Qt::LeftButton);
    QVERIFY(dialog->Box(0).Linked() && dialog->Box(3).Linked());
    PickColour(0x00123456);
    // Only the linked corners, first and fourth, take the pick; the other two keep their colours.
    QCOMPARE(GetFlatGradientColors(), (Corners{0x00123456, 0xFFFF, 0xFF00, 0x00123456}));
    QCOMPARE(dialog->Preview().GetColors(), GetFlatGradientColors());
    // At least one notice; the pick may post more than one.
    QVERIFY(CountOf(client, kWmFlatGradientChanged) >= 1);
    // Apply in the colour window makes the colour the one Cancel returns to.
    OpenColorDialog()->CmApply();
    Deliver();
    // Apply copies the current colours into the window's own copy.
    QCOMPARE(dialog->OwnCopy(), (Corners{0x00123456, 0xFFFF, 0xFF00, 0x00123456}));
    PickColour(0x00654321);
    QCOMPARE(GetFlatGradientColors()[3], 0x00654321u);
    // Cancel returns to the applied colours, not to the ones the window opened on.
    OpenColorDialog()->CmCancel();
    Deliver();
    QCOMPARE(GetFlatGradientColors(), (Corners{0x00123456, 0xFFFF, 0xFF00, 0x00123456}));
    for (std::size_t i = 0; i < 4; ++i) {
      QVERIFY(!dialog->Box(i).Linked());
    }
    // Cancel unlinked every box, so the colour window has no client left and hides itself.
    QVERIFY(!OpenColorDialog()->isVisible());  // its last client went
    QVERIFY(dialog->isVisible());
  }

  void minimisingUnlinksTheCornersAndTheColoursOutliveTheWindow() {
    const QTemporaryDir folder;
    // Settings are pointed at a temporary folder, so the writes below stay out of the user's own
    // settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    // The application object owns the settings that the window's colours are stored in.
    CaptrixApp application;
    TFlatGradientDialog* dialog = ShowFlatGradientDialog(nullptr, kShowActivated, nullptr);
    QTest::mouseClick(&dialog->Box(1), Qt::LeftButton);
    QVERIFY(dialog->Box(1).Linked());
    // Minimising through the system command unlinks the box and marks the window iconic.
    dialog->SysCommand(kScMinimize);
    QVERIFY(!dialog->Box(1).Linked());
    QVERIFY((dialog->Flags() & kTdIconic) != 0);
    // The colours set through the window are the application's, which it
    // writes at exit.
    const Corners chosen{0x11, 0x22, 0x33, 0x44};
    ShowFlatGradientDialog(nullptr, kShowActivated | kShowTakesValue, &chosen);
    dialog->close();
    // Closing destroys the window, so the open-window lookup finds nothing.
    QVERIFY(OpenFlatGradientDialog() == nullptr);
    QCOMPARE(application.Settings().flat_gradient_colors, chosen);
    WriteFlatGradientSettings(application.Settings());
    // Each corner is stored under its own key: the fourth corner under the right-lower key and the
    // first under the left-upper key.
    QCOMPARE(ReadSetting(kRightLowerColorSetting), 0x44u);
    QCOMPARE(ReadSetting(kLeftUpperColorSetting), 0x11u);
  }

  // ---- the linear gradient window

  void theLinearWindowOpensOnThreeFixedPoints() {
    TLinearGradientDialog* dialog = ShowLinearGradientDialog(nullptr, kShowActivated, nullptr);
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Linear Gradient"));
    const TLinearGradientColorList& list = *dialog->Control().GetColorList();
    // The window starts with three fixed points, at the two ends and the middle.
    QCOMPARE(list.Count(), 3);
    const std::vector<ColorPoint> expected = {
        {0xFF, 0.0f, flag::kFixed}, {0xFFFF, 0.5f, flag::kFixed}, {0xFF, 1.0f, flag::kFixed}};
    QVERIFY(list.GetPoints() == expected);
    QCOMPARE(dialog->ItemText(kGradientStatusId),
             QStringLiteral("Click in gradient bar and drag down to add new point"));
    // The current colours are the control's list itself, not a copy of it.
    QVERIFY(GetCurrentLinearGradientColors() == &list);
  }

  void pointsArePlacedByDraggingOutOfTheBar() {
    Client client;
    TLinearGradientDialog* dialog = ShowLinearGradientDialog(&client, kShowActivated, nullptr);
    TGradientControl& control = dialog->Control();
    const GradientGeometry& geometry = *control.Geometry();
    const Rect bar = geometry.Bar();
    const int h = geometry.HalfHeight();
    // One pixel right of the column for position 0.25, which lies between the fixed points at 0
    // and 0.5.
    const int x = geometry.Column(0.25f) + 1;
    // Presses 5 pixels into the bar, moves one pixel to start a drag, then moves to `to_y` and
    // releases there.
    const auto drag = [&control, x, bar](int to_y) {
      QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(x, bar.top + 5));
      QTest::mouseMove(&control, QPoint(x, bar.top + 6));
      QTest::mouseMove(&control, QPoint(x, to_y));
      QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(x, to_y));
    };
    // A click without a drag adds nothing.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(x, bar.top + 5));
    QCOMPARE(control.GetColorList()->Count(), 3);
    // Into the upper row: a free point; more than h + 1 below the bar: fixed.
    drag(bar.bottom + 2);
    QCOMPARE(control.GetColorList()->Count(), 4);
    QCOMPARE(control.GetColorList()->GetPointFlags(1), 0u);
    // Dropped more than h + 1 below the bar: a fixed point.
    drag(bar.bottom + h + 5);
    QCOMPARE(control.GetColorList()->Count(), 5);
    // After the free point at the same place.
    QCOMPARE(control.GetColorList()->GetPointFlags(2) & flag::kFixed, flag::kFixed);
    // Down and back into the bar: removed on release.
    QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(x + 60, bar.top + 5));
    QTest::mouseMove(&control, QPoint(x + 60, bar.bottom + 4));
    QTest::mouseMove(&control, QPoint(x + 60, bar.top + 3));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(x + 60, bar.top + 3));
    // Returning into the bar removes the dragged point on release, so the count stays 5.
    QCOMPARE(control.GetColorList()->Count(), 5);
    Deliver();
    // The two points that were placed posted at least two change notices.
    QVERIFY(CountOf(client, kWmLinearGradientChanged) >= 2);
    // The menu's Add new point places a free point at once.
    control.RunMenuCommand(kAddPointCommand, QPoint(geometry.Column(0.75f), bar.top + 4));
    QCOMPARE(control.GetColorList()->Count(), 6);
  }

  void aFreePointMovesBetweenItsFixedNeighbours() {
    TLinearGradientColorList list(0xFF, 0xFFFF, 0xFF);
    // One free point at 0.25 sits between the fixed points at 0 and 0.5.
    list.AddPoint(0x00FF0000, 0.25f, 0);
    TLinearGradientDialog* dialog =
        ShowLinearGradientDialog(nullptr, kShowActivated | kShowTakesValue, &list);
    TGradientControl& control = dialog->Control();
    const GradientGeometry& geometry = *control.Geometry();
    const Rect marker = geometry.MarkerRect(0.25f, false);
    // The grip is six pixels inside the marker, so the press lands on it.
    const QPoint grip(marker.left + 6, marker.top + 6);
    QTest::mousePress(&control, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&control, grip - QPoint(100, 0));
    // The 200-pixel drag left reaches past the first point's column; the free point stops just
    // right of it.
    QTest::mouseMove(&control, grip - QPoint(200, 0));
    // Held 2 pixels right of the first point's column.
    QCOMPARE(control.GetColorList()->GetPointPosition(1),
             geometry.PositionOf(geometry.Column(0.0f) + 2));
    // Dragged far right, it stops at the middle fixed point's column and cannot pass it.
    QTest::mouseMove(&control, grip + QPoint(400, 0));
    QTest::mouseRelease(&control, Qt::LeftButton, {}, grip + QPoint(400, 0));
    // Held at the next fixed point's column.
    QCOMPARE(control.GetColorList()->GetPointPosition(1),
             geometry.PositionOf(geometry.Column(0.5f)));
    // Dragging only moves the point; the count stays 4.
    QCOMPARE(control.GetColorList()->Count(), 4);
    // Fix point and Delete point from the menu; the end points keep theirs.
    const int below_bar = geometry.Bar().bottom + 2;
    // Delete on the first point's column leaves the count at 4, since an end point is not removed.
    control.RunMenuCommand(kDeletePointCommand, QPoint(geometry.Column(0.0f), below_bar));
    QCOMPARE(control.GetColorList()->Count(), 4);
    // Aims the menu at the free point's column, just below the bar.
    const QPoint stem(geometry.Column(control.GetColorList()->GetPointPosition(1)), below_bar);
    control.RunMenuCommand(kFixPointCommand, stem);
    // Fix point sets exactly the fixed flag on it.
    QCOMPARE(control.GetColorList()->GetPointFlags(1), flag::kFixed);
    // The point, now fixed, is deleted, leaving the three defaults.
    control.RunMenuCommand(kDeletePointCommand, stem);
    QCOMPARE(control.GetColorList()->Count(), 3);
  }

  void oneColourChangeRecoloursEverySelectedPointAndCancelRestores() {
    Client client;
    TLinearGradientDialog* dialog = ShowLinearGradientDialog(&client, kShowActivated, nullptr);
    TGradientControl& control = dialog->Control();
    const GradientGeometry& geometry = *control.Geometry();
    const auto marker_of = [&geometry](float position) {
      const Rect r = geometry.MarkerRect(position, true);
      return QPoint(r.left + 6, r.top + 6);
    };
    // Clicking the first point's marker selects it and opens the colour window.
    QTest::mouseClick(&control, Qt::LeftButton, {}, marker_of(0.0f));
    QVERIFY(OpenColorDialog() != nullptr && OpenColorDialog()->isVisible());
    // Clicking the last point's marker while the colour window is open adds it to the selection.
    QTest::mouseClick(&control, Qt::LeftButton, {}, marker_of(1.0f));
    QCOMPARE(control.GetColorList()->GetPointFlags(0) & flag::kSelected, flag::kSelected);
    PickColour(0x00ABCDEF);
    if (const QByteArray shot = qgetenv("CAPTRIX_GRADIENT_SCREENSHOT"); !shot.isEmpty()) {
      dialog->grab().save(QString::fromLocal8Bit(shot));
    }
    QVERIFY(ColoursOf(*control.GetColorList()) ==
            (std::vector<EffectColor>{0x00ABCDEF, 0xFFFF, 0x00ABCDEF}));
    QVERIFY(CountOf(client, kWmLinearGradientChanged) >= 1);
    // Cancel restores every point's colour and clears the selection.
    OpenColorDialog()->CmCancel();
    Deliver();
    QVERIFY(ColoursOf(*control.GetColorList()) == (std::vector<EffectColor>{0xFF, 0xFFFF, 0xFF}));
    for (std::int32_t i = 0; i < 3; ++i) {
      QCOMPARE(control.GetColorList()->GetPointFlags(i) & flag::kSelected, 0u);
    }
    // A double click opens the colour window on the point's colour; hiding
    // the gradient window deselects it.
    QTest::mouseClick(&control, Qt::LeftButton, {}, marker_of(0.5f));
    QTest::mouseDClick(&control, Qt::LeftButton, {}, marker_of(0.5f));
    // The double click sets the shared colour word to the middle point's colour.
    QCOMPARE(CurrentColorWord(), 0xFFFFu);
    QCOMPARE(control.GetColorList()->GetPointFlags(1) & flag::kSelected, flag::kSelected);
    // Hiding the gradient window clears the selection.
    dialog->ShowWindow(kSwHide);
    QCOMPARE(control.GetColorList()->GetPointFlags(1) & flag::kSelected, 0u);
  }

  void aListTheWindowCannotTakeIsReportedAndChangesNothing() {
    TLinearGradientDialog* dialog = ShowLinearGradientDialog(nullptr, kShowActivated, nullptr);
    const TLinearGradientColorList empty;
    // An empty list is refused with one error box, and the control keeps its three points.
    SetLinearGradientColors(dialog, &empty);
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].caption, std::string("Error!"));
    QCOMPARE(ui_->message_boxes[0].text, std::string("Invalid color list"));
    QCOMPARE(dialog->Control().GetColorList()->Count(), 3);
    // A good list is taken, its selection cleared.
    TLinearGradientColorList four(1, 2, 3);
    // The added point at 0.75 lands at index 2, after the middle point at 0.5, and arrives
    // selected.
    four.AddPoint(4, 0.75f, flag::kSelected);
    SetLinearGradientColors(dialog, &four);
    QVERIFY(*dialog->Control().GetColorList() == four);
    // The taken list has that selection cleared.
    QCOMPARE(dialog->Control().GetColorList()->GetPointFlags(2) & flag::kSelected, 0u);
  }

  // ---- the registry and the links

  void bothWindowsAreRegisteredAndLinked() {
    {
      // While this object lives, both windows are registered and their links installed. Leaving
      // the scope removes them, which the checks after it confirm.
      const GradientEditors editors;
      QVERIFY(IsToolWindowRegistered(cmd::kFlatGradientWindow));
      QVERIFY(IsToolWindowRegistered(cmd::kLinearGradientWindow));
      QVERIFY(InstalledToolLinks().flat_gradient != nullptr);
      QVERIFY(InstalledToolLinks().linear_gradient != nullptr);
      for (const int tool : {cmd::kFlatGradientWindow, cmd::kLinearGradientWindow}) {
        // Each toggle flips the window's checked state: the first shows it, the second hides it.
        ToggleToolWindow(tool);
        QVERIFY(IsToolWindowChecked(tool));
        ToggleToolWindow(tool);
        QVERIFY(!IsToolWindowChecked(tool));
      }
      // Toggling off hides the window without destroying it.
      QVERIFY(OpenLinearGradientDialog() != nullptr);  // hidden, kept
      // A link shows the window for its client and reads the current value.
      Client client;
      const TLinearGradientColorList list(7, 8, 9);
      // Through its link, the window is shown for `client` and takes the given list.
      InstalledToolLinks().linear_gradient->Show(&client, kShowActivated | kShowTakesValue, list);
      QVERIFY(InstalledToolLinks().linear_gradient->Current() == list);
      QCOMPARE(OpenLinearGradientDialog()->Clients(), std::vector<QWidget*>{&client});
      // Removing the window's only client hides it.
      InstalledToolLinks().linear_gradient->RemoveClient(&client);
      QVERIFY(!OpenLinearGradientDialog()->isVisible());
      // Closing the tool windows destroys both and stores the linear window's visible setting as
      // 0.
      CloseToolWindows();
      QVERIFY(OpenLinearGradientDialog() == nullptr && OpenFlatGradientDialog() == nullptr);
      QVERIFY(IsSettingStored(kLinearGradientDialogSettings.visible));
      QCOMPARE(ReadSetting(kLinearGradientDialogSettings.visible), 0u);
    }
    QVERIFY(!IsToolWindowRegistered(cmd::kLinearGradientWindow));
    QVERIFY(InstalledToolLinks().linear_gradient == nullptr);
  }

 private:
};

}  // namespace captrix

// Runs every private slot as a test case. The moc include is required because the class declares
// Q_OBJECT inside this .cpp file.
QTEST_MAIN(captrix::GradientWindowsTest)
#include "gradient_windows_test.moc"
