// New items, and the properties and state bits of items.
#include <memory>

#include "document/commands/command_dialogs.h"
#include "document/commands/object_names.h"
#include "document/manager/object_manager.h"
#include "document/tree/graphic_group.h"
#include "document/tree/tree_box_view.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_store.h"
#include "engine/core/errors.h"
#include "engine/support/messages.h"
#include "engine/support/resource_strings.h"
#include "engine/vector/ai_reader.h"
#include "platform/storage/regular_file.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// Reads the Illustrator file `path` into a new symbol; 0 or the error code.
// The symbol's reference is the caller's whatever the outcome.
std::int32_t LoadSymbol(const std::string& path, AISymbolRef& symbol) {
  const FileHolder file = OpenRegularFile(path);
  if (file == nullptr) {
    return Errors::kCannotOpenFile;
  }
  return LoadAISymbolFile(file.get(), symbol);
}

// Whether two answers of the item dialogs change the item alike.
bool SameItem(const ItemProperties& a, const ItemProperties& b) {
  return a.name == b.name && a.state == b.state && a.undetermined == b.undetermined;
}

// Whether two answers of the object dialog change the object alike.
bool SameProperties(const ObjectProperties& a, const ObjectProperties& b) {
  return SameItem(a.item, b.item) && a.rect == b.rect;
}

// Sets the bits `set` of the node's three state bits and clears the bits
// that are in neither `set` nor `keep`.
void ApplyStateBits(TTreeObject& node, std::uint32_t set, std::uint32_t keep) {
  const std::uint32_t on = set & ~keep & tree_flag::kStateMask;
  const std::uint32_t off = ~set & ~keep & tree_flag::kStateMask;
  if (on != 0) {
    node.SetState(on);
  }
  if (off != 0) {
    node.ClearState(off);
  }
}

}  // namespace

TTreeObject* TTreeObjectManager::AddObject(std::int32_t type, TTreeObject* target, const Rect& rect,
                                           std::uint32_t states,
                                           std::optional<std::string_view> name,
                                           const std::string& symbol_file) {
  if (!Contains(target)) {
    return nullptr;
  }
  // The symbol goes with this holder on every path; the object takes a
  // reference of its own.
  AISymbolRef symbol;
  if (type == object_type::kVectorSymbol) {
    if (const std::int32_t code = LoadSymbol(symbol_file, symbol); code != 0) {
      ShowErrorMessage(code, LoadResString(ids::kImportVectorsCaption), symbol_file);
      return nullptr;
    }
  }
  GObjectRef object =
      TGObject::Create(type, rect.left, rect.top, rect.right, rect.bottom, symbol.get());
  if (object == nullptr) {
    return nullptr;
  }
  const std::string node_name = name.has_value() ? std::string(*name) : DefaultName(type);
  const std::uint32_t flags = states & tree_flag::kStateMask;
  std::unique_ptr<TTreeObject> node;
  if (type == object_type::kTextBox) {
    node = std::make_unique<TTreePageObject>(node_name, std::move(object), &region_, flags);
  } else {
    node = std::make_unique<TTreeGObject>(node_name, std::move(object), &region_, flags);
  }
  const std::int32_t kind = undo_kind::kCreate + (type & 0xF);
  Record(kind);
  MarkModified();
  TTreeObject* added = nullptr;
  if (target->IsA(classes::TTreeGGroup)) {
    added = AddNode(static_cast<TTreeGroup*>(target), std::move(node), false);
  } else {
    added = InsertNode(target->Parent(), std::move(node), target, insert_mode::kAfter);
  }
  if (added == nullptr) {
    return nullptr;
  }
  Select(added, select_mode::kOnly);
  SetFocus(added, true, true);
  if (!name.has_value()) {
    AdvanceNameCounter(type);
  }
  return added;
}

void TTreeObjectManager::NewObject(TTreeObject* target, const Rect& rect) {
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  if (!Contains(target) || Focus() == nullptr || dialogs == nullptr) {
    return;
  }
  ObjectProperties shown;
  shown.item.name = DefaultName(name_type::kObject);
  shown.item.state = tree_flag::kState1;
  shown.rect = rect;
  // Owned by the main window: null stands for the active one.
  const std::optional<ObjectProperties> chosen =
      dialogs->EditObject(nullptr, command_dialog::kNewObject, shown, {});
  if (!chosen.has_value()) {
    return;
  }
  AddObject(chosen->type, target, chosen->rect, chosen->item.state & ~chosen->item.undetermined,
            chosen->item.name.substr(0, kMaxNodeNameLength), chosen->symbol_file);
  AdvanceNameCounter(name_type::kObject);
}

void TTreeObjectManager::NewGroup() {
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  TTreeObject* focus = Focus();
  if (Box() == nullptr || Root() == nullptr || focus == nullptr || dialogs == nullptr) {
    return;
  }
  // In a focused group the new one goes a level down, else beside the focus.
  if (!FitsInFiles(focus->Depth() + (focus->IsA(classes::TTreeGGroup) ? 1 : 0))) {
    return;
  }
  ItemProperties shown;
  shown.name = DefaultName(name_type::kGroup);
  shown.state = tree_flag::kState1;
  const std::optional<ItemProperties> chosen = dialogs->EditGroup(Owner(), shown);
  if (!chosen.has_value()) {
    return;
  }
  auto group = std::make_unique<TTreeGGroup>(
      chosen->name, &region_, chosen->state & ~chosen->undetermined & tree_flag::kStateMask);
  Record(undo_kind::kNewGroup);
  if (focus->IsA(classes::TTreeGGroup)) {
    AddNode(static_cast<TTreeGroup*>(focus), std::move(group), false);
  } else {
    InsertNode(focus->Parent(), std::move(group), focus, insert_mode::kAfter);
  }
  AdvanceNameCounter(name_type::kGroup);
  MarkModified();
}

void TTreeObjectManager::EditProperties(WindowHandle window) {
  ObjectCommandDialogs* dialogs = InstalledObjectCommandDialogs();
  TTreeObject* focus = Focus();
  if (window == nullptr || Root() == nullptr || focus == nullptr || dialogs == nullptr) {
    return;
  }
  TTreeGObject* object = AsObjectNode(focus);
  if (object == nullptr && !focus->IsA(classes::TTreeGGroup)) {
    return;
  }
  std::uint32_t common = 0;
  std::uint32_t mixed = 0;
  GetState(focus, common, mixed);
  ObjectProperties shown;
  shown.item = ItemProperties{focus->Name(), common, mixed};
  if (object != nullptr && object->Object() != nullptr) {
    shown.type = object->Object()->TypeCode();
    shown.rect = object->Object()->Rectangle();
  }

  // Applies what the dialog shows, with one undo record: after OK, and at
  // once for the object dialog's Apply.
  const auto apply = [this, focus, object](const ItemProperties& item,
                                           const std::optional<Rect>& rect) {
    SetUndoPending(undo_flag::kSecondHalf);
    RecordArmed(undo_kind::kProperties + GetItemType(focus));
    MarkModified();
    HideSelectionFrames();
    RepaintItem(*focus);
    if (focus->Name() != item.name && Box() != nullptr) {
      // The old name's label is painted over: a shorter name may end before
      // the row's repaint, which stops at the widest line. The item's line
      // takes the new name's width: the box measures its lines again
      // before it redraws this one.
      Notify(focus, notify::kRepaint | notify::kLabel);
      Box()->SetRelayoutFlag();
    }
    focus->SetName(item.name);
    ApplyStateBits(*focus, item.state, item.undetermined);
    if (rect.has_value() && object != nullptr && object->Object() != nullptr) {
      const Rect& now = object->Object()->Rectangle();
      if (rect->left != now.left || rect->top != now.top) {
        object->MoveTo(rect->left, rect->top);
      }
      if (rect->Width() != now.Width() || rect->Height() != now.Height()) {
        object->SetSize(rect->Width(), rect->Height());
      }
    }
    ForgetCount();
    ShowSelectionFrames();
    Notify(focus, item_notice::kProperties);
  };

  HideTextCaret();
  SetUndoPending(undo_flag::kSecondHalf);
  if (object != nullptr) {
    // OK on what the object has (as shown, or as Apply made it) brings
    // nothing new: no record, and nothing marked modified.
    std::optional<ObjectProperties> applied;
    const std::optional<ObjectProperties> chosen =
        dialogs->EditObject(window, command_dialog::kObjectProperties, shown,
                            [&apply, &applied](const ObjectProperties& properties) {
                              apply(properties.item, properties.rect);
                              applied = properties;
                            });
    if (chosen.has_value() && !SameProperties(applied.value_or(shown), *chosen)) {
      apply(chosen->item, chosen->rect);
    }
  } else if (const std::optional<ItemProperties> item = dialogs->EditGroup(window, shown.item);
             item.has_value() && !SameItem(shown.item, *item)) {
    apply(*item, std::nullopt);
  }
  SetUndoPending(0);
  ShowTextCaret();
}

void TTreeObjectManager::ToggleStateAt(std::int32_t index, std::int32_t column) {
  TTreeObject* node = VisibleAt(index);
  if (node == nullptr || (node->IsA(classes::TTreeGGroup) && node->IsOpenGroup()) || column < 0 ||
      column > 2) {
    return;
  }
  const std::uint32_t bit = (1u << column) & tree_flag::kStateMask;
  Record(undo_kind::kStatus + GetItemType(node));
  MarkModified();
  HideSelectionFrames();
  HideTextCaret();
  if ((node->GetState() & bit) == 0) {
    node->SetState(bit);
  } else {
    node->ClearState(bit);
  }
  Notify(node, bit == tree_flag::kState1 ? item_notice::kVisibility : item_notice::kState);
  ShowTextCaret();
  ShowSelectionFrames();
}

}  // namespace captrix
