#pragma once

#include <string>
#include <vector>

namespace captrix {

// A command as its help topic shows it: the id, the name (the menu text
// without its marks, or the hint where the command has no menu item), the
// hint of the status line and the keys that send it.
struct CommandTopic {
  int id;
  std::string title;
  std::string hint;
  std::vector<std::string> keys;
};

// Every command of the program's menus, accelerators, toolbars and context
// menus, in id order. Needs the string table installed.
std::vector<CommandTopic> CommandTopics();

// What a dialog template is to its topic.
enum class DialogKind { kDialog, kOptionPage, kToolWindow, kEffectDialog };

// A dialog or option page as its help topic shows it: the template id (its
// help context id), the caption, what it is for and the parts it is made
// of.
struct DialogTopic {
  int id;
  std::string caption;
  DialogKind kind;
  std::string text;
  std::vector<std::string> parts;
};

// Every dialog, tool window and option page of the program, one per
// template id, in id order. A new dialog gets its row here; the designer's
// walk fails on a dialog whose template id has no topic.
std::vector<DialogTopic> DialogTopics();

}  // namespace captrix
