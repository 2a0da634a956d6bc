/*
 * Turns a command line and the program's module path into the file names the start works with.
 * JoinToFolder, guided by IsAbsoluteName, anchors relative names to a folder. CollectStartupFiles
 * uses it either to keep a lone "@name" batch file or to list the named files once each.
 * StartupFileProblem later says in a sentence why a listed path cannot be opened. StartupFiles and
 * ProgramDirectory hand out process-wide state held in function-local statics.
 */
#include "shell/startup/startup_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/support/path_parts.h"
#include "engine/support/same_file.h"
#include "platform/storage/regular_file.h"

namespace captrix {
namespace {

constexpr char kSeparator = '/';

// `name` as a start reports and opens it: joined to `folder`, and, when
// rooted, the place it names (FilePlace), so that a file named twice,
// however spelt, is one entry.
std::string StartupPath(std::string_view folder, std::string_view name) {
  std::string joined = JoinToFolder(folder, name);
  // Only a joined name beginning with '/' goes through FilePlace. One that is absolute by a drive
  // letter or two leading backslashes is returned just as joined.
  return joined.starts_with(kSeparator) ? FilePlace(joined) : joined;
}

}  // namespace

bool FileExists(const std::string& name) {
  return OpenRegularFile(name) != nullptr;
}

bool IsAbsoluteName(std::string_view name) {
  // Only the second character is tested for a colon: "C:x" is absolute, while "ab:c" and an empty
  // name are not.
  return (!name.empty() && name[0] == '/') || name.starts_with("\\\\") ||
         (name.size() >= 2 && name[1] == ':');
}

std::string JoinToFolder(std::string_view folder, std::string_view name) {
  if (IsAbsoluteName(name)) {
    return std::string(name);
  }
  std::string joined(folder);
  // An empty folder still gets the separator: folder "" and name "a" give "/a". Folder "/tmp/" and
  // name "a" give "/tmp/a", with no second separator.
  if (joined.empty() || !IsPathSeparator(joined.back())) {
    joined += kSeparator;
  }
  joined += name;
  return joined;
}

std::string ProgramDirectoryFromModulePath(std::string_view module_path) {
  std::size_t name = module_path.size();
  // The scan stops after the last separator or colon. "/usr/bin/prog" leaves name at 9 and end at
  // 8, giving "/usr/bin". "C:prog" stops after the colon and keeps "C:". Both "prog" and "/prog"
  // give "".
  while (name > 0 && !IsPathSeparator(module_path[name - 1]) && module_path[name - 1] != ':') {
    --name;
  }
  std::size_t end = name;
  if (name >= 1 && IsPathSeparator(module_path[name - 1])) {
    end = name - 1;
  }
  return std::string(module_path.substr(0, end));
}

bool IsBatchCommandLine(std::span<const std::string> args) {
  return args.size() == 1 && args[0].starts_with('@');
}

std::vector<std::string> CollectStartupFiles(std::span<const std::string> args,
                                             std::string_view current_directory) {
  std::vector<std::string> files;
  if (IsBatchCommandLine(args)) {
    const std::string_view batch = std::string_view(args[0]).substr(1);
    // The '@' is kept in either case: "@/tmp/b" stays as given, while "@b" in "/home/u" becomes
    // "@/home/u/b".
    files.push_back(IsAbsoluteName(batch) ? args[0] : '@' + JoinToFolder(current_directory, batch));
    return files;
  }
  for (const std::string& arg : args) {
    std::string path = StartupPath(current_directory, arg);
    // The list grows only when no earlier entry is the same file by IsSameFile. The first spelling
    // of a file keeps its place, and later ones are dropped.
    if (std::ranges::none_of(files,
                             [&path](const std::string& file) { return IsSameFile(file, path); })) {
      files.push_back(std::move(path));
    }
  }
  return files;
}

std::string StartupFileProblem(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return "There is no such file.";
  }
  if (status.type() == std::filesystem::file_type::directory) {
    return "It is a folder, not a file.";
  }
  // A look-up that failed says why: not as a file of another kind.
  if (error == std::errc::filename_too_long) {
    return "Its name is too long.";
  }
  if (error == std::errc::too_many_symbolic_link_levels) {
    return "It goes through too many levels of symbolic links.";
  }
  if (error || status.type() != std::filesystem::file_type::regular) {
    return "It is not a regular file.";
  }
  if (!FileExists(path)) {
    return "It may not be read.";
  }
  return {};
}

std::vector<std::string>& StartupFiles() {
  static std::vector<std::string> files;
  return files;
}

std::string& ProgramDirectory() {
  static std::string directory;
  return directory;
}

std::string_view InstalledDataFolder() {
  return CAPTRIX_INSTALLED_DATA_FOLDER;
}

std::string ProgramFilePath(std::string_view program_directory, std::string_view data_folder,
                            std::string_view name, const FileExistsTest& exists) {
  std::string beside = JoinToFolder(program_directory, name);
  if (exists(beside)) {
    return beside;
  }
  std::string installed = JoinToFolder(JoinToFolder(program_directory, data_folder), name);
  return exists(installed) ? installed : beside;
}

}  // namespace captrix
