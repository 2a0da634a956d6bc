/*
 * Adapts a FileData record to the file dialog service. PrepareRequest turns the record into a
 * request, and the installed service runs it. On OK, the chosen path, its folder and the filter
 * number are written back into the record. The three runners differ in their mode, in the save
 * dialog's refusal check and in how several chosen files are listed.
 */
#include "shell/dialogs/file_dialogs.h"

#include "engine/support/path_parts.h"
#include "shell/dialogs/file_dialog_service.h"
#include "shell/mdi/held_files.h"

namespace captrix {
namespace {

// Cuts the record's name at its extension and builds the request.
FileDialogRequest PrepareRequest(FileData& data, QWidget* parent, std::string_view title,
                                 FileDialogRequest::Mode mode) {
  // The record's name loses its extension here, before the dialog runs, so it stays cut even when
  // the user cancels.
  data.file_name = std::string(PathWithoutExtension(data.file_name));
  FileDialogRequest request;
  request.mode = mode;
  request.parent = parent;
  request.title = std::string(title);
  request.folder = data.folder;
  request.proposed_name = data.file_name;
  request.filters = ParseFilterText(data.Filter());
  // A stored index of 0 or less becomes the first filter.
  request.filter_index = data.filter_index > 0 ? data.filter_index : 1;
  request.default_extension = data.DefaultExtension();
  return request;
}

}  // namespace

bool RunFileOpenDialog(FileData& data, QWidget* parent, std::string_view title) {
  const auto answer =
      FileDialogs().Run(PrepareRequest(data, parent, title, FileDialogRequest::Mode::kOpen));
  if (!answer || answer->paths.empty()) {
    return false;
  }
  data.file_name = answer->paths.front();
  data.RememberFolder(data.file_name);
  data.filter_index = answer->filter_index;
  return true;
}

bool RunFileSaveDialog(FileData& data, QWidget* parent, std::string_view title,
                       const QWidget* saving) {
  FileDialogRequest request = PrepareRequest(data, parent, title, FileDialogRequest::Mode::kSave);
  // The lambda copies the `saving` pointer, so the dialog can ask HeldFileRefusal about each path
  // while it stays open.
  request.refusal = [saving](const std::string& path) { return HeldFileRefusal(saving, path); };
  const auto answer = FileDialogs().Run(request);
  if (!answer || answer->paths.empty()) {
    return false;
  }
  data.file_name = answer->paths.front();
  data.RememberFolder(data.file_name);
  data.filter_index = answer->filter_index;
  data.AddDefaultExtension();
  return true;
}

bool RunMultiFileOpenDialog(FileData& data, QWidget* parent, std::string_view title,
                            std::vector<std::string>& files) {
  const auto answer = FileDialogs().Run(
      PrepareRequest(data, parent, title, FileDialogRequest::Mode::kOpenMultiple));
  // Only cancel returns false; an OK with no paths still returns true, with `files` emptied.
  if (!answer) {
    return false;
  }
  data.filter_index = answer->filter_index;
  const std::string extension = data.GetFilterExtension();
  files.clear();
  // One file is kept as chosen. Each of several goes through MakeFileListEntry with its folder,
  // its name and the chosen filter's extension.
  if (answer->paths.size() == 1) {
    files.push_back(answer->paths.front());
  } else {
    for (const std::string& path : answer->paths) {
      files.push_back(MakeFileListEntry(PathFolder(path), PathFileName(path), extension));
    }
  }
  // The folder remembered is that of the first entry.
  if (!files.empty()) {
    data.RememberFolder(files.front());
  }
  return true;
}

}  // namespace captrix
