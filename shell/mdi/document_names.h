#pragma once

#include <span>
#include <string>

class QWidget;

namespace captrix {

// The name by which the program shows a document's file, in captions, the
// Windows menu, refusals and questions: the file's name, with as many of
// its folders before it as tell it apart from every other file of the same
// name in `others` ("news/a.rgn" beside "sport/a.rgn"). Names of the same
// file (however spelled) and other names are not told apart from.
std::string DistinctFileName(const std::string& path, std::span<const std::string> others);

// DistinctFileName of `window`'s file `path` among the files of the other
// document windows shown in the program (a batch run's hidden copies are
// not shown); the bare file name while there is no MDI client.
std::string ShownFileName(const QWidget* window, const std::string& path);

}  // namespace captrix
