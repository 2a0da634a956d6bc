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

std::vector<std::uint8_t> BytesOf(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace

class QtClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QGuiApplication::clipboard()->clear(); }

  void textGoesOutAsUnicodeAndComesBackAsUtf8() {
    QtClipboard clipboard;
    QVERIFY(clipboard.Open(nullptr));
    QVERIFY(clipboard.Empty());
    const std::vector<std::uint8_t> text = BytesOf("\xD0\x96\xD1\x83\xD0\xBA\r\nab\0tail");
    QVERIFY(clipboard.SetData(kClipboardText, text));
    clipboard.Close();

    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("Жук\r\nab"));
    QVERIFY(clipboard.IsFormatAvailable(kClipboardText));
    QVERIFY(clipboard.Open(nullptr));
    QCOMPARE(clipboard.GetData(kClipboardText), std::optional(BytesOf("Жук\r\nab")));
    clipboard.Close();
  }

  void rtfTravelsAsTextRtfForOtherPrograms() {
    QtClipboard clipboard;
    const ClipboardFormat rtf = RichTextFormat(clipboard);
    QVERIFY(rtf != 0 && rtf != kClipboardText);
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
    foreign->setData("application/rtf", "{\\rtf1 b}");
    QGuiApplication::clipboard()->setMimeData(foreign);
    QVERIFY(clipboard.IsFormatAvailable(rtf));
    QVERIFY(!clipboard.IsFormatAvailable(kClipboardText));
    QVERIFY(clipboard.Open(nullptr));
    QCOMPARE(clipboard.GetData(rtf), std::optional(BytesOf("{\\rtf1 b}")));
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
    QVERIFY(!clipboard.SetData(objects + 7, bytes));  // never registered
    clipboard.Close();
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
    QVERIFY(!clipboard.Open(nullptr));                             // already open
    QVERIFY(!clipboard.SetData(kClipboardText, BytesOf("lost")));  // not emptied
    clipboard.Close();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    QCOMPARE(clipboard.GetData(kClipboardText), std::nullopt);  // closed
  }
};

}  // namespace captrix

QTEST_MAIN(captrix::QtClipboardTest)
#include "qt_clipboard_test.moc"
