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

// A supplements pack bought in the shop: "Type" the pack ("1", "2", "3"), "Var" the supplements it
// holds, "UserDev" the device. The backend checks the catalogue row and its limit and mails the
// pack.
inline constexpr AttributeSpec kPackItAttributes[] = {
    {"Type", AttributeKind::Text}, {"Var", AttributeKind::Int}, {"UserDev", AttributeKind::Text}};
inline constexpr EventSpec PackIt{"PackIt", Subsystem::Shop, kPackItAttributes, std::nullopt};

// An equipment pack bought in the shop: "Type" the pack ("1" to "7"); mailed as pieces.
inline constexpr AttributeSpec kEquipItAttributes[] = {{"Type", AttributeKind::Text}, {"UserDev", AttributeKind::Text}};
inline constexpr EventSpec EquipIt{"EquipIt", Subsystem::Shop, kEquipItAttributes, std::nullopt};

// The log of a shop purchase: the product, "GOOD" and its price, and the player's values after
// it, which the backend takes as a state save's player values.
inline constexpr AttributeSpec kSeeCandy3Attributes[] = {{"Type", AttributeKind::Text},
                                                         {"Rec", AttributeKind::Text},
                                                         {"Dll", AttributeKind::Text},
                                                         {"All", AttributeKind::Text}};
inline constexpr EventSpec SeeCandy3{"SeeCandy3", Subsystem::Shop, kSeeCandy3Attributes, std::nullopt};

// The market's equipment: buying one of the configured offers at its level, and selling a stored
// piece by its id. Both replies carry the stored list as "player_EquipsData".
inline constexpr AttributeSpec kBuyEquipAttributes[] = {{"EquipID", AttributeKind::Int}, {"Level", AttributeKind::Int}};
inline constexpr EventSpec BuyEquip{"BuyEquip", Subsystem::Shop, kBuyEquipAttributes, std::nullopt};
inline constexpr AttributeSpec kSellEquipAttributes[] = {{"OID", AttributeKind::Text}};
inline constexpr EventSpec SellEquip{"SellEquip", Subsystem::Shop, kSellEquipAttributes, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kShopEvents{&LoadEquips, &ChangeEquip, &SaveAvatar, &SaveLogo, &PackIt,
                                        &EquipIt,    &SeeCandy3,   &BuyEquip,   &SellEquip};

}  // namespace tri::events
