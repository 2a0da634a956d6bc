/*
 * Repaints or reconfigures every document window of the MDI screen, and re-renders the clip
 * collection windows' samples; documents are left alone while MainScreen() returns null.
 */
#include "shell/frame/document_repaints.h"

#include "shell/collection/clip_collection_window.h"
#include "shell/mdi/main_screen.h"

namespace captrix {

void RepaintAllDocuments() {
  if (const TMainScreen* screen = MainScreen()) {
    for (DocumentWindow* document : screen->Documents()) {
      document->update();
    }
  }
  // The styles' images hold the transparency grid: they are rendered anew.
  for (ClipCollectionWindow* collection = ClipCollectionWindow::First(); collection != nullptr;
       collection = collection->Next()) {
    collection->RefreshSamples();
  }
}

void RefreshAllDocuments() {
  if (const TMainScreen* screen = MainScreen()) {
    for (DocumentWindow* document : screen->Documents()) {
      document->update();
      // A window's own update() does not reach its child widgets, so every descendant that
      // findChildren finds is updated as well.
      for (QWidget* child : document->findChildren<QWidget*>()) {
        child->update();
      }
    }
  }
}

void SetAllRegionFrameStyle(int mode) {
  if (const TMainScreen* screen = MainScreen()) {
    // Only region documents get the mode.
    for (DocumentWindow* document : screen->Documents(DocumentType::kRegion)) {
      document->SetFrameStyleMode(mode);
    }
  }
}

}  // namespace captrix
