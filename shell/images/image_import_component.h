#pragma once

#include "platform/qt/qt_image_importer.h"
#include "platform/services/image_importer.h"

namespace captrix {

// The image import component: Targa and Windows Bitmap files through the
// program's own readers (Qt reads no Targa file without the footer of its
// second version), every other format through Qt's image plugins. Any
// thread, as the importer it stands on.
class ImageImportComponent final : public ImageImporter {
 public:
  HResult Open(std::string_view file_name, int image_index,
               std::unique_ptr<ImportedImage>& image) override;
  HResult GetFilterList(std::string& filters) override;

 private:
  QtImageImporter qt_;
};

}  // namespace captrix
