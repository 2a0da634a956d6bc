#pragma once

#include <functional>
#include <optional>

#include "platform/services/image_exporter.h"
#include "shell/images/export_options.h"

class QWidget;

namespace captrix {

// The image export component: Targa, Windows Bitmap and PNG through the
// program's own writers, every other format Qt's image plugins write
// (JPEG, TIFF, WebP ...) through QImageWriter with the quality of the
// options. Works without a display. User-interface thread only, except
// that a prepared write runs on any thread.
class QtImageExporter final : public ImageExporter {
 public:
  // Shows the options; none on Cancel.
  using OptionsEditor =
      std::function<std::optional<ExportOptionValues>(QWidget* owner, const ExportOptionValues&)>;

  // `editor` unset: the exporter's own options dialog.
  explicit QtImageExporter(OptionsEditor editor = {});

  HResult GetFilterList(std::string& filters) override;
  HResult Write(std::string_view file_name, std::span<const std::uint32_t> pixels,
                std::int32_t width, std::int32_t height, const OptionStorage* options) override;
  PreparedWrite PrepareWrite(std::string_view file_name, const OptionStorage* options) override;
  // `owner` is a QWidget or null.
  HResult EditOptions(void* owner, int format_index, OptionStorage& options) override;

 private:
  OptionsEditor editor_;
};

}  // namespace captrix
