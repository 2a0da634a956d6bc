#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace captrix {

// The file-dialog filters of the image dialogs, from the installed image
// components' own lists followed by "All Files". None when the component is
// not installed or offers no list.

// Opening images: only the importer's first entry (all the images it reads
// together) and the bar behind it.
std::optional<std::string> GetImportFilterString();
// Exporting images: every format of the exporter, then "All Files".
std::optional<std::string> GetExportFilterString();

// A component's list followed by the "All Files" entry, one bar between
// and after the entries.
std::string AppendAllFilesFilter(std::string_view component_list);
// The text up to and including its second bar; all of it when it has fewer.
std::string CutAfterSecondBar(std::string_view filter);

}  // namespace captrix
