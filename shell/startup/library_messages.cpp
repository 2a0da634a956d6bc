#include "shell/startup/library_messages.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/storage/library_log.h"

namespace captrix {
namespace {

std::atomic<bool> g_quiet{false};
// Qt's handler before this one (its default), which writes what is let
// through.
std::atomic<QtMessageHandler> g_qt_handler{nullptr};

// What Qt says while it starts its platform, held back until the start
// ends one way or the other.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};
std::mutex g_held_mutex;
bool g_watching = false;
std::vector<HeldMessage> g_held;

void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (const QtMessageHandler next = g_qt_handler.load(); next != nullptr) {
    next(type, context, message);
  }
}

// Qt could not start its platform: one line saying what failed, in Qt's
// words (the plug-in it looked for), and the end of the process.
[[noreturn]] void EndPlatformStart(const QString& fatal) {
  QString what = fatal.section(QLatin1Char('\n'), 0, 0).trimmed();
  for (const HeldMessage& held : g_held) {
    if (held.category == "qt.qpa.plugin") {
      what = held.text.section(QLatin1Char('\n'), 0, 0).trimmed();
      break;
    }
  }
  // Qt names the folder given on the command line or in the environment,
  // nothing when none was.
  what.replace(QStringLiteral(" in \"\""), QString());
  const std::string line =
      "captrix: the display platform cannot start: " + what.toStdString() + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  // Nothing else has started yet; what Qt made half-way is left as it is.
  std::_Exit(1);
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  {
    const std::lock_guard lock(g_held_mutex);
    if (g_watching) {
      if (type == QtFatalMsg) {
        EndPlatformStart(message);
      }
      g_held.push_back({type,
                        context.category != nullptr ? std::string(context.category) : std::string(),
                        message});
      return;
    }
  }
  if (g_quiet.load() && type != QtFatalMsg) {
    return;
  }
  PassOn(type, context, message);
}

void InstallHandler() {
  static std::once_flag installed;
  std::call_once(installed, [] { g_qt_handler.store(qInstallMessageHandler(&HandleQtMessage)); });
}

}  // namespace

void SetLibraryMessagesQuiet(bool quiet) {
  g_quiet.store(quiet);
  InstallHandler();
  SetLibraryLogQuiet(quiet);
}

PlatformStartWatch::PlatformStartWatch() {
  InstallHandler();
  const std::lock_guard lock(g_held_mutex);
  g_watching = true;
}

PlatformStartWatch::~PlatformStartWatch() {
  std::vector<HeldMessage> held;
  {
    const std::lock_guard lock(g_held_mutex);
    g_watching = false;
    held.swap(g_held);
  }
  if (g_quiet.load()) {
    return;
  }
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr,
                                     message.category.empty() ? nullptr : message.category.c_str());
    PassOn(message.type, context, message.text);
  }
}

}  // namespace captrix
