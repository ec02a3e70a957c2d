#pragma once

#include <cstdint>

#include "localbackend/script_table.h"

namespace tri {

// The most supporter days one grant may carry: the largest grant of any prize the game gives
// (the tutorial missions' five days).
inline constexpr std::int64_t kMaxSupporterGrantDays = 5;

// The supporter days a prize grants, added to the supporter period from the backend's clock.
void RegisterSupporterScripts(ScriptTable& scripts);

}  // namespace tri
