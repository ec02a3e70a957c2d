#pragma once

#include <cstdint>

#include "localbackend/script_table.h"
#include "localbackend/season_config.h"

namespace tri {

// The most supporter days one grant may carry: the largest that any prize of the game gives,
// among the tutorial missions' prizes, the newbie gift and the code gift the configuration
// names.
std::int64_t SupporterGrantLimit(const SeasonConfig& season);

// The supporter days a prize grants, added to the supporter period from the backend's clock.
void RegisterSupporterScripts(ScriptTable& scripts, const SeasonConfig& season);

}  // namespace tri
