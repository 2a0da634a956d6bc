// The font dialog offscreen, on a catalog of made-up faces: what it shows
// of the caller's font and numbers, and what the lists, edits and sample
// write back.
#include "shell/fonts/font_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>
#include <memory>
#include <string>
#include <string_view>

#include "engine/support/resource_strings.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "resources/string_table.h"
#include "shell/fonts/font_example.h"
#include "shell/numeric_edits/integer_edit.h"
#include "tests/shell/support/fake_font_catalog.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/script_samples.h"

namespace captrix {
namespace {

namespace fd = font_dialog;

// The caller's side of the dialog: a font and its three numbers.
struct Edited {
  LOGFONTA font;
  std::int32_t tilt = 0;
  std::int32_t width = 100;
  std::int32_t step = 100;
};

Edited FontOf(const char* face, std::int32_t height = -16, std::int32_t weight = 400,
              std::uint8_t charset = 0) {
  Edited edited;
  SetFaceName(edited.font, face);
  edited.font.lfHeight = height;
  edited.font.lfWeight = weight;
  edited.font.lfCharSet = charset;
  return edited;
}

class Dialog {
 public:
  explicit Dialog(Edited& edited, const char* sample = nullptr)
      : dialog_(nullptr, &edited.font, &edited.tilt, &edited.width, &edited.step, sample) {
    dialog_.show();
  }
  // With a text box's letters as the sample.
  Dialog(Edited& edited, std::u32string_view letters)
      : dialog_(nullptr, &edited.font, &edited.tilt, &edited.width, &edited.step, letters) {
    dialog_.show();
  }

  TIntEdit& Edit(int id) { return *dynamic_cast<TIntEdit*>(dialog_.Control(id)); }
  QListWidget& List(int id) { return *qobject_cast<QListWidget*>(dialog_.Control(id)); }
  QComboBox& Scripts() { return *qobject_cast<QComboBox*>(dialog_.Control(fd::kScriptListId)); }
  QLineEdit& Sample() { return *qobject_cast<QLineEdit*>(dialog_.Control(fd::kSampleId)); }
  TFontExample& Preview() { return dialog_.Preview(); }
  bool Exposed() { return QTest::qWaitForWindowExposed(&dialog_); }
  QString Selected(int id) {
    const QListWidgetItem* item = List(id).currentItem();
    return item != nullptr ? item->text() : QString();
  }

  // Replaces the text of edit `id` as the user does: select all, type.
  void Type(int id, const char* text) {
    QTest::keyClick(&Edit(id), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&Edit(id), text);
    QCoreApplication::processEvents();  // the edit posts its notice
  }

 private:
  SelectFontExDialog dialog_;
};

}  // namespace

class FontDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallStringTable(&resources::FindString); }
  void init() {
    ui_ = std::make_unique<testing::RecordingUiHooks>();
    catalog_ = std::make_unique<testing::FakeFontCatalog>();
  }
  void cleanup() {
    catalog_.reset();
    ui_.reset();
  }

  void aPixelHeightShowsAsPointsAndANewSizeIsStoredAsAHeight() {
    Edited edited = FontOf("Alpha Sans", -16);
    Dialog dialog(edited);
    QCOMPARE(dialog.Edit(fd::kSizeId).Text(), QStringLiteral("12"));
    dialog.Type(fd::kSizeId, "13");
    QCOMPARE(edited.font.lfHeight, -17);
  }

  void aFaceThatIsNotInstalledGivesWayToTheFirstFace() {
    Edited edited = FontOf("Gamma Missing");
    Dialog dialog(edited);
    QCOMPARE(dialog.Selected(fd::kFaceListId), QStringLiteral("Alpha Sans"));
    QCOMPARE(FaceNameOf(edited.font), "Alpha Sans");
    QCOMPARE(dialog.List(fd::kFaceListId).count(), 3);  // no bitmap face
  }

  void aFaceIsFoundByItsBeginningIgnoringCase() {
    Edited edited = FontOf("BETA serif");
    Dialog dialog(edited);
    QCOMPARE(dialog.Selected(fd::kFaceListId), QStringLiteral("beta Serif"));
    QCOMPARE(dialog.Scripts().currentText(), QStringLiteral("Western"));
  }

  void aTiltBeyondSixtyShowsAsSixtyAndIsWrittenBackWhenPainted() {
    Edited edited = FontOf("Alpha Sans");
    edited.tilt = 75;
    Dialog dialog(edited);
    QCOMPARE(dialog.Edit(fd::kTiltId).Text(), QStringLiteral("60"));
    QCOMPARE(edited.tilt, 75);  // not yet painted
    QVERIFY(dialog.Exposed());
    QTRY_COMPARE(edited.tilt, 60);
  }

  void weight500MatchesRegularAndBoldAndTheLastEntryStaysSelected() {
    Edited edited = FontOf("Alpha Sans", -16, 500);
    Dialog dialog(edited);
    QCOMPARE(dialog.Selected(fd::kStyleListId), QStringLiteral("Bold"));
    QCOMPARE(edited.font.lfWeight, 500);  // nothing is taken before a change
  }

  void theScriptListSelectsAndChangesTheCharacterSet() {
    Edited edited = FontOf("Alpha Sans", -16, 700, 204);
    Dialog dialog(edited);
    QCOMPARE(dialog.Scripts().currentText(), QStringLiteral("Cyrillic"));
    QCOMPARE(dialog.Selected(fd::kStyleListId), QStringLiteral("Bold"));

    dialog.Scripts().setCurrentIndex(0);  // Western
    QCOMPARE(edited.font.lfCharSet, std::uint8_t{0});
    QCOMPARE(edited.font.lfWeight, 700);
    QCOMPARE(edited.font.lfHeight, -16);
    QCOMPARE(edited.font.lfWidth, 0);  // the enumerated font's own is dropped
  }

  void aStyleOrFaceChangeTakesTheFontButKeepsTheCharacterSet() {
    Edited edited = FontOf("Alpha Sans", -16, 400, 204);
    Dialog dialog(edited);
    dialog.List(fd::kStyleListId).setCurrentRow(3);  // Bold Italic
    QCOMPARE(edited.font.lfWeight, 700);
    QVERIFY(edited.font.lfItalic != 0);
    QCOMPARE(edited.font.lfCharSet, std::uint8_t{204});
    QCOMPARE(edited.font.lfHeight, -16);

    // beta Serif has no Cyrillic: its first script is taken, but only the
    // script list changes the character set.
    dialog.List(fd::kFaceListId).setCurrentRow(2);
    QCOMPARE(FaceNameOf(edited.font), "beta Serif");
    QCOMPARE(dialog.Scripts().currentText(), QStringLiteral("Western"));
    QCOMPARE(dialog.Selected(fd::kStyleListId), QStringLiteral("Regular"));
    QCOMPARE(edited.font.lfWeight, 400);
    QCOMPARE(edited.font.lfCharSet, std::uint8_t{204});
  }

  // A symbol face among the installed ones offers the Symbol script alone,
  // and a change to it takes that script: its letters are the symbols its
  // glyphs show, not the Western letters of their codes.
  void aSymbolFaceIsOfferedAndTakenWithTheSymbolScript() {
    catalog_.reset();  // the installed faces
    Edited edited = FontOf("DejaVu Sans", -16, 400, 161);
    Dialog dialog(edited);
    QCOMPARE(dialog.Scripts().currentText(), QStringLiteral("Greek"));
    const QList<QListWidgetItem*> found =
        dialog.List(fd::kFaceListId)
            .findItems(QStringLiteral("Standard Symbols PS"), Qt::MatchExactly);
    if (found.isEmpty()) {
      QSKIP("Standard Symbols PS is not installed");
    }
    dialog.List(fd::kFaceListId).setCurrentItem(found.front());
    QCOMPARE(FaceNameOf(edited.font), "Standard Symbols PS");
    QCOMPARE(dialog.Scripts().count(), 1);
    QCOMPARE(dialog.Scripts().currentText(), QStringLiteral("Symbol"));
    QCOMPARE(edited.font.lfCharSet, kSymbolCharset);
    // A text face again: the symbol set stays until a script is chosen, as
    // for any face change.
    dialog.List(fd::kFaceListId)
        .setCurrentItem(
            dialog.List(fd::kFaceListId).findItems("DejaVu Sans", Qt::MatchExactly).front());
    QCOMPARE(edited.font.lfCharSet, kSymbolCharset);
    dialog.Scripts().setCurrentIndex(dialog.Scripts().findText(QStringLiteral("Greek")));
    QCOMPARE(edited.font.lfCharSet, std::uint8_t{161});
  }

  void theNumbersAndTheSampleReachThePreview() {
    Edited edited = FontOf("Alpha Sans");
    Dialog dialog(edited, "\xD4\xF4");
    QCOMPARE(dialog.Sample().text(), QStringLiteral("\u0424\u0444"));
    dialog.Type(fd::kWidthId, "150");
    dialog.Type(fd::kStepId, "5");
    dialog.Type(fd::kTiltId, "-20");
    QCOMPARE(edited.width, 150);
    QCOMPARE(edited.step, 10);
    QCOMPARE(edited.tilt, -20);

    dialog.Sample().setFocus();
    QVERIFY(dialog.Sample().hasFocus());
    dialog.Sample().selectAll();
    QTest::sendKeyEvent(QTest::Click, &dialog.Sample(), Qt::Key_unknown, QStringLiteral("\u042F"),
                        Qt::NoModifier);
    QTest::keyClicks(&dialog.Sample(), " 0123456789abcdefghijklmnopqrstuvwxyz");
    QCOMPARE(dialog.Preview().Text(), std::string("\xDF 0123456789abcdefghijklmnopqrs"));
  }

  // The sample field shows the letters the preview draws: the caller's
  // bytes, and the letters typed into it, are read in the code page of the
  // font's script, whichever script that is; the fixed sample of an empty
  // text box as well.
  void theSampleShowsTheLettersOfTheFontsScript_data() {
    testing::AddScriptSampleRows();
    QTest::newRow("an empty box, Western") << 0 << QStringLiteral("AaZz\u00C0\u00E0\u00DF\u00FF");
    QTest::newRow("an empty box, Cyrillic")
        << 204 << QStringLiteral("AaZz\u0410\u0430\u042F\u044F");
  }
  void theSampleShowsTheLettersOfTheFontsScript() {
    QFETCH(int, charset);
    QFETCH(QString, letters);
    const testing::FixedAdvanceFonts fonts;  // every face is had in every script
    Edited edited = FontOf("Alpha Sans", -16, 400, static_cast<std::uint8_t>(charset));
    const int code_page = CodePageOfCharset(static_cast<std::uint8_t>(charset));
    const std::string bytes = Utf8ToCodePage(code_page, letters.toStdString());
    Dialog dialog(edited, bytes.c_str());
    QCOMPARE(dialog.Preview().CodePage(), code_page);
    QCOMPARE(dialog.Sample().text(), letters);

    dialog.Sample().setFocus();
    dialog.Sample().clear();
    QTest::sendKeyEvent(QTest::Click, &dialog.Sample(), Qt::Key_unknown, letters, Qt::NoModifier);
    QCOMPARE(dialog.Preview().Text(), bytes);
  }

  // Another script reads the preview's bytes as its letters: the field
  // follows.
  void theSampleFollowsTheScriptChosen() {
    const testing::FixedAdvanceFonts fonts;
    Edited edited = FontOf("Alpha Sans");
    Dialog dialog(edited, "Caf\xE9");
    QCOMPARE(dialog.Sample().text(), QStringLiteral("Caf\u00E9"));
    dialog.Scripts().setCurrentIndex(1);  // Cyrillic
    QCOMPARE(edited.font.lfCharSet, std::uint8_t{204});
    QCOMPARE(dialog.Preview().Text(), std::string("Caf\xE9"));
    QCOMPARE(dialog.Sample().text(), QStringLiteral("Caf\u0439"));
  }

  // A text box's letters are the sample as letters: the field shows them
  // and the preview draws each in the script of the edited face that holds
  // it, as the box writes it: a Western box's Vietnamese name as the face's
  // code page 1258 font draws the box's codes of it, each mark on its
  // letter. Another script chosen keeps the letters, as the box keeps them.
  void aBoxsLettersAreTheSample_data() {
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("holder");  // the script the box holds them in
    QTest::addColumn<QByteArray>("codes");
    const QByteArray vietnamese("Nguy\xEA\xDEn Thi\xF2");
    QTest::newRow("Vietnamese in a Western box")
        << 0 << QStringLiteral("Nguy\u1EC5n Th\u1ECB") << 163 << vietnamese;
    QTest::newRow("Vietnamese") << 163 << QStringLiteral("Nguy\u1EC5n Th\u1ECB") << 163
                                << vietnamese;
    QTest::newRow("Romanian, Central European")
        << 238 << QStringLiteral("\u015Etefan \u0162u\u0163u") << 238
        << QByteArray("\xAAtefan \xDEu\xFEu");
    QTest::newRow("Cyrillic") << 204 << QStringLiteral("\u041C\u043E\u0441\u043A\u0432\u0430")
                              << 204 << QByteArray("\xCC\xEE\xF1\xEA\xE2\xE0");
    QTest::newRow("Greek") << 161 << QStringLiteral("\u0391\u03B8\u03AE\u03BD\u03B1") << 161
                           << QByteArray("\xC1\xE8\xDE\xED\xE1");
    QTest::newRow("Turkish") << 162 << QStringLiteral("\u0130stanbul \u011F") << 162
                             << QByteArray("\xDDstanbul \xF0");
    QTest::newRow("Western") << 0 << QStringLiteral("\u00C7\u00E0 et l\u00E0") << 0
                             << QByteArray("\xC7\xE0 et l\xE0");
  }
  void aBoxsLettersAreTheSample() {
    QFETCH(int, charset);
    QFETCH(QString, letters);
    QFETCH(int, holder);
    QFETCH(QByteArray, codes);
    catalog_.reset();  // the installed faces
    Edited edited = FontOf("DejaVu Sans", -32, 400, static_cast<std::uint8_t>(charset));
    const std::u32string box_letters = letters.toStdU32String();
    Dialog dialog(edited, box_letters);
    QVERIFY(dialog.Exposed());
    QVERIFY(dialog.Preview().DrawsLetters());
    QCOMPARE(dialog.Preview().Letters(), box_letters);
    QCOMPARE(dialog.Sample().text(), letters);
    Edited holding = FontOf("DejaVu Sans", -32, 400, static_cast<std::uint8_t>(holder));
    Dialog of_codes(holding, codes.constData());
    QVERIFY(of_codes.Exposed());
    const QImage drawn = dialog.Preview().grab().toImage();
    QCOMPARE(drawn, of_codes.Preview().grab().toImage());

    const int other = dialog.Scripts().findText(charset == 204 ? QStringLiteral("Western")
                                                               : QStringLiteral("Cyrillic"));
    QVERIFY(other >= 0);
    dialog.Scripts().setCurrentIndex(other);
    QVERIFY(edited.font.lfCharSet != charset);
    QCOMPARE(dialog.Preview().Letters(), box_letters);
    QCOMPARE(dialog.Sample().text(), letters);
    QCOMPARE(dialog.Preview().grab().toImage(), drawn);
  }

  // Letters typed into the sample of a box's letters stay the letters
  // typed, whichever script holds them; the sample emptied draws nothing.
  void lettersTypedIntoABoxsSampleStayLetters() {
    const testing::FixedAdvanceFonts fonts;
    Edited edited = FontOf("Alpha Sans");
    Dialog dialog(edited, std::u32string_view(U"Nguy\u1EC5n"));
    QVERIFY(dialog.Exposed());
    dialog.Sample().setFocus();
    QTRY_VERIFY(dialog.Sample().hasFocus());
    dialog.Sample().clear();
    QVERIFY(dialog.Preview().DrawsLetters());
    QVERIFY(dialog.Preview().Letters().empty());
    QTest::sendKeyEvent(QTest::Click, &dialog.Sample(), Qt::Key_unknown,
                        QStringLiteral("Th\u1ECB \u0416"), Qt::NoModifier);
    QCOMPARE(dialog.Preview().Letters(), std::u32string(U"Th\u1ECB \u0416"));
    // Without letters the preview keeps its own text.
    Dialog without(edited, std::u32string_view());
    QVERIFY(!without.Preview().DrawsLetters());
    QCOMPARE(without.Preview().Text(), std::string("AaGg\xD4\xF4\xDF\xFF"));
  }

  void withoutASampleThePreviewKeepsItsOwnText() {
    Edited edited = FontOf("Alpha Sans");
    Dialog dialog(edited, "");
    QCOMPARE(dialog.Preview().Text(), std::string("AaGg\xD4\xF4\xDF\xFF"));
    QCOMPARE(dialog.Sample().text(), QStringLiteral("AaGg\u0424\u0444\u042F\u044F"));
  }

 private:
  std::unique_ptr<testing::RecordingUiHooks> ui_;
  std::unique_ptr<testing::FakeFontCatalog> catalog_;
};

}  // namespace captrix

QTEST_MAIN(captrix::FontDialogTest)
#include "font_dialog_test.moc"
