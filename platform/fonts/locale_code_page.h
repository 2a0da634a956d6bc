#pragma once

#include <string_view>

namespace captrix {

// The ANSI code page of a person's locale, as the platform the program
// follows sets it for the system's language: 1252 for Western European
// languages, 1250 for Central European ones, 1251 for Cyrillic ones, 1253
// Greek, 1254 Turkish, 1257 Baltic, and so on. A locale that names no
// language it knows (C, POSIX, none) gives 1251.

// The ANSI code page of `locale`, a locale name as the environment holds it
// ("language[_territory][.codeset][@modifier]").
int AnsiCodePageOfLocale(std::string_view locale);

// The ANSI code page of the locale the environment names for character
// handling: LC_ALL, else LC_CTYPE, else LANG, the first that is set and not
// empty.
int EnvironmentAnsiCodePage();

}  // namespace captrix
