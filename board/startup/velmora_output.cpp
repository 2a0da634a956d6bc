#include "board/startup/velmora_output.h"

#include "board/binders/vaskel_binder.h"
#include "board/binders/velmlink_binder.h"
#include "board/devices/velmora_device.h"
#include "board/export/yuv_export_command.h"

namespace captrix {
namespace {

class VelmoraOutput final : public BoardOutput {
 public:
  VelmoraOutput() { InstallYuvFileExports(); }
  ~VelmoraOutput() override {
    RemoveYuvFileExports();
    if (VelmoraDevice* device = CurrentVelmoraDevice()) {
      device->SaveSettings();
    }
  }

 private:
  // Members end in reverse: the playback library goes first.
  InitVelmoraAPIClass board_interface_;
  InitVaskelClass playback_;
};

}  // namespace

std::unique_ptr<BoardOutput> StartBoardOutput() {
  return std::make_unique<VelmoraOutput>();
}

}  // namespace captrix
