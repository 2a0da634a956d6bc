#pragma once

#include <memory>
#include <string>

#include "document/region/region_model.h"
#include "document/tree/graphic_object_node.h"
#include "shell/collection/active_region.h"

namespace captrix::testing {

// A region standing in for the active region window's, without a window.
// Installs itself as the active one for its lifetime.
class FakeActiveRegion final {
 public:
  FakeActiveRegion() : region_(640, 480) { SetActiveRegion(&region_); }
  ~FakeActiveRegion() { SetActiveRegion(nullptr); }
  FakeActiveRegion(const FakeActiveRegion&) = delete;
  FakeActiveRegion& operator=(const FakeActiveRegion&) = delete;

  RegionModel& Region() { return region_; }

  // Adds a node holding `object` (a text-box node for a text box).
  TTreeGObject* Add(GObjectRef object, const std::string& name = "object") {
    std::unique_ptr<TTreeGObject> node;
    if (object->TypeCode() == object_type::kTextBox) {
      node = std::make_unique<TTreePageObject>(name, std::move(object), &region_, 0);
    } else {
      node = std::make_unique<TTreeGObject>(name, std::move(object), &region_, 0);
    }
    TTreeObjectManager& objects = region_.Objects();
    return static_cast<TTreeGObject*>(objects.AddNode(objects.Root(), std::move(node), true));
  }
  // `node` focused and selected alone.
  void SelectOnly(TTreeObject* node) {
    region_.Objects().SetFocus(node, true, false);
    region_.Objects().Select(node, select_mode::kOnly);
  }
  void SelectAlso(TTreeObject* node) { region_.Objects().Select(node, select_mode::kAdd); }

 private:
  RegionModel region_;
};

}  // namespace captrix::testing
