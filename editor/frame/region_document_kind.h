#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "shell/mdi/document_kinds.h"

namespace captrix {

// The regions as the MDI client makes and opens them: a canvas in its
// scrolling host inside a region frame, read from a region file of either
// format, and the new-region prompt. User-interface thread only.
class RegionWindowKind final : public RegionDocumentKind {
 public:
  std::unique_ptr<DocumentWindow> Create(const std::string& name, int width, int height) override;
  HResult ReadDocument(DocumentWindow& window, Storage& root, const std::string& path) override;
  int ReadLegacyFile(DocumentWindow& window, std::istream& file, const std::string& path) override;
  std::optional<NewRegionAnswer> RunNewRegionDialog(QWidget* parent, const std::string& name,
                                                    int width, int height) override;
};

}  // namespace captrix
