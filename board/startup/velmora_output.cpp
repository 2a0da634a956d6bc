#include "board/startup/velmora_output.h"

#include "board/binders/vaskel_binder.h"
#include "board/binders/velmlink_binder.h"
#include "board/commands/board_commands.h"
#include "board/devices/velmora_device.h"
#include "board/export/yuv_export_command.h"
#include "board/factory/board_device_factory.h"

namespace captrix {
namespace {

class VelmoraOutput final : public BoardOutput {
 public:
  // The libraries are bound by now (the members come first), so the
  // factory finds what it needs.
  explicit VelmoraOutput(const BoardDeviceServices& services) {
    CreateBoardDevice(services);
    InstallYuvFileExports();
    InstallBoardCommands();
  }
  ~VelmoraOutput() override {
    RemoveBoardCommands();
    RemoveYuvFileExports();
    if (VelmoraDevice* device = CurrentVelmoraDevice()) {
      device->SaveSettings();
    }
    // The device goes while the libraries it drives are still there.
    DestroyBoardDevice();
  }

 private:
  // Members end in reverse: the playback library goes first.
  InitVelmoraAPIClass board_interface_;
  InitVaskelClass playback_;
};

}  // namespace

std::unique_ptr<BoardOutput> StartBoardOutput(const BoardDeviceServices& services) {
  return std::make_unique<VelmoraOutput>(services);
}

}  // namespace captrix
