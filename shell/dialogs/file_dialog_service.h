#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/dialogs/file_data.h"

class QFileDialog;
class QWidget;

namespace captrix {

// What a file dialog is asked to show.
struct FileDialogRequest {
  enum class Mode { kOpen, kOpenMultiple, kSave };
  Mode mode = Mode::kOpen;
  QWidget* parent = nullptr;
  std::string title;
  std::string folder;         // where it starts
  std::string proposed_name;  // the name it proposes, without extension
  std::vector<FileFilter> filters;
  int filter_index = 1;  // 1-based
  std::string default_extension;
  // Why a save dialog may not take the file at a path (a sentence shown
  // while the dialog stays open for another name); empty when it may.
  using Refusal = std::function<std::string(const std::string& path)>;
  Refusal refusal;  // unset: any name
};

// What the user chose: full paths (one, or several for kOpenMultiple) and
// the filter shown last (1-based).
struct FileDialogAnswer {
  std::vector<std::string> paths;
  int filter_index = 1;
};

// Shows the platform's file dialogs; tests install a scripted one.
class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // The answer, or none when the user cancelled.
  virtual std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) = 0;
};

// The Qt file dialog. User-interface thread only.
class QtFileDialogService final : public FileDialogService {
 public:
  std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) override;
};

// The filter as Qt shows it: "Region Files (*.rgn)"; "*.*" becomes "*",
// which matches names without a dot too.
std::string QtNameFilter(const FileFilter& filter);

// The extension the first pattern of `filter` gives a name that lacks
// one, without its dot: "rgn" for "*.rgn", nothing for "*.*".
std::string FilterSuffix(const FileFilter& filter);

// Sets `dialog` up as `request` asks; the dialog adds the extension of the
// filter shown to a name typed without one, so that an open dialog finds the
// file it proposes without its extension; its delete moves to the trash
// (MoveDeletedToTrash).
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// The service the file dialogs use; the Qt one until another is installed.
FileDialogService& FileDialogs();
// Installs `service` (null restores the Qt one); the caller keeps it alive.
void InstallFileDialogService(FileDialogService* service);

}  // namespace captrix
