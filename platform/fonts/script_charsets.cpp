/*
 * Keeps one fixed table of scripts, each with a character set, the name a dialog shows and a few
 * probe characters. The script list, the name lookup and the coverage test all read this table, so
 * its order is the order of both ScriptCharsets and CoveredCharsets.
 */
#include "platform/fonts/script_charsets.h"

#include <algorithm>

namespace captrix {
namespace {

// A script with the characters a font must hold to offer it: letters of
// the script that its neighbours lack.
struct ScriptProbe {
  ScriptCharset script;
  std::vector<char32_t> characters;
};

// Built on first call and kept for the process, so the returned reference stays valid.
const std::vector<ScriptProbe>& Probes() {
  static const std::vector<ScriptProbe> probes = {
      {{0, "Western"}, {U'A', U'z', 0x00C9, 0x00DF, 0x00F1}},
      {{238, "Central European"}, {0x010C, 0x0141, 0x0150, 0x0171}},
      {{204, "Cyrillic"}, {0x0401, 0x0410, 0x044F}},
      {{161, "Greek"}, {0x0391, 0x03A9, 0x03C9}},
      {{162, "Turkish"}, {0x011E, 0x0130, 0x015F}},
      {{177, "Hebrew"}, {0x05D0, 0x05EA}},
      {{178, "Arabic"}, {0x0627, 0x0645}},
      {{186, "Baltic"}, {0x0116, 0x012E, 0x0172}},
      {{163, "Vietnamese"}, {0x01A0, 0x01AF, 0x20AB}},
      {{222, "Thai"}, {0x0E01, 0x0E40}},
      {{128, "Japanese"}, {0x3042, 0x30A2, 0x65E5}},
      {{129, "Hangul"}, {0xAC00, 0xD55C}},
      {{134, "CHINESE_GB2312"}, {0x4E2D, 0x6C49}},
      {{136, "CHINESE_BIG5"}, {0x4E2D, 0x6F22}},
      // Symbol fonts map their codes into the private use area.
      {{2, "Symbol"}, {0xF041, 0xF061}},
  };
  return probes;
}

}  // namespace

const std::vector<ScriptCharset>& ScriptCharsets() {
  // Copies only the charset and name; names view string literals, which outlive the vector.
  static const std::vector<ScriptCharset> scripts = [] {
    std::vector<ScriptCharset> all;
    for (const ScriptProbe& probe : Probes()) {
      all.push_back(probe.script);
    }
    return all;
  }();
  return scripts;
}

// Linear search; a charset outside the table, such as 130, gives an empty view.
std::string_view ScriptNameOf(std::uint8_t charset) {
  for (const ScriptCharset& script : ScriptCharsets()) {
    if (script.charset == charset) {
      return script.name;
    }
  }
  return {};
}

std::vector<std::uint8_t> CoveredCharsets(const std::function<bool(char32_t)>& has) {
  std::vector<std::uint8_t> charsets;
  for (const ScriptProbe& probe : Probes()) {
    // A script counts only if `has` is true for every probe; all_of stops at the first false, so
    // `has` may not see every character.
    if (std::all_of(probe.characters.begin(), probe.characters.end(), has)) {
      charsets.push_back(probe.script.charset);
    }
  }
  // A font matching no script is listed as Western rather than with no script at all.
  if (charsets.empty()) {
    charsets.push_back(0);
  }
  return charsets;
}

}  // namespace captrix
