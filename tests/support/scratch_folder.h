#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace captrix::testing {

// A new, empty folder of the running test's own in the system's temporary
// folder: `prefix`, the process and the test's name. A parameterised test's
// name holds a '/', made a '-' here, so that the folder is one level and
// removing it leaves nothing behind. The fixture removes it when done.
inline std::filesystem::path MakeScratchFolder(std::string_view prefix) {
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::ranges::replace(test, '/', '-');
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + test);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace captrix::testing
