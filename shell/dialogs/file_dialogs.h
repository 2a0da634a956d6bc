#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/dialogs/file_data.h"
#include "shell/dialogs/file_dialog_service.h"

class QWidget;

namespace captrix {

// The program's three file dialogs over a family's record, through the
// installed file dialog service. Each proposes the record's last name
// without its extension and starts in its folder; after OK the record
// remembers the chosen folder and filter. User-interface thread only.

// True when the user chose a file; its path is then in `data.file_name`.
bool RunFileOpenDialog(FileData& data, QWidget* parent, std::string_view title);
// As above; the chosen name gets the filter's extension when it has none.
// A name `refusal` gives a reason for is not taken: the dialog shows the
// reason and stays open for another.
bool RunFileSaveDialog(FileData& data, QWidget* parent, std::string_view title,
                       FileDialogRequest::Refusal refusal = {});
// True on OK, with the chosen files in `files` in the dialog's order: one
// chosen file as it is, several each with the filter's extension added
// when its name has none. On Cancel `files` is left alone.
bool RunMultiFileOpenDialog(FileData& data, QWidget* parent, std::string_view title,
                            std::vector<std::string>& files);

}  // namespace captrix
