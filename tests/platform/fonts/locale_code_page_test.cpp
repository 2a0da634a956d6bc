/*
 * Checks how a locale string, and the locale environment variables, are turned into a Windows ANSI
 * code page. The language picks the page and a codeset suffix does not: sv_SE.ISO-8859-1 gives
 * 1252 and zh_CN.GB2312 gives 936. A modifier can change the page, since sr_RS@latin gives 1250
 * while sr_RS gives 1251. Languages are read case-insensitively, and C, POSIX, an empty string or
 * an unknown language give 1251. EnvironmentScope sets each variable for one case and restores it
 * afterwards.
 */
#include "platform/fonts/locale_code_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): setenv, unsetenv

#include <optional>
#include <string>

namespace captrix {
namespace {

TEST(LocaleCodePageTest, EachLocaleGivesItsLanguagesAnsiCodePage) {
  const struct {
    const char* locale;
    int code_page;
  } cases[] = {
      // Western European.
      {"de_DE.UTF-8", 1252},
      {"fr_FR.utf8", 1252},
      {"es_ES", 1252},
      {"en_US.UTF-8", 1252},
      {"it", 1252},
      {"pt_BR.UTF-8", 1252},
      {"nl_NL@euro", 1252},
      {"sv_SE.ISO-8859-1", 1252},
      // Central European.
      {"pl_PL.UTF-8", 1250},
      {"cs_CZ", 1250},
      {"hu_HU.utf8", 1250},
      {"sr_RS@latin", 1250},
      // Cyrillic.
      {"ru_RU.UTF-8", 1251},
      {"uk_UA", 1251},
      {"bg_BG.CP1251", 1251},
      {"sr_RS.UTF-8", 1251},
      // Greek, Turkish, Baltic and the other scripts.
      {"el_GR.UTF-8", 1253},
      {"tr_TR.UTF-8", 1254},
      {"lt_LT", 1257},
      {"lv_LV.UTF-8", 1257},
      {"et_EE", 1257},
      {"he_IL.UTF-8", 1255},
      {"ar_EG", 1256},
      {"vi_VN", 1258},
      {"th_TH", 874},
      {"ja_JP.eucJP", 932},
      {"ko_KR", 949},
      {"zh_CN.GB2312", 936},
      {"zh_TW.Big5", 950},
      // Upper case as some systems write it.
      {"DE_de.UTF-8", 1252},
      // No language: the code page of today.
      {"C", 1251},
      {"C.UTF-8", 1251},
      {"POSIX", 1251},
      {"", 1251},
      {"xx_YY", 1251},
      {"hi_IN", 1251},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiCodePageOfLocale(c.locale), c.code_page) << c.locale;
  }
}

// Sets an environment variable for the test, the old value back after.
class EnvironmentScope {
 public:
  // The old value is copied into a string, because a later setenv may overwrite the storage that
  // getenv returned. A null value unsets the variable.
  EnvironmentScope(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
      old_ = old;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the saved value, or unsets the variable if it was unset before.
  ~EnvironmentScope() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Copying is deleted so that each variable is restored only once.
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

 private:
  // This is not owned; callers pass string literals that outlive the scope.
  const char* name_;
  // This is empty when the variable was unset on entry.
  std::optional<std::string> old_;
};

// LC_ALL before LC_CTYPE before LANG; an empty one counts as unset.
TEST(LocaleCodePageTest, TheEnvironmentIsReadInThePlatformsOrder) {
  const struct {
    const char* all;
    const char* ctype;
    const char* lang;
    int code_page;
  } cases[] = {
      {"el_GR.UTF-8", "pl_PL.UTF-8", "de_DE.UTF-8", 1253},
      {nullptr, "pl_PL.UTF-8", "de_DE.UTF-8", 1250},
      {"", "", "de_DE.UTF-8", 1252},
      {nullptr, nullptr, "tr_TR.UTF-8", 1254},
      {"C", nullptr, "de_DE.UTF-8", 1251},
      {nullptr, nullptr, nullptr, 1251},
  };
  // The three scopes end in reverse order at the end of each iteration, so every case starts from
  // the original environment. {"C", nullptr, de_DE} gives 1251 because a non-empty LC_ALL wins
  // even when it names no language.
  for (const auto& c : cases) {
    const EnvironmentScope all("LC_ALL", c.all);
    const EnvironmentScope ctype("LC_CTYPE", c.ctype);
    const EnvironmentScope lang("LANG", c.lang);
    EXPECT_EQ(EnvironmentAnsiCodePage(), c.code_page)
        << (c.all ? c.all : "-") << ' ' << (c.ctype ? c.ctype : "-") << ' '
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace captrix
