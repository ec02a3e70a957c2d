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

// --- Friends, energy gifts and the sponsor code ---------------------------------------------------

// The caller's friends ("3"), the requests it received ("1") or rejected ("2"): "friendsList".
inline constexpr AttributeSpec kPlayerFriendsAttributes[] = {{"status", AttributeKind::Text}};
inline constexpr EventSpec GetPlayerFriends{"getPlayerFriends", Subsystem::Social, kPlayerFriendsAttributes,
                                            std::nullopt};
// A friendship asked of the player by id, with a greeting.
inline constexpr AttributeSpec kFriendRequestAttributes[] = {{"player_id", AttributeKind::Text},
                                                             {"message", AttributeKind::Text}};
inline constexpr EventSpec FriendRequest{"friendRequest", Subsystem::Social, kFriendRequestAttributes, std::nullopt};
// A request the caller received, by its "requestid": accepted, rejected, or its rejection withdrawn.
inline constexpr AttributeSpec kFriendRequestIdAttributes[] = {{"request_id", AttributeKind::Text}};
inline constexpr EventSpec AcceptFriendRequest{"acceptFriendRequest", Subsystem::Social, kFriendRequestIdAttributes,
                                               std::nullopt};
inline constexpr EventSpec DeclineFriendRequest{"declineFriendRequest", Subsystem::Social, kFriendRequestIdAttributes,
                                                std::nullopt};
inline constexpr EventSpec NoDeclineFriendRequest{"NodeclineFriendRequest", Subsystem::Social,
                                                  kFriendRequestIdAttributes, std::nullopt};
// Ends the friendship with the player of that id.
inline constexpr AttributeSpec kDeleteFriendAttributes[] = {{"friendID", AttributeKind::Text}};
inline constexpr EventSpec DeleteFriend{"deleteFriend", Subsystem::Social, kDeleteFriendAttributes, std::nullopt};
// One energy gift to each friend not gifted yet this game day.
inline constexpr EventSpec Energy4all{"Energy4all", Subsystem::Social, {}, std::nullopt};
// Collects every energy gift in the mailbox: {"Energy": the sum}.
inline constexpr EventSpec ClaimAllMail2{"ClaimAllMail2", Subsystem::Social, {}, std::nullopt};
// Names the caller's sponsor once, by the sponsor's display name.
inline constexpr AttributeSpec kSetSponsorAttributes[] = {{"Alias", AttributeKind::Text},
                                                          {"Flag", AttributeKind::Text}};
inline constexpr EventSpec SetSponsor{"SetSponsor", Subsystem::Social, kSetSponsorAttributes, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kSocialEvents{
    &Profile3,
    &GetPlayerRequestClub,
    &LoadMail2,
    &ClaimMail2,
    &DeleteMail2,
    &ClaimEquips,
    &ClaimAllMails,
    &DeleteAllMail2,
    &GetPlayerFriends,
    &FriendRequest,
    &AcceptFriendRequest,
    &DeclineFriendRequest,
    &NoDeclineFriendRequest,
    &DeleteFriend,
    &Energy4all,
    &ClaimAllMail2,
    &SetSponsor,
};

}  // namespace tri::events
