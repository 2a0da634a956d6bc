// The settings sheet and its pages offscreen: the page shown last, what
// each page shows of the values and what OK and Apply store.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "document/commands/change_tree_ask.h"
#include "document/undo/undo_store.h"
#include "engine/effects/effect_tables.h"
#include "engine/raster/pixel_buffer.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/application/app_settings.h"
#include "shell/numeric_edits/integer_edit.h"
#include "shell/options/frame_styles.h"
#include "shell/options/general_page.h"
#include "shell/options/grid_color_dialog.h"
#include "shell/options/option_values.h"
#include "shell/options/region_settings_page.h"
#include "shell/options/settings_command.h"
#include "shell/options/transparency_example_box.h"
#include "shell/options/transparency_page.h"
#include "shell/widgets/color_box.h"
#include "tests/shell/support/fake_board_device.h"
#include "tests/shell/support/help_recording_application.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/undo_level_scope.h"

namespace captrix {
namespace {

namespace gp = general_page;
namespace rp = region_settings_page;
namespace tp = transparency_page;

// A page a board device adds.
class BoardPage final : public TEPropertyPage {
 public:
  // Exercises the settings sheet with its general, region and transparency pages offscreen,
  // against an in-memory settings store and shared globals that init resets for each test. Runs
  // through RunSettingsCommand are modal, so WhenTheSheetShows queues the actions to run once the
  // sheet is up, and the stored start page decides where the next run opens. Other tests build the
  // three pages in a non-modal Sheet and press OK, Apply or Help through SheetButton. Controls are
  // found by id through ControlOf, and each test checks what they show and what the globals hold
  // after storing.
  BoardPage(TEPropertySheet* sheet, int* index_cell)
      : TEPropertyPage(sheet, 9100, QStringLiteral("Board"), index_cell) {}
};

// A button of the sheet's button row.
QPushButton* SheetButton(const TEPropertySheet& sheet, QDialogButtonBox::StandardButton which) {
  // findChild returns the first QDialogButtonBox under the sheet, and button gives null for a
  // button the box does not have.
  return sheet.findChild<QDialogButtonBox*>()->button(which);
}

// The colour a swatch of the transparency page shows.
std::uint32_t SwatchColour(const TEPropertyPage* page, int id) {
  return dynamic_cast<const TColorBox*>(page->Control(id))->Colour();
}

// Runs `act` on the settings sheet once it is shown modally.
void WhenTheSheetShows(std::function<void(TEPropertySheet&)> act) {
  // A zero-delay timer fires only when an event loop runs again, which here is the modal sheet's
  // loop, so this must be called before RunSettingsCommand.
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* sheet = dynamic_cast<TEPropertySheet*>(QApplication::activeModalWidget());
    // A failed QVERIFY here returns from the lambda, not from the test.
    QVERIFY(sheet != nullptr);
    act(*sheet);
  });
}

template <typename Control>
Control* ControlOf(TEPropertyPage* page, int id) {
  // qobject_cast gives null when the control with that id is of another type.
  return qobject_cast<Control*>(page->Control(id));
}

}  // namespace

class OptionPagesTest : public QObject {
  Q_OBJECT

 private slots:
  // The string table is installed once for the run, before any page is built.
  void initTestCase() { InstallStringTable(&resources::FindString); }

  // Each test starts on a new in-memory store with the same frame styles, grid colours, checker
  // size 8, edge type 0 and default ApplicationSettings, because the pages read and write these
  // shared values.
  void init() {
    store_ = std::make_unique<testing::MemorySettingsStore>();
    SelectionFrameStyles() = FrameStyles{};
    SetGridColors(0xFFFFFF, 0xD4D4D4);
    SetCheckerSize(8);
    SetEdgeType(0);
    settings_ = ApplicationSettings{};
  }

  void cleanup() {
    // Removes the grid colour dialog hook and puts the edge type back, so a test that changed them
    // leaves nothing behind.
    InstallGridColorDialog(nullptr);
    SetEdgeType(0);
    store_.reset();
  }

  void closingOnTransparencyReopensThereAndABoardPageCountsOn() {
    WhenTheSheetShows([](TEPropertySheet& sheet) {
      // Without a board device the sheet has three pages.
      QCOMPARE(sheet.PageCount(), 3);
      QCOMPARE(sheet.windowTitle(), QStringLiteral("Settings"));
      sheet.SetCurrentPage(2);
      SheetButton(sheet, QDialogButtonBox::Cancel)->click();
    });
    // Cancel still stores the page shown last, 2, while RunSettingsCommand answers false.
    QVERIFY(!RunSettingsCommand(nullptr, settings_));
    QCOMPARE(ReadSetting(kStartPageSetting), 2u);

    testing::FakeBoardDevice board(true, true);
    // The board page is the fourth, index 3. The sheet reopens on the stored page 2, and OK stores
    // 3 and makes RunSettingsCommand answer true.
    board.add_pages = [](TEPropertySheet& sheet, int* cell) { new BoardPage(&sheet, cell); };
    WhenTheSheetShows([](TEPropertySheet& sheet) {
      QCOMPARE(sheet.CurrentPage(), sheet.Page(2));
      QCOMPARE(sheet.PageCount(), 4);
      sheet.SetCurrentPage(3);
      SheetButton(sheet, QDialogButtonBox::Ok)->click();
    });
    QVERIFY(RunSettingsCommand(nullptr, settings_));
    QCOMPARE(ReadSetting(kStartPageSetting), 3u);
  }

  void aStartPageThatIsGoneOpensTheFirst() {
    // With no board page, index 3 is out of range for three pages, so the sheet opens on page 0
    // and stores 0.
    WriteSetting(kStartPageSetting, 3);
    WhenTheSheetShows([](TEPropertySheet& sheet) {
      QCOMPARE(sheet.CurrentPage(), sheet.Page(0));
      sheet.reject();
    });
    RunSettingsCommand(nullptr, settings_);
    QCOMPARE(ReadSetting(kStartPageSetting), 0u);
  }

  void aStoredStaticFrameOf0ShowsThickAndIsStoredBackAs2() {
    // A stored 0 shows as Thick for both the static and the focus frame, move_frame 2 shows Thick,
    // and size_frame 5 shows None. After Thin is picked for moves, OK writes 2, 2, 1 and 0.
    SelectionFrameStyles().static_frame = 0;
    SelectionFrameStyles().move_frame = 2;
    SelectionFrameStyles().size_frame = 5;
    // ChangeTreeAsk is global, so its value is kept here and restored at the end. Set to false, it
    // shows as an unchecked box.
    const bool tree_warning = ChangeTreeAsk();
    SetChangeTreeAsk(false);
    Sheet sheet(this, 1);
    TEPropertyPage* page = sheet->CurrentPage();
    QVERIFY(ControlOf<QRadioButton>(page, rp::kSelectThickId)->isChecked());
    QVERIFY(ControlOf<QRadioButton>(page, rp::kFocusThickId)->isChecked());
    QVERIFY(ControlOf<QRadioButton>(page, rp::kMoveThickId)->isChecked());
    QVERIFY(ControlOf<QRadioButton>(page, rp::kSizeNoneId)->isChecked());
    QVERIFY(!ControlOf<QCheckBox>(page, rp::kTreeWarningId)->isChecked());
    ControlOf<QRadioButton>(page, rp::kMoveThinId)->click();
    SheetButton(*sheet, QDialogButtonBox::Ok)->click();
    QCOMPARE(SelectionFrameStyles().static_frame, 2);
    QCOMPARE(SelectionFrameStyles().focus_frame, 2);
    QCOMPARE(SelectionFrameStyles().move_frame, 1);
    QCOMPARE(SelectionFrameStyles().size_frame, 0);
    QVERIFY(!ChangeTreeAsk());
    SetChangeTreeAsk(tree_warning);
  }

  void okAppliesOnlyThePagesThatWereShown() {
    SelectionFrameStyles().static_frame = 0;
    // The sheet opens on page 0 and the region page is never shown, so OK leaves the stored 0
    // instead of writing back 2.
    Sheet sheet(this, 0);
    SheetButton(*sheet, QDialogButtonBox::Ok)->click();
    QCOMPARE(SelectionFrameStyles().static_frame, 0);
  }

  void aStoredGridSizeOf12ShowsMedium() {
    WriteSetting(kGridSizeSetting, 12);
    // LoadTransparencySettings reads the stored 12 into the globals the page shows. The size
    // button at offset 2 is checked, and OK stores a checker size of 8.
    LoadTransparencySettings();
    Sheet sheet(this, 2);
    QVERIFY(ControlOf<QRadioButton>(sheet->CurrentPage(), tp::kFirstGridSizeId + 2)->isChecked());
    SheetButton(*sheet, QDialogButtonBox::Ok)->click();
    QCOMPARE(GetCheckerSize(), 8);
  }

  void pickingASwatchColourSetsThePresetToCustom() {
    std::vector<std::uint32_t> asked;
    // The installed dialog records the colour it opens with and always answers 0x123456.
    InstallGridColorDialog([&asked](QWidget*, std::uint32_t colour) {
      asked.push_back(colour);
      return std::optional<std::uint32_t>(0x123456);
    });
    Sheet sheet(this, 2);
    auto* page = dynamic_cast<TranspSettingsDialog*>(sheet->CurrentPage());
    auto* presets = ControlOf<QComboBox>(page, tp::kPresetId);
    // There are nine presets and the last is "Purple". Apply starts disabled because nothing has
    // changed yet.
    QCOMPARE(presets->count(), 9);
    QCOMPARE(presets->itemText(8), QStringLiteral("Purple"));
    QVERIFY(!SheetButton(*sheet, QDialogButtonBox::Apply)->isEnabled());
    presets->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which only a user pick does, so the signal is sent
    // by hand.
    emit presets->activated(3);  // as the user picks "Dark"
    QCOMPARE(SwatchColour(page, tp::kFirstColorId), 0x333333u);
    QCOMPARE(SwatchColour(page, tp::kSecondColorId), 0x666666u);

    // Clicking the second swatch opens the dialog with its colour 0x666666, takes the answer
    // 0x123456, and switches the preset to index 0, Custom.
    QTest::mouseClick(page->Control(tp::kSecondColorId), Qt::LeftButton);
    QCOMPARE(asked, std::vector<std::uint32_t>{0x666666});
    QCOMPARE(presets->currentIndex(), 0);
    QCOMPARE(SwatchColour(page, tp::kSecondColorId), 0x123456u);
    emit presets->activated(0);  // "Custom" changes nothing
    QCOMPARE(SwatchColour(page, tp::kFirstColorId), 0x333333u);
    QVERIFY(SheetButton(*sheet, QDialogButtonBox::Apply)->isEnabled());

    // The size button at offset 3 is 16. Apply stores both colours and that size, then disables
    // itself again.
    ControlOf<QRadioButton>(page, tp::kFirstGridSizeId + 3)->click();
    SheetButton(*sheet, QDialogButtonBox::Apply)->click();
    QCOMPARE(GetFirstGridColor(), 0x333333u);
    QCOMPARE(GetSecondGridColor(), 0x123456u);
    QCOMPARE(GetCheckerSize(), 16);
    QVERIFY(!SheetButton(*sheet, QDialogButtonBox::Apply)->isEnabled());
  }

  void undoLevelsAreHeldToOneToAHundred_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // Typed values are stored held to 1..100.
    QTest::newRow("0 becomes 1") << "0" << 1;
    QTest::newRow("500 becomes 100") << "500" << 100;
    QTest::newRow("42 stays") << "42" << 42;
  }

  void undoLevelsAreHeldToOneToAHundred() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    // UndoLevelScope sets the level to 16 for this test, which is what the edit shows.
    const testing::UndoLevelScope level(16);
    const testing::RecordingUiHooks ui;
    Sheet sheet(this, 0);
    auto* edit = dynamic_cast<TIntEdit*>(sheet->CurrentPage()->Control(gp::kUndoLevelId));
    QCOMPARE(edit->Text(), QStringLiteral("16"));
    edit->setFocus();
    // Ctrl+A selects the shown "16" so that the typed text replaces it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, typed);
    // The edit's change reaches the page as a posted notice, so Apply is polled until it is
    // enabled before OK is pressed.
    QTRY_VERIFY(SheetButton(*sheet, QDialogButtonBox::Apply)->isEnabled());
    SheetButton(*sheet, QDialogButtonBox::Ok)->click();
    QCOMPARE(GetUndoLevel(), stored);
  }

  void theEdgeTypeAndTheFlagsApplyAtOnce() {
    settings_.show_start_dialog = true;
    Sheet sheet(this, 0);
    TEPropertyPage* page = sheet->CurrentPage();
    auto* edge = ControlOf<QComboBox>(page, gp::kEdgeTypeId);
    // The combo offers Hard and Soft and starts on index 0 after the reset in init.
    QCOMPARE(edge->itemText(0), QStringLiteral("Hard"));
    QCOMPARE(edge->itemText(1), QStringLiteral("Soft"));
    QCOMPARE(edge->currentIndex(), 0);
    edge->setCurrentIndex(1);
    // activated is emitted by hand because setCurrentIndex does not emit it.
    emit edge->activated(1);
    // The clicks turn show_start_dialog from true to false and set the double-click flag. Apply
    // writes both into settings_ and sets edge type 1.
    ControlOf<QCheckBox>(page, gp::kShowStartDialogId)->click();
    ControlOf<QCheckBox>(page, gp::kDoubleClickId)->click();
    SheetButton(*sheet, QDialogButtonBox::Apply)->click();
    QCOMPARE(GetEdgeType(), 1);
    QCOMPARE(CurrentEdgeProfile().full, 64);
    QVERIFY(!settings_.show_start_dialog);
    QVERIFY(settings_.change_tool_state_by_dbl_clk);
  }

  void helpOpensTheCurrentPagesTopic() {
    testing::RecordingUiHooks ui;
    // Records the help requests made through the application.
    testing::HelpRecordingApplication application(&ui);
    Sheet sheet(this, 2);
    SheetButton(*sheet, QDialogButtonBox::Help)->click();
    QCOMPARE(application.Help().requests.size(), std::size_t{1});
    // Exactly one request is expected, and its second field must be 8200 for the transparency
    // page.
    QCOMPARE(application.Help().requests[0].second, 8200u);
  }

  void thePreviewPaintsTheGridCells_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("shown");
    // A size that is not offered, 5, is shown as 8, and 0 shows no cells.
    QTest::newRow("small") << 4 << 4;
    QTest::newRow("medium") << 8 << 8;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("not offered") << 5 << 8;
  }

  void thePreviewPaintsTheGridCells() {
    QFETCH(int, size);
    QFETCH(int, shown);
    constexpr std::uint32_t kFirst = 0x00112233;
    constexpr std::uint32_t kSecond = 0xFF445566;  // the top byte is not shown
    TTranspExampleBox box(nullptr, tp::kExampleId, kFirst, kSecond, size);
    QCOMPARE(box.GridSize(), shown);
    // Neither 21 nor 13 is a multiple of 4 or 8, so the cells at the right and bottom edges are
    // cut.
    box.resize(21, 13);
    const QImage image = box.grab().toImage();
    QCOMPARE(image.size(), QSize(21, 13));
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // The grabbed image is opaque, so the expected pixel adds full alpha to CheckerPixelColor,
        // and kSecond's top byte must not reach the image.
        const QRgb expected = 0xFF000000 | CheckerPixelColor(x, y, shown, kFirst, kSecond);
        QCOMPARE(image.pixel(x, y), expected);
      }
    }
  }

 private:
  // The three pages of the settings command in a sheet shown on page
  // `page`, not modally.
  class Sheet {
   public:
    // The three pages are parented to sheet_ and share cell_, which is set to `page` once they are
    // all added, before the sheet is shown.
    Sheet(OptionPagesTest* test, int page) : sheet_(nullptr, QStringLiteral("Settings"), page) {
      new GeneralDialog(&sheet_, &cell_, test->settings_);  // owned by the sheet
      new RegionSettingsDialog(&sheet_, &cell_);
      new TranspSettingsDialog(&sheet_, &cell_);
      cell_ = page;
      sheet_.show();
    }
    TEPropertySheet* operator->() { return &sheet_; }
    TEPropertySheet& operator*() { return sheet_; }

   private:
    // cell_ is declared before sheet_, so it is built first and destroyed after the sheet, whose
    // pages hold its address.
    int cell_ = 0;
    TEPropertySheet sheet_;
  };

  std::unique_ptr<testing::MemorySettingsStore> store_;
  // GeneralDialog and RunSettingsCommand are given this object, and Apply writes the general
  // page's flags back into it.
  ApplicationSettings settings_;
};

}  // namespace captrix

QTEST_MAIN(captrix::OptionPagesTest)
#include "option_pages_test.moc"
