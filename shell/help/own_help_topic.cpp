/*
 * Stores a window's context id as a dynamic property on the widget; the lookup walks up the parent
 * widgets and returns the first id it finds.
 */
#include "shell/help/own_help_topic.h"

#include <QVariant>
#include <QWidget>

namespace captrix {
namespace {

constexpr const char* kTopicProperty = "captrixHelpTopic";

}  // namespace

void SetOwnHelpTopic(QWidget& window, unsigned id) {
  window.setProperty(kTopicProperty, id);
}

unsigned OwnHelpTopic(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (const QVariant topic = widget->property(kTopicProperty); topic.isValid()) {
      return topic.toUInt();
    }
  }
  return 0;
}

}  // namespace captrix
