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
// A file a document window other than `saving` holds is refused, whatever
// the command writes into it, since that window would later save over it
// (or be left showing what is gone): the dialog says which window holds it
// and stays open for another name. `saving` is the window a Save As saves;
// null for every other command, which may write no open document's file.
bool RunFileSaveDialog(FileData& data, QWidget* parent, std::string_view title,
                       const QWidget* saving = nullptr);
// True on OK, with the chosen files in `files` in the dialog's order: one
// chosen file as it is, several each with the filter's extension added
// when its name has none. On Cancel `files` is left alone.
bool RunMultiFileOpenDialog(FileData& data, QWidget* parent, std::string_view title,
                            std::vector<std::string>& files);

}  // namespace captrix
