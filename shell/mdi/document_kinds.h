#pragma once

#include <QWidget>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/result_codes.h"
#include "shell/commands/menu_descriptor.h"

namespace captrix {

class CommandTarget;
class RegionBatchEntry;
class Storage;
class TTreeManager;

// Which kind of document an MDI child holds.
enum class DocumentType { kRegion, kCollection };

// The content of a document's MDI child: a region window or a styles
// collection window. The region editor and the collection window derive
// from it. User-interface thread only.
class DocumentWindow : public QWidget {
 public:
  using QWidget::QWidget;

  virtual DocumentType Type() const = 0;
  virtual bool IsModified() const = 0;
  // Saves the document to its file (Save As when it has none).
  virtual void Save() = 0;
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
};

// What the MDI client needs of a kind of document to create and open it.
class DocumentKind {
 public:
  virtual ~DocumentKind() = default;

  // A new, empty document window named `name`; the size is a region's.
  virtual std::unique_ptr<DocumentWindow> Create(const std::string& name, int width,
                                                 int height) = 0;
  // Reads a compound document into `window`; a negative result is a
  // storage failure.
  virtual HResult ReadDocument(DocumentWindow& window, Storage& root, const std::string& path) = 0;
  // Reads an older chunked file into `window`: 0, or the `Errors` code.
  virtual int ReadLegacyFile(DocumentWindow& window, std::istream& file,
                             const std::string& path) = 0;
};

// The answers of the new-region dialog.
struct NewRegionAnswer {
  std::string name;
  int width = 0;
  int height = 0;
};

// Regions add the new-region dialog.
class RegionDocumentKind : public DocumentKind {
 public:
  // Runs the dialog with a proposed name and size; none on Cancel.
  virtual std::optional<NewRegionAnswer> RunNewRegionDialog(QWidget* parent,
                                                            const std::string& name, int width,
                                                            int height) = 0;
};

// The kinds of document the program can open; null while the part of the
// program that provides one is missing.
struct DocumentKinds {
  RegionDocumentKind* regions = nullptr;
  DocumentKind* collections = nullptr;
};

}  // namespace captrix
