#include "editor/frame/region_document_kind.h"

#include "document/files/region/region_document.h"
#include "document/files/shared/older_file_reader.h"
#include "document/region/region_model.h"
#include "editor/canvas/region_window.h"
#include "editor/dialogs/new_region/new_region_dialog.h"
#include "editor/frame/region_frame.h"
#include "editor/scrolling/region_scroll_window.h"

namespace captrix {
namespace {

// The canvas shows the region as read: its size, its background image.
// Showing it is no change: the region keeps the flag the reader left,
// which is set when reading converted something (an older placement) that
// saving keeps, however the image loaded.
void ShowReadRegion(TTreeRegionFrame& frame) {
  const bool modified = frame.Region().IsModified();
  TTreeRegionWindow& canvas = frame.RegionWindow();
  canvas.RegionRead();
  frame.Region().SetModified(modified);
}

}  // namespace

std::unique_ptr<DocumentWindow> RegionWindowKind::Create(const std::string& name, int width,
                                                         int height) {
  return std::make_unique<TTreeRegionFrame>(TTreeRegionWindow::CreateInHost(name, width, height));
}

HResult RegionWindowKind::ReadDocument(DocumentWindow& window, Storage& root,
                                       const std::string& path) {
  auto& frame = static_cast<TTreeRegionFrame&>(window);
  frame.Saving().SetFilePath(path);
  const HResult result = LoadRegionDocument(frame.Region(), &root, &frame);
  ShowReadRegion(frame);
  return result;
}

int RegionWindowKind::ReadLegacyFile(DocumentWindow& window, std::istream& /*file*/,
                                     const std::string& path) {
  auto& frame = static_cast<TTreeRegionFrame&>(window);
  frame.Saving().SetFilePath(path);
  const FileResult result =
      ReadOlderChunkedFile(path, OlderFileTarget{&frame.Region(), nullptr, &frame});
  ShowReadRegion(frame);
  return result.error;
}

std::optional<NewRegionAnswer> RegionWindowKind::RunNewRegionDialog(QWidget* parent,
                                                                    const std::string& name,
                                                                    int width, int height) {
  TNewRegionDialog dialog(parent, name, width, height, new_region_dialog::kDefaultResolution);
  if (dialog.Execute() != kIdOkButton) {
    return std::nullopt;
  }
  return NewRegionAnswer{dialog.GetName(), dialog.Width(), dialog.Height()};
}

}  // namespace captrix
