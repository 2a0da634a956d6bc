#include "shell/startup/library_messages.h"

#include <QtGlobal>
#include <atomic>
#include <mutex>

#include "platform/storage/library_log.h"

namespace captrix {
namespace {

std::atomic<bool> g_quiet{false};
// Qt's handler before this one (its default), which writes what is let
// through.
std::atomic<QtMessageHandler> g_qt_handler{nullptr};

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (g_quiet.load() && type != QtFatalMsg) {
    return;
  }
  if (const QtMessageHandler next = g_qt_handler.load(); next != nullptr) {
    next(type, context, message);
  }
}

}  // namespace

void SetLibraryMessagesQuiet(bool quiet) {
  g_quiet.store(quiet);
  static std::once_flag installed;
  std::call_once(installed, [] { g_qt_handler.store(qInstallMessageHandler(&HandleQtMessage)); });
  SetLibraryLogQuiet(quiet);
}

}  // namespace captrix
