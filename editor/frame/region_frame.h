#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/files/frame_host.h"
#include "editor/canvas/region_frame_link.h"
#include "editor/export/region_batch_entry.h"
#include "editor/frame/copy_name.h"
#include "editor/frame/region_saving.h"
#include "shell/commands/command_table.h"
#include "shell/mdi/document_kinds.h"
#include "shell/mdi/mdi_child_placement.h"

class QMdiSubWindow;

namespace captrix {

class RegionModel;
class TRScrollWindow;
class TTreeRegionWindow;

// The window of one open region in its MDI child: it holds the region's
// scrolling host with the canvas, keeps the path of the region's file,
// saves the region there or under a new name, asks before a modified
// region closes, fits itself to the region or zooms the region to itself,
// shows the region's name with the zoom ratio in its caption and puts the
// region's "&Edit" and "&View" menus into the main menu bar while active.
// The region file reader places and names it through FrameHost; the canvas
// reaches it through RegionFrameLink. User-interface thread only.
class TTreeRegionFrame final : public DocumentWindow,
                               public CommandTarget,
                               public FrameHost,
                               public RegionFrameLink {
 public:
  // Takes the scrolling host of a canvas as its client.
  explicit TTreeRegionFrame(std::unique_ptr<TRScrollWindow> host);
  ~TTreeRegionFrame() override;

  TTreeRegionWindow& RegionWindow() const { return *canvas_; }
  RegionModel& Region() const;
  RegionSaving& Saving() { return saving_; }

  // DocumentWindow.
  DocumentType Type() const override { return DocumentType::kRegion; }
  bool IsModified() const override;
  bool Save() override { return SaveRegion(); }
  void Framed() override { placement_.Framed(); }
  void FitAfterOpening(bool fit) override;
  void RenewCaption() override { UpdateCaption(); }
  void RenameAsCopy(const std::string& path) override;
  TTreeManager* ObjectManager() override;
  void SetFrameStyleMode(int mode) override;
  MenuDescriptor MenuDescr() const override;
  const CommandTarget* ClientTarget() const override;

  // The save command: to the file, or Save As without one. True when
  // written.
  bool SaveRegion();
  // Asks for a file name and saves there; false when cancelled or when
  // writing failed.
  bool SaveAs();
  // True when the window may close (see RegionSaving::CanClose); the
  // save-all-on-exit option saves without a question.
  bool CanClose() override;
  // Closes the MDI child unless CanClose says no.
  void CmClose();
  // Sizes the MDI child so that it shows the whole canvas, within the MDI
  // client (not while maximised).
  void FitToRegion() override;
  // Zooms the region so that it fits the window as it stands.
  void ZoomToFit();
  // The clock that names copies; the local time unless a test sets one.
  void SetClock(std::function<LocalMinute()> clock) { clock_ = std::move(clock); }

  // RegionFrameLink: the canvas's zoom changed; the caption follows.
  void SetCaption(const std::string& caption) override;
  std::string FilePath() const override { return saving_.FilePath(); }
  RegionBatchEntry* BatchEntry() override { return &batch_entry_; }
  void BringToTop() override;

  // FrameHost: the file reader's view of this frame; the caption names
  // the file read, whatever name the file stores, with the zoom ratio.
  bool IsMaximized() const override;
  void MoveFrame(const Rect& rect) override;
  void SetCaption(std::string_view caption) override;
  void Show() override;
  void Close() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The MDI client activated `active` (null: none): the canvas is active
  // while this frame's child is.
  void ActiveChildChanged(const QMdiSubWindow* active);
  // Runs the export the board output installed for `command` (the YUV
  // files) on this frame's region.
  void CmExportRegion(int command);
  // The board items of the frame's system menu, as the current board
  // device offers them.
  void AddBoardItems(QMdiSubWindow& frame);
  bool BoardItemEnabled(int command) const;
  // Where the MDI child stands, as the region file keeps it.
  Rect FrameRect() const;
  // Shows the name of the file the region saves to (ShownFileName; the
  // region's name while it has none) and the zoom ratio in the caption.
  void UpdateCaption();

  TRScrollWindow* host_;       // a child of this window
  TTreeRegionWindow* canvas_;  // a child of the host
  RegionSaving saving_;
  RegionWindowBatchEntry batch_entry_;
  std::function<LocalMinute()> clock_ = CurrentLocalMinute;
  MdiChildPlacement placement_{*this};
  QPointer<QMdiSubWindow> watched_frame_;
};

}  // namespace captrix
