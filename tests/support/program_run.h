#pragma once

// The built program run by a test as a person or a script runs it: the
// runtime folder it is given, and what a run of it left behind.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace captrix::testing {

// A new temporary folder only its owner may enter, as a user's runtime
// folder is (the program's hand-off socket lives there).
inline std::unique_ptr<QTemporaryDir> MakeRuntimeFolder() {
  auto folder = std::make_unique<QTemporaryDir>();
  QFile::setPermissions(folder->path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return folder;
}

// What a run of the program left: its exit status and its standard error.
struct ProgramRun {
  int exit_code = -1;  // -1: it crashed, or did not end in time
  QByteArray errors;
};

// What `process` left, once it has `finished`; one that has not is killed,
// and its run counts as failed.
inline ProgramRun EndedRun(QProcess& process, bool finished) {
  ProgramRun run;
  if (!finished) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.errors = process.readAllStandardError();
  return run;
}

}  // namespace captrix::testing
