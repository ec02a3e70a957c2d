#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "protocol/event_spec.h"

// The events of start-up, login, load, reload and save, and of the account.
namespace tri::events {

// The server configuration, asked for again when the season ends; the reply carries the
// TriData document.
inline constexpr EventSpec LoadBasic{"Load_Basic", Subsystem::Core, {}, std::nullopt};
// The whole player: the player document, the configuration and the lists the home screen needs.
inline constexpr EventSpec LoadPlayer2{"Load_Player2", Subsystem::Core, {}, std::nullopt};
// Creates the player record of a new account.
inline constexpr EventSpec SavePlayer{"Save_Player", Subsystem::Core, {}, std::nullopt};
// The state reload: the player's documents as the backend keeps them. The only request with a
// time-out of its own.
inline constexpr AttributeSpec kLoadExitsAttributes[] = {{"Ver", AttributeKind::Text},
                                                         {"UserDev", AttributeKind::Text}};
inline constexpr EventSpec LoadExits{"LoadExits5", Subsystem::Core, kLoadExitsAttributes,
                                     std::chrono::milliseconds{20000}};
// The state save: four JSON documents (timers and counters, player values, items, completions).
inline constexpr AttributeSpec kSaveExitsAttributes[] = {{"All", AttributeKind::Text},
                                                         {"Dll", AttributeKind::Text},
                                                         {"Ill", AttributeKind::Text},
                                                         {"Sll", AttributeKind::Text}};
inline constexpr EventSpec SaveExits{"SaveExits5", Subsystem::Core, kSaveExitsAttributes, std::nullopt};
// Repairs a mail claim that failed; the reply is not read.
inline constexpr EventSpec FixMail{"FixMail", Subsystem::Core, {}, std::nullopt};

// The account's recovery address, empty while none is registered.
inline constexpr EventSpec GetEmail{"GetEmail", Subsystem::Core, {}, std::nullopt};
// Registers a new recovery address for the account.
inline constexpr AttributeSpec kChangeMailAttributes[] = {{"Mail", AttributeKind::Text}};
inline constexpr EventSpec ChangeMail{"ChangeMail", Subsystem::Core, kChangeMailAttributes, std::nullopt};
// Mails a device-move code to the account that registered the address.
inline constexpr AttributeSpec kSendMailAttributes[] = {{"Email", AttributeKind::Text}};
inline constexpr EventSpec SendMail{"SendMail", Subsystem::Core, kSendMailAttributes, std::nullopt};
// Moves the account of the address to the calling device with the mailed code.
inline constexpr AttributeSpec kChangeDevicesAttributes[] = {{"Mail", AttributeKind::Text},
                                                             {"Num", AttributeKind::Text}};
inline constexpr EventSpec ChangeDevices{"ChangeDevices", Subsystem::Core, kChangeDevicesAttributes, std::nullopt};
// The number of players online.
inline constexpr EventSpec Online{"Online", Subsystem::Core, {}, std::nullopt};

// Whether a new alias may be the player's name; the reply's Success flag says so.
inline constexpr AttributeSpec kChecknameAttributes[] = {{"NameToCheck", AttributeKind::Text}};
inline constexpr EventSpec Checkname{"Checkname", Subsystem::Core, kChecknameAttributes, std::nullopt};

// Sent after an alias change, with the name the player had and the new one.
inline constexpr AttributeSpec kChangeRecordsAttributes[] = {{"OldName", AttributeKind::Text},
                                                             {"NewName", AttributeKind::Text}};
inline constexpr EventSpec ChangeRecords{"ChangeRecords", Subsystem::Core, kChangeRecordsAttributes, std::nullopt};

// Every entry above; a new entry goes into this list too.
inline constexpr std::array kCoreEvents{
    &LoadBasic,  &LoadPlayer2, &SavePlayer,    &LoadExits, &SaveExits, &FixMail,       &GetEmail,
    &ChangeMail, &SendMail,    &ChangeDevices, &Online,    &Checkname, &ChangeRecords,
};

}  // namespace tri::events
