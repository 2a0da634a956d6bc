#pragma once

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "document/tree/graphic_group.h"
#include "document/tree/tree_group.h"

namespace captrix::testing {

// Trees written as text for the tree tests. Leaves are names; a group is
// its name followed by its members in brackets: "(...)" an open graphic
// group, "[...]" a closed one, "{...}" an open plain group. Describe writes
// a tree back the same way, with "*" after each selected node.
class TreeText {
 public:
  // Makes the leaf of a name.
  using LeafMaker = std::function<std::unique_ptr<TTreeObject>(std::string_view name)>;

  // A root graphic group named "root", open, holding the nodes of `text`;
  // leaves are plain items, or what `make_leaf` makes.
  static std::unique_ptr<TTreeGGroup> Build(std::string_view text,
                                            const LeafMaker& make_leaf = nullptr) {
    auto root = std::make_unique<TTreeGGroup>("root", nullptr, tree_flag::kState1);
    std::size_t at = 0;
    ReadMembers(text, at, *root, make_leaf);
    return root;
  }

  static std::string Describe(const TTreeGroup& group) {
    std::string text;
    for (const TTreeObject* child = group.FirstChild(); child != nullptr; child = child->Next()) {
      if (!text.empty()) {
        text += ' ';
      }
      text += child->Name();
      if (child->HasFlags(tree_flag::kSelected)) {
        text += '*';
      }
      if (const TTreeGroup* member = AsGroup(child); member != nullptr) {
        const bool graphic = member->IsA(classes::TTreeGGroup);
        const bool open = member->HasFlags(tree_flag::kOpen);
        text += !graphic ? '{' : open ? '(' : '[';
        text += Describe(*member);
        text += !graphic ? '}' : open ? ')' : ']';
      }
    }
    return text;
  }

  // The first node named `name` in tree order below (and with) `node`.
  static TTreeObject* Find(TTreeObject* node, std::string_view name) {
    if (node == nullptr || node->Name() == name) {
      return node;
    }
    if (const TTreeGroup* group = AsGroup(node); group != nullptr) {
      for (TTreeObject* child = group->FirstChild(); child != nullptr; child = child->Next()) {
        if (TTreeObject* found = Find(child, name); found != nullptr) {
          return found;
        }
      }
    }
    return nullptr;
  }

 private:
  static void ReadMembers(std::string_view text, std::size_t& at, TTreeGroup& group,
                          const LeafMaker& make_leaf) {
    while (at < text.size()) {
      const char c = text[at];
      if (c == ' ') {
        ++at;
        continue;
      }
      if (c == ')' || c == ']' || c == '}') {
        ++at;
        return;
      }
      std::size_t end = at;
      while (end < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '_')) {
        ++end;
      }
      const std::string_view name = text.substr(at, end - at);
      at = end;
      const char bracket = at < text.size() ? text[at] : ' ';
      if (bracket != '(' && bracket != '[' && bracket != '{') {
        group.AddChild(make_leaf != nullptr
                           ? make_leaf(name)
                           : std::make_unique<TLTreeItem>(name, tree_flag::kState1),
                       true);
        continue;
      }
      ++at;
      std::unique_ptr<TTreeGroup> member;
      if (bracket == '{') {
        member = std::make_unique<TTreeGroup>(name, tree_flag::kState1);
      } else {
        member = std::make_unique<TTreeGGroup>(name, nullptr, tree_flag::kState1);
      }
      ReadMembers(text, at, *member, make_leaf);
      TTreeGroup* added = static_cast<TTreeGroup*>(group.AddChild(std::move(member), true));
      if (bracket == '[') {
        added->SetOpen(false);
      }
    }
  }
};

}  // namespace captrix::testing
