#include "localbackend/scripts/core/player_load_scripts.h"

#include <memory>
#include <string>

#include "localbackend/scripts/home/tutorial_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/server_config_document.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

// The player document of a new account: an athlete at level 1 with no experience, the energy
// of that level, the starting purse, every switch on, no flag (so the game offers the flag
// choice) and the first avatar parts. The configuration's "newPlayer" texts replace any of them.
BackendJson NewPlayerDocument(const BackendConfig& config) {
  BackendJson doc{
      {"playerXP", "0"},          {"playerNivel", "1"},        {"playerGold", "500"},   {"playerPremium", "20"},
      {"playerRGold", "0"},       {"playerBGold", "0"},        {"playerTickets", "0"},  {"playerEnergy", "10"},
      {"playerPEnergy", "0"},     {"playerMaxEnergia", "10"},  {"playerFans", "0"},     {"playerMusic", "1"},
      {"playerFxSound", "1"},     {"playerNotifications", "1"}, {"playerNotificationsE", "1"},
      {"playerNotificationsP", "1"}, {"playerLang", ""},       {"playerFlag", ""},      {"Supporter", "0"},
      {"SupporterX", ""},         {"FRank1", "0"},             {"FRank2", "0"},         {"FRank3", "0"},
      {"UserMail", ""},           {"Special1", "0"},           {"Special2", "0"},       {"Tired", "0"},
      {"IPro", "0"},              {"IBeb", "0"},               {"ICre", "0"},           {"GenJun", "0"},
      {"Team", "1"},              {"CALL1", "0"},              {"TodayVideo", 0},       {"TodayVideo1", 0},
      {"TodayVideo2", 0},         {"TodayVideo3", 0},          {"TaskReset", 0},        {"TryEvent", 0},
      {"TryEventC", 0},           {"RelaxCounter", 0}};
  for (int i = 1; i <= 7; ++i) {
    const std::string n = std::to_string(i);
    doc["playerAttr" + n] = "0";
    doc["LigaStat" + n] = "0";
    doc["playerPAttr" + n] = "0";
  }
  for (const char* layer : {"Avatar", "CAvatar", "AccAvatar", "FAvatar", "FacAvatar", "PAvatar", "BAvatar"}) {
    doc[layer] = std::string(layer) + "0";
  }
  for (const auto& [key, value] : config.season.newPlayer.items()) doc[key] = value;
  return doc;
}

bool IsBlocked(ServerApi& server, const BackendConfig& config, const std::string& player_id) {
  return !config.blockedRole.empty() && server.PlayerRole(player_id) == config.blockedRole;
}

ScriptResult LoadPlayer(ScriptContext& context, const BackendConfig& config) {
  ServerApi& server = context.server();
  const std::string& player_id = context.playerId();
  const std::string role = server.PlayerRole(player_id);
  // A blocked account learns only that it is blocked.
  if (IsBlocked(server, config, player_id)) return ScriptResult::Data({{"player_Data", {{"isHappy", role}}}});

  const ApiResult<BackendJson> stored = ReadPlayerDocument(server, player_id);
  if (!stored) return ScriptResult::Error(stored.error());
  BackendJson data{{"TriData", ServerConfigDocument(config, context.NowMillis())},
                   {"EventsData", BackendJson::array()},
                   {"PEventsData", BackendJson::array()},
                   {"StoreData", config.season.store},
                   {"player_TimeData", BackendJson::array()},
                   {"player_TimeDataMMT", BackendJson::array()},
                   {"player_TrialData", BackendJson::object()},
                   {"Privates", 0},
                   {"Mails", 0},
                   {"Tutorial", TutorialDocument(context)},
                   {"Share", BackendJson::object()}};
  // Without a record the game creates it (events::SavePlayer) and asks again.
  if (stored->empty()) return ScriptResult::Data(std::move(data));

  BackendJson player = stored.value();
  const std::optional<PlayerAccount> account = server.FindPlayer(player_id);
  player["isHappy"] = role;
  player["UserHappy"] = role;
  player["playerID"] = player_id;
  player["displayName"] = account ? account->displayName : "";
  data["player_Data"] = std::move(player);
  return ScriptResult::Data(std::move(data));
}

// Creates the record of a new account; a record that exists already is kept as it is, so a
// repeated or late request cannot reset a player.
ScriptResult CreatePlayer(ScriptContext& context, const BackendConfig& config) {
  ServerApi& server = context.server();
  if (IsBlocked(server, config, context.playerId())) return ScriptResult::Message("the account is blocked");
  const ApiResult<BackendJson> stored = ReadPlayerDocument(server, context.playerId());
  if (!stored) return ScriptResult::Error(stored.error());
  if (!stored->empty()) return ScriptResult::Data();
  const ApiStatus created = WritePlayerDocument(server, context.playerId(), NewPlayerDocument(config));
  if (!created) return ScriptResult::Error(created.error());
  return ScriptResult::Data();
}

}  // namespace

void RegisterPlayerLoadScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The handlers outlive the caller's configuration, so they share one copy of it.
  auto shared = std::make_shared<const BackendConfig>(config);
  scripts.Register(std::string(events::LoadPlayer2.key), [shared](ScriptContext& context) { return LoadPlayer(context, *shared); });
  scripts.Register(std::string(events::SavePlayer.key), [shared](ScriptContext& context) { return CreatePlayer(context, *shared); });
}

}  // namespace tri
