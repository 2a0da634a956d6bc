#include "shell/frame/document_repaints.h"

#include "shell/mdi/main_screen.h"

namespace captrix {

void RepaintAllDocuments() {
  if (const TMainScreen* screen = MainScreen()) {
    for (DocumentWindow* document : screen->Documents()) {
      document->update();
    }
  }
}

void RefreshAllDocuments() {
  if (const TMainScreen* screen = MainScreen()) {
    for (DocumentWindow* document : screen->Documents()) {
      document->update();
      for (QWidget* child : document->findChildren<QWidget*>()) {
        child->update();
      }
    }
  }
}

void SetAllRegionFrameStyle(int mode) {
  if (const TMainScreen* screen = MainScreen()) {
    for (DocumentWindow* document : screen->Documents(DocumentType::kRegion)) {
      document->SetFrameStyleMode(mode);
    }
  }
}

}  // namespace captrix
