#pragma once

#include <string>

namespace captrix::testing {

// The stand-in libraries the board tests load, where the build made them.
inline const std::string kVelmlinkStandIn = CAPTRIX_VELMLINK_STAND_IN;
inline const std::string kPartialVelmlinkStandIn = CAPTRIX_VELMLINK_PARTIAL_STAND_IN;
inline const std::string kVaskelStandIn = CAPTRIX_VASKEL_STAND_IN;
inline const std::string kPartialVaskelStandIn = CAPTRIX_VASKEL_PARTIAL_STAND_IN;
inline const std::string kKt550StandIn = CAPTRIX_KT550_STAND_IN;

}  // namespace captrix::testing
