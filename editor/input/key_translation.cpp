#include "editor/input/key_translation.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

#include "document/manager/object_manager.h"
#include "document/text/page_object.h"
#include "document/tree/graphic_object_node.h"
#include "engine/core/class_records.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

std::optional<std::uint32_t> TextEditKeyCode(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Delete:
      return vk::kDelete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vk::kReturn;
    case Qt::Key_Space:
      return vk::kSpace;
    case Qt::Key_Backspace:
      return vk::kBack;
    case Qt::Key_Left:
      return vk::kLeft;
    case Qt::Key_Right:
      return vk::kRight;
    case Qt::Key_Up:
      return vk::kUp;
    case Qt::Key_Down:
      return vk::kDown;
    case Qt::Key_Home:
      return vk::kHome;
    case Qt::Key_End:
      return vk::kEnd;
    default:
      return std::nullopt;
  }
}

bool TypeKeyIntoText(TTreeObjectManager& objects, const QKeyEvent& event) {
  const TTreeObject* focus = objects.Focus();
  if (focus == nullptr || !focus->IsA(classes::TTreePageObject) ||
      !focus->HasFlags(tree_flag::kSelected)) {
    return false;
  }
  // A held key arrives with the presses it stands for.
  const auto repeat = static_cast<std::uint32_t>(std::max(event.count(), 1));
  // With Ctrl or Alt a key is a command, never a character, so it never
  // types into the text: the keys that move and delete still work.
  const bool command_key = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  if (const std::optional<std::uint32_t> key = TextEditKeyCode(event.key());
      key && !(command_key && *key == vk::kSpace)) {
    objects.TextKeyDown(*key, repeat);
    return true;
  }
  if (event.text().isEmpty()) {
    return false;
  }
  if (command_key) {
    Ui().Beep(kBeepExclamation);  // as a control code does
    return true;
  }
  TypeTextIntoText(objects, event.text(), repeat);
  return true;
}

void TypeTextIntoText(TTreeObjectManager& objects, const QString& text, std::uint32_t repeat) {
  for (const char32_t character : text.toStdU32String()) {
    if (character < 0x20 || character == 0x7F) {
      objects.TextChar(character, repeat);  // a control code: as a key would
    } else {
      objects.TextLetter(character);
    }
  }
}

bool CommitTextIntoText(TTreeObjectManager& objects, const QInputMethodEvent& event) {
  const TTreeObject* focus = objects.Focus();
  if (focus == nullptr || !focus->IsA(classes::TTreePageObject) ||
      !focus->HasFlags(tree_flag::kSelected)) {
    return false;
  }
  TypeTextIntoText(objects, event.commitString(), 1);
  return true;
}

}  // namespace captrix
