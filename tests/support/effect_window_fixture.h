#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <memory>

#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix::testing {

// What the offscreen tests of the effect windows (the effect dialogs and
// the tool windows they link to) set up alike: the program's class records
// and string table, once, as at start-up; for each case the settings in
// memory and the system's message boxes and beeps recorded. A test class
// derives from it after QObject, calls InstallProgramTables in
// initTestCase, BeginCase first in init and EndCase last in cleanup, after
// closing its windows. User-interface thread only.
class EffectWindowFixture {
 protected:
  static void InstallProgramTables() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }
  void BeginCase() {
    store_ = std::make_unique<MemorySettingsStore>();
    ui_ = std::make_unique<RecordingUiHooks>();
  }
  // The windows the case closed are deleted while their settings and
  // hooks are still there.
  void EndCase() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui_.reset();
    store_.reset();
  }

  std::unique_ptr<MemorySettingsStore> store_;
  std::unique_ptr<RecordingUiHooks> ui_;
};

}  // namespace captrix::testing
