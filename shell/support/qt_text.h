#pragma once

#include <QString>
#include <string_view>

namespace captrix {

// UTF-8 text of the program's own (messages, resource strings) as a Qt string.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace captrix
