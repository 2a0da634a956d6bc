/*
 * Keeps each command's handler in a function-local static map, built on its first use, so handlers
 * installed at start-up do not depend on static initialization order.
 */
#include "shell/board_link/region_exports.h"

#include <map>
#include <utility>

namespace captrix {
namespace {

std::map<int, RegionExport>& Exports() {
  static std::map<int, RegionExport> exports;
  return exports;
}

}  // namespace

void InstallRegionExport(int command, RegionExport run) {
  if (run) {
    // Installing a handler again replaces the earlier one.
    Exports()[command] = std::move(run);
  } else {
    Exports().erase(command);
  }
}

bool HasRegionExport(int command) {
  return Exports().contains(command);
}

bool RunRegionExport(int command, const RegionExportSource& source) {
  const auto found = Exports().find(command);
  if (found == Exports().end()) {
    return false;
  }
  // A copy: the handler may reinstall handlers while it runs.
  const RegionExport run = found->second;
  run(source);
  return true;
}

}  // namespace captrix
