#pragma once

#include <QWidget>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/result_codes.h"
#include "shell/mdi/document_window.h"

namespace captrix {

class Storage;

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
