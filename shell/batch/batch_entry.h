#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/tree/graphic_object_node.h"

namespace captrix {

class RegionModel;

// A region's image ready for its file: width x height words 0xAARRGGBB,
// straight colour, alpha 255 opaque, rows bottom-up (what the image
// exporter writes).
struct BatchImage {
  std::vector<std::uint32_t> pixels;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// A picture the region's image is made of that could not be read.
struct UnreadPicture {
  enum class Use { kBackground, kTexture };
  Use use = Use::kBackground;
  std::string path;  // as the region loads it
  // The objects shown that draw with the texture, by their names.
  std::vector<std::string> objects;
  // The words of the messages its load showed.
  std::vector<std::string> shown;

  bool operator==(const UnreadPicture&) const = default;
};

// The entry points through which a batch run fills a region window's
// template, sizes it to its text and exports it. The region window
// provides them. User-interface thread only, except RenderImage, which a
// worker of the render pool runs while the run goes on with other regions:
// the region is left alone until it returns, and the messages it shows go
// to its line's report.
class RegionBatchEntry {
 public:
  virtual ~RegionBatchEntry() = default;

  virtual RegionModel& Region() = 0;
  // Every text box, in display order, named as one of the pairs (the first
  // that matches, any case) takes its text as its whole text and joins the
  // selection. What becomes of letters not written as themselves goes to
  // `notes`. Answers, for each pair, whether its name is that of a text
  // box (none is when no text box is named so).
  virtual std::vector<bool> SetTextBoxTexts(std::span<const NamedText> texts,
                                            const LetterNoteSink& notes) = 0;
  // The first text box takes the file's text, UTF-8 when the whole file is;
  // false when the region has no text box or the file cannot be read.
  virtual bool LoadFirstTextBoxFile(const std::string& path, const LetterNoteSink& notes) = 0;
  virtual bool FitRegionToText(std::int32_t margin_x, std::int32_t margin_y) = 0;
  // The lines of text below their text boxes, which the image leaves out.
  virtual std::int32_t HiddenTextLines() = 0;
  // The picture files the region's image is made of as it stands: its
  // background image and the files of the textures its effects draw with.
  virtual std::vector<std::string> PictureFiles() = 0;
  // Reads the texture files not read yet now, in the run's order, rather
  // than while the image renders beside the lines that follow. The
  // pictures the image needs that the region could not read, its
  // background image first (the messages that said so were shown): the
  // image would come out without them.
  virtual std::vector<UnreadPicture> LoadPictures() = 0;
  // The region's image for the file `path`, rendered now; the batch host
  // writes it. None, after the error was shown, when it cannot be rendered.
  virtual std::optional<BatchImage> RenderImage(const std::string& path) = 0;
};

}  // namespace captrix
