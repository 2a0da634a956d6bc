/*
 * Holds the single process-wide clipboard pointer and the do-nothing NoClipboard, whose every
 * operation fails or returns nothing, including format 0 from RegisterFormat.
 */
#include "document/services/clipboard.h"

namespace captrix {
namespace {

Clipboard* g_clipboard = nullptr;

}  // namespace

ClipboardFormat NoClipboard::RegisterFormat(std::string_view) {
  return 0;
}

bool NoClipboard::Open(WindowHandle) {
  return false;
}

void NoClipboard::Close() {}

bool NoClipboard::Empty() {
  return false;
}

bool NoClipboard::SetData(ClipboardFormat, std::span<const std::uint8_t>) {
  return false;
}

bool NoClipboard::IsFormatAvailable(ClipboardFormat) const {
  return false;
}

std::optional<std::vector<std::uint8_t>> NoClipboard::GetData(ClipboardFormat) const {
  return std::nullopt;
}

Clipboard& InstalledClipboard() {
  static NoClipboard none;
  // The function-local fallback lasts for the whole run, so the returned reference is valid
  // whether or not a clipboard is installed.
  return g_clipboard != nullptr ? *g_clipboard : none;
}

void InstallClipboard(Clipboard* clipboard) {
  g_clipboard = clipboard;
}

}  // namespace captrix
