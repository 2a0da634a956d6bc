#include "document/batch/text_fill.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "document/region/region_view.h"
#include "document/text/page_object.h"
#include "document/text/text_model.h"
#include "document/tree/graphic_object_node.h"
#include "document/tree/tree_manager.h"
#include "engine/core/saturate.h"
#include "platform/base/handed_text.h"
#include "platform/storage/regular_file.h"

namespace captrix {
namespace {

// Calls `visit` with the text boxes of the tree in display order until it
// answers false.
template <typename Visit>
void ForEachTextBox(TTreeObjectManager& manager, Visit visit) {
  for (TTreeObject* node = manager.NextVisible(manager.Root()); node != nullptr;
       node = manager.NextVisible(node)) {
    if (TTreePageObject* box = AsTextBoxNode(node)) {
      if (!visit(*box)) {
        return;
      }
    }
  }
}

// The text that replaces a template's takes the look of the template's
// first character: once the old text is deleted, typing goes on in the
// style of the paragraph left empty, so that paragraph takes the first
// character's font and effect list first. Selecting the whole text makes
// the node's object its own before it changes.
void KeepTemplateStyle(TTreePageObject& node) {
  node.SelectAllText();
  TPageObject* box = node.Box();
  TLParagraph* paragraph = box != nullptr ? box->Page().Paragraphs().First() : nullptr;
  const TLSymbol* first = paragraph != nullptr ? paragraph->SymbolAtIndex(0) : nullptr;
  if (first != nullptr) {
    paragraph->SetFont(first->Font());
    paragraph->SetEffects(first->Effects());
  }
}

// The whole text of the file at `path`, read as handed in; none when it
// cannot be read (the import then reads it and shows why).
std::optional<HandedText> FileText(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (Failed(ReadRegularFile(path, bytes))) {
    return std::nullopt;
  }
  return ReadHandedText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::vector<bool> SetTextBoxTexts(TTreeObjectManager& manager, std::span<const NamedText> texts,
                                  const LetterNoteSink& notes) {
  std::vector<bool> named(texts.size(), false);
  ForEachTextBox(manager, [&](TTreePageObject& node) {
    bool any = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].Names(node.Name())) {
        named[i] = true;
        any = true;
      }
    }
    if (!any) {
      return true;
    }
    KeepTemplateStyle(node);
    if (node.ReplaceTextByName(texts, notes)) {
      manager.Select(&node, select_mode::kAdd);
    }
    return true;
  });
  return named;
}

bool LoadFirstTextBoxFile(TTreeObjectManager& manager, const std::string& path,
                          const LetterNoteSink& notes) {
  TTreePageObject* first = nullptr;
  ForEachTextBox(manager, [&first](TTreePageObject& node) {
    first = &node;
    return false;
  });
  if (first == nullptr) {
    return false;
  }
  manager.Select(first, select_mode::kOnly);
  // The file's text replaces the template's, rather than joining it.
  KeepTemplateStyle(*first);
  const std::optional<HandedText> text = FileText(path);
  if (!text) {
    return first->ImportTextFile(path);
  }
  if (text->nul_line != 0) {
    return false;
  }
  if (text->utf8) {
    first->ImportUtf8Text(text->text, notes);
  } else {
    first->ImportCodePageText(text->text, notes);
  }
  return true;
}

bool FitRegionToText(TTreeObjectManager& manager, std::int32_t margin_x, std::int32_t margin_y) {
  TTreeGGroup* root = manager.GraphicRoot();
  if (root == nullptr || root->FirstChild() == nullptr || (margin_x < 0 && margin_y < 0)) {
    return false;
  }
  ForEachTextBox(manager, [&](TTreePageObject& node) {
    const Rect rect = manager.GetItemRect(&node);
    const ItemSize text = node.GetSize();
    const std::int32_t width =
        margin_x < 0 ? rect.Width() : SaturateToInt32(std::int64_t{text.width} + margin_x);
    const std::int32_t height =
        margin_y < 0 ? rect.Height() : SaturateToInt32(std::int64_t{text.height} + margin_y);
    manager.ResizeItem(&node, width, height);
    return true;
  });
  RegionModel& region = manager.Region();
  const Rect bounds = root->GetBounds();
  const std::int32_t width =
      margin_x < 0 ? region.Width() : SaturateToInt32(std::int64_t{bounds.right} + margin_x);
  const std::int32_t height =
      margin_y < 0 ? region.Height() : SaturateToInt32(std::int64_t{bounds.bottom} + margin_y);
  if (RegionView* view = manager.View()) {
    view->SetRegionSize(width, height);
  } else if (width != region.Width() || height != region.Height()) {
    region.SetSize(width, height);
    region.SetModified(true);
  }
  return true;
}

std::int32_t HiddenTextLines(TTreeObjectManager& manager) {
  std::int32_t hidden = 0;
  ForEachTextBox(manager, [&hidden](TTreePageObject& node) {
    if (const TPageObject* box = node.Box()) {
      hidden += box->HiddenLineCount();
    }
    return true;
  });
  return hidden;
}

}  // namespace captrix
