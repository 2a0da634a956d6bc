/*
 * Puts the document's Clipboard interface over the Qt system clipboard. Writing is staged: Open
 * sets a flag, Empty starts a fresh QMimeData, SetData fills it, and Close hands it to the system
 * clipboard in one step, so SetData fails unless Empty ran since the last Close. Registered
 * formats get ids counting up from 0xC000 and travel under MIME types built from their names, with
 * rich text also under the RTF types. Availability answers are cached per format, and the cache is
 * cleared on a clipboard change notice, on reactivation of the application and on Close.
 */
#include "shell/clipboard/qt_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

#include "document/rtf/rtf_clipboard_format.h"
#include "shell/clipboard/clipboard_text.h"

namespace captrix {
namespace {

// The first registered format's id: plain text keeps its own.
constexpr ClipboardFormat kFirstRegisteredFormat = 0xC000;

// The MIME types other programs exchange RTF under, the first written too.
const char* const kRtfMimeTypes[] = {"text/rtf", "application/rtf"};

// Copies the span into a new QByteArray; the cast only reads uint8_t as char, which has the same
// size.
QByteArray Bytes(std::span<const std::uint8_t> data) {
  return QByteArray(reinterpret_cast<const char*>(data.data()),
                    static_cast<qsizetype>(data.size()));
}

// Copies the array's bytes into a vector; an empty array gives an empty vector.
std::vector<std::uint8_t> Bytes(const QByteArray& data) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(data.constData());
  return std::vector<std::uint8_t>(first, first + data.size());
}

}  // namespace

// Only a change to the main clipboard clears the cache; selection or find-buffer changes leave the
// cached answers as they are.
QtClipboard::QtClipboard(QClipboard* clipboard) : clipboard_(clipboard) {
  content_changed_ =
      QObject::connect(&Target(), &QClipboard::changed, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard) {
          available_.clear();
        }
      });
  // Back from another program, whose copy a missed notice would hide.
  activation_changed_ = QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged,
                                         [this](Qt::ApplicationState state) {
                                           if (state == Qt::ApplicationActive) {
                                             available_.clear();
                                           }
                                         });
}

// Both connections use lambdas that capture `this` with no context object, so they must be cut
// here or a later signal would reach a destroyed object.
QtClipboard::~QtClipboard() {
  QObject::disconnect(content_changed_);
  QObject::disconnect(activation_changed_);
}

// A null clipboard_ falls back to the application's clipboard, looked up again at each call.
QClipboard& QtClipboard::Target() const {
  return clipboard_ != nullptr ? *clipboard_ : *QGuiApplication::clipboard();
}

// Every character that is not an ASCII letter or digit becomes '-': "Rich Text Format" gives
// "application/x-captrix-Rich-Text-Format".
QString QtClipboard::MimeTypeOf(std::string_view name) {
  QString type = QStringLiteral("application/x-captrix-");
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    type.append(plain ? QChar::fromLatin1(c) : QChar('-'));
  }
  return type;
}

// An empty name gets 0, which no registered format has, since ids start at 0xC000; a name already
// registered gets its old id. Ids follow the count of names so far: the first name gets 0xC000,
// the second 0xC001, and nothing is ever removed, so ids stay distinct.
ClipboardFormat QtClipboard::RegisterFormat(std::string_view name) {
  if (name.empty()) {
    return 0;
  }
  if (const auto it = formats_.find(name); it != formats_.end()) {
    return it->second;
  }
  const auto format = static_cast<ClipboardFormat>(kFirstRegisteredFormat + formats_.size());
  formats_.emplace(std::string(name), format);
  names_.emplace(format, std::string(name));
  return format;
}

// An unregistered format has no types, which makes SetData and GetData fail for it; rich text
// lists the RTF types before its private one, so GetData tries them first.
std::vector<QString> QtClipboard::MimeTypesOf(ClipboardFormat format) const {
  const auto it = names_.find(format);
  if (it == names_.end()) {
    return {};
  }
  std::vector<QString> types;
  if (it->second == kRichTextFormatName) {
    types.assign(std::begin(kRtfMimeTypes), std::end(kRtfMimeTypes));
  }
  types.push_back(MimeTypeOf(it->second));
  return types;
}

// The owner window is ignored; a second Open before Close fails instead of nesting.
bool QtClipboard::Open(WindowHandle) {
  if (open_) {
    return false;
  }
  open_ = true;
  return true;
}

// Close only publishes when Empty staged data; setMimeData takes ownership, hence release.
// pending_ ends null, so another Open needs Empty again before SetData.
void QtClipboard::Close() {
  if (!open_) {
    return;
  }
  open_ = false;
  if (pending_ != nullptr) {
    available_.clear();
    Target().setMimeData(pending_.release());  // the clipboard owns it now
  }
}

// Replaces any staged data with an empty QMimeData; the system clipboard is unchanged until Close.
bool QtClipboard::Empty() {
  if (!open_) {
    return false;
  }
  pending_ = std::make_unique<QMimeData>();
  return true;
}

// Text stops at its first zero byte and is read as UTF-8: the bytes "hi\0xx" give "hi", and with
// no zero the whole span is used. Other formats are written under each of their MIME types.
bool QtClipboard::SetData(ClipboardFormat format, std::span<const std::uint8_t> data) {
  if (!open_ || pending_ == nullptr) {
    return false;
  }
  if (format == kClipboardText) {
    const auto end = std::find(data.begin(), data.end(), std::uint8_t{0});
    pending_->setText(
        QString::fromUtf8(Bytes(data.first(static_cast<std::size_t>(end - data.begin())))));
    return true;
  }
  const std::vector<QString> types = MimeTypesOf(format);
  if (types.empty()) {
    return false;
  }
  const QByteArray bytes = Bytes(data);
  for (const QString& type : types) {
    pending_->setData(type, bytes);
  }
  return true;
}

// A const method that fills the mutable cache: only the first question about a format after a
// change goes to the system.
bool QtClipboard::IsFormatAvailable(ClipboardFormat format) const {
  if (const auto known = available_.find(format); known != available_.end()) {
    return known->second;
  }
  return available_[format] = HoldsFormat(format);
}

// Text counts as present when any of the fallbacks of ClipboardPlainText finds some.
bool QtClipboard::HoldsFormat(ClipboardFormat format) const {
  const QMimeData* data = Target().mimeData();
  if (data == nullptr) {
    return false;
  }
  if (format == kClipboardText) {
    return ClipboardPlainText(*data).has_value();
  }
  const std::vector<QString> types = MimeTypesOf(format);
  return std::any_of(types.begin(), types.end(),
                     [data](const QString& type) { return data->hasFormat(type); });
}

// Reading needs an open clipboard. Text comes back as UTF-8 with no zero byte added; other formats
// come from the first of their MIME types present.
std::optional<std::vector<std::uint8_t>> QtClipboard::GetData(ClipboardFormat format) const {
  const QMimeData* data = Target().mimeData();
  if (!open_ || data == nullptr) {
    return std::nullopt;
  }
  if (format == kClipboardText) {
    const std::optional<QString> text = ClipboardPlainText(*data);
    if (!text) {
      return std::nullopt;
    }
    return Bytes(text->toUtf8());
  }
  for (const QString& type : MimeTypesOf(format)) {
    if (data->hasFormat(type)) {
      return Bytes(data->data(type));
    }
  }
  return std::nullopt;
}

}  // namespace captrix
