#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "localbackend/script_table.h"
#include "localbackend/season_config.h"
#include "platform/engine/clock.h"

namespace tri {

// The supporter days each source of a grant pays: the newbie gift, each tutorial mission whose
// prizes hold supporter days and the code gift the configuration names. A source that pays no
// days is not listed.
using SupporterSources = std::map<std::string, std::int64_t, std::less<>>;
SupporterSources SupporterGrantSources(const SeasonConfig& season);

// Whether the player document names a supporter period that has not ended at `now`.
bool IsSupporterAt(const BackendJson& document, UtcTime now);

// The supporter days a prize grants, added to the supporter period from the backend's clock;
// each source pays a player once, for exactly its days.
void RegisterSupporterScripts(ScriptTable& scripts, const SeasonConfig& season);

}  // namespace tri
