#pragma once

namespace captrix {

// Tells the person that `letter`, typed or pasted, is held by no script a
// font has and was left out: a beep and a line in the status bar.
void ReportRefusedLetter(char32_t letter);

}  // namespace captrix
