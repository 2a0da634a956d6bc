/*
 * Turns a locale name into an ANSI code page by looking its language up in a fixed table, where a
 * territory or script modifier can pick a more particular entry. AnsiCodePageOfLocale cuts the
 * name into its parts, lower-cases them and returns the first table entry that matches any part.
 * EnvironmentAnsiCodePage only chooses which locale name to pass in.
 */
#include "platform/fonts/locale_code_page.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/base/ascii.h"

namespace captrix {
namespace {

// Returned both when no table entry matches the locale and when no locale variable is set.
constexpr int kNoLanguageCodePage = 1251;

struct LanguageCodePage {
  std::string_view language;  // ISO 639 code, or "language_TERRITORY"/"language@modifier"
  int code_page;
};

// The more particular names (a territory, a script modifier) come before
// their language's own.
constexpr LanguageCodePage kLanguages[] = {
    {"sr@latin", 1250}, {"zh_tw", 950}, {"zh_hk", 950}, {"zh_mo", 950}, {"zh", 936},  {"af", 1252},
    {"br", 1252},       {"ca", 1252},   {"cy", 1252},   {"da", 1252},   {"de", 1252}, {"en", 1252},
    {"es", 1252},       {"eu", 1252},   {"fi", 1252},   {"fo", 1252},   {"fr", 1252}, {"fy", 1252},
    {"ga", 1252},       {"gd", 1252},   {"gl", 1252},   {"id", 1252},   {"is", 1252}, {"it", 1252},
    {"lb", 1252},       {"ms", 1252},   {"nb", 1252},   {"nl", 1252},   {"nn", 1252}, {"no", 1252},
    {"oc", 1252},       {"pt", 1252},   {"rm", 1252},   {"sv", 1252},   {"sw", 1252}, {"bs", 1250},
    {"cs", 1250},       {"hr", 1250},   {"hu", 1250},   {"pl", 1250},   {"ro", 1250}, {"sk", 1250},
    {"sl", 1250},       {"sq", 1250},   {"be", 1251},   {"bg", 1251},   {"kk", 1251}, {"ky", 1251},
    {"mk", 1251},       {"mn", 1251},   {"ru", 1251},   {"sr", 1251},   {"tg", 1251}, {"tt", 1251},
    {"uk", 1251},       {"el", 1253},   {"az", 1254},   {"tr", 1254},   {"uz", 1254}, {"he", 1255},
    {"iw", 1255},       {"yi", 1255},   {"ar", 1256},   {"fa", 1256},   {"ur", 1256}, {"et", 1257},
    {"lt", 1257},       {"lv", 1257},   {"vi", 1258},   {"th", 874},    {"ja", 932},  {"ko", 949},
};

// Table keys are all lower case, so "ZH_TW" or "Sr@Latin" still match once folded.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = AsciiLower(c);
  }
  return lower;
}

}  // namespace

int AnsiCodePageOfLocale(std::string_view locale) {
  // Example: "sr_RS.UTF-8@latin" gives codeset 5 and modifier 11, so name is "sr_rs", language
  // "sr" and with_modifier "sr@latin", which matches the first entry, 1250.
  const std::size_t codeset = locale.find('.');
  const std::size_t modifier = locale.find('@');
  const std::string name = Lower(locale.substr(0, std::min(codeset, modifier)));
  // With no '_', find gives npos and language is the whole name; an empty locale leaves all three
  // parts empty, which no key matches.
  const std::string_view language = std::string_view(name).substr(0, name.find('_'));
  const std::string with_modifier =
      std::string(language) +
      (modifier == std::string_view::npos ? std::string() : Lower(locale.substr(modifier)));
  // Each entry is checked against all three parts, so table order alone decides: "zh_TW" meets
  // {"zh_tw", 950} before {"zh", 936}.
  for (const LanguageCodePage& entry : kLanguages) {
    if (entry.language == with_modifier || entry.language == name || entry.language == language) {
      return entry.code_page;
    }
  }
  return kNoLanguageCodePage;
}

int EnvironmentAnsiCodePage() {
  // Only the first variable that is set and not empty is used; if its locale names no known
  // language, the result is 1251 and the later variables are not tried.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return AnsiCodePageOfLocale(value);
    }
  }
  return kNoLanguageCodePage;
}

}  // namespace captrix
