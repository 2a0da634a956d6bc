/*
 * Splits the command line into Qt's options and the program's own arguments by matching each
 * dash-led name against two fixed tables. Options keep their order, and anything not recognised
 * stays a program argument. Callers then read the last platform or display value, or rebuild Qt's
 * argument list from the kept options.
 */
#include "shell/startup/qt_arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace captrix {
namespace {

// The options of Qt's application classes and of its X11 platform that
// take a value.
constexpr std::array<std::string_view, 17> kValueOptions = {"platform",        "platformpluginpath",
                                                            "platformtheme",   "plugin",
                                                            "qwindowgeometry", "qwindowtitle",
                                                            "qwindowicon",     "geometry",
                                                            "title",           "icon",
                                                            "session",         "style",
                                                            "stylesheet",      "qmljsdebugger",
                                                            "display",         "name",
                                                            "visual"};
// Those that take none.
constexpr std::array<std::string_view, 7> kFlagOptions = {
    "reverse", "testability", "widgetcount", "nograb", "dograb", "qdevel", "qdebug"};

bool Holds(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The option's text without its one or two leading dashes; empty for an
// argument that is no option.
std::string_view OptionText(std::string_view arg) {
  // A lone "-" is no option. "--" passes this check but leaves empty text, so it also stays a
  // program argument.
  if (arg.size() < 2 || arg[0] != '-') {
    return {};
  }
  return arg.substr(arg[1] == '-' ? 2 : 1);
}

// The last option with a value wins: "-platform xcb -platform wayland" gives "wayland". An option
// whose value was missing is skipped rather than clearing an earlier one.
std::optional<std::string> LastValue(const std::vector<QtCommandLine::Option>& options,
                                     std::string_view name) {
  std::optional<std::string> value;
  for (const QtCommandLine::Option& option : options) {
    if (option.name == name && option.value) {
      value = option.value;
    }
  }
  return value;
}

}  // namespace

std::optional<std::string> QtCommandLine::Platform() const {
  return LastValue(qt_options, "platform");
}

std::optional<std::string> QtCommandLine::XDisplay() const {
  return LastValue(qt_options, "display");
}

std::vector<std::string> QtCommandLine::QtArguments(bool keep_platform) const {
  std::vector<std::string> args;
  for (const Option& option : qt_options) {
    if (!keep_platform && option.name == "platform") {
      continue;
    }
    // Rebuilt with one dash however it was written, and "-style=Fusion" comes back as two
    // arguments, "-style" and "Fusion".
    args.push_back('-' + option.name);
    if (option.value) {
      args.push_back(*option.value);
    }
  }
  return args;
}

QtCommandLine SplitQtCommandLine(std::span<const std::string> args) {
  QtCommandLine split;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view text = OptionText(args[i]);
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    // An empty name, as in "-=x", stays a program argument.
    if (text.empty() || name.empty()) {
      split.arguments.push_back(args[i]);
    } else if (Holds(kValueOptions, name)) {
      std::optional<std::string> value;
      // Without '=', the next argument is the value whatever it is, so "-style -reverse" gives
      // style the value "-reverse". At the end of the line the value is missing.
      if (equals != std::string_view::npos) {
        value = std::string(text.substr(equals + 1));
      } else if (i + 1 < args.size()) {
        value = args[++i];
      }
      split.qt_options.push_back({std::string(name), std::move(value)});
    } else if (equals == std::string_view::npos && Holds(kFlagOptions, name)) {
      split.qt_options.push_back({std::string(name), std::nullopt});
    } else {
      split.arguments.push_back(args[i]);
    }
  }
  return split;
}

}  // namespace captrix
