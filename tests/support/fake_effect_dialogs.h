/*
 * Stands in for the effect edit dialogs: while the factory lives it is the installed one, and each
 * dialog asked of it is noted in `requests` with its kind, resource id, title, windows and cascade
 * index. The dialogs it returns write each call to the shared `events` log, ending with "drop"
 * when destroyed, so a test can check the order of create, show, hide and close. Create fails
 * while `fail_create` is set.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/effect_dialog.h"

namespace captrix::testing {

// Makes edit dialogs that only record what the effects ask of them.
// Installs itself for its lifetime.
class FakeEffectDialogFactory final : public EffectDialogFactory {
 public:
  struct Request {
    std::uint32_t kind;
    int resource_id;
    std::string title;
    WindowHandle parent;
    WindowHandle preview;
    int cascade_index;
  };

  FakeEffectDialogFactory() { InstallEffectDialogFactory(this); }
  ~FakeEffectDialogFactory() override { InstallEffectDialogFactory(nullptr); }
  FakeEffectDialogFactory(const FakeEffectDialogFactory&) = delete;
  FakeEffectDialogFactory& operator=(const FakeEffectDialogFactory&) = delete;

  // The request's fields are copied into a Request, so they stay readable after the caller's
  // request is gone.
  std::unique_ptr<EffectDialog> MakeEffectDialog(const EffectDialogRequest& request) override {
    requests.push_back({request.kind, request.resource_id, request.title, request.parent,
                        request.preview, request.cascade_index});
    return std::make_unique<Dialog>(*this);
  }

  bool fail_create = false;  // the windows cannot be created
  std::vector<Request> requests;
  std::vector<std::string> events;  // "create", "show", "hide", "close", "drop"

 private:
  class Dialog final : public EffectDialog {
   public:
    explicit Dialog(FakeEffectDialogFactory& factory) : factory_(factory) {}
    ~Dialog() override { factory_.events.push_back("drop"); }
    bool Create() override {
      factory_.events.push_back("create");
      return !factory_.fail_create;
    }
    void Show() override { factory_.events.push_back("show"); }
    void Hide() override { factory_.events.push_back("hide"); }
    void Close() override { factory_.events.push_back("close"); }

   private:
    // A reference back to the factory, so each dialog must be destroyed before its factory is.
    FakeEffectDialogFactory& factory_;
  };
};

}  // namespace captrix::testing
