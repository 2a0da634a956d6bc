// A style tile offscreen: its size in each view mode, its info text, the
// "Bad style" box that follows the paint that found a sample without text,
// undo of a rename through the tile, and the letter a text style takes.
#include "shell/collection/clip_window.h"

#include <QtTest>
#include <memory>
#include <optional>

#include "document/text/text_insertion.h"
#include "engine/core/class_records.h"
#include "engine/masks/font.h"
#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "resources/string_table.h"
#include "shell/collection/clip_sample.h"
#include "tests/shell/support/style_samples.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/script_samples.h"

namespace captrix {

class ClipWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Class records and the string table are installed once, before any slot runs.
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }
  // Qt Test runs init before each slot and cleanup after it, so each test gets fresh recording
  // hooks that cleanup drops.
  void init() { ui_ = std::make_unique<testing::RecordingUiHooks>(); }
  void cleanup() { ui_.reset(); }

  void eachViewModeHasItsSize() {
    ClipStyle style;
    TClipWindow tile(style, view_mode::kSmallInfo);
    // The frame adds its width on both sides, so each expected size is the view mode's client size
    // plus twice frameWidth; the tile starts off screen at (-1000, -1000).
    const int border = 2 * tile.frameWidth();
    QCOMPARE(tile.size(), QSize(192 + border, 64 + border));
    QCOMPARE(tile.pos(), QPoint(-1000, -1000));
    tile.SetViewMode(view_mode::kFullInfo);
    QCOMPARE(tile.size(), QSize(128 + border, 144 + border));
    tile.SetViewMode(view_mode::kSmallIcons);
    QCOMPARE(tile.size(), QSize(64 + border, 64 + border));
    tile.SetViewMode(view_mode::kLargeIcons);
    QCOMPARE(tile.size(), QSize(128 + border, 128 + border));
  }

  void theInfoTextShowsTheZoomAndTheFontSize() {
    // Small Info shows twice the zoom, so zoom 3 reads 1:6. The font part appears here for size 24
    // and is absent in the two cases with size 0.
    QCOMPARE(ClipInfoText(2, 24, view_mode::kFullInfo), QStringLiteral("zoom 1:2, font:24"));
    QCOMPARE(ClipInfoText(3, 0, view_mode::kSmallInfo), QStringLiteral("zoom 1:6"));
    QCOMPARE(ClipInfoText(1, 0, view_mode::kLargeIcons), QStringLiteral("zoom 1:1"));
  }

  void aShapeOf300PixelsShowsOneToSixInSmallInfo() {
    const EffectListRef list = testing::EffectList({});
    GObjectRef shape = testing::Shape(object_type::kOval, 300, 200, list.get());
    const std::unique_ptr<ClipStyle> style = MakeClipStyle(*shape, 0x00FFFFFF, "Big");
    TClipWindow tile(*style, view_mode::kSmallInfo);
    // 300 / 128 rounded up gives zoom 3, shown as 1:6 in Small Info. Setting a new background
    // afterwards makes the preview stale and marks the style modified.
    tile.RenderSample();
    QCOMPARE(tile.ZoomFactor(), 3);
    QCOMPARE(ClipInfoText(tile.ZoomFactor(), tile.FontSize(), view_mode::kSmallInfo),
             QStringLiteral("zoom 1:6"));
    QVERIFY(style->PreviewValid());
    tile.SetBackground(0x000000FF);
    QVERIFY(!style->PreviewValid());
    QVERIFY(style->IsModified());
  }

  void aSampleWithoutTextIsReportedAfterThePaintThatFoundIt() {
    ClipStyle style;
    // A text box created bare holds no text. The first paint finds that, mends the sample and
    // reports it, so QTRY waits for the report after the window is shown.
    style.SetSample(TGObject::Create(object_type::kTextBox, 0, 0, 40, 20));
    style.SetName("Broken");
    TClipWindow tile(style, view_mode::kFullInfo);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QTRY_COMPARE(ui_->message_boxes.size(), std::size_t{1});
    QCOMPARE(ui_->message_boxes[0].text, std::string("Bad style 'Broken'"));
    QCOMPARE(ui_->message_boxes[0].caption, std::string("Style"));
    QCOMPARE(ui_->message_boxes[0].style, mb::kOk | mb::kIconExclamation);
    QVERIFY(style.PreviewValid());
    // Painted again, the repaired sample is not reported again.
    tile.repaint();
    QCoreApplication::processEvents();
    // The count staying at 1 after the repaint shows that the mended sample is not reported a
    // second time.
    QCOMPARE(ui_->message_boxes.size(), std::size_t{1});
  }

  void undoingARenameThroughTheTileRendersAndMarksTheStyle() {
    const EffectListRef list = testing::EffectList({});
    GObjectRef shape = testing::Shape(object_type::kRectangle, 50, 50, list.get());
    const std::unique_ptr<ClipStyle> style = MakeClipStyle(*shape, 0x00FFFFFF, "Before");
    TClipWindow tile(*style, view_mode::kLargeIcons);
    TGObject* sample = style->Sample();
    // The undo state is recorded before the rename, so Undo brings back "Before" and Redo brings
    // back "After". The sample stays the same object, and the undo renders the preview at once.
    tile.UndoModified(undo_flag::kNow, style_undo_kind::kRename);
    tile.SetName("After");
    QVERIFY(tile.CanUndo());
    tile.Undo();
    QCOMPARE(tile.GetName(), std::string_view("Before"));
    QCOMPARE(tile.Sample(), sample);
    QVERIFY(tile.IsModified());
    QVERIFY(style->PreviewValid());  // rendered at once
    tile.Redo();
    QCOMPARE(tile.GetName(), std::string_view("After"));
  }

  // A text style made from selected text shows the selection's first
  // letter in the font it is written in, whatever the caret's font: a
  // title in any script followed by a Western letter, selected whole with
  // the caret after that letter, gives a tile of the title's first letter
  // in the title's font.
  void aTextStyleTakesTheFirstSelectedLetterInItsOwnFont_data() { testing::AddScriptSampleRows(); }
  void aTextStyleTakesTheFirstSelectedLetterInItsOwnFont() {
    QFETCH(int, charset);
    QFETCH(QString, letters);
    const testing::FixedAdvanceFonts fonts;
    const EffectListRef list = testing::EffectList({});
    // The title's letters go in through the code page of the row's charset, and each one must map
    // there; then an 'x' goes in with a charset 0 font. Selecting all leaves the caret's font as
    // that Western one.
    const int code_page = CodePageOfCharset(static_cast<std::uint8_t>(charset));
    const FontRef title_font = TLFont::Acquire(
        testing::Font("Alpha Sans", -16, 400, static_cast<std::uint8_t>(charset)), 0, 100, 100);
    const FontRef western = TLFont::Acquire(testing::Font("Alpha Sans", -16, 400, 0), 0, 100, 100);
    GObjectRef object = TGObject::Create(object_type::kTextBox, 10, 10, 410, 110);
    auto& box = static_cast<TPageObject&>(*object);
    box.SetCurrentEffectList(list.get());
    box.SetCurrentFont(title_font.get());
    {
      TextInserter inserter(box);
      for (const char32_t letter : letters.toUcs4()) {
        const std::optional<std::uint16_t> code = UnicodeToCode(code_page, letter);
        QVERIFY(code.has_value());
        inserter.InsertChar(*code);
      }
    }
    box.SetCurrentFont(western.get());
    {
      TextInserter inserter(box);
      inserter.InsertChar('x');
    }
    box.SelectAll();
    QCOMPARE(box.CurrentFont(), western.get());

    // The sample's first symbol and its current font both take the title's font rather than the
    // caret's, and the symbol's code maps back to the title's first letter.
    const GObjectRef sample = MakeClipSample(box);
    QVERIFY(sample != nullptr);
    const auto& tile_box = static_cast<const TPageObject&>(*sample);
    const TLSymbol* first = tile_box.Page().Paragraphs().First()->SymbolAtIndex(0);
    QVERIFY(first != nullptr);
    QCOMPARE(first->Font(), title_font.get());
    QCOMPARE(tile_box.CurrentFont(), title_font.get());
    QCOMPARE(CodeToUnicode(code_page, first->Code()), std::optional(letters.toUcs4().front()));
  }

 private:
  std::unique_ptr<testing::RecordingUiHooks> ui_;
};

}  // namespace captrix

QTEST_MAIN(captrix::ClipWindowTest)
#include "clip_window_test.moc"
