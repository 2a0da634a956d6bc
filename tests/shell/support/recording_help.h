#pragma once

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
    return false;
  }
  std::vector<std::pair<HelpRequest, unsigned>> requests;
};

}  // namespace captrix::testing
