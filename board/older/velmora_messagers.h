#pragma once

#include <cstdint>

namespace captrix {

// The other running programs that share the older board: before the device
// takes a board resource another program holds, it asks them to give the
// resources in `bits` up (code 1).
class VelmoraMessagers {
 public:
  virtual ~VelmoraMessagers() = default;
  // Tells every program listening, synchronously.
  virtual void Broadcast(std::uint32_t code, std::uint32_t bits) = 0;
};

inline constexpr std::uint32_t kReleaseResourcesCode = 1;

// No program here listens for the board's requests: the broadcast reaches
// nobody.
VelmoraMessagers& NoVelmoraMessagers();

}  // namespace captrix
