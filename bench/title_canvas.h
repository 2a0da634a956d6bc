#pragma once

// The title scene (title_scene.h) placed on a region's object tree: the
// text box over its band, both selectable.

#include <memory>

#include "bench/title_scene.h"
#include "document/manager/object_manager.h"
#include "document/tree/graphic_object_node.h"

namespace captrix::bench {

inline void AddTitleScene(TTreeObjectManager& objects, const TitleScene& scene) {
  objects.AddNode(objects.Root(),
                  std::make_unique<TTreePageObject>("Text", GObjectRef::Share(&scene.Text()),
                                                    nullptr, tree_flag::kState1),
                  true);
  objects.AddNode(objects.Root(),
                  std::make_unique<TTreeGObject>("Band", GObjectRef::Share(scene.Band()), nullptr,
                                                 tree_flag::kState1),
                  true);
}

}  // namespace captrix::bench
