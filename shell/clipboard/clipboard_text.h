#pragma once

#include <QString>
#include <optional>

class QMimeData;

namespace captrix {

// The plain text the system clipboard's `data` offers: its text, or where
// it has none a "text/plain" type with a character set ("text/plain;
// charset=utf-8"), or else the text of its HTML. None when it offers no
// text in any of these forms.
std::optional<QString> ClipboardPlainText(const QMimeData& data);

}  // namespace captrix
