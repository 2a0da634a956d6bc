#pragma once

#include <string>
#include <vector>

namespace captrix {

// A command as its help topic shows it: the id, the name (the menu text
// without its marks, the hint where the command has no menu item, or a
// name of its own where those say too little), the hint of the status
// line, what it does and how to use it (paragraphs parted by a blank line)
// and the keys that send it.
struct CommandTopic {
  int id;
  std::string title;
  std::string hint;
  std::string text;
  std::vector<std::string> keys;
};

// Every command of the program's menus, accelerators, toolbars and context
// menus, in id order. Needs the string table installed and the tool
// windows registered (the program's assembly registers them).
std::vector<CommandTopic> CommandTopics();

// What a dialog template is to its topic.
enum class DialogKind { kDialog, kOptionPage, kToolWindow, kEffectDialog };

// A control as a dialog's page lists it: the words on it as the dialog
// declares them ('&' marks the mnemonic) and what it does.
struct ControlTopic {
  std::string words;
  std::string text;
};

// A dialog or option page as its help topic shows it: its help context id
// (the template id, or an effect kind's own), the caption, what it is for
// and how to use it (paragraphs parted by a blank line), and its controls,
// taken from the declaration the dialog makes its controls from.
struct DialogTopic {
  int id;
  std::string caption;
  DialogKind kind;
  std::string text;
  std::vector<ControlTopic> controls;
};

// Every dialog, tool window, effect dialog and option page of the
// program, one per help context id, in id order. A new dialog gets its row
// (help/topics/dialog_texts.cpp); the designer's walk fails on a dialog
// whose help id has no topic.
std::vector<DialogTopic> DialogTopics();

// A page written by hand with its marks filled from the program's tables:
// "{effect kinds}" becomes the number of kinds of effect.
std::string FillHandPage(std::string page);

// The words on the controls of `words` without the mnemonic marks ("&&"
// stands for one '&').
std::string WithoutMnemonics(const std::string& words);

}  // namespace captrix
