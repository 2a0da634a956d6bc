#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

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

// A scratch folder (MakeScratchFolder) of a test without a fixture: removed,
// with all it holds, when it goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix) : path_(MakeScratchFolder(prefix)) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace captrix::testing
