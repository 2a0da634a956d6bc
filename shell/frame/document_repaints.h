#pragma once

namespace captrix {

// What the option pages and the main window ask of every open document
// window. Nothing happens while there is no MDI client. User-interface
// thread only.

// Repaints every document window.
void RepaintAllDocuments();
// Repaints every document window with all its child windows.
void RefreshAllDocuments();
// Hands frame style mode `mode` to every region window.
void SetAllRegionFrameStyle(int mode);

}  // namespace captrix
