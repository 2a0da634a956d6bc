/*
 * Turns platform file results into Errors codes and puts a common wrapper around the format
 * readers and writers. ReadImageFile loads the whole file through ReadImageFileBytes, then hands
 * the bytes to ReadImageBytes. ReadImageBytes runs a reader that throws and turns its Errors or
 * std::bad_alloc into a code. WriteImageFile has the writer fill an in-memory vector first and
 * replaces the file only after that succeeds.
 */
#include "document/files/images/image_file_io.h"

#include <new>
#include <string>

#include "engine/core/errors.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/regular_file.h"

namespace captrix {

int ReadImageFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  const HResult result = ReadRegularFile(path, bytes);
  // Out-of-memory and read faults get their own codes; every other failed result counts as a file
  // that cannot be opened.
  if (result == hr::kOutOfMemory) {
    return Errors::kOutOfMemory;
  }
  if (result == hr::kReadFault) {
    return Errors::kReadFailure;
  }
  return Failed(result) ? Errors::kCannotOpenFile : 0;
}

int ReadImageBytes(std::span<const std::uint8_t> file, FileImage& image, ImageBytesReader reader) {
  image = FileImage{};
  try {
    reader(file, image);
    return 0;
  } catch (const Errors& failure) {
    // The reader may already have resized the pixels before throwing, so the image is reset to
    // keep it empty on failure.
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
    // A writer's failure returns before the file at `path` is touched, so the old file stays as it
    // was.
    if (code != 0) {
      return code;
    }
    return Failed(WriteFileAtomically(path, bytes)) ? Errors::kWriteFailure : 0;
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
}

}  // namespace captrix
