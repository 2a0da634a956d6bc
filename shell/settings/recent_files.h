#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace captrix {

// The recent-files list: the last opened documents, newest first, kept in
// the profile file "CAPTRIX.INI". User-interface thread only.
class TRecentFiles {
 public:
  static constexpr int kMaxFiles = 9;
  // The menu id of the first entry; the others follow.
  static constexpr int kFirstMenuId = 30001;

  // Reads the list from `profile_path` (an INI file).
  explicit TRecentFiles(QString profile_path, int max_files = kMaxFiles);

  // Puts `opened`, an absolute path made canonical, at the top (moving it when listed)
  // and stores the list; a path already at the top leaves the list and the
  // profile as they are.
  void SaveMenuChoice(const std::string& opened);
  // The file of menu id `id`, if there is one.
  std::optional<std::string> FileOfMenuId(int id) const;
  const std::vector<std::string>& Files() const { return files_; }

 private:
  void Store() const;

  QString profile_path_;
  int max_files_;
  std::vector<std::string> files_;
};

// The profile file name handed to the recent-files list.
inline constexpr const char* kIniFileName = "CAPTRIX.INI";

}  // namespace captrix
