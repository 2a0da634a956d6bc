#include "shell/batch/line_inputs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/engine/color/fake_image_importer.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

namespace fs = std::filesystem;

// Whether `body` holds in a child process run as the user nobody when this
// one is root (root reads every file), as this user otherwise.
bool AsAnOrdinaryUser(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(2);
    }
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

class PictureReasonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::MakeScratchFolder("captrix-pictures");
    ::chmod(folder_.c_str(), 0755);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return (folder_ / name).string();
  }

  fs::path folder_;
};

// Why a picture a template needs could not be read, from what is at its
// name: nothing, something that is no file, a file that is no image (the
// importer cannot open it), an image too large or damaged.
TEST_F(PictureReasonTest, SaysWhyAPictureCannotBeRead) {
  const testing::ScopedFakeImporter importer;
  const std::string huge = Put("huge.png", "header");
  testing::FakeImageImporter::Image too_large;
  too_large.width = 10000;
  too_large.height = 10000;
  importer->Add(huge, too_large);
  const std::string damaged = Put("damaged.png", "header");
  testing::FakeImageImporter::Image cut =
      testing::MakeImage(4, 4, [](int, int) { return 0x808080; });
  cut.copy_result = hr::kFail;
  importer->Add(damaged, cut);
  fs::create_directory(folder_ / "folder.png");
  const testing::NamedPipe pipe(folder_ / "pipe.png");
  ASSERT_TRUE(pipe.Made());
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {(folder_ / "missing.png").string(), "it does not exist"},
      {(folder_ / "none" / "missing.png").string(), "it does not exist"},
      {(folder_ / "folder.png").string(), "it is a folder"},
      {pipe.Path().string(), "it is not a regular file"},
      {Put("notes.png", "Title Evening news\n"), "it is not an image"},
      {Put("empty.png", ""), "it is not an image"},
      {huge, "it is too large (10000 x 10000 pixels)"},
      {damaged, "it is a damaged image"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WhyPictureUnread(c.path), c.why) << c.path;
  }
  EXPECT_FALSE(pipe.ReaderWaited());
}

// A picture its reader may not read says so, also where the tests run as
// root: the reader is then the user nobody.
TEST_F(PictureReasonTest, APictureThatMayNotBeReadSaysSo) {
  const std::string locked = Put("locked.png", "\x89PNG");
  fs::permissions(locked, fs::perms::none);
  EXPECT_TRUE(AsAnOrdinaryUser([&locked] {
    const testing::ScopedFakeImporter importer;
    return WhyPictureUnread(locked) == "permission denied";
  }));
}

// Without an image importer a readable file tells nothing more: the
// message of the missing library says it.
TEST_F(PictureReasonTest, WithoutAnImporterAReadableFileTellsNothing) {
  EXPECT_EQ(WhyPictureUnread(Put("paper.png", "bytes")), "");
  EXPECT_EQ(WhyPictureUnread((folder_ / "missing.png").string()), "it does not exist");
}

// Each picture of a failed line is named with what it is to the template,
// why it was not read and the messages its load showed, in the order
// given.
TEST_F(PictureReasonTest, TheLinesFailureNamesEveryPicture) {
  const std::string bg = (folder_ / "bg.png").string();
  const std::string weave = (folder_ / "weave.png").string();
  const std::vector<UnreadPicture> pictures = {
      {UnreadPicture::Use::kBackground, bg, {}, {}},
      {UnreadPicture::Use::kTexture, weave, {"Title"}, {"Bad file 'weave.png'", "again"}},
      {UnreadPicture::Use::kTexture, weave, {"Title", "Shape", ""}, {}},
  };
  EXPECT_EQ(WhyPicturesUnread(pictures),
            "cannot read background image '" + bg + "': it does not exist; cannot read texture '" +
                weave +
                "' of 'Title': it does not exist: Bad file 'weave.png'; again; "
                "cannot read texture '" +
                weave + "' of 'Title', 'Shape', an object with no name: it does not exist");
}

}  // namespace
}  // namespace captrix
