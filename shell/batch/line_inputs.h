#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/rtf/plain_text_paste.h"
#include "document/text/letter_reports.h"
#include "platform/base/handed_text.h"
#include "shell/batch/batch_entry.h"

namespace captrix {

// What a batch line's files say before its title is made, in the words of
// the line's report.

// Where a handed text stops short, at the line limit or at a NUL byte:
// "line 3 cut at 1023 characters", "line 2 cut at 5 characters by a NUL
// byte".
std::string CutLine(std::int32_t line, std::size_t at, bool nul);

// Why a handed file in `encoding` (see HandedTextLines::UnreadEncoding)
// is not read: "it is UTF-32 text, which the program does not read (...)".
std::string UnreadEncodingWhy(std::string_view encoding);
// Why a handed file of damaged UTF-16 is not read: where, by its line and
// the characters before the damaged one there.
std::string DamagedTextWhy(std::int32_t line, std::size_t characters);

// The handed text of the list or text file at `path`; none, with `why`
// set, when it cannot be read, is in an encoding the program does not
// read, is damaged UTF-16 or holds a NUL byte.
std::optional<HandedText> ReadHandedFile(const std::string& path, std::string& why);

// Why no image can be written at `path`, found before its title is made:
// a folder or a pipe there, a folder that does not exist, a name too long
// for the file system or a loop of symbolic links, or a name whose
// extension names no image type the program writes. Empty when none of
// these.
std::string WhyNoImageAt(const std::string& path);

// Why the picture file at `path`, which a template needs, could not be
// read: "it does not exist", "permission denied", "it is a folder", "it is
// not an image", "it is a damaged image", "it is too large (W x H
// pixels)"; empty when nothing tells (no image importer is installed).
std::string WhyPictureUnread(const std::string& path);
// What failed of a line whose template needs pictures it could not read,
// each picture with why and the words of the messages its load showed:
// "cannot read background image '...': it does not exist: Can not open
// file '...'; cannot read texture '...' of 'Title': it is not an image:
// Bad file '...'".
std::string WhyPicturesUnread(std::span<const UnreadPicture> pictures);

// What became of the letters of the text file or list at `path` that are
// not written as themselves: look-alikes, letters left out as they draw
// nothing and letters a face has no glyph for are noted on the batch
// message stream once per line of the file, each letter once, however many
// boxes took it; letters like none a script holds (written as '?') fail
// the batch line.
class TextLetterNotes {
 public:
  explicit TextLetterNotes(std::string path) : path_(std::move(path)) {}
  TextLetterNotes(const TextLetterNotes&) = delete;
  TextLetterNotes& operator=(const TextLetterNotes&) = delete;
  ~TextLetterNotes() { Write(); }

  // Collects the notes; valid while this lives.
  LetterNoteSink Collector();
  // Writes the notes collected, in the file's line order.
  void Write();
  // Why the line fails: the letters like none a script holds, by the
  // file's lines; empty when there were none.
  std::string Refusal() const;

 private:
  std::string path_;
  std::map<std::int32_t, std::vector<LetterNote>> notes_;
};

}  // namespace captrix
