#pragma once

#include <string>

namespace captrix {

// The one rule of what "the same file" is, for every part of the program
// that asks: the held files of open windows, a batch run's order of lines,
// the files named at start and the recent files.

// The place `path` names, however spelled: rooted (a relative name is
// taken from the current folder), with its nearest existing folder
// resolved (links, "." and ".."), and the part not there yet added as
// written, without "." and ".." steps. Names of one place give one text,
// whether the file is there or not yet written.
std::string FilePlace(const std::string& path);

// Whether `path` and `other` name one file: where both exist, one file
// however reached (a hard link too); else one place (FilePlace). Empty
// names are no file.
bool IsSameFile(const std::string& path, const std::string& other);

}  // namespace captrix
