#include "shell/widgets/e_slider.h"

#include "shell/dialog_base/control_notices.h"

namespace captrix {
namespace {

// Where the slider is made; the dialog moves it over its place.
constexpr QRect kInitialGeometry(0, 0, 40, 100);

}  // namespace

TESlider::TESlider(Qt::Orientation orientation, QWidget* parent, int id, int buddy_id,
                   std::int32_t value, std::int32_t a, std::int32_t b)
    : QSlider(orientation, parent), bar_(this, id, buddy_id, value, a, b) {
  if (orientation == Qt::Vertical) {
    // Position 0 at the top, and the Up key toward it.
    setInvertedAppearance(true);
    setInvertedControls(true);
  }
  setGeometry(kInitialGeometry);
  RegisterControl(this, id);
}

void TESlider::showEvent(QShowEvent* event) {
  if (!set_up_) {
    set_up_ = true;
    bar_.Setup();
  }
  QSlider::showEvent(event);
}

}  // namespace captrix
