#pragma once

#include <QMetaObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/services/clipboard.h"

class QClipboard;
class QMimeData;

namespace captrix {

// The document's clipboard over the system clipboard. Plain text goes out
// and comes back as Unicode text; a registered format travels under its own
// name as a private MIME type, and "Rich Text Format" also as "text/rtf" so
// that other programs exchange RTF with us. Data put between Empty and Close
// becomes the clipboard's content at Close, in one piece. What formats the
// clipboard holds is asked of the system once a change of its content (or
// of the program's activation): the command enablers ask at every idle
// pass, and each question is a round trip to the window system.
// User-interface thread only.
class QtClipboard final : public Clipboard {
 public:
  // Acts on `clipboard` (the application's when null).
  explicit QtClipboard(QClipboard* clipboard = nullptr);
  ~QtClipboard() override;
  QtClipboard(const QtClipboard&) = delete;
  QtClipboard& operator=(const QtClipboard&) = delete;

  ClipboardFormat RegisterFormat(std::string_view name) override;
  bool Open(WindowHandle owner) override;
  void Close() override;
  bool Empty() override;
  bool SetData(ClipboardFormat format, std::span<const std::uint8_t> data) override;
  bool IsFormatAvailable(ClipboardFormat format) const override;
  std::optional<std::vector<std::uint8_t>> GetData(ClipboardFormat format) const override;

  // The private MIME type a registered format travels under.
  static QString MimeTypeOf(std::string_view name);

 private:
  // The MIME types a registered format is read from, the first preferred.
  std::vector<QString> MimeTypesOf(ClipboardFormat format) const;
  // Whether the system clipboard holds `format` now.
  bool HoldsFormat(ClipboardFormat format) const;
  QClipboard& Target() const;

  QClipboard* clipboard_;
  // Whether each format asked about is there, since the last change.
  mutable std::map<ClipboardFormat, bool> available_;
  QMetaObject::Connection content_changed_;
  QMetaObject::Connection activation_changed_;
  std::map<std::string, ClipboardFormat, std::less<>> formats_;
  std::map<ClipboardFormat, std::string> names_;
  std::unique_ptr<QMimeData> pending_;  // what is put between Empty and Close
  bool open_ = false;
};

}  // namespace captrix
