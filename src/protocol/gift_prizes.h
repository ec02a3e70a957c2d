#pragma once

#include <array>
#include <string>
#include <string_view>

#include "protocol/tutorial_missions.h"

// The newbie gift as one table, which the game grants and the embedded backend checks its
// supporter grants against. Like the missions' table it depends on nothing else, so that both
// sides link it.

namespace tri {

// Three supporter days, three of item 2 and 100 gems; each pair a reward code and its amount.
inline constexpr std::array<MissionPrize, 3> kNewbieGift{{{"40", "3"}, {"19", "3"}, {"5", "100"}}};

// The reward code of supporter days, which only the backend grants.
inline constexpr std::string_view kSupporterDaysCode = "40";

// What a supporter grant names as its source; the backend pays each source once per player.
inline constexpr std::string_view kNewbieGiftSource = "Noob";
inline constexpr std::string_view kCodeGiftSourcePrefix = "Code:";
inline constexpr std::string_view kMissionSourcePrefix = "Mission:";

inline std::string CodeGiftSource(std::string_view code) {
  return std::string(kCodeGiftSourcePrefix) + std::string(code);
}
inline std::string MissionSource(int mission) { return std::string(kMissionSourcePrefix) + std::to_string(mission); }

}  // namespace tri
