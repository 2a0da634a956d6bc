// The alignment, multiple-size and size dialogs offscreen, driven with
// mouse and key events.
#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

#include "document/commands/command_dialog_ids.h"
#include "document/manager/object_manager.h"
#include "editor/dialogs/align/align_dialog.h"
#include "editor/dialogs/align/alignment_word.h"
#include "editor/dialogs/install/editor_dialogs.h"
#include "editor/dialogs/size/multi_size_dialog.h"
#include "editor/dialogs/size/multi_size_mode.h"
#include "editor/dialogs/size/size_dialog.h"
#include "tests/editor/dialogs/dialog_test_driver.h"

namespace captrix {

namespace ad = align_dialog;
namespace md = multi_size_dialog;
namespace sd = size_dialog;
using testing::Click;
using testing::EditOf;
using testing::Find;
using testing::Type;

// Each slot builds a dialog with no parent, shows it, operates it through the test driver's Click
// and Type helpers, and compares the widgets' state or the values written back.
class SizeDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void alignmentOffersChoicesByCountAndKeepsTheOtherDirection() {
    // For each selection count from 1 to 3, each alignment button's enabled state must match
    // AlignmentChoiceEnabled for that count, and both no-change buttons start out checked.
    for (int count = 1; count <= 3; ++count) {
      TAlignDialog dialog(nullptr, count);
      dialog.show();
      for (const AlignmentChoice& choice : AlignmentChoices()) {
        QCOMPARE(Find<QAbstractButton>(dialog, choice.id)->isEnabled(),
                 AlignmentChoiceEnabled(choice.id, count));
      }
      QVERIFY(Find<QAbstractButton>(dialog, ad::kHorizontalNoChange)->isChecked());
      QVERIFY(Find<QAbstractButton>(dialog, ad::kVerticalNoChange)->isChecked());
    }
    TAlignDialog dialog(nullptr, 2);
    dialog.show();
    QCOMPARE(dialog.Alignment(), ad::kNoAlignment);
    // One vertical and one horizontal choice: clicking the left sides must not uncheck the tops,
    // as the check after OK confirms.
    Click(dialog, ad::kTops);
    Click(dialog, ad::kLeftSides);
    Click(dialog, kIdOkButton);
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(dialog.Alignment(),
             std::uint16_t{align_mode::kLeftOrTop | align_mode::Vertical(align_mode::kLeftOrTop)});
    QVERIFY(Find<QAbstractButton>(dialog, ad::kTops)->isChecked());
  }

  // The two size edits stay disabled until their own "given" choice is clicked; the width edit
  // starts at its minimum, 2.
  void multiSizeEditsFollowTheirChoiceAndHoldTheirRange() {
    TMultiSizeDialog dialog(nullptr);
    dialog.show();
    QVERIFY(!EditOf(dialog, md::kWidthEditId).isEnabled());
    QVERIFY(!EditOf(dialog, md::kHeightEditId).isEnabled());
    QCOMPARE(EditOf(dialog, md::kWidthEditId).Text(), QStringLiteral("2"));

    Click(dialog, md::kWidthGiven);
    QVERIFY(EditOf(dialog, md::kWidthEditId).isEnabled());
    QVERIFY(!EditOf(dialog, md::kHeightEditId).isEnabled());
    // Typed values are held to the edit's range: "1" becomes 2, and "9000000" becomes
    // md::kMaxSize.
    Type(dialog, md::kWidthEditId, "1");
    QCOMPARE(dialog.Choice().width, 2);  // the edit's minimum
    Type(dialog, md::kWidthEditId, "9000000");
    QCOMPARE(dialog.Choice().width, md::kMaxSize);

    Click(dialog, md::kHeightGiven);
    Type(dialog, md::kHeightEditId, "120");
    // Switching the width to shrink disables its edit again; the dialog keeps the typed width, but
    // RequestedWidth gives -1 because the width is no longer given.
    Click(dialog, md::kWidthShrink);
    QVERIFY(!EditOf(dialog, md::kWidthEditId).isEnabled());
    Click(dialog, kIdOkButton);
    const MultiSizeChoice& choice = dialog.Choice();
    QCOMPARE(choice.mode,
             std::uint8_t{resize_mode::kSmallest | resize_mode::Height(resize_mode::kGiven)});
    QCOMPARE(choice.width, md::kMaxSize);  // kept, but not passed on
    QCOMPARE(RequestedWidth(choice), -1);
    QCOMPARE(RequestedHeight(choice), 120);
  }

  void sizePercentagesFollowTheSizesAndBack() {
    std::int32_t width = 101;
    std::int32_t height = 60;
    // A base width of 0 shows the current width, 101, as the base, so the width is 100%; the base
    // height of 30 makes the height of 60 show as 200%.
    SizeDialog dialog(nullptr, &width, &height, 0, 30, command_dialog::kResizeObject, false);
    dialog.show();
    QCOMPARE(Find<QLabel>(dialog, sd::kBaseWidthId)->text(), QStringLiteral("101"));
    QCOMPARE(Find<QLabel>(dialog, sd::kBaseHeightId)->text(), QStringLiteral("30"));
    QCOMPARE(EditOf(dialog, sd::kWidthPercentId).Text(), QStringLiteral("100"));
    QCOMPARE(EditOf(dialog, sd::kHeightPercentId).Text(), QStringLiteral("200"));

    // 50% of 101 is 50.5, which comes out as 50 and is copied into the new-width edit.
    Type(dialog, sd::kWidthPercentId, "50");
    QCOMPARE(width, 50);
    QCOMPARE(EditOf(dialog, sd::kNewWidthId).Text(), QStringLiteral("50"));
    // 3 is held to the width edit's minimum of 4, and 4 of 101 is 3.96%, shown as 4.
    Type(dialog, sd::kNewWidthId, "3");
    QCOMPARE(width, 4);  // the edit's minimum
    QCOMPARE(EditOf(dialog, sd::kWidthPercentId).Text(), QStringLiteral("4"));
    // 9999% of 101 would be over 10000, so it is held to sd::kMaxSize; the height is untouched.
    Type(dialog, sd::kWidthPercentId, "9999");
    QCOMPARE(width, sd::kMaxSize);  // held to what the size edit takes
    QCOMPARE(height, 60);
  }

  void equalSidesStartAtTheSmallerAndStayEqual() {
    std::int32_t width = 300;
    std::int32_t height = 200;
    // The last argument requests equal sides: the constructor itself sets both sides to the
    // smaller one, 200, before the dialog is shown.
    SizeDialog dialog(nullptr, &width, &height, 0, 0, command_dialog::kResizeObject, true);
    QCOMPARE(width, 200);
    QCOMPARE(height, 200);
    dialog.show();
    // The width is copied to the height, and 150 of the equalised base of 200 is 75%.
    Type(dialog, sd::kNewWidthId, "150");
    QCOMPARE(height, 150);
    QCOMPARE(EditOf(dialog, sd::kNewHeightId).Text(), QStringLiteral("150"));
    QCOMPARE(EditOf(dialog, sd::kHeightPercentId).Text(), QStringLiteral("75"));
    Type(dialog, sd::kHeightPercentId, "50");
    QCOMPARE(width, 100);
    QCOMPARE(height, 100);
  }

  void regionSizeShowsTheExtentsAndFitsToThem() {
    std::int32_t width = 640;
    std::int32_t height = 480;
    // The extents rectangle is left 12, top 20, right 517, bottom 300.
    TRegionSizeDialog dialog(nullptr, &width, &height, Rect{12, 20, 517, 300});
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Resize Region"));
    QCOMPARE(Find<QLabel>(dialog, sd::kExtentLeftId)->text(), QStringLiteral("12"));
    QCOMPARE(Find<QLabel>(dialog, sd::kExtentBottomId)->text(), QStringLiteral("300"));
    // Fitting the width takes the right extent, 517, as the width, not 517 - 12; 517 of 640 is
    // 80.8%, shown as 81, and the height stays 480.
    Click(dialog, sd::kFitWidthId);
    QCOMPARE(width, 517);
    QCOMPARE(EditOf(dialog, sd::kNewWidthId).Text(), QStringLiteral("517"));
    QCOMPARE(EditOf(dialog, sd::kWidthPercentId).Text(), QStringLiteral("81"));
    QCOMPARE(height, 480);
    // Fitting the height takes the bottom extent, 300; 300 of 480 is 62.5%, shown as 62.
    Click(dialog, sd::kFitHeightId);
    QCOMPARE(height, 300);
    QCOMPARE(EditOf(dialog, sd::kHeightPercentId).Text(), QStringLiteral("62"));
  }

  void screenSizeReadsBothEditsBackHeldToItsRange() {
    struct Case {
      const char* width;
      const char* height;
      std::int32_t expected_width;
      std::int32_t expected_height;
    };
    // The second case checks the range: a width of 0 becomes 1 and a height of 2000 becomes 1024.
    for (const Case& c : {Case{"720", "480", 720, 480}, Case{"0", "2000", 1, 1024}}) {
      std::int32_t width = 768;
      std::int32_t height = 576;
      ScreenSizeDialog dialog(nullptr, &width, &height);
      dialog.show();
      QCOMPARE(EditOf(dialog, sd::kScreenWidthId).Text(), QStringLiteral("768"));
      Type(dialog, sd::kScreenWidthId, c.width);
      Type(dialog, sd::kScreenHeightId, c.height);
      QCOMPARE(width, 768);  // nothing before OK
      Click(dialog, kIdOkButton);
      QCOMPARE(width, c.expected_width);
      QCOMPARE(height, c.expected_height);
    }
  }

  void theInstalledDialogsAnswerOkAndCancel() {
    // Once constructed, EditorDialogs is the installed provider of both the region and the object
    // dialog interfaces.
    EditorDialogs dialogs;
    QCOMPARE(InstalledRegionCommandDialogs(), static_cast<RegionCommandDialogs*>(&dialogs));
    QCOMPARE(InstalledObjectCommandDialogs(), static_cast<ObjectCommandDialogs*>(&dialogs));

    // Each WhenShown is set up before the modal call that shows its dialog, so the callback
    // answers that dialog.
    testing::WhenShown<ScreenSizeDialog>(this, [](ScreenSizeDialog& dialog) {
      Type(dialog, sd::kScreenHeightId, "480");
      Click(dialog, kIdOkButton);
    });
    const std::optional<QSize> screen = dialogs.RunScreenSizeDialog(nullptr, QSize(768, 576));
    QCOMPARE(screen, std::optional<QSize>(QSize(768, 480)));

    testing::WhenShown<TAlignDialog>(this, [](TAlignDialog& dialog) {
      Click(dialog, ad::kBottoms);
      Click(dialog, kIdCancelButton);
    });
    // Cancel gives no value, even after a choice was clicked.
    QVERIFY(!dialogs.Align(nullptr, 3).has_value());

    testing::WhenShown<TRegionSizeDialog>(this, [](TRegionSizeDialog& dialog) {
      Click(dialog, sd::kFitHeightId);
      Click(dialog, kIdOkButton);
    });
    // Fitting the height to a rectangle whose bottom is 90 changes only the height; the width
    // stays 640.
    const std::optional<SizeValues> region =
        dialogs.RegionSize(nullptr, SizeValues{640, 480}, Rect{0, 0, 100, 90});
    QVERIFY(region.has_value());
    QCOMPARE(region->width, 640);
    QCOMPARE(region->height, 90);

    testing::WhenShown<SizeDialog>(this, [](SizeDialog& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Resize Object"));
      QCOMPARE(Find<QLabel>(dialog, sd::kBaseWidthId)->text(), QStringLiteral("50"));
      Type(dialog, sd::kWidthPercentId, "200");
      Click(dialog, kIdOkButton);
    });
    // The third argument is the base: the label shows its width, 50, so 200% gives 100, and the
    // height keeps the current 40.
    const std::optional<SizeChoice> object =
        dialogs.ResizeObject(nullptr, SizeChoice{80, 40}, SizeChoice{50, 20});
    QVERIFY(object.has_value());
    QCOMPARE(object->width, 100);
    QCOMPARE(object->height, 40);
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::SizeDialogsTest)
#include "size_dialogs_test.moc"
