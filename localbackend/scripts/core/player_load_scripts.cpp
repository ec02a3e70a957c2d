#include "localbackend/scripts/core/player_load_scripts.h"

#include <memory>
#include <string>

#include "localbackend/scripts/competitions/event_scripts.h"
#include "localbackend/scripts/home/profile_store.h"
#include "localbackend/scripts/home/tutorial_scripts.h"
#include "localbackend/scripts/rankings/records_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shop/equipment_store.h"
#include "localbackend/scripts/shop/purchase_scripts.h"
#include "localbackend/scripts/social/chat_store.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/scripts/training/trial_scripts.h"
#include "localbackend/server_config_document.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

// The player document of a new account: an athlete at level 1 with no experience, the energy
// of that level, the starting purse, every switch on, no flag (so the game offers the flag
// choice) and the first avatar parts. The configuration's "newPlayer" texts replace any of them.
BackendJson NewPlayerDocument(const BackendConfig& config) {
  BackendJson doc{{doc_keys::playerXP, "0"},
                  {doc_keys::playerNivel, "1"},
                  {doc_keys::playerGold, "500"},
                  {doc_keys::playerPremium, "20"},
                  {doc_keys::playerRGold, "0"},
                  {doc_keys::playerBGold, "0"},
                  {doc_keys::playerTickets, "0"},
                  {doc_keys::playerEnergy, "10"},
                  {doc_keys::playerPEnergy, "0"},
                  {doc_keys::playerMaxEnergia, "10"},
                  {doc_keys::playerFans, "0"},
                  {doc_keys::playerMusic, "1"},
                  {doc_keys::playerFxSound, "1"},
                  {doc_keys::playerNotifications, "1"},
                  {doc_keys::playerNotificationsE, "1"},
                  {doc_keys::playerNotificationsP, "1"},
                  {doc_keys::playerLang, ""},
                  {doc_keys::playerFlag, ""},
                  {doc_keys::Supporter, "0"},
                  {doc_keys::SupporterX, ""},
                  {doc_keys::FRank1, "0"},
                  {doc_keys::FRank2, "0"},
                  {doc_keys::FRank3, "0"},
                  {doc_keys::UserMail, ""},
                  {doc_keys::Special1, "0"},
                  {doc_keys::Special2, "0"},
                  {doc_keys::Tired, "0"},
                  {doc_keys::IPro, "0"},
                  {doc_keys::IBeb, "0"},
                  {doc_keys::ICre, "0"},
                  {doc_keys::GenJun, "0"},
                  {doc_keys::Team, "1"},
                  {doc_keys::CALL1, "0"},
                  {doc_keys::TodayVideo, 0},
                  {doc_keys::TodayVideo1, 0},
                  {doc_keys::TodayVideo2, 0},
                  {doc_keys::TodayVideo3, 0},
                  {doc_keys::TaskReset, 0},
                  {doc_keys::TryEvent, config.eventTriesPerDay},
                  {doc_keys::TryEventC, config.eventTriesPerDay},
                  {doc_keys::RelaxCounter, 0}};
  for (std::size_t i = 0; i < doc_keys::kPlayerAttrs.size(); ++i) {
    doc[doc_keys::kPlayerAttrs[i]] = "0";
    doc[doc_keys::kLigaStats[i]] = "0";
    doc[doc_keys::kPlayerPAttrs[i]] = "0";
  }
  for (std::string_view layer : doc_keys::kAvatarLayers) doc[layer] = std::string(layer) + "0";
  for (const auto& [key, value] : config.season.newPlayer.items()) doc[key] = value;
  return doc;
}

bool IsBlocked(ServerApi& server, const BackendConfig& config, const std::string& player_id) {
  return !config.blockedRole.empty() && server.PlayerRole(player_id) == config.blockedRole;
}

// Builds before the flag moved into the player document kept it on the player's card. A player
// whose document holds no flag gets that one, written into the document, so the choice made then
// is not asked for again.
ApiStatus CarryEarlierFlag(ScriptContext& context, BackendJson& player) {
  const auto flag = player.find(kPlayerFlagKey);
  if (flag != player.end() && flag->is_string() && !flag->get<std::string>().empty()) return Done{};
  const std::string earlier = EarlierCardFlag(context.db(), context.playerId());
  if (earlier.empty()) return Done{};
  player[kPlayerFlagKey] = earlier;
  return WritePlayerDocument(context.server(), context.playerId(), player);
}

ScriptResult LoadPlayer(ScriptContext& context, const BackendConfig& config) {
  ServerApi& server = context.server();
  const std::string& player_id = context.playerId();
  const std::string role = server.PlayerRole(player_id);
  // A blocked account learns only that it is blocked.
  if (IsBlocked(server, config, player_id))
    return ScriptResult::Data({{doc_keys::player_Data, {{doc_keys::isHappy, role}}}});

  const ApiResult<BackendJson> stored = ReadPlayerDocument(server, player_id);
  if (!stored) return ScriptResult::Error(stored.error());
  // The private conversations holding a message the player has not opened yet.
  const ApiResult<std::int64_t> unopened = CountUnopenedConversations(server.db(), player_id);
  if (!unopened) return ScriptResult::Error(unopened.error());
  BackendJson data{{doc_keys::TriData, ServerConfigDocument(config, context.NowMillis())},
                   {doc_keys::EventsData, BackendJson::array()},
                   {doc_keys::PEventsData, BackendJson::array()},
                   {doc_keys::StoreData, config.season.store},
                   {doc_keys::player_TimeData, BackendJson::array()},
                   {doc_keys::player_TimeDataMMT, BackendJson::array()},
                   {doc_keys::player_TrialData, BackendJson::object()},
                   {doc_keys::Privates, unopened.value()},
                   {doc_keys::Mails, UnopenedMailCount(server, player_id)},
                   {doc_keys::Tutorial, TutorialDocument(context)},
                   {doc_keys::Share, BackendJson::object()}};
  // Without a record the game creates it (events::SavePlayer) and asks again.
  if (stored->empty()) return ScriptResult::Data(std::move(data));

  // The latest records players shared, for the feed the game shows from the load.
  const ApiResult<BackendJson> shared = SharedRecordsFeed(server);
  if (!shared) return ScriptResult::Error(shared.error());
  data[doc_keys::Share] = shared.value();

  // The trial unlocks and the player's all-time and season bests.
  const ApiResult<BackendJson> trials = TrialUnlockDocument(server, player_id);
  const ApiResult<BackendJson> bests = PlayerBestsList(server, player_id, false, config);
  const ApiResult<BackendJson> season_bests = PlayerBestsList(server, player_id, true, config);
  if (!trials) return ScriptResult::Error(trials.error());
  if (!bests) return ScriptResult::Error(bests.error());
  if (!season_bests) return ScriptResult::Error(season_bests.error());
  data[doc_keys::player_TrialData] = trials.value();
  data[doc_keys::player_TimeData] = bests.value();
  data[doc_keys::player_TimeDataMMT] = season_bests.value();
  const ApiResult<BackendJson> entries = PlayerEventLists(server, player_id, config);
  if (!entries) return ScriptResult::Error(entries.error());
  data[doc_keys::EventsData] = entries.value()[doc_keys::EventsData];
  data[doc_keys::PEventsData] = entries.value()[doc_keys::PEventsData];

  BackendJson player = stored.value();
  if (const ApiStatus carried = CarryEarlierFlag(context, player); !carried)
    return ScriptResult::Error(carried.error());
  const std::optional<PlayerAccount> account = server.FindPlayer(player_id);
  player[doc_keys::isHappy] = role;
  player[doc_keys::UserHappy] = role;
  player[doc_keys::playerID] = player_id;
  player[doc_keys::displayName] = account ? account->displayName : "";
  if (const ApiStatus counters = AddShopCounters(context, player); !counters)
    return ScriptResult::Error(counters.error());
  data[doc_keys::player_Data] = std::move(player);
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
  for (const BackendJson& piece : config.season.newPlayerEquipment) {
    const ApiResult<std::string> stored_piece = AddStoredPiece(server, context.playerId(), piece["IDEquip"].get<int>(),
                                                               piece["Level"].get<int>(), piece["Time"].get<int>());
    if (!stored_piece) return ScriptResult::Error(stored_piece.error());
  }
  return ScriptResult::Data();
}

}  // namespace

void RegisterPlayerLoadScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The handlers outlive the caller's configuration; the table keeps it.
  const BackendConfig& kept = scripts.KeepConfig(config);
  scripts.Register(events::LoadPlayer2, [&kept](ScriptContext& context) { return LoadPlayer(context, kept); });
  scripts.Register(events::SavePlayer, [&kept](ScriptContext& context) { return CreatePlayer(context, kept); });
}

}  // namespace tri
