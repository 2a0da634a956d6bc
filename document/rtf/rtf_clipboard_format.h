#pragma once

#include <string_view>

#include "document/services/clipboard.h"

namespace captrix {

// The name the program registers its RTF clipboard format under.
inline constexpr std::string_view kRichTextFormatName = "Rich Text Format";

// The clipboard format of RTF text.
inline ClipboardFormat RichTextFormat(Clipboard& clipboard) {
  return clipboard.RegisterFormat(kRichTextFormatName);
}

}  // namespace captrix
