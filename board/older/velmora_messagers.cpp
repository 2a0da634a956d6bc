/*
 * Provides a VelmoraMessagers with no listeners: Broadcast ignores every request, and one
 * function-local static instance serves every caller.
 */
#include "board/older/velmora_messagers.h"

namespace captrix {
namespace {

class Nobody final : public VelmoraMessagers {
 public:
  void Broadcast(std::uint32_t /*code*/, std::uint32_t /*bits*/) override {}
};

}  // namespace

VelmoraMessagers& NoVelmoraMessagers() {
  static Nobody nobody;
  return nobody;
}

}  // namespace captrix
