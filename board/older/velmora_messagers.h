#pragma once

#include <cstdint>

namespace captrix {

// The other running programs that share the older board: before the device
// takes a board resource another program holds, it asks them to give the
// resources in `bits` up (code 1).
class VelmoraMessagers {
 public:
  virtual ~VelmoraMessagers() = default;
  // Tells every program listening, synchronously. A program that let an
  // earlier broadcast of the same board command go unanswered may be left
  // out, so that a hung program holds a command back once at most.
  virtual void Broadcast(std::uint32_t code, std::uint32_t bits) = 0;
  // A board command begins: every program is asked again.
  virtual void BeginCommand() {}
};

inline constexpr std::uint32_t kReleaseResourcesCode = 1;

// No program here listens for the board's requests: the broadcast reaches
// nobody.
VelmoraMessagers& NoVelmoraMessagers();

}  // namespace captrix
