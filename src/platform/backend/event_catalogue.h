#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// Every event key the game sends to the backend's scripts, with what each event carries. The
// keys are typed here and nowhere else: the game builds its requests from these entries, the
// scripted test double queues its replies under them, and the embedded backend registers one
// handler per entry and checks each request's attributes against it before the handler runs.
namespace tri::events {

// The game's subsystems, in their order; an event belongs to the one whose code sends it.
enum class Subsystem { Core, Home, Training, Shop, Competitions, Rankings, Social };

// The kinds of value an attribute carries. The order is that of BackendEvent::Value, so a
// value's index is its kind.
enum class AttributeKind { Text, Int, Long };

enum class Presence { Required, Optional };

struct AttributeSpec {
  std::string_view name;
  AttributeKind kind;
  Presence presence = Presence::Required;
};

struct EventSpec {
  std::string_view key;
  Subsystem subsystem;
  // The attributes in the order the game sets them.
  std::span<const AttributeSpec> attributes;
  // How long the game waits for the reply; none waits as long as the client's default.
  std::optional<std::chrono::milliseconds> timeout;

  // The entry of an attribute by its name, or null.
  constexpr const AttributeSpec* Attribute(std::string_view name) const {
    for (const AttributeSpec& attribute : attributes) {
      if (attribute.name == name) return &attribute;
    }
    return nullptr;
  }
};

// --- Subsystem 1: start-up, login, load, reload and save ------------------------------------------

// The server configuration, asked for again when the season ends; the reply carries the
// TriData document.
inline constexpr EventSpec LoadBasic{"Load_Basic", Subsystem::Core, {}, std::nullopt};
// The whole player: the player document, the configuration and the lists the home screen needs.
inline constexpr EventSpec LoadPlayer2{"Load_Player2", Subsystem::Core, {}, std::nullopt};
// Creates the player record of a new account.
inline constexpr EventSpec SavePlayer{"Save_Player", Subsystem::Core, {}, std::nullopt};
// The state reload: the player's documents as the backend keeps them. The only request with a
// time-out of its own.
inline constexpr AttributeSpec kLoadExitsAttributes[] = {{"Ver", AttributeKind::Text}, {"UserDev", AttributeKind::Text}};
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

// --- Subsystem 2: home screen, player progression and tasks ------------------------------------

// The general level with the player's flag, for the level leaderboard.
inline constexpr AttributeSpec kLevelAttributes[] = {{"Lv", AttributeKind::Int}, {"Flag", AttributeKind::Text}};
inline constexpr EventSpec Level{"Level", Subsystem::Home, kLevelAttributes, std::nullopt};

// Claims the one-time share reward; an error reply means it was already claimed.
inline constexpr EventSpec SaveClaim{"SaveClaim", Subsystem::Home, {}, std::nullopt};
// The country flag the player chooses once, on a new account.
inline constexpr AttributeSpec kSaveFlagAttributes[] = {{"IdFlag", AttributeKind::Text}};
inline constexpr EventSpec SaveFlag{"Save_Flag", Subsystem::Home, kSaveFlagAttributes, std::nullopt};

// The player's fans with the flag, for the fans leaderboard.
inline constexpr AttributeSpec kFansAttributes[] = {{"Fans", AttributeKind::Int}, {"Flag", AttributeKind::Text}};
inline constexpr EventSpec Fans{"Fans", Subsystem::Home, kFansAttributes, std::nullopt};

// One entry of the player's activity history, with a snapshot of the player ("Dll") that the
// backend keeps beside the time it received the entry.
inline constexpr AttributeSpec kLastActionAttributes[] = {{"Type", AttributeKind::Text},
                                                          {"Action", AttributeKind::Text},
                                                          {"Value", AttributeKind::Text},
                                                          {"Dll", AttributeKind::Text}};
inline constexpr EventSpec LastAction2{"LastAction2", Subsystem::Home, kLastActionAttributes, std::nullopt};

// A record the player shares, with the alias and the flag to show beside it.
inline constexpr AttributeSpec kShareRecordAttributes[] = {{"Type", AttributeKind::Text},
                                                           {"Action", AttributeKind::Text},
                                                           {"Value", AttributeKind::Text},
                                                           {"Info", AttributeKind::Text},
                                                           {"Flag", AttributeKind::Text}};
inline constexpr EventSpec ShareRecord{"ShareRecord", Subsystem::Home, kShareRecordAttributes, std::nullopt};

// The message on the player's card.
inline constexpr AttributeSpec kChangeOPMsgAttributes[] = {{"Msg", AttributeKind::Text}};
inline constexpr EventSpec ChangeOPMsg{"ChangeOPMsg", Subsystem::Home, kChangeOPMsgAttributes, std::nullopt};

// Whether the player's card says they seek a club: "Msg" is "1" or "0".
inline constexpr AttributeSpec kChangeOPClubAttributes[] = {{"Msg", AttributeKind::Text}};
inline constexpr EventSpec ChangeOPClub{"ChangeOPClub", Subsystem::Home, kChangeOPClubAttributes, std::nullopt};
// The tutorial missions: the start and the end of mission "IdTuto", and the mission document
// alone. Every reply carries the Tutorial document, whose keys are the start's key followed by
// the id of a mission that started, and the end's key followed by the id of one that finished.
inline constexpr AttributeSpec kTutorialMissionAttributes[] = {{"IdTuto", AttributeKind::Text}};
inline constexpr EventSpec TutoIni{"TutoIni", Subsystem::Home, kTutorialMissionAttributes, std::nullopt};
inline constexpr EventSpec TutoEnd{"TutoEnd", Subsystem::Home, kTutorialMissionAttributes, std::nullopt};
inline constexpr EventSpec LoadTuto{"LoadTuto", Subsystem::Home, {}, std::nullopt};
// Grants supporter days, their count as text; the reply's player values carry the supporter
// flag and the end of the supporter period.
inline constexpr AttributeSpec kASupAttributes[] = {{"Type", AttributeKind::Text}};
inline constexpr EventSpec ASup{"ASup", Subsystem::Home, kASupAttributes, std::nullopt};
// The item record alone, the eight item counts as texts.
inline constexpr EventSpec LoadItems{"Load_Items", Subsystem::Home, {}, std::nullopt};
// A watched rewarded video; the reply's Video field is the day's count of videos.
inline constexpr AttributeSpec kSeeVideoAttributes[] = {{"Type", AttributeKind::Text}};
inline constexpr EventSpec SeeVideo2{"SeeVideo2", Subsystem::Home, kSeeVideoAttributes, std::nullopt};

// Whether a new alias may be the player's name; the reply's Success flag says so.
inline constexpr AttributeSpec kChecknameAttributes[] = {{"NameToCheck", AttributeKind::Text}};
inline constexpr EventSpec Checkname{"Checkname", Subsystem::Core, kChecknameAttributes, std::nullopt};

// Sent after an alias change, with the name the player had and the new one.
inline constexpr AttributeSpec kChangeRecordsAttributes[] = {{"OldName", AttributeKind::Text},
                                                             {"NewName", AttributeKind::Text}};
inline constexpr EventSpec ChangeRecords{"ChangeRecords", Subsystem::Core, kChangeRecordsAttributes, std::nullopt};

// --- Subsystem 6: rankings, records and prize tables -----------------------------------------------

// The players whose alias holds the key; the reply lists up to 20 of them.
inline constexpr AttributeSpec kSeekMemAttributes[] = {{"pname", AttributeKind::Text}};
inline constexpr EventSpec SeekMem{"SeekMem", Subsystem::Rankings, kSeekMemAttributes, std::nullopt};

// --- Subsystem 7: friends, mail and chat -------------------------------------------------------------

// A player's card, by display name or player id; the reply describes the player.
inline constexpr AttributeSpec kProfileAttributes[] = {{"Name", AttributeKind::Text}};
inline constexpr EventSpec Profile3{"Profile3", Subsystem::Social, kProfileAttributes, std::nullopt};

// --- The whole catalogue ---------------------------------------------------------------------------

// Every entry above, in subsystem order. A new entry goes into its subsystem's block above and
// into this list.
inline constexpr std::array kAll{
    &LoadBasic,
    &LoadPlayer2,
    &SavePlayer,
    &LoadExits,
    &SaveExits,
    &FixMail,
    &GetEmail,
    &ChangeMail,
    &SendMail,
    &ChangeDevices,
    &Online,
    &Level,
    &SaveClaim,
    &SaveFlag,
    &Fans,
    &LastAction2,
    &ShareRecord,
    &ChangeOPMsg,
    &ChangeOPClub,
    &TutoIni,
    &TutoEnd,
    &LoadTuto,
    &ASup,
    &LoadItems,
    &SeeVideo2,
    &Checkname,
    &ChangeRecords,
    &SeekMem,
    &Profile3,
};

constexpr bool KeysAreUnique() {
  for (std::size_t i = 0; i < kAll.size(); ++i) {
    for (std::size_t j = i + 1; j < kAll.size(); ++j) {
      if (kAll[i]->key == kAll[j]->key) return false;
    }
  }
  return true;
}
static_assert(KeysAreUnique(), "an event key is in the catalogue twice");

// The entry of a key, or null for a key the game never sends.
constexpr const EventSpec* Find(std::string_view key) {
  for (const EventSpec* spec : kAll) {
    if (spec->key == key) return spec;
  }
  return nullptr;
}

}  // namespace tri::events
