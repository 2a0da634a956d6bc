#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "shell/application/captrix_app.h"
#include "tests/shell/support/recording_help.h"

namespace captrix::testing {

// An application object without a main window whose help requests are
// recorded; its settings go to a temporary folder. `ui` stays installed.
class HelpRecordingApplication {
 public:
  explicit HelpRecordingApplication(UiHooks* ui) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    ShellServices services;
    services.ui = ui;
    services.help = &help_;
    services.version = kVersion;
    services.recent_files_profile = folder_.filePath("CAPTRIX.INI");
    app_ = std::make_unique<CaptrixApp>(std::move(services));
  }

  RecordingHelp& Help() { return help_; }

 private:
  static constexpr VersionEntry kVersion[] = {
      {"\\StringFileInfo\\000004b0\\ProductName", "Captrix"},
      {"\\StringFileInfo\\000004b0\\InternalName", "CaptrixHelpTest"},
      {"\\StringFileInfo\\000004b0\\RegistryName", "Marvont-Zub"},
  };

  QTemporaryDir folder_;
  RecordingHelp help_;
  std::unique_ptr<CaptrixApp> app_;
};

}  // namespace captrix::testing
