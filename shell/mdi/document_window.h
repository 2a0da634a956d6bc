#pragma once

#include <QWidget>
#include <string>

#include "shell/commands/menu_descriptor.h"

class QCloseEvent;

namespace captrix {

class CommandTarget;
class RegionBatchEntry;
class TTreeManager;

// Which kind of document an MDI child holds.
enum class DocumentType { kRegion, kCollection };

// The content of a document's MDI child: a region window or a styles
// collection window. The region editor and the collection window derive
// from it. User-interface thread only.
//
// Closing asks the document first (CanClose). Where several documents close
// together, every one is asked before any closes; those that agreed then
// close through CloseAsAgreed, without being asked again.
class DocumentWindow : public QWidget {
 public:
  using QWidget::QWidget;

  virtual DocumentType Type() const = 0;
  virtual bool IsModified() const = 0;
  // Saves the document to its file (Save As when it has none). False when
  // the Save As was cancelled or the writing failed (which was shown).
  virtual bool Save() = 0;
  // Whether the window may close: the document is unmodified, or the user
  // had it saved, or does not want it saved. A cancelled question, a
  // cancelled Save As or a failed save keep it open, modified.
  virtual bool CanClose() = 0;
  // Closes the window (its MDI child) without asking, once CanClose has
  // agreed.
  void CloseAsAgreed();
  // The file the document was read from or last saved to; empty while it
  // has none.
  virtual std::string FilePath() const { return {}; }
  // A region's entry points for batch runs; null for a collection.
  virtual RegionBatchEntry* BatchEntry() { return nullptr; }
  // A collection applies its style `index` (from 0) to the active region's
  // selection; false for no such style, and for a region.
  virtual bool ApplyStyle(int /*index*/) { return false; }
  // The MDI client has framed the window in a child that it shows next,
  // not maximised: a place the document asked for before is taken now, so
  // that the child is laid out once, in its place.
  virtual void Framed() {}
  // After opening: fit the frame to the document (true) or zoom the
  // document to the frame (false). Collections ignore it.
  virtual void FitAfterOpening(bool /*fit*/) {}
  // Makes the caption anew: another document window came, went or took
  // another file, and the name of this one's file may need more or less of
  // its folder to be told apart (ShownFileName).
  virtual void RenewCaption() {}
  // Gives an opened region a copy's name and marks it modified.
  virtual void RenameAsCopy(const std::string& /*path*/) {}
  // A region's object manager, which the objects tree window shows; null
  // for a collection.
  virtual TTreeManager* ObjectManager() { return nullptr; }
  // A region window draws its selection frames in style mode `mode` (0:
  // the frames of objects at rest).
  virtual void SetFrameStyleMode(int /*mode*/) {}
  // The menus merged into the main menu bar while the window is active.
  virtual MenuDescriptor MenuDescr() const { return {}; }
  // The window within that answers the document's commands, asked before
  // the document window itself when the focus is elsewhere (null: none).
  virtual const CommandTarget* ClientTarget() const { return nullptr; }

 protected:
  // Closes when the document agreed already, or agrees now.
  void closeEvent(QCloseEvent* event) override;

 private:
  bool close_agreed_ = false;
};

}  // namespace captrix
