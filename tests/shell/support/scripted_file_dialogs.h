#pragma once

#include <deque>
#include <optional>
#include <string>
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
    while (!answers.empty()) {
      std::optional<FileDialogAnswer> answer = answers.front();
      answers.pop_front();
      // A name the request refuses keeps the dialog open: the next answer
      // is the user's next try.
      if (answer && !answer->paths.empty() && request.refusal) {
        if (std::string reason = request.refusal(answer->paths.front()); !reason.empty()) {
          refusals.push_back(std::move(reason));
          continue;
        }
      }
      return answer;
    }
    return std::nullopt;
  }

  std::deque<std::optional<FileDialogAnswer>> answers;
  std::vector<FileDialogRequest> requests;
  // The reasons shown for refused names, in order.
  std::vector<std::string> refusals;
};

}  // namespace captrix::testing
