/*
 * Stores a handler and an optional enabler per command id in one ordered map, which Run and Enable
 * search by id.
 */
#include "shell/commands/command_table.h"

namespace captrix {

void CommandTable::On(int id, Handler handler, Enabler enabler) {
  // A second On for the same id replaces both handler and enabler, and OnRange over an id drops
  // the enabler it had.
  entries_[id] = Entry{std::move(handler), std::move(enabler)};
}

void CommandTable::OnRange(int first, int last, const Handler& handler) {
  for (int id = first; id <= last; ++id) {
    On(id, handler);
  }
}

bool CommandTable::Run(int id) const {
  const auto it = entries_.find(id);
  if (it == entries_.end()) {
    return false;
  }
  // An id registered with an empty handler still counts as handled: nothing runs, yet true is
  // returned.
  if (it->second.handler) {
    it->second.handler();
  }
  return true;
}

bool CommandTable::Enable(int id, CommandState& state) const {
  const auto it = entries_.find(id);
  if (it == entries_.end() || !it->second.enabler) {
    return false;
  }
  it->second.enabler(state);
  return true;
}

}  // namespace captrix
