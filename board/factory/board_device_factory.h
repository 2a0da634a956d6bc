#pragma once

#include "board/devices/sleeper.h"
#include "board/older/velmora_messagers.h"

namespace captrix {

// What the devices the factory makes wait and broadcast with; each must
// outlive the device.
struct BoardDeviceServices {
  Sleeper* sleeper = &ThreadSleeper();
  VelmoraMessagers* messagers = &NoVelmoraMessagers();
};

// Makes the current board device, once at start-up after the settings store
// is ready: the KT550 device when its board opens (a second try of its
// driver included), otherwise the older boards' device, which stays current
// also when it did not open. The device made before is destroyed first.
// User-interface thread only.
void CreateBoardDevice(const BoardDeviceServices& services = {});

// Destroys the current device, if any; there is none afterwards.
void DestroyBoardDevice();

}  // namespace captrix
