#pragma once

namespace captrix {

// The templates of the dialogs the object commands open. The dialogs that
// show them take their ids from here, so that the document and the editor
// name one template by one number.
namespace command_dialog {
inline constexpr int kGroupProperties = 7100;   // "Group Properties"
inline constexpr int kObjectProperties = 7105;  // "Object Properties"
inline constexpr int kNewObject = 7113;         // "New object"
inline constexpr int kResizeObject = 6200;      // "Resize Object"
inline constexpr int kParagraph = 2050;
inline constexpr int kChangeTreeWarning = 7300;  // "Warning!"
}  // namespace command_dialog

}  // namespace captrix
