#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <string>

#include "document/manager/object_manager.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "editor/canvas/region_window.h"
#include "editor/canvas/text_caret_overlay.h"
#include "editor/scrolling/region_scroll_window.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_table.h"
#include "shell/support/qt_rect.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/focused_text_box.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/shown_pixels.h"

namespace captrix {
namespace {

// A region of 200 x 60 in its window with one text box "T" (`box`, else
// 20, 10 to 180, 40) in the fixed-advance font of character set `charset`,
// selected and focused, so that its caret is on show. The user interface
// is recorded.
class TextRegion {
 public:
  explicit TextRegion(std::uint8_t charset = 0, const Rect& box = Rect{20, 10, 180, 40})
      : saved_font_(DefaultTextFontSettings()) {
    DefaultTextFontSettings().font = testing::FixedAdvanceFonts::Request();
    DefaultTextFontSettings().font.lfCharSet = charset;
    host_ = TTreeRegionWindow::CreateInHost("Text", 200, 60);
    node_ = &testing::AddFocusedTextBox(Canvas(), box);
  }
  ~TextRegion() { DefaultTextFontSettings() = saved_font_; }
  TextRegion(const TextRegion&) = delete;
  TextRegion& operator=(const TextRegion&) = delete;

  TTreeRegionWindow& Canvas() const { return *host_->RegionCanvas(); }
  TRScrollWindow& Host() const { return *host_; }
  TTreeObjectManager& Objects() const { return Canvas().ObjectManager(); }
  TTreePageObject& Node() const { return *node_; }

  // Where the canvas inverts the caret: its column one pixel wide.
  Rect CaretViewRect() const {
    const std::optional<Rect> caret = node_->CaretRect();
    if (!caret) {
      return Rect{};
    }
    Rect view = Canvas().ToViewRect(*caret);
    view.right = view.left + 1;
    return view;
  }

  // The codes of the text, one byte each, paragraphs separated by "|".
  std::string Text() const {
    std::string text;
    const TLPage& page = node_->Box()->Page();
    for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
      text += p == page.Paragraphs().First() ? "" : "|";
      for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
        for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
          if (s->Code() > 0xFF) {
            text += static_cast<char>(s->Code() >> 8);
          }
          text += static_cast<char>(s->Code() & 0xFF);
        }
      }
    }
    return text;
  }

  // A key press as the keyboard sends it, `count` presses in one.
  void Press(Qt::Key key, const QString& text = {}, int count = 1) const {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text, false,
                    static_cast<quint16>(count));
    QCoreApplication::sendEvent(&Canvas(), &event);
  }

  testing::MemorySettingsStore settings;
  testing::RecordingUiHooks ui;

 private:
  testing::FixedAdvanceFonts fonts_;
  DefaultTextFont saved_font_;
  std::unique_ptr<TRScrollWindow> host_;
  TTreePageObject* node_ = nullptr;
};

// The pixels of `shown` that differ from `hidden`, each checked to be the
// inverse; the count of inverted pixels inside `expected`, or -1 when a
// pixel outside it differs or a pixel differs otherwise than inverted.
int InvertedPixels(const QImage& shown, const QImage& hidden, const QRegion& expected) {
  if (shown.size() != hidden.size()) {
    return -1;
  }
  int inverted = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb a = shown.pixel(x, y) & 0xFFFFFFU;
      const QRgb b = hidden.pixel(x, y) & 0xFFFFFFU;
      const bool inside = expected.contains(QPoint(x, y));
      if (inside && a == (b ^ 0xFFFFFFU)) {
        ++inverted;
      } else if (a != b || inside) {
        return -1;
      }
    }
  }
  return inverted;
}

}  // namespace

// Typing into a region window, and the caret and highlight it paints.
class RegionTextEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
    TextCaretOverlay::SetBlinking(false);
  }

  void typedLettersGoIntoTheFocusedTextBox() {
    const TextRegion region;
    QTest::keyClicks(&region.Canvas(), "ab");
    QCOMPARE(region.Text(), std::string("ab"));
    QVERIFY(region.Canvas().IsModified());
    QVERIFY(region.ui.beeps.empty());
  }

  void theEditingKeysReachTheTextBoxAsKeys() {
    const TextRegion region;
    QTest::keyClicks(&region.Canvas(), "abc");
    QTest::keyClick(&region.Canvas(), Qt::Key_Backspace);
    QCOMPARE(region.Text(), std::string("ab"));
    QTest::keyClick(&region.Canvas(), Qt::Key_Left);
    QTest::keyClicks(&region.Canvas(), "x");
    QCOMPARE(region.Text(), std::string("axb"));
    QTest::keyClick(&region.Canvas(), Qt::Key_Home);
    QTest::keyClick(&region.Canvas(), Qt::Key_Delete);
    QCOMPARE(region.Text(), std::string("xb"));
    QTest::keyClick(&region.Canvas(), Qt::Key_End);
    QTest::keyClick(&region.Canvas(), Qt::Key_Return);
    QTest::keyClicks(&region.Canvas(), "c");
    QCOMPARE(region.Text(), std::string("xb|c"));
    QTest::keyClick(&region.Canvas(), Qt::Key_Up);
    QTest::keyClicks(&region.Canvas(), "d");
    QCOMPARE(region.Text(), std::string("xdb|c"));
    // A held key comes with its count; Space inserts that many.
    region.Press(Qt::Key_Space, " ", 3);
    QCOMPARE(region.Text(), std::string("xd   b|c"));
    QVERIFY(region.ui.beeps.empty());
  }

  void keysWithCtrlOrAltNeverType() {
    struct Case {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* text;
      bool beeps;  // an accelerator's key (its command greyed) is silent
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {"Ctrl++ with the Shift it takes", Qt::Key_Plus, ctrl | Qt::ShiftModifier, "+", false},
        {"Ctrl and keypad +", Qt::Key_Plus, ctrl | Qt::KeypadModifier, "+", false},
        {"Ctrl+=", Qt::Key_Equal, ctrl, "=", false},
        {"Ctrl+-", Qt::Key_Minus, ctrl, "-", false},
        {"Ctrl and keypad -", Qt::Key_Minus, ctrl | Qt::KeypadModifier, "-", false},
        {"Ctrl+1", Qt::Key_1, ctrl, "1", true},
        {"Alt+1", Qt::Key_1, Qt::AltModifier, "1", true},
        {"Ctrl+Space", Qt::Key_Space, ctrl, " ", true},
        {"Alt+Space", Qt::Key_Space, Qt::AltModifier, " ", true},
    };
    for (const Case& c : cases) {
      const TextRegion region;
      QTest::keyClicks(&region.Canvas(), "ab");
      // Sent as the window receives a key no enabled shortcut took.
      QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
      QCoreApplication::sendEvent(&region.Canvas(), &event);
      QVERIFY2(region.Text() == "ab", c.name);
      QVERIFY2(region.ui.beeps.size() == (c.beeps ? 1U : 0U), c.name);
    }
  }

  void shiftHeldWithAnArrowSelects() {
    TextRegion region;
    QTest::keyClicks(&region.Canvas(), "abcd");
    QTest::keyClick(&region.Canvas(), Qt::Key_Home);
    region.ui.held_keys.insert(vk::kShift);
    QTest::keyClick(&region.Canvas(), Qt::Key_Right);
    QTest::keyClick(&region.Canvas(), Qt::Key_Right);
    region.ui.held_keys.clear();
    QVERIFY(region.Node().HasSelection());
    QTest::keyClicks(&region.Canvas(), "X");
    QCOMPARE(region.Text(), std::string("Xcd"));
  }

  void aLetterArrivesInTheCodePageOfTheFontAtTheCaret() {
    struct Case {
      std::uint8_t charset;
      char32_t letter;
      std::string bytes;
    };
    const Case cases[] = {
        // Charset 204 is code page 1251: U+0436 is 0xE6.
        {204, U'\u0436', "\xE6"},
        // Charset 128 is code page 932: U+65E5 is 0x93 0xFA, lead byte
        // first, one character.
        {128, U'\u65E5', "\x93\xFA"},
    };
    for (const Case& c : cases) {
      const TextRegion region(c.charset);
      region.Press(Qt::Key_unknown, QString::fromUcs4(&c.letter, 1));
      QCOMPARE(region.Text(), c.bytes);
      QCOMPARE(region.Node().Box()->Page().Paragraphs().First()->SymbolCount(), 1);
      QVERIFY(region.ui.beeps.empty());
    }
  }

  // A letter the code page of the box's font lacks, typed or committed by
  // an input method (a dead key's letter), goes into the same face in a
  // script that holds it; the box's own font stays the typing font. A
  // Vietnamese letter goes in as code page 1258 writes it, a mark typed
  // after its letter joining it. A letter no script holds types its
  // look-alike, with a beep and a status line; one like no letter types
  // nothing and a message names it.
  void aLetterTheCodePageCannotHoldTakesAScriptThatHoldsIt() {
    struct Case {
      std::uint8_t charset;
      char32_t letter;
      bool composed;
      std::string bytes;
      std::uint8_t letter_charset;
    };
    const Case cases[] = {
        // Charset 0 is code page 1252, which has no Cyrillic: 1251's 0xE6.
        {0, U'\u0436', false, "a\xE6", 204},
        {0, U'\u0436', true, "a\xE6", 204},
        // Cyrillic 1251 has no é: Western 1252's 0xE9.
        {204, U'\u00E9', true, "a\xE9", 0},
        {238, U'\u03A9', false, "a\xD9", 161},
    };
    for (const Case& c : cases) {
      const TextRegion region(c.charset);
      QTest::keyClicks(&region.Canvas(), "a");
      const QString text = QString::fromUcs4(&c.letter, 1);
      if (c.composed) {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QCoreApplication::sendEvent(&region.Canvas(), &composed);
      } else {
        region.Press(Qt::Key_unknown, text);
      }
      QCOMPARE(region.Text(), c.bytes);
      const TLParagraph& paragraph = *region.Node().Box()->Page().Paragraphs().First();
      QCOMPARE(int{paragraph.SymbolAtIndex(1)->Font()->RequestedCharSet()}, int{c.letter_charset});
      QCOMPARE(paragraph.SymbolAtIndex(1)->Font()->LogicalFont().lfHeight,
               paragraph.SymbolAtIndex(0)->Font()->LogicalFont().lfHeight);
      QCOMPARE(int{region.Node().Box()->CurrentFont()->RequestedCharSet()}, int{c.charset});
      QVERIFY(region.ui.beeps.empty());
    }
    const TextRegion vietnamese(163);
    QTest::keyClicks(&vietnamese.Canvas(), "a");
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("\xE1\xBB\x87"));  // ệ
    QCoreApplication::sendEvent(&vietnamese.Canvas(), &composed);
    QTest::keyClicks(&vietnamese.Canvas(), "e");
    vietnamese.Press(Qt::Key_unknown, QString(QChar(0x0323)));
    vietnamese.Press(Qt::Key_unknown, QString(QChar(0x0302)));
    // ê and a combining dot below, twice.
    QCOMPARE(vietnamese.Text(), std::string("a\xEA\xF2\xEA\xF2"));
    QVERIFY(vietnamese.ui.beeps.empty());

    const TextRegion western(0);
    QTest::keyClicks(&western.Canvas(), "a");
    western.Press(Qt::Key_unknown, QString(QChar(0x2212)));
    QCOMPARE(western.Text(), std::string("a-"));
    QCOMPARE(western.ui.beeps, std::vector<unsigned>{kBeepExclamation});
    QVERIFY(!western.ui.status_texts.empty());
    QVERIFY(western.ui.status_texts.back().find("(U+2212)") != std::string::npos);
    QVERIFY(western.ui.message_boxes.empty());
    const char32_t face = 0x1F600;
    western.Press(Qt::Key_unknown, QString::fromUcs4(&face, 1));
    QCOMPARE(western.Text(), std::string("a-"));
    QCOMPARE(western.ui.message_boxes.size(), std::size_t{1});
    QVERIFY(western.ui.message_boxes[0].text.find("(U+1F600)") != std::string::npos);
  }

  void keysWithoutAFocusedTextBoxTypeNothingAndBeep() {
    const TextRegion region;
    QTest::keyClicks(&region.Canvas(), "a");
    region.Objects().DeselectAll();
    QTest::keyClicks(&region.Canvas(), "b");
    QTest::keyClick(&region.Canvas(), Qt::Key_Backspace);
    QCOMPARE(region.Text(), std::string("a"));
    QCOMPARE(region.ui.beeps.size(), std::size_t{2});
    // Shift and Ctrl alone do not beep.
    QTest::keyClick(&region.Canvas(), Qt::Key_Shift);
    QCOMPARE(region.ui.beeps.size(), std::size_t{2});
  }

  void theCaretIsPaintedInvertedAndHidingItRestoresThePicture() {
    struct Case {
      std::int32_t zoom;
      bool zoom_in;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{2, false}}) {
      const TextRegion region;
      TTreeRegionWindow& canvas = region.Canvas();
      QTest::keyClicks(&canvas, "ab");
      canvas.SetZoom(c.zoom, c.zoom_in, Point{}, false);
      QVERIFY(region.Node().CaretRect().has_value());
      const Rect view = region.CaretViewRect();

      const QImage shown = canvas.GrabWhole();
      region.Objects().HideTextCaret();
      QVERIFY(!region.Node().CaretShown());
      const QImage hidden = canvas.GrabWhole();
      QCOMPARE(InvertedPixels(shown, hidden, QRegion(ToQRect(view))), view.Height());
      region.Objects().ShowTextCaret();
      QCOMPARE(canvas.GrabWhole(), shown);
    }
  }

  void theSelectedLinesAreInverted() {
    const TextRegion region;
    TTreeRegionWindow& canvas = region.Canvas();
    QTest::keyClicks(&canvas, "ab");
    QTest::keyClick(&canvas, Qt::Key_Return);
    QTest::keyClicks(&canvas, "cde");
    region.Objects().SelectAllText();
    const std::vector<Rect> lines = region.Node().HighlightRects();
    QCOMPARE(lines.size(), std::size_t{2});
    QRegion expected;
    int area = 0;
    for (const Rect& line : lines) {
      expected += ToQRect(canvas.ToViewRect(line));
      area += line.Width() * line.Height();
    }
    QVERIFY(region.Node().CaretRect().has_value());
    const std::optional<Rect> caret = region.CaretViewRect();
    // The caret stands just after the last selected character.
    QVERIFY(!expected.intersects(ToQRect(*caret)));
    expected += ToQRect(*caret);
    area += caret->Height();

    const QImage shown = canvas.GrabWhole();
    region.Objects().HideTextCaret();
    QVERIFY(!region.Node().HighlightShown());
    const QImage hidden = canvas.GrabWhole();
    QCOMPARE(InvertedPixels(shown, hidden, expected), area);
    region.Objects().ShowTextCaret();
    QCOMPARE(canvas.GrabWhole(), shown);
  }

  void showingAndHidingRepaintOnlyWhatChanges() {
    const TextRegion region;
    TTreeRegionWindow& canvas = region.Canvas();
    QTest::keyClicks(&canvas, "ab");
    const Rect caret = region.CaretViewRect();
    canvas.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas.window()));
    QCoreApplication::processEvents();
    // What the window asks to repaint arrives in its next paint event.
    QRegion painted;
    struct Spy : QObject {
      QRegion* painted;
      explicit Spy(QRegion* into) : painted(into) {}
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
          *painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
      }
    } spy(&painted);
    canvas.installEventFilter(&spy);
    region.Objects().HideTextCaret();
    QCoreApplication::processEvents();
    QCOMPARE(painted, QRegion(ToQRect(caret)));
    canvas.removeEventFilter(&spy);
  }

  void aFirstLineBelowTheBoxIsRepaintedAsItIsDrawn() {
    // A thin box on the region's bottom edge: its first line's baseline
    // lies below the box, and the box cannot grow past the region.
    const TextRegion region(0, Rect{20, 54, 180, 60});
    TTreeRegionWindow& canvas = region.Canvas();
    region.Host().show();
    QVERIFY(QTest::qWaitForWindowExposed(&region.Host()));
    testing::SettlePaints();
    for (const char* typed : {"Hello", " World"}) {
      QTest::keyClicks(&canvas, typed);
      testing::SettlePaints();
      const TLPage& page = region.Node().Box()->Page();
      const TLParagraph& first = *page.Paragraphs().First();
      QVERIFY(page.y + first.y + first.Lines().First()->y > 60);
      QCOMPARE(testing::ShownPixels(region.Host(), canvas, canvas.rect()),
               canvas.GrabWhole().convertToFormat(QImage::Format_RGB32));
    }
  }

  void aShownCaretBlinks() {
    TextCaretOverlay::SetBlinking(true);
    const TextRegion region;
    QTest::keyClicks(&region.Canvas(), "a");
    // Shown at once, then off and on again.
    const QImage shown = region.Canvas().GrabWhole();
    QTRY_VERIFY(region.Canvas().GrabWhole() != shown);
    QTRY_VERIFY(region.Canvas().GrabWhole() == shown);
    TextCaretOverlay::SetBlinking(false);
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::RegionTextEditingTest)
#include "region_text_editing_test.moc"
