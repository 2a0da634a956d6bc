#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "tests/support/leak_suppressions.h"

namespace {

// A temporary folder of this process's own, made the one ::testing::TempDir()
// gives: tests name their files there with fixed names, and two test programs
// (or two runs of one) at once must not meet in them. Removed at the end.
class ProcessTempDir {
 public:
  ProcessTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "captrix-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
      ::setenv("TEST_TMPDIR", pattern.c_str(), 1);
    }
  }
  ~ProcessTempDir() {
    std::error_code ignored;
    if (!path_.empty()) {
      std::filesystem::remove_all(path_, ignored);
    }
  }
  ProcessTempDir(const ProcessTempDir&) = delete;
  ProcessTempDir& operator=(const ProcessTempDir&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace

// Start-up as the program does it: class records registered and the string
// table installed before any test runs.
int main(int argc, char** argv) {
  const ProcessTempDir temp_dir;
  captrix::RegisterClassRecords();
  captrix::InstallStringTable(&captrix::resources::FindString);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
