// Text imported into the focused text box: plain text reads as the batch
// reads text files, and the file's name (or its content) says whether it is
// RTF, whichever filter it was chosen under.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/files/region/region_file.h"
#include "document/rtf/text_file_kind.h"
#include "tests/document/manager/object_manager_fixture.h"
#include "tests/document/text/box_letters.h"

namespace captrix {
namespace {

using testing::BoxLetters;

// The filters of the import dialog, as TextFileChoice tells them: only
// "Text" says plain.
struct Filter {
  const char* name;
  bool plain;
};
constexpr Filter kFilters[] = {{"RTF", false}, {"Text", true}, {"All files", false}};

// Letters of each script in a box of that script's character set, the
// file's lines as the box shows them.
struct ScriptCase {
  const char* script;
  std::uint8_t charset;
  const char* lines;  // UTF-8, "\n" between lines
};
constexpr ScriptCase kScripts[] = {
    {"Western", 0, "Director: Jos\u00E9 \u00C1lvarez\nM\u00FCller \u00C7a"},
    {"Central European", 238, "\u0141\u00F3d\u017A\n\u017B\u00F3\u0142\u0107 \u0160"},
    {"Cyrillic", 204, "\u041C\u043E\u0441\u043A\u0432\u0430\n\u041A\u0438\u0457\u0432"},
    {"Greek", 161, "\u0391\u03B8\u03AE\u03BD\u03B1\n\u03A9\u03BC\u03AD\u03B3\u03B1"},
    {"Turkish", 162, "\u0130stanbul\n\u011E\u00FC\u015F\u0131"},
};

// How a person's editor may have written the lines.
struct Writing {
  const char* name;
  const char* bom;
  const char* line_end;
  bool final_line_end;
};
constexpr Writing kWritings[] = {
    {"LF", "", "\n", true},
    {"BOM, CR LF", "\xEF\xBB\xBF", "\r\n", true},
    {"no final line end", "", "\n", false},
    {"BOM, CR LF, no final line end", "\xEF\xBB\xBF", "\r\n", false},
};

std::string Written(std::string_view lines, const Writing& writing) {
  std::string text = writing.bom;
  for (const char c : lines) {
    if (c == '\n') {
      text += writing.line_end;
    } else {
      text += c;
    }
  }
  if (writing.final_line_end) {
    text += writing.line_end;
  }
  return text;
}

std::string AsShown(std::string_view lines) {
  std::string shown(lines);
  std::replace(shown.begin(), shown.end(), '\n', '|');
  return shown;
}

class TextImportTest : public testing::ObjectManagerTest {
 protected:
  void TearDown() override {
    for (const std::filesystem::path& path : written_) {
      std::filesystem::remove(path);
    }
  }

  std::filesystem::path Write(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    written_.push_back(path);
    return path;
  }

  // An empty text box T, focused, whose text starts in a font of `charset`.
  TPageObject& EmptyBoxIn(std::uint8_t charset) {
    texts_["T"] = "";
    Build("T");
    SelectOnly({"T"});
    manager_->SetFocus(N("T"), true, false);
    TPageObject& box = static_cast<TPageObject&>(*Object("T")->Object());
    font_ = Font("Script Face", -10, 400, false, charset);
    box.Page().Paragraphs().First()->SetFont(font_.get());
    box.SetCurrentFont(font_.get());
    return box;
  }

  std::string Import(const std::filesystem::path& path, const Filter& filter) {
    dialogs_.text_files.push_back(TextFileChoice{path.string(), filter.plain});
    manager_->ImportText();
    return BoxLetters(static_cast<TPageObject&>(*Object("T")->Object()));
  }

  // The letters of the first text box of the region saved and opened again.
  std::string LettersAfterReopening() {
    const std::filesystem::path path = Write("imported.rgn", "");
    EXPECT_TRUE(SaveRegionFile(region_, path).Succeeded());
    RegionModel reopened(640, 480);
    EXPECT_TRUE(OpenRegionFile(reopened, nullptr, path).Succeeded());
    const TTreeGObject* node = AsObjectNode(reopened.Objects().Root()->FirstChild());
    return node != nullptr ? BoxLetters(static_cast<const TPageObject&>(*node->Object()))
                           : std::string("(no box)");
  }

  FontRef font_;
  std::vector<std::filesystem::path> written_;
};

TEST_F(TextImportTest, UtfEightLinesKeepTheirLettersUnderEveryFilterAndAfterReopening) {
  for (const ScriptCase& script : kScripts) {
    for (const Writing& writing : kWritings) {
      const std::filesystem::path path = Write("credits.txt", Written(script.lines, writing));
      for (const Filter& filter : kFilters) {
        SCOPED_TRACE(std::string(script.script) + ", " + writing.name + ", " + filter.name);
        EmptyBoxIn(script.charset);
        const std::string expected = AsShown(script.lines) + (writing.final_line_end ? "|" : "");
        EXPECT_EQ(Import(path, filter), expected);
        EXPECT_EQ(LettersAfterReopening(), expected);
        EXPECT_TRUE(ui_.message_boxes.empty());
        EXPECT_TRUE(ui_.beeps.empty());
      }
    }
  }
}

// Text that is not UTF-8 is in the code page of the box it goes into.
TEST_F(TextImportTest, OtherTextReadsInTheBoxsCodePage) {
  const struct {
    std::uint8_t charset;
    const char* bytes;
    const char* letters;
  } cases[] = {
      {204, "\xCC\xEE\xF1\xEA\xE2\xE0\r\n\xCA\xE8\xBF\xE2",
       "\u041C\u043E\u0441\u043A\u0432\u0430|\u041A\u0438\u0457\u0432"},
      {0, "Jos\xE9 \xC1lvarez", "Jos\u00E9 \u00C1lvarez"},
      {161, "\xC1\xE8\xDE\xED\xE1", "\u0391\u03B8\u03AE\u03BD\u03B1"},
  };
  for (const auto& entry : cases) {
    for (const Filter& filter : kFilters) {
      SCOPED_TRACE(std::string(entry.letters) + ", " + filter.name);
      EmptyBoxIn(entry.charset);
      EXPECT_EQ(Import(Write("old.txt", entry.bytes), filter), entry.letters);
      EXPECT_EQ(LettersAfterReopening(), entry.letters);
    }
  }
}

// RTF reads as RTF under every filter when the file's name or, for another
// name, its start says so; plain text under any other name reads plain.
TEST_F(TextImportTest, TheFileNotTheFilterSaysWhetherItIsRtf) {
  constexpr const char* kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Jos\\'e9\\par Two}";
  const struct {
    const char* name;
    const char* bytes;
    bool rtf;
    const char* letters;
  } cases[] = {
      {"story.rtf", kRtf, true, "Jos\u00E9|Two"},
      {"STORY.RTF", kRtf, true, "Jos\u00E9|Two"},
      {"notes.dat", kRtf, true, "Jos\u00E9|Two"},
      {"notes", "\xEF\xBB\xBF{\\rtf1\\ansi Jos\\'e9\\par Two}", true, "Jos\u00E9|Two"},
      {"credits", "Jos\u00E9\r\nTwo", false, "Jos\u00E9|Two"},
      {"credits.text", "{not rtf\nTwo", false, "{not rtf|Two"},
      // The name wins: this is the text of an RTF file, shown as such.
      {"about-rtf.txt", "{\\rtf1 x}", false, "{\\rtf1 x}"},
  };
  for (const auto& entry : cases) {
    const std::filesystem::path path = Write(entry.name, entry.bytes);
    EXPECT_EQ(IsRtfFile(path), entry.rtf) << entry.name;
    for (const Filter& filter : kFilters) {
      SCOPED_TRACE(std::string(entry.name) + ", " + filter.name);
      EmptyBoxIn(0);
      EXPECT_EQ(Import(path, filter), entry.letters);
    }
  }
  EXPECT_FALSE(IsRtfFile(std::filesystem::path(::testing::TempDir()) / "missing.dat"));
}

}  // namespace
}  // namespace captrix
