#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/help/help_service.h"

namespace captrix::testing {

// Records every help request and opens nothing.
class RecordingHelp final : public HelpService {
 public:
  bool Show(const std::string&, HelpRequest request, unsigned id,
            const QWidget* explained) override {
    requests.emplace_back(request, id);
    explained_windows.push_back(explained);
    if (while_shown) {
      while_shown();
    }
    return false;
  }
  std::vector<std::pair<HelpRequest, unsigned>> requests;
  // The window each request explains, in step with `requests`.
  std::vector<const QWidget*> explained_windows;
  // Run inside each request, as a help that tells the user something would.
  std::function<void()> while_shown;
};

}  // namespace captrix::testing
