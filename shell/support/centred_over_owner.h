#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <vector>

#include "shell/support/window_frame.h"

class QEvent;
class QWidget;

namespace captrix {

// Keeps a dialog centred over the window it belongs to (its parent's
// window; the screen without one), wholly on the screen by its outer
// rectangle, title bar first. The dialog is placed as it shows, again once
// the window manager has framed it, and again whenever its owner moves or
// changes size (at the start the owner may still be taking its place,
// maximised or brought back from minimised after the dialog appears) until
// the person moves the dialog. User-interface thread only.
class CentredOverOwner final : public QObject {
 public:
  // `dialog` must outlive this object.
  explicit CentredOverOwner(QWidget& dialog);

  // From the dialog's showEvent, after its base class's (which sizes it).
  void Shown();
  // From the dialog's event(), for every event.
  void Event(const QEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Centre();
  // Whether a move the window system reports took the dialog where it
  // was not asked to go: the person moved it.
  bool MovedElsewhere();
  // Keeps the sizes the dialog was given (`reported` false) and takes in
  // the window system's reports of sizes (`reported`).
  void TakeSize(QSize size, bool reported);

  QWidget& dialog_;
  QPointer<QWidget> owner_;
  FramingWatch framing_;
  // A place asked for: the outer top-left corner, and where that puts the
  // client area on the screen.
  struct AskedPlace {
    QPoint outer;
    QPoint client;
  };
  // The places asked for, oldest first, down to the last one taken.
  std::vector<AskedPlace> asked_;
  // The client sizes the dialog was given, oldest first, down to the last
  // one the window system reported: the last is the dialog's own.
  std::vector<QSize> sizes_given_;
  bool moved_by_person_ = false;
};

}  // namespace captrix
