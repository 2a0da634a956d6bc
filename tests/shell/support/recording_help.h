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
  bool Show(const std::string&, HelpRequest request, unsigned id) override {
    requests.emplace_back(request, id);
    if (while_shown) {
      while_shown();
    }
    return false;
  }
  std::vector<std::pair<HelpRequest, unsigned>> requests;
  // Run inside each request, as a help that tells the user something would.
  std::function<void()> while_shown;
};

}  // namespace captrix::testing
