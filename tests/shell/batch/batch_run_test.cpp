#include "shell/batch/batch_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "document/region/region_model.h"
#include "engine/core/errors.h"
#include "engine/core/worker_pool.h"
#include "platform/services/ui_hooks.h"
#include "shell/batch/batch_entry.h"
#include "shell/batch/batch_lines.h"
#include "shell/batch/batch_ui_hooks.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

namespace fs = std::filesystem;

// Renders of images named "meet*", as the regions' renders on the pool
// see them: whether two of them ran at once.
struct Renders {
  std::mutex mutex;
  std::condition_variable changed;
  int meeting = 0;
  bool met = false;
  bool waited_alone = false;  // a render gave up waiting for the other
};

// A region window that records what the run asks of it.
class FakeRegion final : public RegionBatchEntry {
 public:
  FakeRegion(std::string path, Renders& renders)
      : path_(std::move(path)), region_(100, 50), renders_(renders) {}

  RegionModel& Region() override { return region_; }
  // Every name is that of a text box.
  std::vector<bool> SetTextBoxTexts(std::span<const NamedText> texts,
                                    const LetterNoteSink&) override {
    for (const NamedText& text : texts) {
      texts_.push_back({text.name, text.text});
    }
    return std::vector<bool>(texts.size(), true);
  }
  bool LoadFirstTextBoxFile(const std::string& path, const LetterNoteSink&) override {
    text_file_ = path;
    if (!fs::exists(path)) {
      Ui().ShowMessageBox(nullptr, "no " + fs::path(path).filename().string(), "Import Text",
                          mb::kOk);
      return false;
    }
    if (path.ends_with("warning.txt")) {
      // A text loaded with two things to say, the first over two lines.
      Ui().ShowMessageBox(nullptr, "long\nline", "Import Text", mb::kOk);
      Ui().ShowMessageBox(nullptr, "short line", "Import Text", mb::kOk);
    }
    if (path.ends_with("twice.txt")) {
      // The same thing said twice, another thing between.
      for (const char* text : {"again", "other", "again"}) {
        Ui().ShowMessageBox(nullptr, text, "Import Text", mb::kOk);
      }
    }
    return true;
  }
  bool FitRegionToText(std::int32_t margin_x, std::int32_t margin_y) override {
    fitted_ = std::to_string(margin_x) + "," + std::to_string(margin_y);
    return true;
  }
  std::int32_t HiddenTextLines() override { return 0; }
  // "reads_held.rgn" shows "held.png" beside it; "unread.rgn" shows the
  // background "bg.png" and the texture "folder.png", neither of which it
  // can read.
  std::vector<std::string> PictureFiles() override {
    if (path_.ends_with("reads_held.rgn")) {
      return {Beside("held.png")};
    }
    return {};
  }
  std::vector<UnreadPicture> LoadPictures() override {
    if (held_written_ != nullptr) {
      held_written_at_load_.push_back(held_written_->load());
    }
    if (path_.ends_with("unread.rgn")) {
      return {{UnreadPicture::Use::kBackground, Beside("bg.png"), {}, {}},
              {UnreadPicture::Use::kTexture, Beside("folder.png"), {"Title", ""}, {}}};
    }
    return {};
  }
  // The render of an image named "meet*" waits (ten seconds at most) until
  // another such render runs beside it. An image named "*.bad" cannot be
  // rendered, and says so in a box, as an export does.
  std::optional<BatchImage> RenderImage(const std::string& path) override {
    exported_ = path;
    if (fs::path(path).filename().string().starts_with("meet")) {
      std::unique_lock hold(renders_.mutex);
      if (++renders_.meeting == 2) {
        renders_.met = true;
        renders_.changed.notify_all();
      }
      if (!renders_.changed.wait_for(hold, std::chrono::seconds(10),
                                     [this] { return renders_.met; })) {
        renders_.waited_alone = true;
      }
    }
    if (path.ends_with(".bad")) {
      Ui().ShowMessageBox(nullptr, "cannot render " + fs::path(path).filename().string(),
                          "Export Image", mb::kOk);
      return std::nullopt;
    }
    return BatchImage{{0xFF000000u}, 1, 1};
  }

  std::string Beside(const std::string& name) const {
    return (fs::path(path_).parent_path() / name).string();
  }

  std::string path_;
  RegionModel region_;
  std::vector<SubstitutionPair> texts_;
  std::string text_file_;
  std::string fitted_;
  std::string exported_;
  std::string style_;
  bool closed_ = false;
  // Whether "held.png" was written when each load of the pictures began.
  const std::atomic<bool>* held_written_ = nullptr;
  std::vector<bool> held_written_at_load_;

 private:
  Renders& renders_;
};

class FakeHost final : public BatchHost {
 public:
  RegionBatchEntry* OpenRegion(const std::string& path) override {
    opened_.push_back(path);
    if (path.ends_with("missing.rgn")) {
      return nullptr;
    }
    regions_.push_back(std::make_unique<FakeRegion>(path, renders_));
    regions_.back()->held_written_ = &held_written_;
    return regions_.back().get();
  }
  void CloseRegion(RegionBatchEntry& region) override {
    auto& closed = static_cast<FakeRegion&>(region);
    closed.closed_ = true;
    if (closed.path_.ends_with("reads_held.rgn") && !held_released_) {
      held_released_ = true;
      release_held_.set_value();
    }
  }
  // Every collection but "missing.efc" opens, with styles 0 and 1.
  StyleResult ApplyStyle(RegionBatchEntry& region, const std::string& collection,
                         int style) override {
    if (collection.ends_with("missing.efc")) {
      return StyleResult::kNoCollection;
    }
    if (style < 0 || style > 1) {
      return StyleResult::kNoSuchStyle;
    }
    static_cast<FakeRegion&>(region).style_ = collection + "#" + std::to_string(style);
    return StyleResult::kApplied;
  }
  // Images named "*.unwritable" fail their write, "*.readonly" on a
  // read-only file system; those named "slow.*" take a while on a thread
  // of their own, so that later lines finish first. The write of
  // "held.png" waits (ten seconds at most) until a region that shows it
  // has been closed.
  std::future<ImageWriteResult> WriteImage(const std::string& path, BatchImage) override {
    written_.push_back(path);
    slow_writes_done_when_written_.push_back(slow_writes_done_);
    ImageWriteResult result;
    if (path.ends_with(".unwritable")) {
      result.code = Errors::kWriteFailure;
    } else if (path.ends_with(".readonly")) {
      result = {Errors::kWriteFailure, "read-only file system"};
    }
    const std::string file = fs::path(path).filename().string();
    const bool slow = file.starts_with("slow.");
    const bool held = file == "held.png";
    return std::async(std::launch::async, [this, result, slow, held] {
      if (slow) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ++slow_writes_done_;
      }
      if (held) {
        held_release_.wait_for(std::chrono::seconds(10));
        held_written_ = true;
      }
      return result;
    });
  }

  Renders renders_;
  std::vector<std::string> opened_;
  std::vector<std::unique_ptr<FakeRegion>> regions_;
  std::vector<std::string> written_;
  std::atomic<int> slow_writes_done_ = 0;
  std::vector<int> slow_writes_done_when_written_;
  std::promise<void> release_held_;
  std::shared_future<void> held_release_ = release_held_.get_future().share();
  bool held_released_ = false;
  std::atomic<bool> held_written_ = false;
};

class BatchRunTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing::MakeScratchFolder("captrix-batch-run"); }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  int Run(const std::string& batch) {
    std::istringstream file(batch);
    return RunBatch(file, folder_.string(), "job.txt", host_, errors_);
  }

  fs::path folder_;
  FakeHost host_;
  std::ostringstream errors_;
  // No one is at the screen: the program's own batch hooks.
  BatchUiHooks hooks_;
};

TEST_F(BatchRunTest, SubstitutionLineOpensTheQuotedRegionAndDoesNotFit) {
  Write("names.txt", "Title Evening news\nName Jane\n");
  EXPECT_EQ(Run("\"My Title.rgn\" @names.txt out.tga\n"), 0);
  EXPECT_EQ(errors_.str(), "");
  ASSERT_EQ(host_.regions_.size(), 1u);
  const FakeRegion& region = *host_.regions_[0];
  EXPECT_EQ(region.path_, Path("My Title.rgn"));
  const std::vector<SubstitutionPair> texts{{"Name", "Jane"}, {"Title", "Evening news"}};
  EXPECT_EQ(region.texts_, texts);
  EXPECT_EQ(region.fitted_, "");
  EXPECT_EQ(region.exported_, Path("out.tga"));
  EXPECT_TRUE(region.closed_);
}

TEST_F(BatchRunTest, TextFileLineFitsTheRegionBeforeExporting) {
  Write("text.txt", "Hello");
  EXPECT_EQ(Run("a.rgn text.txt /tmp/out.png styles.efc 1\n"), 0);
  ASSERT_EQ(host_.regions_.size(), 1u);
  const FakeRegion& region = *host_.regions_[0];
  EXPECT_EQ(region.text_file_, Path("text.txt"));
  EXPECT_EQ(region.style_, Path("styles.efc") + "#1");
  EXPECT_EQ(region.fitted_, "8,-1");
  EXPECT_EQ(region.exported_, "/tmp/out.png");
}

TEST_F(BatchRunTest, EveryLineIsAttemptedAndEachFailureNamesItsLine) {
  Write("text.txt", "Hello");
  Write("names.txt", "A b\n");
  const std::string batch =
      "a.rgn text.txt one.png\n"                // 1: fine
      "missing.rgn text.txt two.png\n"          // 2: no region
      "two tokens\n"                            // 3: skipped (said), not a failure
      "a.rgn absent.txt three.png\n"            // 4: no text file
      "a.rgn @absent.txt four.png\n"            // 5: no substitution list
      "a.rgn text.txt five.bad\n"               // 6: export fails
      "a.rgn text.txt six.png missing.efc 0\n"  // 7: no collection
      "\n"
      "a.rgn @names.txt eight.png s.efc 7\n"  // 9: no such style
      "a.rgn @names.txt nine.png s.efc 1\n";  // 10: fine
  EXPECT_EQ(Run(batch), 6);
  const std::string errors = errors_.str();
  for (const char* line :
       {"job.txt:2: ", "job.txt:4: ", "job.txt:5: ", "job.txt:6: ", "job.txt:7: ", "job.txt:9: "}) {
    EXPECT_NE(errors.find(line), std::string::npos) << line;
  }
  EXPECT_NE(errors.find("job.txt:3: line skipped: it names no image"), std::string::npos);
  for (const char* line : {"job.txt:1: ", "job.txt:10: "}) {
    EXPECT_EQ(errors.find(line), std::string::npos) << line;
  }
  EXPECT_NE(errors.find("missing.rgn"), std::string::npos);
  EXPECT_NE(errors.find("job.txt:7: cannot open collection '" + Path("missing.efc") + "'\n"),
            std::string::npos);
  EXPECT_NE(errors.find("job.txt:9: collection '" + Path("s.efc") + "' has no style 7\n"),
            std::string::npos);
  // A text file or list that cannot be read fails its line before the
  // region opens.
  EXPECT_EQ(host_.opened_.size(), 6u);
  // Every opened region was closed, and a failed fill exports nothing.
  for (const auto& region : host_.regions_) {
    EXPECT_TRUE(region->closed_);
  }
  EXPECT_EQ(host_.regions_[2]->exported_, "");
  EXPECT_EQ(host_.regions_[3]->exported_, "");
  EXPECT_EQ(host_.regions_.back()->exported_, Path("nine.png"));
}

TEST_F(BatchRunTest, FailedWritesAndMessagesAreReportedInLineOrder) {
  Write("text.txt", "Hello");
  // The first line's write ends last; its failure still comes first, and
  // the message the second line showed comes with that line's report.
  EXPECT_EQ(Run("a.rgn text.txt slow.unwritable\n"
                "a.rgn absent.txt two.png\n"
                "a.rgn text.txt three.png\n"
                "a.rgn text.txt four.unwritable\n"),
            3);
  // Each failed line is one report, with the words of what it showed.
  EXPECT_EQ(errors_.str(), "job.txt:1: cannot write image '" + Path("slow.unwritable") +
                               "': Can not write file '" + Path("slow.unwritable") +
                               "'\n"
                               "job.txt:2: cannot load text '" +
                               Path("absent.txt") +
                               "': no such file\n"
                               "job.txt:4: cannot write image '" +
                               Path("four.unwritable") + "': Can not write file '" +
                               Path("four.unwritable") + "'\n");
  EXPECT_EQ(host_.written_.size(), 3u);
}

TEST_F(BatchRunTest, ALaterLineWritingTheSameFileWaitsForTheEarlierWrite) {
  Write("text.txt", "Hello");
  EXPECT_EQ(Run("a.rgn text.txt slow.png\n"
                "a.rgn text.txt other.png\n"
                "a.rgn text.txt ./slow.png\n"),
            0);
  // The third line's file is the first's: its write began after the first
  // ended, so the later image is the one left.
  EXPECT_EQ(host_.slow_writes_done_when_written_, (std::vector<int>{0, 0, 1}));
}

// On a pool of four threads two titles render at once; what a render shows
// still lands in its own line's report, in line order, and every region
// is closed once its image is done.
TEST_F(BatchRunTest, TitlesRenderAtOnceAndReportInLineOrder) {
  Write("text.txt", "Hello");
  WorkerPool pool(4);
  InstallRenderPool(&pool);
  const int failed =
      Run("a.rgn text.txt meet1.png\n"
          "a.rgn text.txt meet2.bad\n"
          "a.rgn text.txt three.bad\n"
          "a.rgn text.txt four.png\n");
  InstallRenderPool(nullptr);
  EXPECT_EQ(failed, 2);
  EXPECT_FALSE(host_.renders_.waited_alone) << "the first two titles render at once";
  EXPECT_EQ(errors_.str(), "job.txt:2: cannot export image '" + Path("meet2.bad") +
                               "': cannot render meet2.bad\n"
                               "job.txt:3: cannot export image '" +
                               Path("three.bad") + "': cannot render three.bad\n");
  // Writes start as renders end, in any order.
  std::ranges::sort(host_.written_);
  EXPECT_EQ(host_.written_, (std::vector<std::string>{Path("four.png"), Path("meet1.png")}));
  for (const auto& region : host_.regions_) {
    EXPECT_TRUE(region->closed_);
  }
}

// With two titles in flight, a first image that is slow to write holds one
// place only: the later lines render and write beside it, and are still
// reported after it.
TEST_F(BatchRunTest, ASlowWriteDoesNotHoldUpTheLinesAfterIt) {
  Write("text.txt", "Hello");
  WorkerPool pool(2);
  InstallRenderPool(&pool);
  const int failed =
      Run("a.rgn text.txt slow.unwritable\n"
          "a.rgn text.txt two.png\n"
          "a.rgn text.txt three.bad\n"
          "a.rgn text.txt four.png\n");
  InstallRenderPool(nullptr);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(host_.slow_writes_done_when_written_, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(errors_.str(), "job.txt:1: cannot write image '" + Path("slow.unwritable") +
                               "': Can not write file '" + Path("slow.unwritable") +
                               "'\n"
                               "job.txt:3: cannot export image '" +
                               Path("three.bad") + "': cannot render three.bad\n");
}

// A line that ran to its image but showed messages meanwhile is reported
// with its number too, its messages in one line; it does not fail.
TEST_F(BatchRunTest, ALineThatShowedMessagesIsReportedInOneLine) {
  Write("warning.txt", "Hello");
  EXPECT_EQ(Run("a.rgn warning.txt one.png\n"), 0);
  EXPECT_EQ(errors_.str(), "job.txt:1: long line; short line\n");
  EXPECT_EQ(host_.written_, std::vector<std::string>{Path("one.png")});
  // A message shown again for the line is reported once.
  errors_.str({});
  Write("twice.txt", "Hello");
  EXPECT_EQ(Run("a.rgn twice.txt two.png\n"), 0);
  EXPECT_EQ(errors_.str(), "job.txt:1: again; other\n");
}

TEST_F(BatchRunTest, LineCutAtTheLimitIsReportedAndNotRun) {
  Write("text.txt", "Hello");
  const std::string long_name(kMaxBatchLineLength, 'x');
  EXPECT_EQ(Run("a.rgn text.txt one.png\n"
                "a.rgn text.txt " +
                long_name + ".png\n"),
            1);
  EXPECT_EQ(errors_.str(), "job.txt:2: line longer than 1023 characters\n");
  EXPECT_EQ(host_.opened_.size(), 1u);
}

TEST_F(BatchRunTest, JobOfWhichNoLineRunsSaysSo) {
  for (const std::string batch : {"", "two tokens\n\n", "missing.rgn a.txt b.png\n"}) {
    errors_.str({});
    EXPECT_GE(Run(batch), 1) << batch;
    EXPECT_NE(errors_.str().find("job.txt: no line could be run\n"), std::string::npos) << batch;
  }
}

TEST_F(BatchRunTest, BatchFileThatIsAFolderFails) {
  fs::create_directories(folder_ / "job.txt");
  EXPECT_EQ(RunBatchFile(Path("job.txt"), host_, errors_), 1);
  EXPECT_NE(errors_.str().find("cannot open the batch file"), std::string::npos);
  EXPECT_TRUE(host_.opened_.empty());
}

TEST_F(BatchRunTest, UnreadableBatchFileIsOneFailure) {
  EXPECT_EQ(RunBatchFile(Path("nothing.txt"), host_, errors_), 1);
  EXPECT_NE(errors_.str().find("nothing.txt"), std::string::npos);
  EXPECT_TRUE(host_.opened_.empty());
}

TEST_F(BatchRunTest, BatchFileNamesAreTakenFromItsFolder) {
  Write("job.txt", "a.rgn @n.txt out.png\n");
  Write("n.txt", "X y\n");
  EXPECT_EQ(RunBatchFile(Path("job.txt"), host_, errors_), 0);
  ASSERT_EQ(host_.opened_.size(), 1u);
  EXPECT_EQ(host_.opened_[0], Path("a.rgn"));
}

// A line whose template shows a picture that an earlier line is still
// writing reads it once that write is done: its region is opened again
// then, and loads its pictures only so.
TEST_F(BatchRunTest, APictureStillBeingWrittenIsReadAfterItsWrite) {
  Write("text.txt", "Hello");
  WorkerPool pool(2);
  InstallRenderPool(&pool);
  const int failed =
      Run("a.rgn text.txt held.png\n"
          "reads_held.rgn text.txt two.png\n");
  InstallRenderPool(nullptr);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(errors_.str(), "");
  ASSERT_EQ(host_.regions_.size(), 3u) << "opened while its picture was being written, and after";
  EXPECT_TRUE(host_.regions_[1]->held_written_at_load_.empty());
  EXPECT_EQ(host_.regions_[2]->held_written_at_load_, std::vector<bool>{true});
  EXPECT_EQ(host_.regions_[2]->exported_, Path("two.png"));
  for (const auto& region : host_.regions_) {
    EXPECT_TRUE(region->closed_);
  }
}

// A template whose pictures cannot be read fails its line before its image
// is made: the report names each picture, what it is to the template (the
// background, or the texture of which objects) and why; the messages shown
// follow. The lines beside it run.
TEST_F(BatchRunTest, PicturesATemplateCannotReadFailItsLine) {
  Write("text.txt", "Hello");
  fs::create_directories(folder_ / "folder.png");
  EXPECT_EQ(Run("unread.rgn text.txt one.png\n"
                "a.rgn text.txt two.png\n"),
            1);
  EXPECT_EQ(errors_.str(), "job.txt:1: cannot read background image '" + Path("bg.png") +
                               "': it does not exist; cannot read texture '" + Path("folder.png") +
                               "' of 'Title', an object with no name: it is a folder\n");
  ASSERT_EQ(host_.regions_.size(), 2u);
  EXPECT_EQ(host_.regions_[0]->exported_, "");
  EXPECT_TRUE(host_.regions_[0]->closed_);
  EXPECT_EQ(host_.written_, std::vector<std::string>{Path("two.png")});
}

// A write that fails says why, where the system told: after what failed,
// before the words of the message.
TEST_F(BatchRunTest, AFailedWriteSaysWhy) {
  Write("text.txt", "Hello");
  EXPECT_EQ(Run("a.rgn text.txt out.readonly\n"
                "a.rgn text.txt out.png\n"),
            1);
  EXPECT_EQ(errors_.str(), "job.txt:1: cannot write image '" + Path("out.readonly") +
                               "': read-only file system: Can not write file '" +
                               Path("out.readonly") + "'\n");
}

// What a line gives beyond its form is noted in its place among the
// reports; the line runs as its first tokens say, and fails nothing.
TEST_F(BatchRunTest, TokensALineIgnoresAreNoted) {
  Write("text.txt", "Hello");
  const std::string kForm = "a line is: template, text file or @list, image [collection style]";
  EXPECT_EQ(Run("a.rgn text.txt one.png s.efc 1 e1\n"
                "a.rgn text.txt two.png s.efc 0 e1 e2 e3 e4\n"
                "a.rgn text.txt three.png s.efc\n"
                "a.rgn absent.txt four.png s.efc 1 \"my name.png\"\n"),
            1);
  EXPECT_EQ(errors_.str(),
            "job.txt:1: ignored after the fifth token: 'e1' (" + kForm +
                "; a name holding blanks goes in double quotes)\n"
                "job.txt:2: ignored after the fifth token: 'e1', 'e2', 'e3', 'e4' (" +
                kForm +
                "; a name holding blanks goes in double quotes)\n"
                "job.txt:3: ignored: 's.efc', a collection with no style number after it (" +
                kForm +
                ")\n"
                "job.txt:4: ignored after the fifth token: 'my name.png' (" +
                kForm +
                "; a name holding blanks goes in double quotes)\n"
                "job.txt:4: cannot load text '" +
                Path("absent.txt") + "': no such file\n");
  ASSERT_EQ(host_.regions_.size(), 3u);
  EXPECT_EQ(host_.regions_[0]->style_, Path("s.efc") + "#1");
  EXPECT_EQ(host_.regions_[1]->style_, Path("s.efc") + "#0");
  EXPECT_EQ(host_.regions_[2]->style_, "");
  // Renders end in any order, and each image goes to be written as its own
  // ends: lines that share no file are written in no set order.
  std::ranges::sort(host_.written_);
  EXPECT_EQ(host_.written_,
            (std::vector<std::string>{Path("one.png"), Path("three.png"), Path("two.png")}));
}

}  // namespace
}  // namespace captrix
