#pragma once

// A test's part run in a process of its own: the test program started
// again, from nothing, with one variable in its environment telling the
// test which part to play there. What it renders there is what the program
// renders in a fresh process, with no cache, pool or list of an earlier
// piece of work.

#include <optional>
#include <string>
#include <vector>

namespace captrix::testing {

// The value of `variable` when this process is such a fresh run; none in
// the test's own process.
std::optional<std::string> FreshProcessPart(const char* variable);

// Runs this test program again with `arguments` (those that choose the
// test, e.g. a GoogleTest filter or a Qt Test function) and `variable` set
// to `value`, and waits for it. True when it ran and exited with 0.
bool RunInFreshProcess(const std::vector<std::string>& arguments, const char* variable,
                       const std::string& value);

// The GoogleTest filter argument that runs only the current test case.
std::string ThisGoogleTestFilter();

}  // namespace captrix::testing
