#include "shell/startup/owl_main.h"

#include <QApplication>
#include <QStyleFactory>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_table.h"
#include "shell/application/captrix_app.h"
#include "shell/application/qt_ui_hooks.h"
#include "shell/batch/batch_run.h"
#include "shell/frame/main_frame.h"
#include "shell/startup/display_probe.h"
#include "shell/startup/instance_lock.h"
#include "shell/startup/library_messages.h"
#include "shell/startup/platform_choice.h"
#include "shell/startup/qt_arguments.h"
#include "shell/startup/single_instance.h"
#include "shell/startup/startup_files.h"
#include "shell/startup/termination_requests.h"
#include "shell/style/deferred_icon_style.h"

namespace captrix {
namespace {

// How long a start with files waits for the running instance to take them
// (it may be starting itself) before it opens them in a program of its own.
constexpr std::chrono::milliseconds kHandOffPatience{60000};

constexpr const char* kNoDisplayMessage =
    "captrix: no display found (set DISPLAY, or QT_QPA_PLATFORM=offscreen to run without one)";

// The Qt application; an exception escaping an event handler ends the
// message loop with -1 and is shown after it.
class CaptrixQApplication final : public QApplication {
 public:
  CaptrixQApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
      Fail(failure.what());
    } catch (...) {
      Fail("Unknown exception");
    }
    return false;
  }

  const std::string& Failure() const { return failure_; }

 private:
  void Fail(const char* text) {
    if (failure_.empty()) {
      failure_ = text;
    }
    exit(-1);
  }

  std::string failure_;
};

std::string ModulePath(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    return self.string();
  }
  return std::filesystem::absolute(argv0 != nullptr ? argv0 : "", error).string();
}

void ShowRunException(const std::string& text) {
  Ui().ShowMessageBox(nullptr, text, kRunExceptionCaption, mb::kOk);
}

}  // namespace

int OwlMain(int& argc, char** argv, ShellServices services) {
  // Batch run or window is settled once, from the program's own arguments:
  // Qt's options may stand anywhere around them. Settled before any signal
  // is caught, so that every request follows the rule of its kind of run.
  const QtCommandLine command_line =
      SplitQtCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  const std::vector<std::string>& args = command_line.arguments;
  const bool batch = IsBatchCommandLine(args);
  TreatRequestsAsBatchRun(batch);
  CatchTerminationSignals();
  std::error_code error;
  const std::string current_directory = std::filesystem::current_path(error).string();
  RegisterClassRecords();
  InstallStringTable(&resources::FindString);
  // A batch run's standard error holds its own reports only.
  SetLibraryMessagesQuiet(batch);
  const std::optional<std::string> named_platform = command_line.Platform();
  const std::string platform =
      named_platform ? *named_platform : qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
  const std::string x_display = command_line.XDisplay().value_or("");
  const PlatformStart start = ChoosePlatformStart(
      platform, batch,
      {[&x_display] { return XServerAnswers(x_display); }, &WaylandCompositorAnswers});
  if (start == PlatformStart::kNoDisplay) {
    std::cerr << kNoDisplayMessage << '\n';
    return 1;
  }
  if (start == PlatformStart::kOffscreen) {
    // A batch run shows nothing: from cron, ssh or a console it runs
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Qt is given its own options only (the program's arguments are no
  // business of its), with the platform settled above.
  std::vector<std::string> qt_arguments =
      command_line.QtArguments(start == PlatformStart::kAsChosen);
  qt_arguments.insert(qt_arguments.begin(), argc > 0 ? argv[0] : "captrix");
  std::vector<char*> qt_argv;
  for (std::string& argument : qt_arguments) {
    qt_argv.push_back(argument.data());
  }
  qt_argv.push_back(nullptr);
  int qt_argc = static_cast<int>(qt_arguments.size());
  std::optional<PlatformStartWatch> platform_watch(std::in_place);
  CaptrixQApplication qt_application(qt_argc, qt_argv.data());
  platform_watch.reset();
  // The style chosen for the program (its default, or one named on the
  // command line or in the environment), with its standard icons read
  // when first shown.
  QApplication::setStyle(
      new DeferredIconStyle(QStyleFactory::create(QApplication::style()->name())));
  ProgramDirectory() = ProgramDirectoryFromModulePath(ModulePath(argc > 0 ? argv[0] : nullptr));
  StartupFiles().clear();

  // A batch run is the same unattended job whether or not someone works in
  // a running instance: it runs here, and does not answer hand-offs meant
  // for that instance either. It takes no part in single instance at all:
  // no lock file, nor the runtime folder the socket's name would make.
  const QString server_name = batch ? QString() : InstanceServerName();
  std::optional<InstanceLock> instance_lock;
  if (!batch) {
    instance_lock.emplace(server_name);
  }
  const StartRole role =
      batch ? StartRole::kBatchRun
            : SettleStartRole(*instance_lock, server_name, !args.empty(),
                              CollectStartupFiles(args, current_directory), kHandOffPatience);
  if (role == StartRole::kHandedOver) {
    ReleaseTerminationSignals();
    return 0;
  }
  StartupFiles() = CollectStartupFiles(args, current_directory);
  BatchExitStatus() = -1;

  // A batch run, which no one attends, ends itself on a request, up to the
  // program's end: the windows go first.
  std::optional<BatchTermination> batch_termination;
  if (batch) {
    batch_termination.emplace(StartupFiles().front().substr(1));
  }
  int result = -1;
  std::string failure;
  try {
    CaptrixApp application(std::move(services));
    application.InitMainWindow();
    InstanceServer server(
        {[&application](const std::string& path) { application.EvHandOffFile(path); },
         [&application] {
           if (TMainFrame* frame = application.MainWindow()) {
             frame->BringToFront();
           }
         },
         [&application] { return application.IsAsking(); },
         [&application] { return application.IsClosing(); }});
    if (role == StartRole::kRunningInstance) {
      server.Listen(server_name);
    }
    // The window closes on a request as the user would close it.
    std::unique_ptr<TerminationRequests> termination;
    if (!batch) {
      termination =
          std::make_unique<TerminationRequests>([&application] { application.RequestClose(); });
    }
    result = qt_application.exec();
    failure = qt_application.Failure();
    if (!failure.empty()) {
      ShowRunException(failure);
    }
  } catch (const std::exception& caught) {
    QtUiHooks hooks;  // the application's own went with it
    InstallUiHooks(&hooks);
    ShowRunException(caught.what());
    InstallUiHooks(nullptr);
    return -1;
  }
  if (!failure.empty()) {
    return -1;
  }
  // A batch run ends the program with its own status.
  return result == 0 && BatchExitStatus() > 0 ? BatchExitStatus() : result;
}

}  // namespace captrix
