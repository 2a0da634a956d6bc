#pragma once

#include <functional>
#include <map>
#include <optional>

namespace captrix {

// What an enabler says of a command: greyed or not, and its check mark
// (none: the item has no check mark).
struct CommandState {
  bool enabled = true;
  std::optional<bool> checked;
};

// A window's response table of commands: a handler and, optionally, an
// enabler per command id. User-interface thread only.
class CommandTable {
 public:
  using Handler = std::function<void()>;
  using Enabler = std::function<void(CommandState&)>;

  void On(int id, Handler handler, Enabler enabler = {});
  void OnRange(int first, int last, const Handler& handler);

  bool Handles(int id) const { return entries_.contains(id); }
  // Runs the handler of `id`; false when the table has none.
  bool Run(int id) const;
  // Lets the enabler of `id` fill `state`; false when the table has none.
  bool Enable(int id, CommandState& state) const;

 private:
  struct Entry {
    Handler handler;
    Enabler enabler;
  };
  std::map<int, Entry> entries_;
};

// A window or object that answers commands through its response table.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;
  const CommandTable& Commands() const { return commands_; }

 protected:
  CommandTable& Commands() { return commands_; }

 private:
  CommandTable commands_;
};

}  // namespace captrix
