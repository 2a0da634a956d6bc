#pragma once

#include <cstdint>
#include <vector>

namespace captrix {

class RegionModel;

// The region as its file stores it, written in memory; empty when it
// cannot be written (a failure of the format, such as a background name
// too long to store).
std::vector<std::uint8_t> RegionContentBytes(const RegionModel& region);

// A command that leaves a region as it found it does not mark it
// modified: made before the command on an unmodified region, at its end
// it clears the modified flag the command set when the region, as its file
// stores it, is what it was. A region modified already is left alone,
// unread. User-interface thread only.
class UnchangedRegionCheck {
 public:
  explicit UnchangedRegionCheck(RegionModel& region);
  ~UnchangedRegionCheck();
  UnchangedRegionCheck(const UnchangedRegionCheck&) = delete;
  UnchangedRegionCheck& operator=(const UnchangedRegionCheck&) = delete;

 private:
  RegionModel& region_;
  bool was_modified_;
  std::vector<std::uint8_t> before_;
};

}  // namespace captrix
