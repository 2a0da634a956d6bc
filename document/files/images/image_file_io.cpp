#include "document/files/images/image_file_io.h"

#include <new>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/file_holder.h"
#include "platform/storage/atomic_file.h"

namespace captrix {

int ReadImageFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return Errors::kCannotOpenFile;
  }
  const FileHolder file = OpenFile(path.string(), "rb");
  if (file == nullptr) {
    return Errors::kCannotOpenFile;
  }
  // Read in blocks rather than trusting a size asked beforehand: the file
  // may change while it is read.
  constexpr std::size_t kBlock = 1 << 16;
  try {
    for (;;) {
      const std::size_t old_size = bytes.size();
      bytes.resize(old_size + kBlock);
      const std::size_t read = std::fread(bytes.data() + old_size, 1, kBlock, file.get());
      bytes.resize(old_size + read);
      if (read < kBlock) {
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    bytes.clear();
    return Errors::kOutOfMemory;
  }
  if (std::ferror(file.get()) != 0) {
    bytes.clear();
    return Errors::kReadFailure;
  }
  return 0;
}

int ReadImageBytes(std::span<const std::uint8_t> file, FileImage& image, ImageBytesReader reader) {
  image = FileImage{};
  try {
    reader(file, image);
    return 0;
  } catch (const Errors& failure) {
    image = FileImage{};
    return failure.Code();
  } catch (const std::bad_alloc&) {
    image = FileImage{};
    return Errors::kOutOfMemory;
  }
}

int ReadImageFile(const std::filesystem::path& path, FileImage& image, ImageBytesReader reader) {
  image = FileImage{};
  std::vector<std::uint8_t> bytes;
  const int code = ReadImageFileBytes(path, bytes);
  return code != 0 ? code : ReadImageBytes(bytes, image, reader);
}

int WriteImageFile(const std::filesystem::path& path, std::span<const Pixel32> pixels,
                   std::int32_t width, std::int32_t height, ImageWriter writer) {
  try {
    std::vector<std::uint8_t> bytes;
    VectorByteSink sink(bytes);
    const int code = writer(sink, pixels, width, height);
    if (code != 0) {
      return code;
    }
    return Failed(WriteFileAtomically(path, bytes)) ? Errors::kWriteFailure : 0;
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
}

}  // namespace captrix
