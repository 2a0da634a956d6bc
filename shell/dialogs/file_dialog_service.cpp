/*
 * Builds and runs file dialogs through whichever FileDialogService is installed, the Qt one by
 * default. A save request goes to CheckedSaveDialog. An open request gets a QFileDialog set up by
 * ConfigureFileDialog, which turns each FileFilter into a Qt name filter, selects the requested
 * one, keeps the default suffix in step with the filter shown and routes delete to the trash. The
 * answer carries the chosen paths and the 1-based number of the filter shown at the end, or
 * nothing on cancel.
 */
#include "shell/dialogs/file_dialog_service.h"

#include <QFileDialog>
#include <QStringList>
#include <algorithm>

#include "shell/dialogs/checked_save_dialog.h"
#include "shell/dialogs/file_dialog_trash.h"

namespace captrix {
namespace {

// The default service; g_installed, when not null, takes its place and is not owned here.
QtFileDialogService g_qt_service;
FileDialogService* g_installed = nullptr;

// The 1-based number of the filter `shown` among `name_filters`; the first
// when it is none of them.
int FilterNumber(const QStringList& name_filters, const QString& shown) {
  // indexOf gives -1 for a filter not listed, so 0 is raised to 1: with filters A and B, shown B
  // gives 2, while shown C gives 1.
  return std::max(static_cast<int>(name_filters.indexOf(shown)) + 1, 1);
}

}  // namespace

std::string QtNameFilter(const FileFilter& filter) {
  std::string description = filter.description;
  // The description usually names its patterns already: "Targa (*.tga)".
  const std::size_t open = description.rfind(" (");
  if (open != std::string::npos && description.ends_with(')')) {
    description.erase(open);
  }
  std::string patterns;
  for (const std::string& pattern : filter.patterns) {
    if (!patterns.empty()) {
      patterns += ' ';
    }
    // Patterns are joined by spaces, so {"*.tga", "*.*"} under "Images" gives "Images (*.tga *)".
    patterns += pattern == "*.*" ? "*" : pattern;
  }
  return description + " (" + patterns + ")";
}

std::string FilterSuffix(const FileFilter& filter) {
  if (filter.patterns.empty()) {
    return {};
  }
  const std::string& pattern = filter.patterns.front();
  const std::size_t dot = pattern.find('.');
  if (dot == std::string::npos) {
    return {};
  }
  // Takes what follows the first dot and stops at a wildcard or separator: "*.rgn" gives "rgn",
  // "*.tga;*.bmp" gives "tga" and "*.*" gives nothing. A npos from find_first_of is clamped to the
  // size, so erase then removes nothing.
  std::string suffix = pattern.substr(dot + 1);
  suffix.erase(std::min(suffix.find_first_of("*?;"), suffix.size()));
  return suffix;
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setWindowTitle(QString::fromStdString(request.title));
  dialog.setDirectory(QString::fromStdString(request.folder));
  QStringList name_filters;
  for (const FileFilter& filter : request.filters) {
    name_filters << QString::fromStdString(QtNameFilter(filter));
  }
  dialog.setNameFilters(name_filters);
  // An index outside 1..count leaves Qt's own selection in place.
  const int index = request.filter_index - 1;
  if (index >= 0 && index < name_filters.size()) {
    dialog.selectNameFilter(name_filters[index]);
  }
  // The extension of the filter shown is added inside the dialog to a name
  // typed without one: a save dialog's question before replacing a file
  // sees the name that will be written, and an open dialog finds the file
  // it proposes, whose name it shows without its extension.
  const std::vector<FileFilter> filters = request.filters;
  // The filters are copied into the lambda because the request may be gone before the user changes
  // the filter. The nth name filter was made from the nth FileFilter, so one index serves both
  // lists, and a filter that is not found clears the suffix.
  const auto follow_filter = [&dialog, filters, name_filters](const QString& shown) {
    const auto at = name_filters.indexOf(shown);
    const std::string suffix = at >= 0 && at < static_cast<qsizetype>(filters.size())
                                   ? FilterSuffix(filters[static_cast<std::size_t>(at)])
                                   : std::string();
    dialog.setDefaultSuffix(QString::fromStdString(suffix));
  };
  // Applies the suffix of the filter selected now, since filterSelected fires only on later
  // changes.
  follow_filter(dialog.selectedNameFilter());
  // With the dialog as the context object, the connection ends when the dialog is destroyed.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow_filter);
  if (request.mode == FileDialogRequest::Mode::kSave) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == FileDialogRequest::Mode::kOpenMultiple
                           ? QFileDialog::ExistingFiles
                           : QFileDialog::ExistingFile);
  }
  if (!request.proposed_name.empty()) {
    dialog.selectFile(QString::fromStdString(request.proposed_name));
  }
  MoveDeletedToTrash(dialog);
}

std::optional<FileDialogAnswer> QtFileDialogService::Run(const FileDialogRequest& request) {
  if (request.mode == FileDialogRequest::Mode::kSave) {
    CheckedSaveDialog dialog(request);
    // The filters are read before exec so that the filter shown at the end can be numbered against
    // this list.
    const QStringList name_filters = dialog.nameFilters();
    // An accepted dialog with no chosen file counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenFile().isEmpty()) {
      return std::nullopt;
    }
    return FileDialogAnswer{{dialog.ChosenFile().toStdString()},
                            FilterNumber(name_filters, dialog.selectedNameFilter())};
  }
  QFileDialog dialog(request.parent);
  ConfigureFileDialog(dialog, request);
  const QStringList name_filters = dialog.nameFilters();
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  FileDialogAnswer answer;
  // The paths keep the dialog's order; single-file callers use the first.
  for (const QString& path : dialog.selectedFiles()) {
    answer.paths.push_back(path.toStdString());
  }
  answer.filter_index = FilterNumber(name_filters, dialog.selectedNameFilter());
  return answer;
}

FileDialogService& FileDialogs() {
  return g_installed != nullptr ? *g_installed : g_qt_service;
}

void InstallFileDialogService(FileDialogService* service) {
  // The pointer is only stored; null makes FileDialogs return the Qt service again.
  g_installed = service;
}

}  // namespace captrix
