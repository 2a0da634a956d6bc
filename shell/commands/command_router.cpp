/*
 * Walks a freshly fetched target chain from front to back, where the first enabler decides a
 * command's state. Dispatch tries the filter, then that state, then the first handler, and tells
 * the observer only when something took the command.
 */
#include "shell/commands/command_router.h"

namespace captrix {

CommandState CommandRouter::StateOf(int id) const {
  CommandState state;
  for (const CommandTarget* target : chain_()) {
    if (target->Commands().Enable(id, state)) {
      return state;
    }
    // A target with a handler but no enabler returns the state as constructed.
    if (target->Commands().Handles(id)) {
      return state;
    }
  }
  state.enabled = false;
  return state;
}

bool CommandRouter::Handles(int id) const {
  for (const CommandTarget* target : chain_()) {
    if (target->Commands().Handles(id)) {
      return true;
    }
  }
  return false;
}

bool CommandRouter::Dispatch(int id) {
  const bool taken = Take(id);
  if (taken && observer_) {
    observer_();
  }
  return taken;
}

bool CommandRouter::Take(int id) {
  if (filter_ && filter_(id)) {
    return true;
  }
  if (!StateOf(id).enabled) {
    return false;
  }
  for (const CommandTarget* target : chain_()) {
    if (target->Commands().Run(id)) {
      return true;
    }
  }
  return false;
}

}  // namespace captrix
