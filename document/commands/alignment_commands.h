/*
 * Ties each alignment toolbar command id to the horizontal and vertical modes it hands to
 * TTreeObjectManager::AlignSelected and to the selection count it needs; FindAlignmentCommand
 * looks an id up in the table.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "document/manager/object_manager.h"
#include "resources/command_ids.h"

namespace captrix {

// A command of a region window's alignment toolbar: the modes it passes to
// TTreeObjectManager::AlignSelected, enabled when more than `more_than`
// items are selected.
struct AlignmentCommand {
  int id;
  std::uint32_t horizontal;
  std::uint32_t vertical;
  // Centring in the window works on one item, aligning needs two, and spacing needs three, since
  // spacing never moves the first and last item.
  std::int32_t more_than;
};

inline constexpr std::uint32_t kNoVerticalChange = align_mode::Vertical(align_mode::kNoChange);

// Each entry changes one axis and passes no change for the other.
inline constexpr AlignmentCommand kAlignmentCommands[] = {
    {cmd::kAlignLeft, align_mode::kLeftOrTop, kNoVerticalChange, 1},
    {cmd::kAlignHorizontalCentres, align_mode::kCentres, kNoVerticalChange, 1},
    {cmd::kCentreHorizontallyInWindow, align_mode::kCentreInWindow, kNoVerticalChange, 0},
    {cmd::kSpaceHorizontalEdges, align_mode::kSpaceEdges, kNoVerticalChange, 2},
    {cmd::kAlignRight, align_mode::kRightOrBottom, kNoVerticalChange, 1},
    {cmd::kAlignTop, align_mode::kNoChange, align_mode::Vertical(align_mode::kLeftOrTop), 1},
    {cmd::kAlignVerticalCentres, align_mode::kNoChange, align_mode::Vertical(align_mode::kCentres),
     1},
    {cmd::kCentreVerticallyInWindow, align_mode::kNoChange,
     align_mode::Vertical(align_mode::kCentreInWindow), 0},
    {cmd::kSpaceVerticalEdges, align_mode::kNoChange, align_mode::Vertical(align_mode::kSpaceEdges),
     2},
    {cmd::kAlignBottom, align_mode::kNoChange, align_mode::Vertical(align_mode::kRightOrBottom), 1},
};

// The toolbar command of `id`, or nothing.
constexpr std::optional<AlignmentCommand> FindAlignmentCommand(int id) {
  // A linear search that returns the first entry with a matching id; since it is constexpr, it can
  // also run at compile time.
  for (const AlignmentCommand& command : kAlignmentCommands) {
    if (command.id == id) {
      return command;
    }
  }
  return std::nullopt;
}

}  // namespace captrix
