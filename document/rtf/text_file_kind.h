#pragma once

#include <filesystem>

namespace captrix {

// Whether a text file handed to a text box holds RTF rather than plain
// text, whichever filter the file was chosen under: a name ending ".rtf"
// does and one ending ".txt" does not (any case); any other name goes by
// the file's start, which for RTF is "{\rtf" (after a UTF-8 byte-order
// mark). A file that cannot be read counts as plain; its reader then says
// why.
bool IsRtfFile(const std::filesystem::path& path);

}  // namespace captrix
