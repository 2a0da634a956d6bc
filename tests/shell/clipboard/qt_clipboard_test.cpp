// The document's clipboard over the system clipboard, offscreen.
#include "shell/clipboard/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>
#include <string>
#include <vector>

#include "document/rtf/rtf_clipboard_format.h"

namespace captrix {
namespace {

// Copies the view's characters as raw bytes, the form that SetData takes and GetData returns.
std::vector<std::uint8_t> BytesOf(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

class QtClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each slot, so every test starts from an empty system clipboard.
  void init() { QGuiApplication::clipboard()->clear(); }

  void textGoesOutAsUnicodeAndComesBackAsUtf8() {
    QtClipboard clipboard;
    QVERIFY(clipboard.Open(nullptr));
    QVERIFY(clipboard.Empty());
    // The system clipboard should receive this as a decoded Unicode string with the CR LF kept,
    // and GetData should give back the same UTF-8 bytes.
    const std::vector<std::uint8_t> text = BytesOf("\xD0\x96\xD1\x83\xD0\xBA\r\nab\0tail");
    QVERIFY(clipboard.SetData(kClipboardText, text));
    clipboard.Close();

    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("Жук\r\nab"));
    QVERIFY(clipboard.IsFormatAvailable(kClipboardText));
    QVERIFY(clipboard.Open(nullptr));
    QCOMPARE(clipboard.GetData(kClipboardText), std::optional(BytesOf("Жук\r\nab")));
    clipboard.Close();
  }

  // Other programs may offer their text only with a character set named,
  // or only as HTML: either pastes as text.
  void textOfferedOnlyWithACharsetOrAsHtmlIsText() {
    struct Offer {
      const char* type;
      QByteArray bytes;
      QString text;
    };
    // Each offer pairs a MIME type and its raw bytes with the string GetData must yield; for HTML
    // the tags are dropped and the entity is decoded.
    const Offer offers[] = {
        {"text/plain;charset=utf-8",
         QByteArray("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xE2\x88\x92"
                    "11"),
         QString::fromUtf8("Москва −11")},
        {"text/plain;charset=UTF-16LE", QByteArray("\x12\x04\x41\x00", 4), QString::fromUtf8("ВA")},
        {"text/html",
         QByteArray("<html><body><p>Vi\xE1\xBB\x87t &amp; <b>Nam</b></p></body></html>"),
         QString::fromUtf8("Việt & Nam")},
    };
    for (const Offer& offer : offers) {
      // setMimeData takes ownership of the object, so it is never deleted here.
      auto* data = new QMimeData();
      data->setData(QString::fromLatin1(offer.type), offer.bytes);
      QGuiApplication::clipboard()->setMimeData(data);
      // A new QtClipboard for each offer keeps what one round learned from affecting the next.
      QtClipboard clipboard;
      QVERIFY2(clipboard.IsFormatAvailable(kClipboardText), offer.type);
      QVERIFY(clipboard.Open(nullptr));
      const std::optional<std::vector<std::uint8_t>> text = clipboard.GetData(kClipboardText);
      clipboard.Close();
      QVERIFY2(text.has_value(), offer.type);
      QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(text->data()),
                                 static_cast<qsizetype>(text->size())),
               offer.text);
    }
    // An empty QMimeData offers no format at all, so text must then be unavailable.
    QGuiApplication::clipboard()->setMimeData(new QMimeData());
    QVERIFY(!QtClipboard().IsFormatAvailable(kClipboardText));
  }

  // The formats held are asked of the system once a change: every change,
  // by this program or another, is seen by the next question.
  void everyChangeOfTheContentIsSeenByTheNextQuestion() {
    QtClipboard clipboard;
    const ClipboardFormat rtf = RichTextFormat(clipboard);
    // Two rounds show that the RTF left behind and cleared in round one does not linger into round
    // two.
    for (int round = 0; round < 2; ++round) {
      QVERIFY(!clipboard.IsFormatAvailable(kClipboardText));
      QGuiApplication::clipboard()->setText("another program's");
      QVERIFY(clipboard.IsFormatAvailable(kClipboardText));
      QVERIFY(!clipboard.IsFormatAvailable(rtf));
      QVERIFY(clipboard.Open(nullptr));
      QVERIFY(clipboard.Empty());
      // Writing after Empty replaces the other program's text, so afterwards only RTF is held.
      QVERIFY(clipboard.SetData(rtf, BytesOf("{\\rtf1 a}")));
      clipboard.Close();
      QVERIFY(clipboard.IsFormatAvailable(rtf));
      QVERIFY(!clipboard.IsFormatAvailable(kClipboardText));
      // The clipboard is cleared from outside, with no call through `clipboard`, yet the next
      // question must see it.
      QGuiApplication::clipboard()->clear();
      QVERIFY(!clipboard.IsFormatAvailable(rtf));
    }
  }

  void rtfTravelsAsTextRtfForOtherPrograms() {
    QtClipboard clipboard;
    const ClipboardFormat rtf = RichTextFormat(clipboard);
    QVERIFY(rtf != 0 && rtf != kClipboardText);
    // Registering the same name again returns the id that RichTextFormat gave.
    QCOMPARE(clipboard.RegisterFormat(kRichTextFormatName), rtf);
    QVERIFY(!clipboard.IsFormatAvailable(rtf));

    QVERIFY(clipboard.Open(nullptr));
    QVERIFY(clipboard.Empty());
    QVERIFY(clipboard.SetData(rtf, BytesOf("{\\rtf1 a}")));
    QVERIFY(clipboard.SetData(kClipboardText, BytesOf("a")));
    clipboard.Close();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->data("text/rtf"), QByteArray("{\\rtf1 a}"));
    QCOMPARE(data->text(), QString("a"));

    // RTF another program put, under the other common name.
    auto* foreign = new QMimeData;
    // A foreign program using this MIME name must still count as RTF.
    foreign->setData("application/rtf", "{\\rtf1 b}");
    QGuiApplication::clipboard()->setMimeData(foreign);
    QVERIFY(clipboard.IsFormatAvailable(rtf));
    QVERIFY(!clipboard.IsFormatAvailable(kClipboardText));
    QVERIFY(clipboard.Open(nullptr));
    QCOMPARE(clipboard.GetData(rtf), std::optional(BytesOf("{\\rtf1 b}")));
    // A format that is not held gives nullopt rather than empty bytes.
    QCOMPARE(clipboard.GetData(kClipboardText), std::nullopt);
    clipboard.Close();
  }

  void privateFormatsTravelUnderTheirOwnName() {
    QtClipboard clipboard;
    const ClipboardFormat objects = clipboard.RegisterFormat("Captrix Objects");
    QVERIFY(clipboard.Open(nullptr));
    QVERIFY(clipboard.Empty());
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
    QVERIFY(clipboard.SetData(objects, bytes));
    // `objects + 7` was never returned by RegisterFormat, so SetData refuses it.
    QVERIFY(!clipboard.SetData(objects + 7, bytes));  // never registered
    clipboard.Close();
    // MimeTypeOf gives the MIME type under which a registered name is held on the system
    // clipboard.
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(
        QtClipboard::MimeTypeOf("Captrix Objects")));
    QVERIFY(clipboard.Open(nullptr));
    QCOMPARE(clipboard.GetData(objects), std::optional(bytes));
    clipboard.Close();
  }

  void nothingIsPutOutsideOpenAndEmpty() {
    QGuiApplication::clipboard()->setText("kept");
    QtClipboard clipboard;
    QVERIFY(!clipboard.Empty());
    QVERIFY(!clipboard.SetData(kClipboardText, BytesOf("lost")));
    QVERIFY(clipboard.Open(nullptr));
    // A second Open fails while the clipboard is already open.
    QVERIFY(!clipboard.Open(nullptr));                             // already open
    QVERIFY(!clipboard.SetData(kClipboardText, BytesOf("lost")));  // not emptied
    clipboard.Close();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    // Once closed, GetData returns nothing even though text is held.
    QCOMPARE(clipboard.GetData(kClipboardText), std::nullopt);  // closed
  }
};

}  // namespace captrix

// QTEST_MAIN creates the application object that QGuiApplication::clipboard needs, then runs the
// slots.
QTEST_MAIN(captrix::QtClipboardTest)
#include "qt_clipboard_test.moc"
