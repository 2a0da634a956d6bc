#include "platform/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Bytes(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
  }
  return bytes;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Runs `body` in a child process and returns whether it exited with true.
// `setup` runs first in the child: limits, identity.
bool InChild(const std::function<void()>& setup, const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    setup();
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) {
    ADD_FAILURE() << "no child process";
    return false;
  }
  EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Drops root's power to write anywhere: to the user nobody.
void AsAnOrdinaryUser() {
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
    ::_exit(2);
  }
}

// Runs `body` in a child process with a new file system mounted at `at`
// for it alone (tmpfs with `flags` and `options`): in a mount namespace of
// its own, and, unless it runs as root, a user namespace of its own. 1
// when it passed, 0 when it failed, -1 when the system lets no such
// file system be mounted.
int WithOwnFileSystem(const fs::path& at, unsigned long flags, const char* options,
                      const std::function<bool()>& body) {
  constexpr int kNoMount = 77;
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  const pid_t child = ::fork();
  if (child == 0) {
    const auto put = [](const char* file, const std::string& text) { std::ofstream(file) << text; };
    bool own = false;
    if (uid == 0) {
      own = ::unshare(CLONE_NEWNS) == 0;
    } else if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
      put("/proc/self/setgroups", "deny");
      put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
      own = true;
    }
    if (!own || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("captrix-test", at.c_str(), "tmpfs", flags, options) != 0) {
      ::_exit(kNoMount);
    }
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    ADD_FAILURE() << "no child process, or it was killed";
    return 0;
  }
  return WEXITSTATUS(status) == kNoMount ? -1 : WEXITSTATUS(status) == 0 ? 1 : 0;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::MakeScratchFolder("captrix-atomic");
    ::chmod(folder_.c_str(), 0755);
  }
  void TearDown() override {
    ::chmod(folder_.c_str(), 0755);
    fs::remove_all(folder_);
  }

  // The old file, its folder's names and bytes, to compare after a failed
  // save: nothing changed, no temporary file left.
  void ExpectUntouched(const fs::path& path, const std::vector<std::uint8_t>& old_bytes,
                       const std::set<std::string>& old_names) {
    EXPECT_EQ(testing::FileBytes(path), old_bytes) << "the old file is as it was";
    EXPECT_EQ(Names(path.parent_path()), old_names) << "no temporary file is left";
  }

  fs::path folder_;
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndKeepsItsModeAndOwner) {
  const fs::path path = folder_ / "title.rgn";
  Put(path, Bytes(10, 1));
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 1234, 4321), 0);
  }
  const auto bytes = Bytes(100000, 2);
  ASSERT_EQ(WriteFileAtomically(path, bytes), hr::kOk);
  EXPECT_EQ(testing::FileBytes(path), bytes);
  EXPECT_EQ(ModeOf(path), 0640u);
  if (root) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 4321u);
  }
  EXPECT_EQ(Names(folder_), std::set<std::string>{"title.rgn"});
}

TEST_F(AtomicFileTest, ANewFileGetsTheModeTheUserMaskLeaves) {
  const mode_t mask = ::umask(027);
  const HResult result = WriteFileAtomically(folder_ / "new.rgn", Bytes(5, 3));
  ::umask(mask);
  ASSERT_EQ(result, hr::kOk);
  EXPECT_EQ(ModeOf(folder_ / "new.rgn"), 0640u);
}

// A name of up to 255 bytes, the most a folder takes, can be saved.
TEST_F(AtomicFileTest, SavesUnderTheLongestNames) {
  for (const std::size_t length : {241u, 250u, 255u}) {
    const fs::path path = folder_ / std::string(length, 'n');
    EXPECT_EQ(WriteFileAtomically(path, Bytes(20, 4)), hr::kOk) << length;
    EXPECT_EQ(testing::FileBytes(path), Bytes(20, 4)) << length;
  }
  EXPECT_EQ(Names(folder_).size(), 3u);
}

// Saving through a symbolic link writes the file it names; the link stays.
TEST_F(AtomicFileTest, WritesThroughASymbolicLink) {
  fs::create_directory(folder_ / "real");
  const fs::path target = folder_ / "real" / "title.rgn";
  Put(target, Bytes(10, 5));
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  fs::create_symlink(fs::path("real") / "title.rgn", folder_ / "link.rgn");
  fs::create_symlink(folder_ / "link.rgn", folder_ / "link-to-link.rgn");

  ASSERT_EQ(WriteFileAtomically(folder_ / "link-to-link.rgn", Bytes(30, 6)), hr::kOk);
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.rgn"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "link-to-link.rgn"));
  EXPECT_EQ(testing::FileBytes(target), Bytes(30, 6));
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(Names(folder_ / "real"), std::set<std::string>{"title.rgn"});
}

// A read-only file is refused as the storage call refuses it, even where
// the folder would let it be replaced.
TEST_F(AtomicFileTest, RefusesAReadOnlyFile) {
  const fs::path path = folder_ / "title.rgn";
  const auto old_bytes = Bytes(40, 7);
  Put(path, old_bytes);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const auto names = Names(folder_);
  EXPECT_EQ(WriteFileAtomically(path, Bytes(50, 8)), hr::kAccessDenied);
  ExpectUntouched(path, old_bytes, names);
}

TEST_F(AtomicFileTest, RefusesInAReadOnlyFolder) {
  const fs::path path = folder_ / "title.rgn";
  const auto old_bytes = Bytes(40, 9);
  Put(path, old_bytes);
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  const auto names = Names(folder_);
  EXPECT_TRUE(InChild(AsAnOrdinaryUser, [&] {
    const HResult result = WriteFileAtomically(path, Bytes(50, 10));
    return result == hr::kAccessDenied && WhyNotWritten(result, path) == "permission denied";
  }));
  ExpectUntouched(path, old_bytes, names);
}

// A folder on a file system mounted read-only refuses the write as a
// folder that may not be written does, and says why.
TEST_F(AtomicFileTest, RefusesOnAReadOnlyFileSystemAndSaysSo) {
  const fs::path mounted = folder_ / "mounted";
  fs::create_directory(mounted);
  const int passed = WithOwnFileSystem(mounted, MS_RDONLY, "", [&mounted] {
    const fs::path path = mounted / "title.png";
    const HResult result = WriteFileAtomically(path, Bytes(50, 15));
    return result == hr::kAccessDenied && WhyNotWritten(result, path) == "read-only file system" &&
           !fs::exists(path);
  });
  if (passed < 0) {
    GTEST_SKIP() << "this system lets no file system be mounted for a test";
  }
  EXPECT_EQ(passed, 1);
}

// A disk with no room left fails the write as a full disk, which says so;
// neither the file nor a temporary file stays.
TEST_F(AtomicFileTest, AFullDiskSaysSo) {
  const fs::path mounted = folder_ / "mounted";
  fs::create_directory(mounted);
  const int passed = WithOwnFileSystem(mounted, 0, "size=4k", [&mounted] {
    const fs::path path = mounted / "title.png";
    const HResult result = WriteFileAtomically(path, Bytes(200000, 16));
    return result == hr::kMediumFull && WhyNotWritten(result, path) == "disk full" &&
           fs::is_empty(mounted);
  });
  if (passed < 0) {
    GTEST_SKIP() << "this system lets no file system be mounted for a test";
  }
  EXPECT_EQ(passed, 1);
}

// The results that tell no cause give no words.
TEST_F(AtomicFileTest, WhyNotWrittenTellsOnlyWhatTheResultSays) {
  const fs::path path = folder_ / "title.png";
  EXPECT_EQ(WhyNotWritten(hr::kOk, path), "");
  EXPECT_EQ(WhyNotWritten(hr::kWriteFault, path), "");
  EXPECT_EQ(WhyNotWritten(hr::kOutOfMemory, path), "");
  EXPECT_EQ(WhyNotWritten(hr::kPathNotFound, folder_ / "none" / "title.png"),
            "its folder does not exist");
  EXPECT_EQ(WhyNotWritten(hr::kMediumFull, path), "disk full");
}

// A file-size limit stops the write part way: a failed save, not the end
// of the process.
TEST_F(AtomicFileTest, AWriteCutShortByAFileSizeLimitFails) {
  const fs::path path = folder_ / "title.rgn";
  const auto old_bytes = Bytes(40, 11);
  Put(path, old_bytes);
  const auto names = Names(folder_);
  const auto limit = [] {
    const rlimit small{65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &small);
  };
  EXPECT_TRUE(InChild(
      limit, [&] { return WriteFileAtomically(path, Bytes(200000, 12)) == hr::kWriteFault; }));
  ExpectUntouched(path, old_bytes, names);
}

TEST_F(AtomicFileTest, AFolderInThePlaceOfTheFileStays) {
  const fs::path path = folder_ / "title.rgn";
  fs::create_directory(path);
  Put(path / "inside", Bytes(3, 13));
  EXPECT_EQ(WriteFileAtomically(path, Bytes(50, 14)), hr::kWriteFault);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(testing::FileBytes(path / "inside"), Bytes(3, 13));
  EXPECT_EQ(Names(folder_), std::set<std::string>{"title.rgn"});
  EXPECT_EQ(WriteFileAtomically(folder_ / "missing" / "title.rgn", Bytes(5, 15)),
            hr::kPathNotFound);
}

}  // namespace
}  // namespace captrix
