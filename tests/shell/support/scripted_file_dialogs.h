#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "shell/dialogs/file_dialog_service.h"

namespace captrix::testing {

// Answers file dialogs from a script, in order, and records what each was
// asked to show. An empty script cancels. Installs itself for its lifetime.
class ScriptedFileDialogs final : public FileDialogService {
 public:
  ScriptedFileDialogs() { InstallFileDialogService(this); }
  ~ScriptedFileDialogs() override { InstallFileDialogService(nullptr); }
  ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
  ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

  std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) {
      return std::nullopt;
    }
    std::optional<FileDialogAnswer> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<std::optional<FileDialogAnswer>> answers;
  std::vector<FileDialogRequest> requests;
};

}  // namespace captrix::testing
