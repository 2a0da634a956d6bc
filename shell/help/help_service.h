#pragma once

#include <string>

class QWidget;

namespace captrix {

// What help is asked to do.
enum class HelpRequest {
  kContext,     // the topic of a context id
  kIndex,       // the index (F1)
  kContents,    // the contents
  kHelpOnHelp,  // how to use help
  kQuit,        // close the help window
};

// Opens the help file. Tests install a recording one.
class HelpService {
 public:
  virtual ~HelpService() = default;
  // True when help opened. `explained` is the window help was asked from,
  // which it opens beside; null: none in particular.
  virtual bool Show(const std::string& help_file, HelpRequest request, unsigned context_id,
                    const QWidget* explained) = 0;
};

// No help file ships: every request except quitting tells the user once per
// request, through the user-interface hooks, that help is not installed,
// and fails.
class MissingHelpService final : public HelpService {
 public:
  bool Show(const std::string& help_file, HelpRequest request, unsigned context_id,
            const QWidget* explained) override;
};

// The text shown when help is asked for.
inline constexpr const char* kHelpNotInstalledText = "Help is not installed.";

}  // namespace captrix
