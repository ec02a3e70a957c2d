#pragma once

#include <array>
#include <optional>

#include "protocol/event_spec.h"

// The events of the shop, purchases, inventory, exchange market and equipment.
namespace tri::events {

// The player's stored pieces of equipment, the list "Equips".
inline constexpr EventSpec LoadEquips{"Load_Equips", Subsystem::Shop, {}, std::nullopt};
// Changes what slot "Slot" (1 to 5) wears: "Prev" names the piece worn there ("" for none), which
// goes to storage, and "Next" the stored piece that takes its place ("" for none). The reply
// carries the worn list "player_EquipsData" and the stored one "EquipsData".
inline constexpr AttributeSpec kChangeEquipAttributes[] = {
    {"Slot", AttributeKind::Int}, {"Prev", AttributeKind::Text}, {"Next", AttributeKind::Text}};
inline constexpr EventSpec ChangeEquip{"ChangeEquip", Subsystem::Shop, kChangeEquipAttributes, std::nullopt};

// The seven avatar parts the editor saves, in the order it sends them; the backend checks each
// against what the player is offered and stores them in the player document.
inline constexpr AttributeSpec kSaveAvatarAttributes[] = {
    {"Avatar", AttributeKind::Text},  {"PAvatar", AttributeKind::Text},   {"FAvatar", AttributeKind::Text},
    {"CAvatar", AttributeKind::Text}, {"FacAvatar", AttributeKind::Text}, {"AccAvatar", AttributeKind::Text},
    {"BAvatar", AttributeKind::Text}};
inline constexpr EventSpec SaveAvatar{"Save_Avatar", Subsystem::Shop, kSaveAvatarAttributes, std::nullopt};

// The club's logo, chosen by its leader or a sub-leader.
inline constexpr AttributeSpec kSaveLogoAttributes[] = {{"Logo", AttributeKind::Text}};
inline constexpr EventSpec SaveLogo{"Save_Logo", Subsystem::Shop, kSaveLogoAttributes, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kShopEvents{&LoadEquips, &ChangeEquip, &SaveAvatar, &SaveLogo};

}  // namespace tri::events
