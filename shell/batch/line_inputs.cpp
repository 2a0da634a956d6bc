/*
 * Turns a batch line's input files into the wording of its report before the title is made. Handed
 * text files are read and refused for an unread encoding, damaged UTF-16 or a NUL byte. Output
 * paths are checked against the file system and the exporter's filter list. Pictures a template
 * could not load are opened again with the importer to find out why. Letter notes are gathered per
 * line of the file and written to the batch message stream, and only the refused ones are kept for
 * Refusal.
 */
#include "shell/batch/line_inputs.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/color/texture.h"
#include "engine/support/path_parts.h"
#include "platform/base/ascii.h"
#include "platform/services/image_exporter.h"
#include "platform/services/image_importer.h"
#include "platform/storage/regular_file.h"
#include "shell/batch/batch_run.h"

namespace captrix {
namespace {

// The bytes of the file at `path`; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  // Any read failure gives no bytes; ReadHandedFile asks WhyNotReadable for the reason separately.
  if (Failed(ReadRegularFile(path, bytes))) {
    return std::nullopt;
  }
  // The bytes are copied unchanged; ReadHandedText does the decoding.
  return std::string(bytes.begin(), bytes.end());
}

// Image types Qt's image plug-ins write: a program installed without them
// says their library is missing when it writes one.
constexpr std::string_view kPlugInImageTypes[] = {"jpg",  "jpeg", "tif",  "tiff", "webp",
                                                  "ico",  "cur",  "icns", "wbmp", "jp2",
                                                  "heic", "heif", "avif"};

}  // namespace

std::string CutLine(std::int32_t line, std::size_t at, bool nul) {
  return "line " + std::to_string(line) + " cut at " + std::to_string(at) + " characters" +
         (nul ? " by a NUL byte" : "");
}

std::string UnreadEncodingWhy(std::string_view encoding) {
  return "it is " + std::string(encoding) +
         ", which the program does not read (save it as UTF-8, or as UTF-16 with a "
         "byte-order mark)";
}

std::string DamagedTextWhy(std::int32_t line, std::size_t characters) {
  // `characters` counts the characters before the damaged one, so 4 good characters give
  // "character 5".
  return "it is damaged UTF-16 text: line " + std::to_string(line) + ", character " +
         std::to_string(characters + 1) + " is half a character";
}

std::optional<HandedText> ReadHandedFile(const std::string& path, std::string& why) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    why = WhyNotReadable(path);
    // A failed read with no reason from WhyNotReadable still gets a reason.
    if (why.empty()) {
      why = "it cannot be read";
    }
    return std::nullopt;
  }
  HandedText text = ReadHandedText(*bytes);
  // Only the first problem found is reported: encoding, then damage, then a NUL byte; a line of 0
  // means that problem is absent.
  if (!text.unread_encoding.empty()) {
    why = UnreadEncodingWhy(text.unread_encoding);
    return std::nullopt;
  }
  if (text.damaged_line != 0) {
    why = DamagedTextWhy(text.damaged_line, text.damaged_column);
    return std::nullopt;
  }
  if (text.nul_line != 0) {
    why = CutLine(text.nul_line, text.nul_column, true);
    return std::nullopt;
  }
  return text;
}

std::string WhyNoImageAt(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // These two errors mean status could say nothing about the path, so they are reported by their
  // code before any other check.
  if (error == std::errc::filename_too_long || error == std::errc::too_many_symbolic_link_levels) {
    return WhyNotFound(error.value());
  }
  if (std::filesystem::is_directory(status)) {
    return "it is a folder";
  }
  // A path that exists but is neither a folder nor a regular file, such as a pipe, is refused
  // here.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return "it is not a regular file";
  }
  if (!std::filesystem::exists(status)) {
    // For "out/a.png" where "out" is a file, the absolute parent path is named as not being a
    // folder; errors from these checks make them answer false.
    const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
      return "'" + folder.string() + "' is not a folder";
    }
    if (!std::filesystem::is_directory(folder, error)) {
      return "its folder '" + folder.string() + "' does not exist";
    }
  }
  std::string extension(PathExtension(path));
  // The extension includes its dot, so "title." gives "." and counts as having none.
  if (extension.size() <= 1) {
    return "its name has no image type extension";
  }
  // ".PNG" becomes "png" here, to compare with the lower-case lists.
  extension.erase(0, 1);
  std::ranges::transform(extension, extension.begin(), AsciiLower);
  const std::shared_ptr<ImageExporter> exporter = InstalledImageExporter();
  std::string filters;
  // Without an exporter or its filter list, and for plug-in types, the write itself is left to
  // report any failure.
  if (exporter == nullptr || Failed(exporter->GetFilterList(filters)) ||
      std::ranges::find(kPlugInImageTypes, std::string_view(extension)) !=
          std::end(kPlugInImageTypes)) {
    return {};  // the write says why it fails, if it does
  }
  // A terminator is required after the extension so that "jp" does not match a "*.jpg|" entry.
  for (const char end : {'|', ';'}) {
    if (filters.find("*." + extension + end) != std::string::npos) {
      return {};
    }
  }
  return "'." + extension + "' is not an image type the program writes";
}

std::string WhyPictureUnread(const std::string& path) {
  if (const std::string why = WhyNotReadable(path); !why.empty()) {
    // "no such file" is reworded to match the other reasons this function gives.
    return why == "no such file" ? "it does not exist" : why;
  }
  // It can be read: what it holds is what the importer could not take.
  const std::shared_ptr<ImageImporter> importer = InstalledImageImporter();
  if (importer == nullptr) {
    return {};  // the message says the library is missing
  }
  // The image library's own words, where it gave some, go with the reason.
  const auto with_words = [](std::string why, const std::string& words) {
    return words.empty() ? why : why + " (" + words + ")";
  };
  std::unique_ptr<ImportedImage> image;
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (Failed(importer->Open(path, -1, image)) || image == nullptr) {
    return with_words("it is not an image", importer->LibraryWordsOfFailedOpen());
  }
  // A size that is not positive is treated the same as a file that is not an image.
  if (Failed(image->GetSize(width, height)) || width <= 0 || height <= 0) {
    return "it is not an image";
  }
  // The background image and textures take images of this many pixels
  // at most.
  if (std::int64_t{width} * height > TLTexture::kMaxPixels) {
    return "it is too large (" + std::to_string(width) + " x " + std::to_string(height) +
           " pixels)";
  }
  // Decoded again for the library's words on what is wrong with it.
  std::vector<std::uint32_t> pixels;
  try {
    // A size within the limit can still be too large to allocate; that failure is reported as
    // damage rather than thrown.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return "it is a damaged image";
  }
  // The copy's result is ignored; the decode is run only so LibraryWords has something to report.
  static_cast<void>(image->CopyPixels(pixels));
  return with_words("it is a damaged image", image->LibraryWords());
}

std::string WhyPicturesUnread(std::span<const UnreadPicture> pictures) {
  std::string why;
  for (const UnreadPicture& picture : pictures) {
    // Pictures are separated by "; ".
    why += why.empty() ? "" : "; ";
    if (picture.use == UnreadPicture::Use::kBackground) {
      why += "cannot read background image '" + picture.path + "'";
    } else {
      why += "cannot read texture '" + picture.path + "' of ";
      std::string_view separator;
      for (const std::string& object : picture.objects) {
        // The objects are joined with ", ".
        why.append(separator).append(object.empty() ? "an object with no name"
                                                    : "'" + object + "'");
        separator = ", ";
      }
    }
    // The reason is empty when no importer is installed, and then it is left out.
    if (const std::string reason = WhyPictureUnread(picture.path); !reason.empty()) {
      why += ": " + reason;
    }
    // The first shown message follows ": " and the others follow "; ".
    std::string_view separator = ": ";
    for (const std::string& shown : picture.shown) {
      why.append(separator).append(shown);
      separator = "; ";
    }
  }
  return why;
}

LetterNoteSink TextLetterNotes::Collector() {
  // The sink refers to this object; indexing creates a line's entry on its first note.
  return [this](std::int32_t line, const LetterNote& note) { AddLetterNote(notes_[line], note); };
}

void TextLetterNotes::Write() {
  // The map is ordered by line number, so notes come out in the file's line order.
  for (const auto& [line, notes] : notes_) {
    const std::string where = path_ + ':' + std::to_string(line) + ": ";
    if (const std::string listed = NotedLetters(notes, LetterFate::kLookAlike); !listed.empty()) {
      BatchMessageStream() << where << "written as look-alikes: " << listed << '\n';
    }
    if (const std::string listed = NotedLetters(notes, LetterFate::kLeftOut); !listed.empty()) {
      BatchMessageStream() << where << "left out, as they draw nothing in a title: " << listed
                           << '\n';
    }
    // Notes with no glyph are grouped by face, giving one message per face, in name order.
    std::map<std::string, std::vector<LetterNote>> by_face;
    for (const LetterNote& note : notes) {
      if (note.fate == LetterFate::kNoGlyph) {
        by_face[note.face].push_back(note);
      }
    }
    for (const auto& [face, of_face] : by_face) {
      BatchMessageStream() << where << "no glyph in '" << face << "' for "
                           << NotedLetters(of_face, LetterFate::kNoGlyph)
                           << ": drawn as empty boxes\n";
    }
  }
  // The refused stay for Refusal.
  for (auto it = notes_.begin(); it != notes_.end();) {
    // Only refused notes remain, and lines left empty are dropped, so the destructor's call to
    // Write prints nothing twice.
    std::erase_if(it->second,
                  [](const LetterNote& note) { return note.fate != LetterFate::kRefused; });
    it = it->second.empty() ? notes_.erase(it) : std::next(it);
  }
}

std::string TextLetterNotes::Refusal() const {
  std::string why;
  for (const auto& [line, notes] : notes_) {
    const std::string listed = NotedLetters(notes, LetterFate::kRefused);
    if (listed.empty()) {
      continue;
    }
    // The count picks the verb: one refused letter takes "is", more take "are".
    const bool one = std::ranges::count(notes, LetterFate::kRefused, &LetterNote::fate) == 1;
    // Lines are joined with "; ", each starting with "path:line: ".
    why += (why.empty() ? "" : "; ") + path_ + ':' + std::to_string(line) + ": " + listed +
           (one ? " is" : " are") + " in no script a font can hold, and like no letter one can";
  }
  return why;
}

}  // namespace captrix
