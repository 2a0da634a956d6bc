#pragma once

#include <string>

#include "document/text/page_object.h"
#include "engine/masks/font.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"

namespace captrix::testing {

// The letters of a text box as UTF-8, each read in the code page of the
// font it is written in, paragraphs separated by "|"; a code that stands
// for no letter shows as U+FFFD.
inline std::string BoxLetters(const TPageObject& box) {
  std::string letters;
  for (const TLParagraph* p = box.Page().Paragraphs().First(); p != nullptr; p = p->Next()) {
    if (p != box.Page().Paragraphs().First()) {
      letters += '|';
    }
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
        const int code_page = s->Font()->CodePage();
        if (s->Code() < 0x80 && code_page != kSymbolCodePage) {
          letters += static_cast<char>(s->Code());
        } else {
          AppendUtf8(letters, CodeToUnicode(code_page, s->Code()).value_or(U'\uFFFD'));
        }
      }
    }
  }
  return letters;
}

}  // namespace captrix::testing
