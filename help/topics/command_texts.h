#pragma once

#include <span>

namespace captrix {

// What a command's help page tells a user: a name of its own where the
// menu text says too little (null keeps it), and what the command does,
// where it is found and how to use it, in paragraphs parted by a blank
// line.
struct CommandText {
  int id;
  const char* title;
  const char* text;
};

// One row per command of the help, in id order, but the tool windows':
// their rows in the tool-window registry carry their topics. A command
// without a row fails the help's tests.
std::span<const CommandText> CommandTexts();

// The row of command `id`, or null.
const CommandText* FindCommandText(int id);

}  // namespace captrix
