/*
 * Gets plain text from clipboard data: first Qt's own text, then the first text/plain format
 * decoded by the character set its type names, then HTML reduced to plain text; none when there is
 * none of these.
 */
#include "shell/clipboard/clipboard_text.h"

#include <QMimeData>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace captrix {
namespace {

// The character set a "text/plain;charset=..." type names; empty for none.
QString CharsetOf(const QString& type) {
  const int at = type.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
  if (at < 0) {
    return {};
  }
  // For 'text/plain; charset="utf-16"; x=1', the text after "charset=" (8 characters) is cut at
  // ';', trimmed and unquoted, giving utf-16.
  QString charset = type.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
  charset.remove(QLatin1Char('"'));
  return charset;
}

}  // namespace

std::optional<QString> ClipboardPlainText(const QMimeData& data) {
  if (data.hasText()) {
    return data.text();
  }
  for (const QString& type : data.formats()) {
    if (!type.startsWith(QStringLiteral("text/plain"), Qt::CaseInsensitive)) {
      continue;
    }
    const QByteArray bytes = data.data(type);
    const QByteArray charset = CharsetOf(type).toLatin1();
    // With no charset named, the bytes are read as UTF-8.
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    if (!decoder.isValid()) {
      decoder = QStringDecoder(QStringDecoder::Utf8);  // a set Qt does not know
    }
    // Only the first text/plain format is used, even when others follow it.
    return decoder.decode(bytes);
  }
  if (data.hasHtml()) {
    return QTextDocumentFragment::fromHtml(data.html()).toPlainText();
  }
  return std::nullopt;
}

}  // namespace captrix
