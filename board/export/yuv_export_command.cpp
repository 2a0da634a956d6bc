/*
 * Exports the region window's rendering as a YUV file, with or without alpha, after a save dialog.
 * The two command ids are bound to CmDrawYuvFile and unbound again.
 */
#include "board/export/yuv_export_command.h"

#include <string>

#include "board/support/wait_cursor.h"
#include "document/manager/object_manager.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/dialogs/file_dialogs.h"
#include "shell/dialogs/file_families.h"

namespace captrix {
namespace {

// Hides the text caret of the region's focused text box while it lives.
class CaretHidden {
 public:
  // A null manager is allowed and makes the guard do nothing.
  explicit CaretHidden(TTreeObjectManager* manager) : manager_(manager) {
    if (manager_ != nullptr) {
      manager_->HideTextCaret();
    }
  }
  CaretHidden(const CaretHidden&) = delete;
  CaretHidden& operator=(const CaretHidden&) = delete;
  ~CaretHidden() {
    if (manager_ != nullptr) {
      manager_->ShowTextCaret();
    }
  }

 private:
  TTreeObjectManager* manager_;
};

}  // namespace

void CmDrawYuvFile(const RegionExportSource& source, YuvFileKind kind) {
  // Declared first, so the caret stays hidden through both the dialog and the export, and comes
  // back on every way out.
  const CaretHidden caret(source.manager);
  const std::string caption = LoadResString(
      kind == YuvFileKind::kYuv ? ids::kExportYuvCaption : ids::kExportYuvAlphaCaption);
  FileData& yuv = FileFamilyData(FileFamily::kYuv);
  FileData& images = FileFamilyData(FileFamily::kImages);
  // The YUV dialog opens in the image files' folder, and the chosen file's folder is remembered
  // for images afterwards.
  yuv.folder = images.folder;
  if (!RunFileSaveDialog(yuv, source.window, caption)) {
    return;
  }
  images.RememberFolder(yuv.file_name);
  int code = 0;
  {
    // The wait cursor covers only the writing and is restored before any error message is shown.
    const RestoringWaitCursor wait(source.restore_cursor);
    code = WriteRegionYuvFile(source.render, source.width, source.height, yuv.file_name, kind);
  }
  // Out of memory reports the byte count the layout would need; any other nonzero code reports the
  // file name.
  if (code == Errors::kOutOfMemory) {
    ShowErrorMessage(code, caption, YuvLayoutOf(source.width, source.height, kind).reported_bytes);
  } else if (code != 0) {
    ShowErrorMessage(code, caption, yuv.file_name);
  }
}

void InstallYuvFileExports() {
  InstallRegionExport(cmd::kExportYuvFile, [](const RegionExportSource& source) {
    CmDrawYuvFile(source, YuvFileKind::kYuv);
  });
  InstallRegionExport(cmd::kExportYuvFileWithMask, [](const RegionExportSource& source) {
    CmDrawYuvFile(source, YuvFileKind::kYuvWithAlpha);
  });
}

void RemoveYuvFileExports() {
  InstallRegionExport(cmd::kExportYuvFile, {});
  InstallRegionExport(cmd::kExportYuvFileWithMask, {});
}

}  // namespace captrix
