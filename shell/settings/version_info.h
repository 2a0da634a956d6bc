#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace captrix {

// One value of the program's version block, keyed by its full query path
// ("\StringFileInfo\000004b0\ProductName").
struct VersionEntry {
  std::string_view key;
  std::string_view value;
};
using VersionTable = std::span<const VersionEntry>;

// The query prefix of the language and code page block the shell reads.
inline constexpr std::string_view kShellVersionPrefix = "\\StringFileInfo\\000004b0\\";

// The version block compiled into the program.
VersionTable BuiltInVersionTable();

// Reads values of a version block: the built-in one, or a table a test
// gives. Holds a view of the table, which must outlive it. Any thread.
class TVersionInfo {
 public:
  explicit TVersionInfo(VersionTable table = BuiltInVersionTable(),
                        std::string_view prefix = kShellVersionPrefix);

  // The value of prefix + `name`, or none when the block has no such value.
  std::optional<std::string_view> Query(std::string_view name) const;

 private:
  VersionTable table_;
  std::string prefix_;
};

}  // namespace captrix
