#include "board/factory/board_device_factory.h"

#include <memory>

#include "board/kt550/kt550_device.h"
#include "board/older/old_velmora_device.h"

namespace captrix {
namespace {

// The one owner of the current device.
std::unique_ptr<VelmoraDevice>& CurrentDeviceOwner() {
  static std::unique_ptr<VelmoraDevice> device;
  return device;
}

void MakeCurrent(std::unique_ptr<VelmoraDevice> device) {
  CurrentDeviceOwner() = std::move(device);
  SetCurrentBoardDevice(CurrentDeviceOwner().get());
}

}  // namespace

void CreateBoardDevice(const BoardDeviceServices& services) {
  DestroyBoardDevice();
  auto kt550 = std::make_unique<KT550Device>(*services.sleeper);
  kt550->LoadSettings();
  if (!kt550->IsOpen()) {
    // A board that was slow to answer gets a second chance.
    kt550->Open(kt550->StoredBoardIndex());
  }
  if (kt550->IsOpen()) {
    MakeCurrent(std::move(kt550));
    return;
  }
  kt550.reset();
  auto older = std::make_unique<OldVelmoraDevice>(*services.messagers);
  older->LoadSettings();
  MakeCurrent(std::move(older));
}

void DestroyBoardDevice() {
  SetCurrentBoardDevice(nullptr);
  CurrentDeviceOwner().reset();
}

}  // namespace captrix
