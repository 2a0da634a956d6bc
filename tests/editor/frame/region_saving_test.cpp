// Saving a region as its frame does: Save, Save As, the question before
// closing over every answer, a save that cannot write, and the name of a
// region opened as a copy.
#include "editor/frame/region_saving.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "document/files/region/region_file.h"
#include "document/region/region_model.h"
#include "document/streams/stream_records.h"
#include "document/tree/graphic_group.h"
#include "document/tree/graphic_object_node.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "resources/string_table.h"
#include "shell/dialogs/file_families.h"
#include "tests/shell/support/scripted_file_dialogs.h"
#include "tests/support/file_contents.h"
#include "tests/support/recording_ui_hooks.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

// Whether any state the undo store keeps would mark the region changed.
bool AnyKeptStateModified(const RegionModel& region) {
  // The kept states live in the undo store of the region's object manager.
  const TUndo* undo = region.Objects().UndoStore();
  // Every slot is checked, and empty slots are skipped.
  for (int slot = 0; slot < kUndoSlotCount; ++slot) {
    if (const TUndoScript* script = undo->Slot(slot); script != nullptr && script->Modified()) {
      return true;
    }
  }
  return false;
}

// Each test starts with a scratch folder, a modified 320 x 240 region named Region1 holding one
// box with one kept undo state, and a RegionSaving whose rename callback records each new name in
// renamed_.
class RegionSavingTest : public ::testing::Test {
 protected:
  // Class records and the string table are registered once for the whole suite, because both are
  // process-wide.
  static void SetUpTestSuite() {
    RegisterClassRecords();
    InstallStringTable(&resources::FindString);
  }

  void SetUp() override {
    folder_ = testing::MakeScratchFolder("captrix-region-saving");
    region_ = std::make_unique<RegionModel>(320, 240);
    region_->SetName("Region1");
    auto root = std::make_unique<TTreeGGroup>("Region1", region_.get(), tree_flag::kState1);
    root->AddChild(std::make_unique<TTreeGObject>(
                       "Box", TGObject::Create(object_type::kRectangle, 10, 20, 60, 50),
                       region_.get(), tree_flag::kState1),
                   true);
    region_->Objects().SetRoot(std::move(root));
    // One change with its undo state, as an edit leaves them.
    region_->Objects().UndoStore()->Modified(undo_flag::kNow, undo_kind::kMoveObjects);
    region_->SetModified(true);
    // The rename callback receives only the bare new name, which the tests compare against
    // renamed_.
    saving_ = std::make_unique<RegionSaving>(
        *region_, nullptr, [this](const std::string& name) { renamed_.push_back(name); });
  }

  void TearDown() override {
    ::chmod(folder_.c_str(), 0755);
    std::filesystem::remove_all(folder_);
  }

  std::string Path(const char* name) const { return (folder_ / name).string(); }
  void ChooseInSaveDialog(const std::string& path) {
    // Queues one answer, consumed by the next file dialog that opens.
    dialogs_.answers.push_back(FileDialogAnswer{{path}, 1});
  }

  testing::RecordingUiHooks ui_;
  testing::ScriptedFileDialogs dialogs_;
  std::filesystem::path folder_;
  std::unique_ptr<RegionModel> region_;
  std::unique_ptr<RegionSaving> saving_;
  std::vector<std::string> renamed_;
};

TEST_F(RegionSavingTest, SaveAsCancelledAnswersFalseAndChangesNothing) {
  // Without a file path, SaveRegion goes to Save As. No answer is queued, and the dialog is
  // expected to end without a file.
  EXPECT_FALSE(saving_->SaveRegion());
  ASSERT_EQ(dialogs_.requests.size(), 1u);
  EXPECT_EQ(dialogs_.requests[0].title, "Save Region As");
  EXPECT_TRUE(saving_->FilePath().empty());
  EXPECT_TRUE(region_->IsModified());
  // A cancelled save leaves the kept undo state unmarked. A successful one, below, marks it.
  EXPECT_FALSE(AnyKeptStateModified(*region_));
  EXPECT_TRUE(renamed_.empty());
}

TEST_F(RegionSavingTest, SaveAsWritesTheFileRenamesAndThenClearsTheFlags) {
  const std::string path = Path("title.rgn");
  ChooseInSaveDialog(path);
  EXPECT_TRUE(saving_->SaveRegion());
  EXPECT_EQ(saving_->FilePath(), path);
  EXPECT_EQ(renamed_, std::vector<std::string>{"title.rgn"});
  // The region is renamed after its file, and the callback gets just the file name.
  EXPECT_EQ(region_->Name(), "title.rgn");
  EXPECT_FALSE(region_->IsModified());
  // After the save, the region's own flag is clear while a kept state reads as modified, so
  // returning to it by undo marks the region changed again.
  EXPECT_TRUE(AnyKeptStateModified(*region_));
  EXPECT_TRUE(ui_.message_boxes.empty());

  // The 4 x 4 size is overwritten by the file being read.
  RegionModel reread(4, 4);
  ASSERT_TRUE(OpenRegionFile(reread, nullptr, path).Succeeded());
  EXPECT_EQ(reread.Width(), 320);
  EXPECT_EQ(reread.Height(), 240);
  EXPECT_EQ(reread.Name(), "title.rgn");

  // The next save goes to the same file without a dialog.
  region_->SetModified(true);
  EXPECT_TRUE(saving_->SaveRegion());
  // Still only one dialog request: the second save reuses the known path.
  EXPECT_EQ(dialogs_.requests.size(), 1u);
  EXPECT_FALSE(region_->IsModified());
}

TEST_F(RegionSavingTest, ASaveIntoAReadOnlyFolderKeepsTheFlagsAndTheOldFile) {
  const std::string path = Path("kept.rgn");
  ChooseInSaveDialog(path);
  ASSERT_TRUE(saving_->SaveAs());
  const std::vector<std::uint8_t> before = testing::FileBytes(path);
  // A new kept state, a new size and the modified flag make the pending save differ from the file
  // already written.
  region_->Objects().UndoStore()->Modified(undo_flag::kNow, undo_kind::kMoveObjects);
  region_->SetSize(400, 300);
  region_->SetModified(true);
  ::chmod(folder_.c_str(), 0555);
  if (::geteuid() == 0) {
    ::chmod(path.c_str(), 0444);  // the folder alone does not stop the superuser
  }

  // Save writes to the known path, so it fails on the read-only folder instead of asking for a
  // file.
  EXPECT_FALSE(saving_->Save());
  ::chmod(path.c_str(), 0644);
  ::chmod(folder_.c_str(), 0755);
  EXPECT_TRUE(region_->IsModified());
  EXPECT_EQ(testing::FileBytes(path), before);
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].caption, "Save Region");
  EXPECT_EQ(ui_.message_boxes[0].text, "Can not open file '" + path + "'");
  // The folder holds only the original file, so the failed save leaves no extra or partial file
  // beside it.
  EXPECT_EQ(std::vector<std::string>{"kept.rgn"}, [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }());
}

TEST_F(RegionSavingTest, CanCloseMatrix) {
  // Each case sets the region's state, the answers and whether writing can succeed, then states
  // whether CanClose closes, how many message boxes appear, and whether the file was written.
  struct Case {
    const char* name;
    bool modified;
    bool named;         // saved to a file before
    bool save_all;      // the save-all-on-exit option
    int answer;         // to the question
    bool dialog_picks;  // the Save As dialog picks a file (else it is cancelled)
    bool writable;      // the folder takes the file
    bool closes;
    int questions;
    bool saved;
  };
  // A failed write after Yes shows two boxes: the question and the error. With save-all there is
  // no question at all, but an unnamed region still needs Save As.
  const Case cases[] = {
      {"unmodified", false, false, false, mb::kIdCancel, false, true, true, 0, false},
      {"unnamed, No", true, false, false, mb::kIdNo, false, true, true, 1, false},
      {"unnamed, Cancel", true, false, false, mb::kIdCancel, false, true, false, 1, false},
      {"unnamed, Yes, Save As cancelled", true, false, false, mb::kIdYes, false, true, false, 1,
       false},
      {"unnamed, Yes, Save As picks", true, false, false, mb::kIdYes, true, true, true, 1, true},
      {"named, Yes", true, true, false, mb::kIdYes, false, true, true, 1, true},
      {"named, Yes, the write fails", true, true, false, mb::kIdYes, false, false, false, 2, false},
      {"named, No", true, true, false, mb::kIdNo, false, true, true, 1, false},
      {"named, save all", true, true, true, mb::kIdCancel, false, true, true, 0, true},
      {"unnamed, save all, Save As cancelled", true, false, true, mb::kIdCancel, false, true, false,
       0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path sub = folder_ / "matrix";
    std::filesystem::create_directories(sub);
    const std::string path = (sub / "m.rgn").string();
    // A fresh RegionSaving is used per case, with a path only for named cases, while the region
    // model is shared across cases.
    RegionSaving saving(*region_, nullptr, [](const std::string&) {});
    if (c.named) {
      saving.SetFilePath(path);
    }
    if (c.dialog_picks) {
      ChooseInSaveDialog(path);
    }
    region_->SetModified(c.modified);
    if (!c.writable) {
      ::chmod(sub.c_str(), 0555);
      if (::geteuid() == 0) {
        // As the superuser the folder lock alone does not stop writes, so a 3-byte file is put
        // there and made read-only.
        std::ofstream(path) << "old";
        ::chmod(path.c_str(), 0444);
      }
    }
    ui_.message_boxes.clear();
    ui_.answer = c.answer;
    EXPECT_EQ(saving.CanClose(c.save_all), c.closes);
    EXPECT_EQ(static_cast<int>(ui_.message_boxes.size()), c.questions);
    // Saved means the file exists and is longer than 3 bytes, so the 3-byte placeholder from the
    // unwritable case never counts as saved.
    EXPECT_EQ(std::filesystem::exists(path) && std::filesystem::file_size(path) > 3, c.saved);
    // The region stays modified exactly when it was modified and nothing was saved.
    EXPECT_EQ(region_->IsModified(), c.modified && !c.saved);
    ::chmod(sub.c_str(), 0755);
    ::chmod(path.c_str(), 0644);
    std::filesystem::remove_all(sub);
    dialogs_.answers.clear();
  }
}

TEST_F(RegionSavingTest, TheQuestionNamesTheRegionOrItsFile) {
  ui_.answer = mb::kIdCancel;
  // Cancel at the question refuses the close.
  EXPECT_FALSE(saving_->CanClose(false));
  ASSERT_EQ(ui_.message_boxes.size(), 1u);
  EXPECT_EQ(ui_.message_boxes[0].text,
            "Region 'Region1' has been changed.\nSave it before closing?");
  // The question offers Yes, No and Cancel with a question icon.
  EXPECT_EQ(ui_.message_boxes[0].style, mb::kYesNoCancel | mb::kIconQuestion);
  const std::string path = Path("named.rgn");
  ChooseInSaveDialog(path);
  // Once the region has a file, the question names the file instead of the region.
  ASSERT_TRUE(saving_->SaveAs());
  region_->SetModified(true);
  EXPECT_FALSE(saving_->CanClose(false));
  EXPECT_EQ(ui_.message_boxes.back().text,
            "File 'named.rgn' has been changed.\nSave it before closing?");
}

TEST_F(RegionSavingTest, RenameAsCopyNamesTheCopyByTheClockAndMarksItModified) {
  region_->SetModified(false);
  const std::string opened = Path("title.rgn");
  // The copy's name is built from the opened path's folder and stem plus the given minute, whether
  // or not the opened file exists.
  saving_->RenameAsCopy(opened, LocalMinute{2024, 3, 7, 14, 5});
  const std::string copy = Path("title_20240307_1405.rgn");
  EXPECT_EQ(saving_->FilePath(), copy);
  EXPECT_EQ(region_->Name(), "title_20240307_1405.rgn");
  EXPECT_EQ(renamed_, std::vector<std::string>{"title_20240307_1405.rgn"});
  EXPECT_TRUE(region_->IsModified());
  // Renaming also stores the new path as the regions family's remembered file name.
  EXPECT_EQ(FileFamilyData(FileFamily::kRegions).file_name, copy);
  // Saving writes the copy, not the file it came from.
  EXPECT_TRUE(saving_->SaveRegion());
  EXPECT_TRUE(std::filesystem::exists(copy));
  // Saving the copy does not create the file it was opened from.
  EXPECT_FALSE(std::filesystem::exists(opened));
  EXPECT_TRUE(dialogs_.requests.empty());
}

// Paths are held whole: in a folder whose path is longer than the
// original platform's 259 characters, a background beside the region is
// stored bare and read back; one elsewhere is stored whole while its record
// holds it, and a longer one fails the save with its reason, leaving the
// old file as it was, rather than be cut.
TEST_F(RegionSavingTest, ADeepFolderKeepsTheBackgroundNameWholeOrTheSaveSaysWhy) {
  std::filesystem::path deep = folder_;
  // Three folders of 90 characters each push the region's path past 270 characters.
  for (const char part : {'d', 'e', 'f'}) {
    deep /= std::string(90, part);
  }
  std::filesystem::create_directories(deep);
  const std::string region_path = (deep / "title.rgn").string();
  ASSERT_GT(region_path.size(), 270u);
  // One slash, kMaxRecordStringLength - 5 x's and four characters of ".tga" make exactly
  // kMaxRecordStringLength characters, so "/" + longest is one character too long.
  const std::string longest = "/" + std::string(kMaxRecordStringLength - 5, 'x') + ".tga";
  struct Case {
    const char* name;
    std::string background;
    bool saved;
    std::string stored;  // the name read back
  };
  const Case cases[] = {
      {"beside the region", (deep / "bg.tga").string(), true, "bg.tga"},
      {"elsewhere", "/srv/bg.tga", true, "/srv/bg.tga"},
      {"elsewhere, as long as a record holds", longest, true, longest},
      {"elsewhere, longer than a record holds", "/" + longest, false, ""},
      {"in a folder below the region's", (deep / "below" / "bg.tga").string(), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.message_boxes.clear();
    // Each case first saves with no background, giving a known file to compare against if the next
    // save fails.
    region_->SetBackgroundImage("", 0);
    saving_->SetFilePath(region_path);
    ASSERT_TRUE(saving_->Save());
    const std::vector<std::uint8_t> before = testing::FileBytes(region_path);

    region_->SetBackgroundImage(c.background, 0x11000000);
    region_->SetModified(true);
    // The outcome of this save depends only on whether the background name can be stored.
    EXPECT_EQ(saving_->Save(), c.saved);
    if (c.saved) {
      EXPECT_TRUE(ui_.message_boxes.empty());
      EXPECT_FALSE(region_->IsModified());
      RegionModel reread(4, 4);
      ASSERT_TRUE(OpenRegionFile(reread, nullptr, region_path).Succeeded());
      // A background in the region's own folder is stored as its bare file name. Anywhere else, it
      // is stored whole.
      EXPECT_EQ(reread.State().background_name, c.stored);
      continue;
    }
    EXPECT_TRUE(region_->IsModified());
    // A refused save leaves the file with the bytes of the baseline save.
    EXPECT_EQ(testing::FileBytes(region_path), before);
    ASSERT_EQ(ui_.message_boxes.size(), 1u);
    EXPECT_EQ(ui_.message_boxes[0].caption, "Save Region");
    const std::string& text = ui_.message_boxes[0].text;
    // The message names the region's file on its first line and ends with ": " and the background
    // path that could not be stored.
    EXPECT_TRUE(text.starts_with("Can not write file '" + region_path + "'\n")) << text;
    EXPECT_TRUE(text.ends_with(": " + c.background)) << text;
  }
}

}  // namespace
}  // namespace captrix
