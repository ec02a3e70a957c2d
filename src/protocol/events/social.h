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

// The mailbox. Every mail request answers with the player's whole mail list ("Mails").
inline constexpr EventSpec LoadMail2{"Load_Mail2", Subsystem::Social, {}, std::nullopt};
// One mail, by its "_id": a notice is opened, a reward settled, a settled mail or notice deleted.
inline constexpr AttributeSpec kMailAttributes[] = {{"IDMail", AttributeKind::Text}};
inline constexpr EventSpec ClaimMail2{"ClaimMail2", Subsystem::Social, kMailAttributes, std::nullopt};
inline constexpr EventSpec DeleteMail2{"DeleteMail2", Subsystem::Social, kMailAttributes, std::nullopt};
// An equipment mail, with the unique id of its equipment (the mail's "Msg").
inline constexpr AttributeSpec kClaimEquipsAttributes[] = {{"IDMail", AttributeKind::Text},
                                                           {"UId", AttributeKind::Text}};
inline constexpr EventSpec ClaimEquips{"ClaimEquips", Subsystem::Social, kClaimEquipsAttributes, std::nullopt};
// Every notice and settled mail at once.
inline constexpr EventSpec DeleteAllMail2{"DeleteAllMail2", Subsystem::Social, {}, std::nullopt};
// Every claimable reward at once.
inline constexpr EventSpec ClaimAllMails{"ClaimAllMails", Subsystem::Social, {}, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kSocialEvents{
    &Profile3,    &GetPlayerRequestClub, &LoadMail2,     &ClaimMail2,
    &DeleteMail2, &ClaimEquips,          &ClaimAllMails, &DeleteAllMail2,
};

}  // namespace tri::events
