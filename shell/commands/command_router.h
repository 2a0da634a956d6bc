#pragma once

#include <functional>
#include <vector>

#include "shell/commands/command_table.h"

namespace captrix {

// Finds the handler and the enabler of a command along a chain of targets
// (focused window, active document window, frame, application), as the
// response tables of the window library do. User-interface thread only.
class CommandRouter {
 public:
  using ChainSource = std::function<std::vector<const CommandTarget*>()>;
  // Sees every command before it is dispatched; true consumes it.
  using CommandFilter = std::function<bool(int id)>;
  // Told after a command was taken (run or consumed by the filter): the
  // states of the commands may have changed.
  using DispatchObserver = std::function<void()>;

  explicit CommandRouter(ChainSource chain) : chain_(std::move(chain)) {}

  // The first target with an enabler for `id` decides; one with only a
  // handler leaves it enabled; a command nobody handles is greyed.
  CommandState StateOf(int id) const;
  // Whether some target along the chain has a handler for `id`.
  bool Handles(int id) const;
  // Runs `id` on the first target that handles it, unless the filter
  // consumes it or the command is greyed: a stale action or menu item of
  // a greyed command does nothing. True when something took it.
  bool Dispatch(int id);

  void SetFilter(CommandFilter filter) { filter_ = std::move(filter); }
  void SetDispatchObserver(DispatchObserver observer) { observer_ = std::move(observer); }

 private:
  // Dispatch without telling the observer.
  bool Take(int id);

  ChainSource chain_;
  CommandFilter filter_;
  DispatchObserver observer_;
};

}  // namespace captrix
