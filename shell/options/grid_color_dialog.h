#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace captrix {

// Runs the colour dialog of the transparency grid modally on `colour` (an
// engine colour word): the chosen, opaque colour on OK, none on Cancel.
using GridColorDialogRunner =
    std::function<std::optional<std::uint32_t>(QWidget* parent, std::uint32_t colour)>;

// The colour editors install their grid colour dialog; until they do, the
// platform's colour dialog stands in. User-interface thread only.
void InstallGridColorDialog(GridColorDialogRunner runner);
std::optional<std::uint32_t> RunGridColorDialog(QWidget* parent, std::uint32_t colour);

}  // namespace captrix
