#pragma once

#include <string>

namespace captrix {

// What "the same file" is, in two rules: one file however reached
// (IsSameFile), and one place however spelt (FilePlace).

// The place `path` names, however spelled: rooted (a relative name is
// taken from the current folder), every symbolic link on the way followed
// as a write through it would (a dangling one to the file it would make, a
// link to a link to its end, a linked folder), "." and ".." taken where
// they stand. Names of one place give one text, whether the file is there
// or not yet written; two hard links to one file are two places. A batch run orders its lines by
// it: an image is written by replacing its name, so a later line that names that place reads the
// new file, and one that names another link to the old file does not.
std::string FilePlace(const std::string& path);

// Whether `path` and `other` name one file: where both exist, one file
// however reached (a hard link too); else one place (FilePlace). Empty
// names are no file. The files open windows hold, the files named at start
// and the recent files are told apart by it.
bool IsSameFile(const std::string& path, const std::string& other);

// Where the picture `name` that the file `file` names (a template's
// background or texture) is found: an absolute name as it is; a relative
// one beside `file`, wherever the program was started, with the folder it
// lands in resolved as FilePlace resolves it (so that a report names
// "/jobs/bg.png", not "/jobs/batch/../bg.png") and its own last part kept
// as written (a link there is still named by its own name). An empty name,
// or a file with no name of its own yet, leaves `name` as it is.
std::string PlaceBeside(const std::string& file, const std::string& name);

}  // namespace captrix
