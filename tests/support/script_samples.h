#pragma once

#include <QString>
#include <QtTest>
#include <cstdint>

#include "platform/fonts/code_page.h"

namespace captrix::testing {

// A few letters of each script other than Western that the program's
// fonts offer, by the character set of a font that holds them; each is
// written in that set's code page (see CodePageOfCharset).
struct ScriptSample {
  std::uint8_t charset;
  const char* letters;  // UTF-8
};
inline constexpr ScriptSample kOtherScriptSamples[] = {
    {238, "Łódź"},  {204, "ТИТР"},     {161, "ΤΙΤΛΟΣ"}, {162, "Başlık"}, {177, "כותרת"},
    {178, "عنوان"}, {186, "Antraštė"}, {163, "đƠƯ"},    {222, "ไทย"},    {128, "日本語"},
    {134, "标题"},  {129, "제목"},     {136, "標題"}};

// The rows of a Qt Test data table with the columns "charset" (int) and
// "letters": each script above, named by its code page, then Western
// letters.
inline void AddScriptSampleRows() {
  QTest::addColumn<int>("charset");
  QTest::addColumn<QString>("letters");
  for (const ScriptSample& script : kOtherScriptSamples) {
    QTest::addRow("%d", CodePageOfCharset(script.charset))
        << int{script.charset} << QString::fromUtf8(script.letters);
  }
  QTest::newRow("Western") << 0 << QStringLiteral("Caf\u00E9");
}

}  // namespace captrix::testing
