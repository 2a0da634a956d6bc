// Saves that cannot be completed leave the old file as it was and nothing
// beside it: into a read-only folder, onto a full disk, over a read-only
// file. Each save runs in a child process, as an unprivileged user where
// the tests run as root (who may write anywhere) and under a file size
// limit for the full disk.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "document/collection/clip_collection.h"
#include "document/files/collection/collection_file.h"
#include "document/files/region/region_file.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/errors.h"
#include "tests/support/case_name.h"
#include "tests/support/file_contents.h"
#include "tests/support/recording_frame_host.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

constexpr uid_t kNobody = 65534;
constexpr int kChildFailed = 100;

struct ChildLimits {
  bool unprivileged = false;
  rlim_t file_size = RLIM_INFINITY;
};

// Runs `body` in a child process and answers what it returned (0..99).
int RunInChild(const ChildLimits& limits, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (limits.file_size != RLIM_INFINITY) {
      // A write past the limit then fails instead of ending the process.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{limits.file_size, limits.file_size};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::_exit(kChildFailed);
      }
    }
    if (limits.unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(kChildFailed);
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : kChildFailed;
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// A document and its save: a region of one rectangle, or a collection of
// one style.
struct Document {
  const char* name;
  std::function<FileResult(const std::filesystem::path&)> save;
};

Document RegionDocument() {
  return Document{"Region", [](const std::filesystem::path& path) {
                    RegionModel region(320, 240);
                    auto root = std::make_unique<TTreeGGroup>("", &region, tree_flag::kState1);
                    root->AddChild(
                        std::make_unique<TTreeGObject>(
                            "Box", TGObject::Create(object_type::kRectangle, 1, 2, 30, 40), &region,
                            tree_flag::kState1),
                        true);
                    region.Objects().SetRoot(std::move(root));
                    region.SetModified(true);
                    FileResult result = SaveRegionFile(region, path);
                    // The flag tells whether the save counted as done.
                    if (result.Succeeded() == region.IsModified()) {
                      result.error = kChildFailed;
                    }
                    return result;
                  }};
}

Document CollectionDocument() {
  return Document{"Collection", [](const std::filesystem::path& path) {
                    ClipCollection collection;
                    auto style = std::make_unique<ClipStyle>();
                    style->SetName("Style001");
                    style->SetSample(TGObject::Create(object_type::kOval, 0, 0, 64, 64));
                    collection.InsertClip(std::move(style), 0);
                    collection.SetModified(true);
                    FileResult result = SaveCollectionFile(collection, path);
                    if (result.Succeeded() == collection.IsModified()) {
                      result.error = kChildFailed;
                    }
                    return result;
                  }};
}

// Where a save goes wrong and the error it gives.
struct Obstacle {
  const char* name;
  // Prepares the folder (which holds the old file) and the limits.
  std::function<ChildLimits(const std::filesystem::path& folder, const std::filesystem::path& file)>
      prepare;
  int error;
};

struct SaveCase {
  const char* name;
  Document document;
  Obstacle obstacle;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
  *out << c.name;
}

Obstacle ReadOnlyFolder() {
  return Obstacle{"ReadOnlyFolder",
                  [](const std::filesystem::path& folder, const std::filesystem::path&) {
                    ::chmod(folder.c_str(), 0555);
                    return ChildLimits{true, RLIM_INFINITY};
                  },
                  Errors::kCannotOpenFile};
}

Obstacle FullDisk() {
  return Obstacle{"FullDisk",
                  [](const std::filesystem::path&, const std::filesystem::path&) {
                    return ChildLimits{false, 1024};
                  },
                  Errors::kWriteFailure};
}

Obstacle ReadOnlyFile() {
  return Obstacle{"ReadOnlyFile",
                  [](const std::filesystem::path& folder, const std::filesystem::path& file) {
                    ::chmod(folder.c_str(), 0777);
                    ::chmod(file.c_str(), 0444);
                    return ChildLimits{true, RLIM_INFINITY};
                  },
                  Errors::kCannotOpenFile};
}

class FailedSaveTest : public ::testing::TestWithParam<SaveCase> {
 protected:
  void SetUp() override { folder_ = testing::MakeScratchFolder("captrix-saves"); }
  void TearDown() override {
    ::chmod(folder_.c_str(), 0755);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_P(FailedSaveTest, FailsWithTheErrorAndKeepsTheOldFile) {
  const SaveCase& save = GetParam();
  const auto file = folder_ / "title.old";
  {
    std::ofstream old(file, std::ios::binary);
    old << "the old file, which a failed save must not touch";
  }
  const std::vector<std::uint8_t> before = testing::FileBytes(file);
  const ChildLimits limits = save.obstacle.prepare(folder_, file);
  const int error = RunInChild(limits, [&] { return save.document.save(file).error; });
  ::chmod(folder_.c_str(), 0755);
  EXPECT_EQ(error, save.obstacle.error);
  EXPECT_EQ(testing::FileBytes(file), before);
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"title.old"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedSaveTest,
    ::testing::Values(SaveCase{"RegionIntoReadOnlyFolder", RegionDocument(), ReadOnlyFolder()},
                      SaveCase{"RegionOntoFullDisk", RegionDocument(), FullDisk()},
                      SaveCase{"CollectionIntoReadOnlyFolder", CollectionDocument(),
                               ReadOnlyFolder()},
                      SaveCase{"CollectionOntoFullDisk", CollectionDocument(), FullDisk()}),
    testing::CaseNameField());

// Waits for the atomic write to refuse a read-only target as the storage
// call it stands in for does (today the rename replaces it).
INSTANTIATE_TEST_SUITE_P(
    ReadOnlyFile, FailedSaveTest,
    ::testing::Values(SaveCase{"RegionOverReadOnlyFile", RegionDocument(), ReadOnlyFile()},
                      SaveCase{"CollectionOverReadOnlyFile", CollectionDocument(), ReadOnlyFile()}),
    testing::CaseNameField());

TEST(FileOpenTest, AFileThatIsNoCompoundFileGoesToTheOlderReader) {
  const testing::ScratchFolder folder("captrix-opens");
  const auto chunked = folder / "old.rgn";
  {
    // An older file cut short within the font list's signature, which
    // comes first.
    std::ofstream out(chunked, std::ios::binary);
    out << "Font List (c) Firm";
  }
  RegionModel region(640, 480);
  testing::RecordingFrameHost host;
  EXPECT_EQ(OpenRegionFile(region, &host, chunked).error, Errors::kReadFailure);
  EXPECT_EQ(host.calls, std::vector<std::string>{"close"});
  ClipCollection collection;
  EXPECT_EQ(OpenCollectionFile(collection, nullptr, folder / "missing.efc").error,
            Errors::kCannotOpenFile);
}

}  // namespace
}  // namespace captrix
