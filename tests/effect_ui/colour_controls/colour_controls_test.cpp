// The colour controls as widgets, offscreen: what they tell their parent
// and what they paint.
#include <QtTest>
#include <memory>
#include <vector>

#include "effect_ui/colour_controls/colour_list.h"
#include "effect_ui/colour_controls/colour_scroll.h"
#include "effect_ui/colour_controls/colour_table.h"
#include "effect_ui/colour_controls/transp_scroll.h"
#include "effect_ui/colour_controls/user_colour_table.h"
#include "effect_ui/colour_controls/user_colours.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/commands/posted_message.h"
#include "shell/widgets/color_box.h"

namespace captrix {
namespace {

// A parent that records the picks its controls report.
class PickRecorder final : public QWidget {
 public:
  // Consumes only posted colour-box-click messages and keeps their WParam, which in these tests is
  // the id each control was created with. Every other event goes on to QWidget.
  bool event(QEvent* event) override {
    if (const PostedMessageEvent* message = AsPostedMessage(event);
        message != nullptr && message->Message() == kWmColorBoxClicked) {
      picks.push_back(static_cast<int>(message->WParam()));
      return true;
    }
    return QWidget::event(event);
  }
  // The reported ids, in the order they arrived.
  std::vector<int> picks;
};

}  // namespace

class ColourControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // Installed once, before any test, so string lookups made by the controls have a table.
  void initTestCase() { InstallStringTable(&resources::FindString); }

  // A fresh parent for each test keeps picks from earlier tests out of the comparisons.
  void init() { parent_ = std::make_unique<PickRecorder>(); }
  // Destroying the parent also deletes, through Qt's parent ownership, every control the test
  // created under it.
  void cleanup() { parent_.reset(); }

  void theColourSliderReportsNewValuesOnly() {
    // Sized 20 by 256, the slider runs vertically with its maximum at the top, so a press at y 0
    // picks 100.
    auto* scroll = new TColorScroll(parent_.get(), 5012, false);  // owned by the parent
    scroll->resize(20, 256);
    scroll->SetMode(17, 100);
    scroll->SetValues(50, 0, 0);
    QCOMPARE(scroll->Thumb(), 128);  // (255 * 50 + 50) / 100
    // The press reports at once, before any release.
    QTest::mousePress(scroll, Qt::LeftButton, {}, QPoint(10, 0));
    QCOMPARE(scroll->Value(), 100);
    QCOMPARE(parent_->picks, std::vector<int>{5012});
    QTest::mouseMove(scroll, QPoint(10, 1));  // same value (100 over 256 pixels)
    QTest::mouseRelease(scroll, Qt::LeftButton, {}, QPoint(10, 1));
    // The move landed on the same value, so neither it nor the release reported again.
    QCOMPARE(parent_->picks.size(), std::size_t{1});
    // Painted: lightness grows upwards from black; row 5 shows lightness
    // (250 * 100 + 127) / 255 = 98.
    const QImage image = scroll->grab().toImage();
    // Row 255 is the bottom pixel, which is lightness 0.
    QCOMPARE(image.pixelColor(10, 255), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10, 5), QColor(250, 250, 250));
  }

  void aOnePixelSliderPaintsAndTracksNothing() {
    // With a width of 1 the slider's length is a single pixel, so the press maps to no value and
    // reports nothing.
    auto* scroll = new TColorScroll(parent_.get(), 5012, true);  // owned by the parent
    scroll->resize(1, 10);
    scroll->SetMode(0, 255);
    QTest::mousePress(scroll, Qt::LeftButton, {}, QPoint(0, 5));
    QVERIFY(parent_->picks.empty());
    scroll->grab();  // no division by zero
  }

  void theTransparencySlidersEndsGiveClearAndOpaque() {
    // The colour's top byte holds the transparency, which starts here at 0x80.
    auto* slider = new TTranspScroll(parent_.get(), 5033, 0x80123456, true);  // owned by parent
    slider->resize(101, 16);
    // On a 101-pixel slider, x 100 is the right end and gives T 0, while x 0 gives 255.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(100, 8));
    QCOMPARE(slider->T(), 0u);
    QTest::mouseMove(slider, QPoint(0, 8));
    QCOMPARE(slider->T(), 255u);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(0, 8));
    // Both the press and the move changed T, so each one posted a pick.
    QCOMPARE(parent_->picks, (std::vector<int>{5033, 5033}));
    // After the drag, the colour keeps its low three bytes and takes T 255 as its top byte.
    QCOMPARE(slider->Colour(), 0xFF123456u);
  }

  void aResizeInvalidatesEveryPictureAndAPaintMakesOnlyItsOwn() {
    // The picture store is shared by every table, so the test clears it first to start from
    // nothing stored.
    ColorTablePictures& pictures = SharedColorTablePictures();
    pictures.Clear();
    auto* hsl = new TColorTable(parent_.get(), 5011);  // owned by the parent
    auto* rgb = new TColorTable(parent_.get(), 5011);  // owned by the parent
    hsl->resize(64, 64);
    rgb->resize(64, 64);
    hsl->SetPicture(17, 359, 100, 50);
    rgb->SetPicture(2, 255, 255, 0);
    hsl->grab();
    rgb->grab();
    QVERIFY(pictures.Holds(17) && pictures.Holds(2));
    const std::size_t computed = pictures.ComputeCount();
    // Painting again at the same size reuses the stored picture.
    hsl->grab();
    QCOMPARE(pictures.ComputeCount(), computed);  // kept
    // Resizing one table drops every stored picture. Its repaint computes only its own, so mode 17
    // stays absent until the other table paints again.
    rgb->resize(80, 64);
    rgb->grab();
    QCOMPARE(pictures.ComputeCount(), computed + 1);
    QVERIFY(pictures.Holds(2));
    QVERIFY(!pictures.Holds(17));
  }

  void theColourBoxReportsChangedValuesAndDrawsItsCross() {
    auto* table = new TColorTable(parent_.get(), 5011);  // owned by the parent
    table->resize(256, 256);
    table->SetPicture(2, 255, 255, 0);  // blue fixed at 0: red across, green up
    table->SetXY(0, 0);
    // The vertical value grows upwards, so values (0, 0) put the cursor at the bottom left, pixel
    // row 255 of 256.
    QCOMPARE(table->Cursor(), QPoint(0, 255));
    // Pressing the top right pixel sets both values to their maximum and reports once.
    QTest::mousePress(table, Qt::LeftButton, {}, QPoint(255, 0));
    QCOMPARE(table->X(), 255);
    QCOMPARE(table->Y(), 255);
    QCOMPARE(parent_->picks, std::vector<int>{5011});
    QTest::mouseRelease(table, Qt::LeftButton, {}, QPoint(255, 0));
    const QImage image = table->grab().toImage();
    // Red follows x (100), and green is 255 minus the pixel row: 255 - 200 = 55.
    QCOMPARE(image.pixelColor(100, 200), QColor(100, 55, 0));
    // The cross inverts: at (250, 0) (250, 255, 0) shows as (5, 0, 255);
    // the middle, where both bars cross, shows itself again.
    QCOMPARE(image.pixelColor(250, 0), QColor(5, 0, 255));
    QCOMPARE(image.pixelColor(255, 0), QColor(255, 255, 0));
  }

  void theColourListSelectsRebuildsAndSteps() {
    auto* list = new TColorList(parent_.get(), 5013);  // owned by the parent
    // At 250 by 140, the list holds 25 columns and 14 rows of 10-pixel cells.
    list->resize(250, 140);
    list->SetColor(0xFF0000);
    QCOMPARE(list->Columns(), 25);
    QCOMPARE(list->Rows(), 14);
    // The set colour lands at row 9, column 12.
    QCOMPARE(list->SelectedIndex(), std::size_t{9 * 25 + 12});
    // Pressing the top left cell selects index 0 and reports once.
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(list->SelectedIndex(), std::size_t{0});
    QCOMPARE(parent_->picks, std::vector<int>{5013});
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(5, 5));
    // A double click rebuilds the list around the clicked colour, placing it where the set colour
    // went.
    QTest::mouseDClick(list, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(list->SelectedIndex(), std::size_t{9 * 25 + 12});  // rebuilt around the cell
    list->RunMenuCommand(kColorListFirstStep + 10);             // "Step=128"
    QCOMPARE(list->Step(), 128);
    // The size command regrids the list to 9 columns by 8 rows.
    list->RunMenuCommand(kColorListSize3);
    QCOMPARE(list->Columns(), 9);
    QCOMPARE(list->Rows(), 8);
    list->grab();
  }

  void theUserColoursTellTheDialogOnADoubleClickOnly() {
    auto* users = new TUserColors(parent_.get(), 5026);  // owned by the parent
    users->resize(160, 40);
    // At 160 by 40 the user colours form 8 by 2 cells of 20 pixels, so (25, 30) is column 1 of row
    // 1, which is index 9.
    QTest::mouseClick(users, Qt::LeftButton, {}, QPoint(25, 30));
    QCOMPARE(users->SelectedIndex(), std::size_t{9});
    QCOMPARE(users->SelectedColor(), UserColorTable()[9]);
    // A single click selects without reporting to the parent.
    QVERIFY(parent_->picks.empty());
    QTest::mouseDClick(users, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(users->SelectedIndex(), std::size_t{0});
    QCOMPARE(parent_->picks, std::vector<int>{5026});
    users->grab();
  }

 private:
  std::unique_ptr<PickRecorder> parent_;
};

}  // namespace captrix

// Builds a main function that runs every private slot in turn. The moc include that follows
// supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(captrix::ColourControlsTest)
#include "colour_controls_test.moc"
