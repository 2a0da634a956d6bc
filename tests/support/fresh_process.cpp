/*
 * Starts the test binary again by spawning /proc/self/exe with the given arguments and the
 * parent's environment, with one variable set, then waits for it to end. The child reads that
 * variable back with getenv to learn which part of the test it plays.
 */
#include "tests/support/fresh_process.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace captrix::testing {

std::optional<std::string> FreshProcessPart(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr) {
    return std::nullopt;
  }
  return std::string(value);
}

bool RunInFreshProcess(const std::vector<std::string>& arguments, const char* variable,
                       const std::string& value) {
  // argv[0] is the same path that is spawned. The strings vector must outlive argv, because argv
  // holds pointers into it.
  std::vector<std::string> strings{"/proc/self/exe"};
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : strings) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  const std::string assignment = std::string(variable) + "=" + value;
  std::vector<std::string> environment{assignment};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    // This compares the variable's name plus its '=' (for "PART", the five characters "PART=").
    // Any inherited entry for the variable is dropped, so the assignment placed first is the only
    // one.
    if (std::strncmp(*entry, assignment.c_str(), std::strlen(variable) + 1) != 0) {
      environment.emplace_back(*entry);
    }
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  pid_t child = 0;
  if (::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0) {
    return false;
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) {
    return false;
  }
  // A child killed by a signal is not WIFEXITED, so it fails just like a nonzero exit.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ThisGoogleTestFilter() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
}

}  // namespace captrix::testing
