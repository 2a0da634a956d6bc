#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/collection/clip_collection.h"
#include "document/files/frame_host.h"
#include "shell/commands/command_table.h"
#include "shell/mdi/document_kinds.h"
#include "shell/mdi/mdi_child_placement.h"

namespace captrix {

class ClipCollectionWindow;

// The window of one styles collection in its MDI child: it owns the
// collection document and its file name, holds the scrolling host with the
// collection window, puts the collection's "&Edit" and "&View" menus into
// the main menu bar while active, asks whether to save when it closes and
// saves the collection as an "efc" file. The collection file reader places
// and names it through FrameHost. User-interface thread only.
class TCollectionFrame final : public DocumentWindow, public CommandTarget, public FrameHost {
 public:
  // A new, empty collection titled `title`.
  explicit TCollectionFrame(const std::string& title);
  ~TCollectionFrame() override;

  DocumentType Type() const override { return DocumentType::kCollection; }
  bool IsModified() const override;
  bool Save() override { return CmSave(); }
  std::string FilePath() const override { return file_name_; }
  void Framed() override { placement_.Framed(); }
  void RenewCaption() override;
  MenuDescriptor MenuDescr() const override;
  const CommandTarget* ClientTarget() const override;

  ClipCollection& Document() const { return *collection_; }
  ClipCollectionWindow& Collection() const { return *window_; }
  // Empty while the collection has never been saved or read.
  const std::string& FileName() const { return file_name_; }
  // As the file reader records the path it read.
  void SetFileName(std::string_view path);

  // True when the window may close: unmodified, or saved, or the user does
  // not want it saved. Saving that fails or is cancelled keeps it open.
  bool CanClose() override;
  // Saves to the file, or runs Save As without one; true when saved.
  bool CmSave();
  // Asks for a file name and saves there; true when the collection is saved
  // (false when cancelled or when writing failed).
  bool SaveAs();
  // Writes the file, replacing the old one only once the new one is
  // complete; a failure is shown and the collection stays modified. True
  // when written.
  bool WriteFile();
  // Closes the MDI child unless CanClose says no.
  void CmClose();
  // For the batch processor: applies style `index` to the active region's
  // selection; false for no such style.
  bool ApplyStyle(int index) override;

  // FrameHost: the file reader's view of this frame.
  bool IsMaximized() const override;
  void MoveFrame(const Rect& rect) override;
  void SetCaption(std::string_view caption) override;
  void Show() override;
  void Close() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<ClipCollection> collection_;
  ClipCollectionWindow* window_;  // the canvas, within the host, a child of this window
  std::string file_name_;
  MdiChildPlacement placement_{*this};
};

// The collections as the MDI client makes and opens them.
class CollectionDocumentKind final : public DocumentKind {
 public:
  std::unique_ptr<DocumentWindow> Create(const std::string& name, int width, int height) override;
  HResult ReadDocument(DocumentWindow& window, Storage& root, const std::string& path) override;
  int ReadLegacyFile(DocumentWindow& window, std::istream& file, const std::string& path) override;
};

}  // namespace captrix
