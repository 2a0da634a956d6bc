#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace captrix {

// The scripts a font dialog offers: the character sets that logical fonts
// (and so the files) store, each with the name the dialog shows.
struct ScriptCharset {
  std::uint8_t charset;
  std::string_view name;
};

// Every script in the order fonts list them.
const std::vector<ScriptCharset>& ScriptCharsets();

// The name of `charset`'s script; "" for a character set without one.
std::string_view ScriptNameOf(std::uint8_t charset);

// The character sets, in ScriptCharsets' order, whose characters a font
// holds, by asking `has` for a few characters typical of each script. A
// font holding none of them counts as Western (0).
std::vector<std::uint8_t> CoveredCharsets(const std::function<bool(char32_t)>& has);

}  // namespace captrix
