#pragma once

#include <string_view>

#include "platform/engine/engine.h"
#include "platform/localization/localization_table.h"

namespace tri {

inline constexpr std::string_view kPlaceholderScene = "Placeholder";

// A small scene to try the front end, the clock and scripts end to end: a panel "StartPanel"
// with a title, a button that changes the title, and a slider. `texts` must outlive the engine.
void RegisterPlaceholderScene(Engine& engine, const LocalizationTable& texts);

}  // namespace tri
