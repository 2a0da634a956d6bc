/*
 * Stands in for the board device with fixed answers, registering itself as the current device on
 * construction and clearing it on destruction; settings pages come from whatever the test puts in
 * add_pages.
 */
#pragma once

#include <functional>

#include "shell/board_link/board_device.h"

namespace captrix::testing {

// A board device with the answers a test sets; current for its lifetime.
class FakeBoardDevice final : public BoardDevice {
 public:
  FakeBoardDevice(bool open, bool roll_crawl) : open_(open), roll_crawl_(roll_crawl) {
    SetCurrentBoardDevice(this);
  }
  ~FakeBoardDevice() override { SetCurrentBoardDevice(nullptr); }
  FakeBoardDevice(const FakeBoardDevice&) = delete;
  FakeBoardDevice& operator=(const FakeBoardDevice&) = delete;

  bool IsOpen() const override { return open_; }
  bool AllowsRollAndCrawl() const override { return roll_crawl_; }
  void AddSettingsPage(TEPropertySheet& sheet, int* index_cell) override {
    // With no callback set, no page is added and the index is left untouched.
    if (add_pages) {
      add_pages(sheet, index_cell);
    }
  }

  std::function<void(TEPropertySheet&, int*)> add_pages;

 private:
  bool open_;
  bool roll_crawl_;
};

}  // namespace captrix::testing
