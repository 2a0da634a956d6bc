#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace captrix {

// Whether a file can be opened for reading.
using FileExistsTest = std::function<bool(const std::string&)>;

// True when `name` is a regular file that can be opened for reading.
bool FileExists(const std::string& name);

// True for an absolute name: a leading '/', two leading backslashes, or a
// colon as the second character ("C:\jobs.txt").
bool IsAbsoluteName(std::string_view name);

// `name` joined to `folder` with the native separator; an absolute name
// stays as it is.
std::string JoinToFolder(std::string_view folder, std::string_view name);

// The program's folder: the module path cut before its file name, without
// the separator in front of the name ("C:\Tools\prog.exe" gives "C:\Tools",
// "C:\prog.exe" gives "C:").
std::string ProgramDirectoryFromModulePath(std::string_view module_path);

// True for a command line (without the program name) of one "@name"
// argument: a batch run.
bool IsBatchCommandLine(std::span<const std::string> args);

// The start-up file list of a command line (`args` without the program
// name): a lone "@name" is a batch file, kept with its '@' and joined to
// `current_directory` when relative, without an existence test; otherwise
// every argument, relative ones joined to `current_directory`, made
// canonical (no "." or ".." steps, no links in the part that exists), each
// file once, in order. A name the start cannot open is reported when the
// files are opened (see StartupFileProblem), not dropped here; a second
// start hands the same list to the running instance.
std::vector<std::string> CollectStartupFiles(std::span<const std::string> args,
                                             std::string_view current_directory);

// Why the start cannot open the file at `path`, in a sentence for the
// person who named it (nothing there, a folder, not a regular file, not
// readable); empty when it is a regular file that can be read.
std::string StartupFileProblem(const std::string& path);

// The process-wide start-up file list, filled before the message loop and
// read once by the deferred start-up step. User-interface thread only.
std::vector<std::string>& StartupFiles();

// The program's folder, where the help file lies.
std::string& ProgramDirectory();

// The folder of an installed program's own files (its help), relative to
// the program's folder: where the build installs them ("../share/captrix").
std::string_view InstalledDataFolder();

// Where the program's own file `name` lies: beside the program, as in the
// build tree, else in `data_folder` joined to the program's folder, as
// when installed; beside the program when neither holds it.
std::string ProgramFilePath(std::string_view program_directory, std::string_view data_folder,
                            std::string_view name, const FileExistsTest& exists);

}  // namespace captrix
