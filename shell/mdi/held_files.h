#pragma once

#include <string>

class QWidget;

namespace captrix {

// Why a file may not be written at `path`: a document window of the
// program other than `saving` (null: any) holds that file, and would later
// save over it or show what is no longer there. The sentence names the
// file that window shows. Empty when no other window holds it.
std::string HeldFileRefusal(const QWidget* saving, const std::string& path);

}  // namespace captrix
