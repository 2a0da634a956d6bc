#include "shell/settings/recent_files.h"

#include <QSettings>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/support/same_file.h"
#include "platform/storage/atomic_file.h"

namespace captrix {
namespace {

constexpr char kSection[] = "Recent File List";

QString RecentFileKey(int index) {
  return QStringLiteral("%1/File%2").arg(QLatin1StringView(kSection)).arg(index + 1);
}

}  // namespace

TRecentFiles::TRecentFiles(QString profile_path, int max_files)
    : profile_path_(std::move(profile_path)), max_files_(max_files) {
  const QSettings profile(profile_path_, QSettings::IniFormat);
  for (int i = 0; i < max_files_; ++i) {
    const QString file = profile.value(RecentFileKey(i)).toString();
    if (!file.isEmpty()) {
      files_.push_back(file.toStdString());
    }
  }
}

void TRecentFiles::SaveMenuChoice(const std::string& opened) {
  // One file has one entry, however it was named when opened (through a
  // batch file's "../titles/x.rgn", or a link).
  const std::string path = std::filesystem::path(opened).is_absolute() ? FilePlace(opened) : opened;
  if (!files_.empty() && files_.front() == path) {
    // Already at the top, as stored: a batch run opens one template for
    // every title, and rewriting the profile each time costs more than
    // the title.
    return;
  }
  std::erase_if(files_, [&path](const std::string& file) { return IsSameFile(file, path); });
  files_.insert(files_.begin(), path);
  if (files_.size() > static_cast<std::size_t>(max_files_)) {
    files_.resize(static_cast<std::size_t>(max_files_));
  }
  Store();
}

std::optional<std::string> TRecentFiles::FileOfMenuId(int id) const {
  const int index = id - kFirstMenuId;
  if (index < 0 || index >= static_cast<int>(files_.size())) {
    return std::nullopt;
  }
  return files_[static_cast<std::size_t>(index)];
}

void TRecentFiles::Store() const {
  // The profile is written, under its lock file, as it goes: a process
  // that ends at once waits for the write, and none begins after.
  const WriteUnderWay under_way;
  if (!under_way) {
    return;
  }
  QSettings profile(profile_path_, QSettings::IniFormat);
  profile.remove(QLatin1StringView(kSection));
  for (std::size_t i = 0; i < files_.size(); ++i) {
    profile.setValue(RecentFileKey(static_cast<int>(i)), QString::fromStdString(files_[i]));
  }
}

}  // namespace captrix
