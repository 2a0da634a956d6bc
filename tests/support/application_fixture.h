#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "shell/application/captrix_app.h"
#include "shell/application/shell_services.h"
#include "shell/frame/main_frame.h"
#include "shell/mdi/main_screen.h"
#include "shell/settings/version_info.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix::testing {

// The application with its main window as main() builds it, for the Qt
// tests that drive the main window: its settings and its recent-files
// profile in a folder of its own, the system's message boxes recorded and
// its file dialogs scripted. A test class derives from it after QObject,
// begins it in `init`, starts the application with the document kinds and
// other services it needs, and ends it in `cleanup`.
// User-interface thread only.
class ApplicationFixture {
 protected:
  // `settings_name` (a string literal) names the settings, as the version
  // block's internal name does for the program; `help_name`, when given,
  // is the help file the version block names.
  explicit ApplicationFixture(const char* settings_name, const char* help_name = nullptr)
      : version_{{{"\\StringFileInfo\\000004b0\\ProductName", "Captrix"},
                  {"\\StringFileInfo\\000004b0\\InternalName", settings_name},
                  {"\\StringFileInfo\\000004b0\\RegistryName", "Marvont-Zub"},
                  {"\\StringFileInfo\\000004b0\\HelpName", help_name != nullptr ? help_name : ""}}},
        version_size_(help_name != nullptr ? 4 : 3) {}

  // A fresh folder, where the settings go, recorded message boxes and
  // scripted file dialogs; false when no folder could be made.
  bool BeginApplication() {
    folder_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_->path());
    ui_ = std::make_unique<RecordingUiHooks>();
    dialogs_ = std::make_unique<ScriptedFileDialogs>();
    return folder_->isValid();
  }

  // `services` with the fixture's message boxes, file dialogs, version
  // block and recent-files profile.
  ShellServices WithTestHooks(ShellServices services) const {
    services.ui = ui_.get();
    services.file_dialogs = dialogs_.get();
    services.version = VersionTable(version_).first(version_size_);
    services.recent_files_profile = folder_->filePath(QStringLiteral("CAPTRIX.INI"));
    return services;
  }

  // Builds the application and its main window with `services` and the
  // fixture's hooks.
  void StartApplication(ShellServices services) {
    app_ = std::make_unique<CaptrixApp>(WithTestHooks(std::move(services)));
    app_->InitMainWindow();
  }

  // The application ends first, then its hooks and its folder.
  void EndApplication() {
    app_.reset();
    dialogs_.reset();
    ui_.reset();
    folder_.reset();
  }

  // A file in the fixture's folder.
  std::string Path(std::string_view name) const {
    return folder_->filePath(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
        .toStdString();
  }
  TMainFrame& Frame() const { return *app_->MainWindow(); }
  TMainScreen& Client() const { return *app_->Client(); }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<RecordingUiHooks> ui_;
  std::unique_ptr<ScriptedFileDialogs> dialogs_;
  std::unique_ptr<CaptrixApp> app_;

 private:
  std::array<VersionEntry, 4> version_;
  std::size_t version_size_;
};

}  // namespace captrix::testing
