#pragma once

#include "shell/batch/batch_entry.h"

namespace captrix {

class TTreeRegionWindow;

// A region window's entry points for batch runs: the text fills of the
// region's object manager and the export to a named file. User-interface
// thread only, except RenderImage, which a worker of the render pool runs
// while the run leaves the window alone (see RegionBatchEntry).
class RegionWindowBatchEntry final : public RegionBatchEntry {
 public:
  explicit RegionWindowBatchEntry(TTreeRegionWindow& window) : window_(window) {}

  RegionModel& Region() override;
  std::vector<bool> SetTextBoxTexts(std::span<const NamedText> texts,
                                    const LetterNoteSink& notes) override;
  bool LoadFirstTextBoxFile(const std::string& path, const LetterNoteSink& notes) override;
  bool FitRegionToText(std::int32_t margin_x, std::int32_t margin_y) override;
  std::int32_t HiddenTextLines() override;
  std::vector<std::string> PictureFiles() override;
  std::vector<UnreadPicture> LoadPictures() override;
  std::optional<BatchImage> RenderImage(const std::string& path) override;

 private:
  // The background image file the region names, as the window loads it;
  // none when it shows no background image.
  std::optional<std::string> BackgroundFile() const;

  TTreeRegionWindow& window_;
};

}  // namespace captrix
