#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/image_importer.h"

namespace captrix::testing {

// Images held in memory, opened by name; how each call answers can be
// chosen to make a load fail at any step. Safe to open from several threads
// once the images are added.
class FakeImageImporter final : public ImageImporter {
 public:
  struct Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows bottom-up
    HResult size_result = hr::kOk;
    HResult copy_result = hr::kOk;
  };

  void Add(const std::string& name, Image image) { images_[name] = std::move(image); }
  void Remove(const std::string& name) { images_.erase(name); }

  HResult Open(std::string_view file_name, int image_index,
               std::unique_ptr<ImportedImage>& image) override {
    ++opens;
    last_index = image_index;
    image.reset();
    const auto found = images_.find(std::string(file_name));
    if (found == images_.end()) {
      return hr::kFileNotFound;
    }
    image = std::make_unique<Opened>(found->second);
    return hr::kOk;
  }

  std::atomic<int> opens{0};
  std::atomic<int> last_index{0};

 private:
  class Opened final : public ImportedImage {
   public:
    explicit Opened(const Image& image) : image_(image) {}
    HResult GetSize(std::int32_t& width, std::int32_t& height) override {
      width = image_.width;
      height = image_.height;
      return image_.size_result;
    }
    HResult CopyPixels(std::span<std::uint32_t> pixels) override {
      if (Failed(image_.copy_result)) {
        return image_.copy_result;
      }
      if (pixels.size() != image_.pixels.size()) {
        return hr::kInvalidParameter;
      }
      std::copy(image_.pixels.begin(), image_.pixels.end(), pixels.begin());
      return hr::kOk;
    }

   private:
    const Image& image_;
  };

  std::map<std::string, Image> images_;
};

// Installs a fake importer for its lifetime.
class ScopedFakeImporter {
 public:
  ScopedFakeImporter() : importer_(std::make_shared<FakeImageImporter>()) {
    InstallImageImporter(importer_);
  }
  ~ScopedFakeImporter() { InstallImageImporter(nullptr); }
  ScopedFakeImporter(const ScopedFakeImporter&) = delete;
  ScopedFakeImporter& operator=(const ScopedFakeImporter&) = delete;

  FakeImageImporter* operator->() const { return importer_.get(); }
  FakeImageImporter& operator*() const { return *importer_; }

 private:
  std::shared_ptr<FakeImageImporter> importer_;
};

// A width by height image whose pixel (x, y), y = 0 the top row, is
// colour(x, y) with full alpha, in the importer's bottom-up row order.
template <typename Colour>
FakeImageImporter::Image MakeImage(std::int32_t width, std::int32_t height, Colour colour) {
  FakeImageImporter::Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      image.pixels[static_cast<std::size_t>((height - 1 - y) * width + x)] =
          0xFF000000u | (colour(x, y) & 0x00FFFFFFu);
    }
  }
  return image;
}

}  // namespace captrix::testing
