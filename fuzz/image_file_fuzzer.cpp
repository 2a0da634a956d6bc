// Reads arbitrary bytes as a Targa file and as a Windows Bitmap file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/files/images/bitmap_file.h"
#include "document/files/images/targa_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  captrix::FileImage image;
  captrix::ReadTgaFile(bytes, image);
  captrix::ReadBmpFile(bytes, image);
  return 0;
}
