#pragma once

#include <string>
#include <string_view>

namespace captrix {

// How the help collection names what the program asks for. A context id (a
// command id, or a dialog's or option page's template id) is the topic
// identifier "captrix.<id>"; the contents and the help on help are pages of
// their own. The generator of the help pages and the help window share
// these names.
inline constexpr std::string_view kHelpNamespace = "com.marvontzub.captrix";
inline constexpr std::string_view kHelpVirtualFolder = "captrix";
inline constexpr std::string_view kHelpContentsPage = "index.html";
inline constexpr std::string_view kHelpOnHelpPage = "using_help.html";

// The styles collection window's own topic, the page on styles
// collections, which F1 in that window opens: the id of the window's
// resource.
inline constexpr unsigned kStylesCollectionTopic = 9902;

inline std::string HelpContextIdentifier(unsigned id) {
  return "captrix." + std::to_string(id);
}

}  // namespace captrix
