#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace captrix {

// The command line split into the options Qt takes out of it (those of its
// application classes and of its X11 platform, written with one dash or
// two) and the program's own arguments, so that the program decides what
// it does from its own arguments alone, wherever Qt's options stand. An
// option's value is the argument after it or, as "-style=Fusion", after
// an equals sign.
struct QtCommandLine {
  // An option of Qt's, its name without dashes; no value when it takes none
  // or when its value was missing at the end of the command line.
  struct Option {
    std::string name;
    std::optional<std::string> value;

    bool operator==(const Option&) const = default;
  };

  std::vector<Option> qt_options;
  // The program's arguments, in order.
  std::vector<std::string> arguments;

  // The platform named by the last "-platform" option, if any.
  std::optional<std::string> Platform() const;
  // The X display named by the last "-display" option, if any.
  std::optional<std::string> XDisplay() const;
  // Qt's options as Qt reads them, each value an argument of its own;
  // without the "-platform" ones when `keep_platform` is false.
  std::vector<std::string> QtArguments(bool keep_platform) const;
};

// Splits `args` (the command line without the program's name).
QtCommandLine SplitQtCommandLine(std::span<const std::string> args);

}  // namespace captrix
