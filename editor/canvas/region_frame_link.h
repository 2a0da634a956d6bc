#pragma once

#include <string>

namespace captrix {

// What a region canvas asks of the frame that holds it: its caption, its
// size fitted to the region, and the region's file. The region frame
// implements it and hands itself to its canvas. User-interface thread only.
class RegionFrameLink {
 public:
  virtual ~RegionFrameLink() = default;

  virtual void SetCaption(const std::string& caption) = 0;
  // Fits the frame around the region after a change of size or zoom.
  virtual void FitToRegion() = 0;
  // The path of the region's file; empty while it has none.
  virtual std::string FilePath() const = 0;
  // Makes the frame the active child of the MDI client when it is not.
  virtual void BringToTop() {}
};

}  // namespace captrix
