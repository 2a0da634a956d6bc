#include "document/commands/object_clipboard.h"

#include <utility>
#include <vector>

namespace captrix {
namespace {

std::vector<std::unique_ptr<TTreeObject>> g_copies;

}  // namespace

std::span<const std::unique_ptr<TTreeObject>> ObjectClipboardItems() {
  return g_copies;
}

bool IsObjectClipboardEmpty() {
  return g_copies.empty();
}

void AppendToObjectClipboard(std::unique_ptr<TTreeObject> copy) {
  if (copy != nullptr) {
    g_copies.push_back(std::move(copy));
  }
}

void ClearObjectClipboard() {
  // Emptied before the copies go, so that nothing their destruction does
  // sees them still listed.
  std::vector<std::unique_ptr<TTreeObject>> copies = std::move(g_copies);
  g_copies.clear();
}

}  // namespace captrix
