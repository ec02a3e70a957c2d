#include "localbackend/scripts/social/profile_card_scripts.h"

#include <memory>
#include <optional>
#include <string>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/event_store.h"
#include "localbackend/scripts/competitions/league_scripts.h"
#include "localbackend/scripts/core/state_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shared/player_summary.h"
#include "localbackend/scripts/social/friend_scripts.h"
#include "localbackend/scripts/social/profile_card_store.h"
#include "localbackend/scripts/training/trial_store.h"
#include "localbackend/server_calendar.h"
#include "localbackend/text_rules.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

// A flag goes by the same key in the card as in the events that carry one.
constexpr std::string_view kFlagKey = events::kFansAttributes[1].name;

// A whole number of a stored document, read from a number or from its decimal text.
std::optional<std::int64_t> WholeNumber(const BackendJson& document, std::string_view key) {
  const auto it = document.find(key);
  if (it == document.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_string()) return TryParseLong(it->get<std::string>());
  return std::nullopt;
}

std::string TextOr(const BackendJson& document, std::string_view key, std::string fallback) {
  const auto it = document.find(key);
  if (it != document.end() && it->is_string()) return it->get<std::string>();
  if (const std::optional<std::int64_t> number = WholeNumber(document, key)) return ToText(*number);
  return fallback;
}

// The key ("Train12", "Trial3") of the training or trial the completions count most runs of;
// the lower id of two with as many; "" when none was run. The key names its translation too.
std::string Favourite(const BackendJson& completions, std::string_view prefix, std::string_view total_key) {
  std::string best;
  std::int64_t best_id = 0, best_runs = 0;
  for (const auto& [key, value] : completions.items()) {
    if (!key.starts_with(prefix) || key == total_key || !value.is_number_integer()) continue;
    const std::optional<std::int64_t> id = TryParseLong(std::string_view(key).substr(prefix.size()));
    if (!id || *id < 1 || ToText(*id) != key.substr(prefix.size())) continue;
    const std::int64_t runs = value.get<std::int64_t>();
    if (runs > best_runs || (runs == best_runs && runs > 0 && *id < best_id)) {
      best = key;
      best_id = *id;
      best_runs = runs;
    }
  }
  return best;
}

// The layers, the fans and the age, as the player's own document has them.
ApiStatus AddDocumentKeys(ServerApi& server, std::string_view player_id, BackendJson& card) {
  const ApiResult<BackendJson> document = ReadPlayerDocument(server, player_id);
  if (!document) return document.error();
  for (const std::string_view layer : doc_keys::kAvatarLayers) card[layer] = TextOr(document.value(), layer, "");
  card["Fans"] = TextOr(document.value(), doc_keys::playerFans, "0");
  // An age the player never gave is left out: the card keeps its line as it was.
  if (const std::optional<std::int64_t> age = WholeNumber(document.value(), "Age"); age && *age > 0) {
    card["Age"] = *age;
  }
  return Done{};
}

// The trainings and trials finished, all seasons, and the favourite of each by runs.
ApiStatus AddCompletionKeys(ScriptContext& context, std::string_view player_id, BackendJson& card) {
  const ApiResult<std::optional<SavedStateTexts>> stored = ReadSavedState(context.db(), player_id);
  if (!stored) return stored.error();
  BackendJson completions = BackendJson::object();
  if (stored.value()) completions = ParseStoredJson(context.server(), (*stored.value())[kSavedCompletions]);
  // A damaged document counts as none: the card still shows.
  if (!completions.is_object()) completions = BackendJson::object();
  card["TrainC"] = WholeNumber(completions, "TrainC").value_or(0);
  card[doc_keys::TrialC] = WholeNumber(completions, doc_keys::TrialC).value_or(0);
  card["FavTrain"] = Favourite(completions, "Train", "TrainC");
  card["FavTrial"] = Favourite(completions, doc_keys::Trial, doc_keys::TrialC);
  return Done{};
}

// How many world records ("TRM") and records of the player's flag ("TRN") the player holds.
ApiStatus AddRecordKeys(ServerApi& server, std::string_view player_id, std::string_view flag, BackendJson& card) {
  const ApiResult<std::vector<TrialTime>> bests = ReadPlayerTrialBests(server, player_id, std::nullopt);
  if (!bests) return bests.error();
  std::int64_t world = 0, national = 0;
  for (const TrialTime& best : bests.value()) {
    const ApiResult<std::optional<TrialTime>> record = ReadBoardRecord(server, TrialBoardCode(best.trialId));
    if (!record) return record.error();
    if (record.value() && record.value()->playerId == player_id) ++world;
    const std::string flag_code = TrialFlagBoardCode(best.trialId, flag);
    if (flag_code.empty()) continue;
    const ApiResult<std::optional<TrialTime>> flag_record = ReadBoardRecord(server, flag_code);
    if (!flag_record) return flag_record.error();
    if (flag_record.value() && flag_record.value()->playerId == player_id) ++national;
  }
  card["TRM"] = world;
  card["TRN"] = national;
  return Done{};
}

// The events entered and the podium places won, of every season, and this season's event points
// with the place they give ("TPos"), which a player without points this season has none of.
ApiStatus AddEventKeys(ScriptContext& context, const SeasonConfig& season, std::string_view player_id,
                       BackendJson& card) {
  const ApiResult<EventTally> tally = ReadEventTally(context.db(), player_id);
  if (!tally) return tally.error();
  card["EventC"] = tally->entered;
  card["Eve1C"] = tally->places[0];
  card["Eve2C"] = tally->places[1];
  card["Eve3C"] = tally->places[2];
  const int now_season = CalendarAt(context.NowMillis(), season.firstSeasonYear, season.firstSeasonMonth).season;
  const std::string code = std::string(kSeasonPointsBoard) + ".Temp." + ToText(now_season);
  card["Points"] = "0";
  if (const std::optional<BackendJson> entry = context.server().LeaderboardEntry(code, player_id)) {
    if (const std::optional<std::int64_t> points = WholeNumber(*entry, kSeasonPointsField)) {
      card["Points"] = ToText(*points);
    }
    if (const std::optional<std::int64_t> place = WholeNumber(*entry, "rank")) card["TPos"] = *place;
  }
  return Done{};
}

// The card's name is a player id or a display name; an id is tried first, since an id names one
// player for good while a display name can change hands. The card names the player under the
// same key the request names them by. The WTT is not kept by this backend: the card leaves its
// line out.
ScriptResult Profile3(ScriptContext& context, const SeasonConfig& season) {
  const std::string_view name_key = events::kProfileAttributes[0].name;
  const std::optional<std::string> name = context.Text(name_key);
  if (!name) return context.AttributeError();
  if (name->empty() || CodePointCount(*name) > kMaxNameLength) {
    return ScriptResult::Error(ApiError::Field(name_key, "INVALID"));
  }
  std::string player_id = *name;
  if (!context.server().FindPlayer(player_id)) {
    const std::optional<PlayerAccount> holder = context.server().FindPlayerByDisplayName(*name);
    if (!holder) return ScriptResult::Data();
    player_id = holder->playerId;
  }
  const auto summary = ReadPlayerSummary(context.server(), player_id);
  if (!summary) return ScriptResult::Error(summary.error());
  if (!summary.value()) return ScriptResult::Data();
  const PlayerSummary& player = *summary.value();
  BackendJson card{{name_key, player.displayName},
                   {doc_keys::Lvl, player.level},
                   {kFlagKey, player.flag},
                   {doc_keys::Club, player.club},
                   {doc_keys::Online, IsOnlineAt(player.lastSeenMs, context.NowMillis())},
                   {doc_keys::LastSeen, player.lastSeenMs},
                   {doc_keys::ownMsg, player.message},
                   {doc_keys::SeekClub, player.seeksClub},
                   {"playerID", player_id}};
  if (const ApiStatus friends = AddFriendCardKeys(context, player_id, card); !friends) {
    return ScriptResult::Error(friends.error());
  }
  // The shown player's club, and whether the viewer asked to join it.
  AddClubCardKeys(context, player_id, card);
  if (const ApiStatus added = AddDocumentKeys(context.server(), player_id, card); !added) {
    return ScriptResult::Error(added.error());
  }
  if (const ApiStatus added = AddCompletionKeys(context, player_id, card); !added) {
    return ScriptResult::Error(added.error());
  }
  if (const ApiStatus added = AddRecordKeys(context.server(), player_id, player.flag, card); !added) {
    return ScriptResult::Error(added.error());
  }
  if (const ApiStatus added = AddEventKeys(context, season, player_id, card); !added) {
    return ScriptResult::Error(added.error());
  }
  if (const ApiStatus league = AddLeagueCardKeys(context.server(), player_id, card); !league) {
    return ScriptResult::Error(league.error());
  }
  return ScriptResult::Data(BackendJson{{doc_keys::ProfileData, std::move(card)}});
}

}  // namespace

void RegisterProfileCardScripts(ScriptTable& scripts, const BackendConfig& config) {
  auto season = std::make_shared<const SeasonConfig>(config.season);
  scripts.Register(events::Profile3, [season](ScriptContext& context) { return Profile3(context, *season); });
}

}  // namespace tri
