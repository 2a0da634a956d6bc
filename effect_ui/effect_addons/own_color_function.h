#pragma once

namespace captrix {

class TLBaseEffect;

// Makes the effect's colour function its own before a change: a function
// shared with another holder is replaced in the effect by a clone, and the
// shared one loses a reference.
void MakeOwnColorFunction(TLBaseEffect& effect);

}  // namespace captrix
