#pragma once

#include <string>
#include <vector>

#include "document/files/frame_host.h"

namespace captrix::testing {

// A frame host that records what a document reader asks of it, one line
// per call ("move 10 20 310 220", "caption Title", "show", "close").
class RecordingFrameHost final : public FrameHost {
 public:
  bool IsMaximized() const override { return maximized; }
  void MoveFrame(const Rect& rect) override {
    calls.push_back("move " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
                    std::to_string(rect.right) + " " + std::to_string(rect.bottom));
  }
  void SetCaption(std::string_view caption) override {
    calls.push_back("caption " + std::string(caption));
  }
  void Show() override { calls.emplace_back("show"); }
  void Close() override { calls.emplace_back("close"); }

  bool maximized = false;
  std::vector<std::string> calls;
};

}  // namespace captrix::testing
