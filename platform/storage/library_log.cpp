#include "platform/storage/library_log.h"

#include <glib.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace captrix {
namespace {

std::atomic<bool> g_quiet{false};

void LogUnlessQuiet(const gchar* domain, GLogLevelFlags level, const gchar* message,
                    gpointer /*data*/) {
  const bool fatal = (level & (G_LOG_FLAG_FATAL | G_LOG_LEVEL_ERROR)) != 0;
  if (g_quiet.load() && !fatal) {
    return;
  }
  g_log_default_handler(domain, level, message, nullptr);
}

// The library also writes some of its findings straight to standard error
// (a damaged allocation table, say).
void PrintUnlessQuiet(const gchar* text) {
  if (!g_quiet.load()) {
    std::fputs(text, stderr);
  }
}

}  // namespace

void SetLibraryLogQuiet(bool quiet) {
  g_quiet.store(quiet);
  // Installed once, and only when first asked to be quiet: until then GLib
  // keeps its own handler.
  static std::once_flag installed;
  if (quiet) {
    std::call_once(installed, [] {
      g_log_set_default_handler(&LogUnlessQuiet, nullptr);
      g_set_printerr_handler(&PrintUnlessQuiet);
    });
  }
}

}  // namespace captrix
