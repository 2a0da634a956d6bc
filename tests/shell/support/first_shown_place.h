#pragma once

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QRect>
#include <optional>

#include "shell/mdi/document_kinds.h"

namespace captrix::testing {

// Where the MDI child of the first document window shown while it lives
// stands as that window is shown, before the window handles its show.
// User-interface thread only.
class FirstShownPlace final : public QObject {
 public:
  FirstShownPlace() { QApplication::instance()->installEventFilter(this); }
  ~FirstShownPlace() override { QApplication::instance()->removeEventFilter(this); }
  FirstShownPlace(const FirstShownPlace&) = delete;
  FirstShownPlace& operator=(const FirstShownPlace&) = delete;

  const std::optional<QRect>& Place() const { return place_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !place_ && dynamic_cast<DocumentWindow*>(watched)) {
      if (const auto* child =
              qobject_cast<QMdiSubWindow*>(static_cast<QWidget*>(watched)->parentWidget())) {
        place_ = child->geometry();
      }
    }
    return false;
  }

 private:
  std::optional<QRect> place_;
};

}  // namespace captrix::testing
