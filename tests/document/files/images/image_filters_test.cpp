/*
 * Tests how the file-dialog filter strings are built from whichever image importer and exporter
 * are installed. With neither installed, both strings are empty optionals. The import string keeps
 * only the first description-and-pattern pair, ending in a bar. The export string keeps the
 * exporter's whole list and appends an all-files pair. Two stubs supply fixed lists and fail every
 * other call, and the fixture uninstalls both after each test so that no stub carries over into
 * the next test.
 */
#include "document/files/images/image_filters.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/services/image_exporter.h"
#include "platform/services/image_importer.h"

namespace captrix {
namespace {

// Importer stub whose only working call hands back the list given at construction; Open always
// fails, so only the filter string can be exercised through it.
class ListImporter final : public ImageImporter {
 public:
  explicit ListImporter(std::string list) : list_(std::move(list)) {}
  HResult Open(std::string_view, int, std::unique_ptr<ImportedImage>&) override {
    return hr::kFail;
  }
  HResult GetFilterList(std::string& filters) override {
    filters = list_;
    return hr::kOk;
  }

 private:
  std::string list_;
};

// Exporter stub with a fixed two-entry list that already ends in a bar; writing and editing
// options both fail.
class ListExporter final : public ImageExporter {
 public:
  HResult GetFilterList(std::string& filters) override {
    filters = "PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg|";
    return hr::kOk;
  }
  HResult Write(std::string_view, std::span<const std::uint32_t>, std::int32_t, std::int32_t,
                const OptionStorage*) override {
    return hr::kFail;
  }
  HResult EditOptions(void*, int, OptionStorage&) override { return hr::kFail; }
};

class ImageFiltersTest : public ::testing::Test {
 protected:
  void TearDown() override {
    InstallImageImporter(nullptr);
    InstallImageExporter(nullptr);
  }
};

TEST_F(ImageFiltersTest, NoneWithoutAComponent) {
  EXPECT_EQ(GetImportFilterString(), std::nullopt);
  EXPECT_EQ(GetExportFilterString(), std::nullopt);
}

TEST_F(ImageFiltersTest, ImportKeepsTheFirstEntryAndItsBar) {
  InstallImageImporter(std::make_shared<ListImporter>(
      "All supported images|*.png;*.jpg|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg|"));
  EXPECT_EQ(GetImportFilterString(), "All supported images|*.png;*.jpg|");
  // A one-entry list with no closing bar still comes back with a bar added.
  InstallImageImporter(std::make_shared<ListImporter>("PNG (*.png)|*.png"));
  EXPECT_EQ(GetImportFilterString(), "PNG (*.png)|*.png|");
}

TEST_F(ImageFiltersTest, ExportKeepsEveryEntryThenAllFiles) {
  InstallImageExporter(std::make_shared<ListExporter>());
  EXPECT_EQ(GetExportFilterString(), "PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg|All Files (*.*)|*.*|");
}

// The cut keeps text up to and including the second bar; with fewer than two bars the input comes
// back unchanged. An empty list given to AppendAllFilesFilter still gets a leading bar before the
// all-files pair.
TEST_F(ImageFiltersTest, CutsAfterTheSecondBar) {
  EXPECT_EQ(CutAfterSecondBar("a|b|c|d|"), "a|b|");
  EXPECT_EQ(CutAfterSecondBar("a|b"), "a|b");
  EXPECT_EQ(CutAfterSecondBar(""), "");
  EXPECT_EQ(AppendAllFilesFilter(""), "|All Files (*.*)|*.*|");
}

}  // namespace
}  // namespace captrix
