#pragma once

#include <array>
#include <optional>

#include "protocol/event_spec.h"

// The events of friends, mail and chat.
namespace tri::events {

// A player's card, by display name or player id; the reply describes the player.
inline constexpr AttributeSpec kProfileAttributes[] = {{"Name", AttributeKind::Text}};
inline constexpr EventSpec Profile3{"Profile3", Subsystem::Social, kProfileAttributes, std::nullopt};

// The club's join requests, for its leader or a sub-leader.
inline constexpr AttributeSpec kPlayerRequestClubAttributes[] = {{"ClubID", AttributeKind::Text}};
inline constexpr EventSpec GetPlayerRequestClub{"getPlayerRequestClub", Subsystem::Social, kPlayerRequestClubAttributes,
                                                std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kSocialEvents{
    &Profile3,
    &GetPlayerRequestClub,
};

}  // namespace tri::events
