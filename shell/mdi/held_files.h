#pragma once

#include <string>

class QWidget;

namespace captrix {

// Whether `path` and `other` name one existing file, however spelled: a
// relative name, a link, another path to the same file.
bool IsSameFile(const std::string& path, const std::string& other);

// Why the document window `saving` may not save as `path`: another document
// window of the program holds that file, and would later save over it; the
// sentence names that window. Empty when no other window holds it.
std::string HeldFileRefusal(const QWidget& saving, const std::string& path);

}  // namespace captrix
