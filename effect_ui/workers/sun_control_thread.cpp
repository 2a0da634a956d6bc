#include "effect_ui/workers/sun_control_thread.h"

#include <utility>

namespace captrix {

TSunControlThread::TSunControlThread(Deliver deliver) : deliver_(std::move(deliver)) {}

TSunControlThread::~TSunControlThread() {
  Stop();
}

void TSunControlThread::Request(const SunRequest& request) {
  bool changed = false;
  {
    const std::lock_guard hold(lock_);
    if (request_ != request) {
      request_ = request;
      changed = true;
    }
  }
  if (changed) {
    Wake();
  }
}

void TSunControlThread::Run() {
  SunRequest request;
  {
    const std::lock_guard hold(lock_);
    request = request_;
  }
  // The lock is not held while drawing: the owner's requests never wait for
  // a picture.
  disc_.SetLights(request.lights);
  PixelBuffer32 picture = disc_.Render(request.width, request.height);
  if (deliver_) {
    deliver_(std::move(picture), request);
  }
}

}  // namespace captrix
