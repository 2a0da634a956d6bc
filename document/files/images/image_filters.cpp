#include "document/files/images/image_filters.h"

#include <memory>

#include "engine/support/resource_strings.h"
#include "platform/base/result_codes.h"
#include "platform/services/image_exporter.h"
#include "platform/services/image_importer.h"
#include "resources/string_ids.h"

namespace captrix {

std::string AppendAllFilesFilter(std::string_view component_list) {
  // The entry starts with its own bar and ends with the two of a Windows
  // list's end; bars are not doubled here, as the dialogs would read an
  // empty entry between them.
  while (component_list.ends_with('|')) {
    component_list.remove_suffix(1);
  }
  std::string filter = std::string(component_list) + LoadResString(ids::kAllFilesFilter);
  while (filter.ends_with("||")) {
    filter.pop_back();
  }
  return filter;
}

std::string CutAfterSecondBar(std::string_view filter) {
  const std::size_t first = filter.find('|');
  const std::size_t second = first == std::string_view::npos ? first : filter.find('|', first + 1);
  return std::string(second == std::string_view::npos ? filter : filter.substr(0, second + 1));
}

std::optional<std::string> GetImportFilterString() {
  const std::shared_ptr<ImageImporter> importer = InstalledImageImporter();
  std::string list;
  if (importer == nullptr || Failed(importer->GetFilterList(list))) {
    return std::nullopt;
  }
  return CutAfterSecondBar(AppendAllFilesFilter(list));
}

std::optional<std::string> GetExportFilterString() {
  const std::shared_ptr<ImageExporter> exporter = InstalledImageExporter();
  std::string list;
  if (exporter == nullptr || Failed(exporter->GetFilterList(list))) {
    return std::nullopt;
  }
  return AppendAllFilesFilter(list);
}

}  // namespace captrix
