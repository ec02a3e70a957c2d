#include "localbackend/scripts/core/state_scripts.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/event21_scripts.h"
#include "localbackend/scripts/competitions/event_scripts.h"
#include "localbackend/scripts/competitions/league_scripts.h"
#include "localbackend/scripts/core/owned_keys.h"
#include "localbackend/scripts/core/state_store.h"
#include "localbackend/scripts/home/item_scripts.h"
#include "localbackend/scripts/home/profile_store.h"
#include "localbackend/scripts/home/task_scripts.h"
#include "localbackend/scripts/rankings/activity_store.h"
#include "localbackend/scripts/rankings/points_store.h"
#include "localbackend/scripts/shared/day_end_resets.h"
#include "localbackend/scripts/shared/improvement_levels.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shop/equipment_scripts.h"
#include "localbackend/scripts/shop/purchase_scripts.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/scripts/social/sponsor_scripts.h"
#include "localbackend/server_calendar.h"
#include "localbackend/server_config_document.h"
#include "platform/engine/debug_log.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

// The four documents of a save, by attribute, in the order the store keeps them.
constexpr auto& kSaveAttributes = events::kSaveExitsAttributes;
static_assert(std::size(kSaveAttributes) == kSavedDocumentCount, "a save carries the four saved documents");

struct SavedState {
  std::array<BackendJson, kSavedDocumentCount> documents;
  std::array<bool, kSavedDocumentCount> damaged{};
};

// What the backend holds for the player; empty documents when nothing was saved yet. A stored
// text that does not read as an object counts as empty and is reported: the next save then
// writes a whole one over it.
SavedState ReadState(ScriptContext& context) {
  SavedState state;
  for (BackendJson& doc : state.documents) doc = BackendJson::object();
  // A read that fails refuses the request in the database; the state then counts as empty.
  const ApiResult<std::optional<SavedStateTexts>> stored = ReadSavedState(context.db(), context.playerId());
  if (!stored || !stored.value()) return state;
  for (std::size_t i = 0; i < kSavedDocumentCount; ++i) {
    // One stored before the limits, nested past what the client takes, counts as damaged too.
    BackendJson doc = ParseStoredJson(context.server(), (*stored.value())[i]);
    if (doc.is_object()) {
      state.documents[i] = std::move(doc);
    } else {
      state.damaged[i] = true;
      Log("backend: the stored " + std::string(kSaveAttributes[i].name) + " document of a player is damaged");
    }
  }
  return state;
}

// The trainings finished since the last save, the growth of the completions' total, count towards
// the player's season total. Read once per save, before the new total is stored, so a save sent
// twice counts its trainings once; a total that fell (a new device) adds nothing.
std::int64_t FinishedTrainings(const std::array<BackendJson, kSavedDocumentCount>& incoming,
                               const std::array<BackendJson, kSavedDocumentCount>& stored) {
  constexpr std::string_view kTotal = "TrainC";
  const BackendJson& now = incoming[kSavedCompletions];
  const BackendJson& before = stored[kSavedCompletions];
  const auto total = now.find(kTotal);
  if (total == now.end() || !total->is_number_integer()) return 0;
  std::int64_t previous = 0;
  if (const auto it = before.find(kTotal); it != before.end() && it->is_number_integer()) {
    previous = it->get<std::int64_t>();
  }
  return std::max<std::int64_t>(0, total->get<std::int64_t>() - previous);
}

void AddToFinishedTrainings(BackendJson& values, std::int64_t growth) {
  if (growth <= 0) return;
  std::int64_t finished = 0;
  if (const auto it = values.find(doc_keys::FinTrainT); it != values.end() && it->is_number_integer()) {
    finished = it->get<std::int64_t>();
  }
  values[doc_keys::FinTrainT] = finished + growth;
}

// The completions' total of trainings as stored after a save; none when it holds none.
std::optional<std::int64_t> TrainingsTotal(const BackendJson& completions) {
  const auto total = completions.find(kTrainingsBoard);
  if (total == completions.end() || !total->is_number_integer()) return std::nullopt;
  return total->get<std::int64_t>();
}

// The trainings whose completion count a save raised, each with its new count, by training id.
// Read before the save is merged, so a save sent twice notes its trainings once, and a count that
// fell (a new device) notes nothing.
std::vector<std::pair<int, std::int64_t>> RaisedTrainingCounts(const BackendJson& now, const BackendJson& before) {
  constexpr std::string_view kTrainPrefix = "Train";
  std::vector<std::pair<int, std::int64_t>> raised;
  for (const auto& [key, value] : now.items()) {
    if (!value.is_number_integer() || !key.starts_with(kTrainPrefix)) continue;
    // Only the save's own spelling, "Train" and the id in digits, names a training.
    const std::optional<int> id = TryParseInt(std::string_view(key).substr(kTrainPrefix.size()));
    if (!id || key != std::string(kTrainPrefix) + ToText(*id)) continue;
    std::int64_t previous = 0;
    if (const auto it = before.find(key); it != before.end() && it->is_number_integer()) {
      previous = it->get<std::int64_t>();
    }
    if (value.get<std::int64_t>() > previous) raised.emplace_back(*id, value.get<std::int64_t>());
  }
  std::sort(raised.begin(), raised.end());
  return raised;
}

// One history entry per training whose count rose, naming the training, with its new count.
ApiStatus NoteRaisedTrainings(ScriptContext& context, const std::vector<std::pair<int, std::int64_t>>& raised) {
  constexpr std::string_view kTrainingEntry = "9";
  for (const auto& [id, count] : raised) {
    if (!AddHistoryEntry(context.db(), context.playerId(), kTrainingEntry, ToText(count), "Train" + ToText(id), "",
                         context.NowMillis(), context.server().limits().historyEntries)) {
      return StorageError(context.db());
    }
  }
  return Done{};
}

std::string FlagOf(const BackendJson& values) {
  const auto flag = values.find(kPlayerFlagKey);
  return flag != values.end() && flag->is_string() ? flag->get<std::string>() : std::string();
}

// Merges the four documents of a save over the stored ones and stores them: a document left as
// an empty object changes nothing.
ScriptResult StoreSavedDocuments(ScriptContext& context, const std::array<std::string, kSavedDocumentCount>& sent,
                                 const OwnedKeyLimits& limits, const BackendConfig& config) {
  std::array<BackendJson, kSavedDocumentCount> incoming;
  for (std::size_t i = 0; i < kSavedDocumentCount; ++i) {
    std::string why;
    incoming[i] = ParseSavedJson(context.server(), sent[i], &why);
    if (incoming[i].is_discarded()) {
      return ScriptResult::Error(
          BackendJson{{"error", "the " + std::string(kSaveAttributes[i].name) + " document is " + why}});
    }
    if (!incoming[i].is_object()) {
      return ScriptResult::Error(
          BackendJson{{"error", "the " + std::string(kSaveAttributes[i].name) + " document is not a JSON object"}});
    }
  }
  // Each save carries what the game has in hand; a key it left out (an item record not loaded
  // yet, fewer trainings than before) keeps the value saved before.
  SavedState state = ReadState(context);
  // What decides a grant or a rank stays the backend's: the save's values of those keys count
  // only where honest play could have written them.
  if (const int dropped = DropRefusedOwnedValues(incoming, state.documents, limits); dropped > 0) {
    Log("backend: a state save wrote " + std::to_string(dropped) + " value(s) the backend keeps; they were left out");
  }
  const std::int64_t finished_now = FinishedTrainings(incoming, state.documents);
  // A damaged stored record says nothing of the counts before, so it notes no rise.
  const std::vector<std::pair<int, std::int64_t>> raised =
      state.damaged[kSavedCompletions]
          ? std::vector<std::pair<int, std::int64_t>>{}
          : RaisedTrainingCounts(incoming[kSavedCompletions], state.documents[kSavedCompletions]);
  // The season's finished trainings are counted here alone; what a save says of them is not taken.
  incoming[kSavedPlayerValues].erase(doc_keys::FinTrainT);
  // The season's finished trials are counted by the records check of each run, never by a save.
  incoming[kSavedPlayerValues].erase(doc_keys::FinTrialT);
  SavedStateTexts texts;
  for (std::size_t i = 0; i < kSavedDocumentCount; ++i) {
    state.documents[i].update(incoming[i]);
    if (i == kSavedPlayerValues) AddToFinishedTrainings(state.documents[i], finished_now);
    texts[i] = state.documents[i].dump(-1, ' ', false, BackendJson::error_handler_t::replace);
  }
  for (std::size_t i = 0; i < kSavedDocumentCount; ++i) {
    // Keys a save adds stay, so a document can also outgrow its limit over many saves.
    if (static_cast<std::int64_t>(texts[i].size()) > context.server().limits().documentBytes) {
      return ScriptResult::Error(
          BackendJson{{"error", "the " + std::string(kSaveAttributes[i].name) + " document is too large"}});
    }
  }
  const bool stored = WriteSavedState(context.db(), context.playerId(), texts, context.NowMillis());
  if (!stored) return ScriptResult::Error(BackendJson{{"error", "the state could not be stored"}});
  if (const ApiStatus noted = NoteRaisedTrainings(context, raised); !noted) return ScriptResult::Error(noted.error());
  if (const ApiStatus stamped = StampActivity(context.db(), context.playerId(), context.NowMillis(), std::nullopt);
      !stamped) {
    return ScriptResult::Error(stamped.error());
  }
  const int season =
      CalendarAt(context.NowMillis(), config.season.firstSeasonYear, config.season.firstSeasonMonth).season;
  if (const ApiStatus counted = CountTrainings(context.server(), context.playerId(), season,
                                               TrainingsTotal(state.documents[kSavedCompletions]), finished_now,
                                               FlagOf(state.documents[kSavedPlayerValues]));
      !counted) {
    return ScriptResult::Error(counted.error());
  }
  return ScriptResult::Data();
}

ScriptResult SaveExits(ScriptContext& context, const OwnedKeyLimits& limits, const BackendConfig& config) {
  std::array<std::string, kSavedDocumentCount> texts;
  for (std::size_t i = 0; i < kSavedDocumentCount; ++i) {
    std::optional<std::string> text = context.Text(kSaveAttributes[i].name);
    if (!text) return context.AttributeError();
    texts[i] = std::move(*text);
  }
  return StoreSavedDocuments(context, texts, limits, config);
}

OwnedKeyLimits LimitsOf(const BackendConfig& config) {
  return OwnedKeyLimits{config.season.giftCode.value("CodeM", std::string()), config.maxLevel};
}

// The completions document as the reload's statistics: the count of every training and the
// total.
BackendJson Statistics(const BackendJson& completions) {
  BackendJson stats = BackendJson::object();
  for (const auto& [key, value] : completions.items()) {
    if (value.is_number_integer()) stats[key] = value;
  }
  return stats;
}

// Players active in the last day, and those of them who joined in it.
BackendJson AdministratorStatistics(ScriptContext& context) {
  constexpr std::int64_t kDayMs = 24 * 3600 * 1000LL;
  const ActivePlayerCounts counts = CountActivePlayers(context.db(), context.NowMillis() - kDayMs);
  return BackendJson{{doc_keys::Activos, counts.active}, {doc_keys::ActivosN, counts.joined}};
}

ScriptResult LoadExits(ScriptContext& context, const BackendConfig& config) {
  for (const auto& attribute : events::kLoadExitsAttributes) {
    if (!context.Text(attribute.name)) return context.AttributeError();
  }
  const std::string device = *context.Text(events::kLoadExitsAttributes[1].name);
  if (const ApiStatus stamped = StampActivity(context.db(), context.playerId(), context.NowMillis(), device);
      !stamped) {
    return ScriptResult::Error(stamped.error());
  }
  SavedState state = ReadState(context);
  BackendJson& values = state.documents[kSavedPlayerValues];
  if (RunDayEndResets(context, values)) {
    WriteSavedPlayerValues(context.db(), context.playerId(),
                           values.dump(-1, ' ', false, BackendJson::error_handler_t::replace));
  }
  const ApiResult<std::vector<int>> improvements =
      ReadImprovementLevels(context.server(), context.playerId(), config.season.improvementStart);
  if (!improvements) return ScriptResult::Error(improvements.error());
  BackendJson data = BackendJson::object();
  // The reload resets the game's server clock and checks its gates from the configuration.
  data[doc_keys::TriData] = ServerConfigDocument(config, context.NowMillis());
  // The player's values as saved (the accepted terms among them), with the share reward's state,
  // which the backend keeps itself.
  data[doc_keys::player_Data] = values;
  data[doc_keys::player_Data][doc_keys::ClaimShare] = ShareClaimState(context);
  if (const ApiStatus counters = AddShopCounters(context, data[doc_keys::player_Data]); !counters) {
    return ScriptResult::Error(counters.error());
  }
  // The player's club, which the backend keeps itself, with the day's roster hand-out.
  if (const ApiStatus club = AddClubDocument(context, config.clubs, data, true); !club) {
    return ScriptResult::Error(club.error());
  }
  // The league's level, group, runs today and last closed period, which the backend keeps.
  if (const ApiStatus league = AddLeagueDocument(context, config, data[doc_keys::player_Data], data); !league) {
    return ScriptResult::Error(league.error());
  }
  AddSpecialEventKeys(data[doc_keys::player_Data]);
  if (const ApiStatus sponsor = AddSponsorCode(context, data[doc_keys::player_Data]); !sponsor) {
    return ScriptResult::Error(sponsor.error());
  }
  data[doc_keys::player_Active] = state.documents[kSavedTimers];
  // A player who never held an item holds none of each, so a gift granted before the first
  // item ever is kept. A damaged record is left out: the game keeps the counts it holds and its
  // next save writes a whole record over the damaged one.
  if (!state.damaged[kSavedItems]) {
    const BackendJson& items = state.documents[kSavedItems];
    data[doc_keys::player_ItemsData] = items.empty() ? EmptyItemRecord() : items;
  }
  data[doc_keys::Stats] = Statistics(state.documents[kSavedCompletions]);
  // The entrants of each event of the season, which today's rows show.
  const ApiResult<BackendJson> entrants = EventEntrantCounts(context.server(), config);
  if (!entrants) return ScriptResult::Error(entrants.error());
  data[doc_keys::NECounter] = entrants.value();
  data[doc_keys::Improve] = ImprovementDocument(improvements.value());
  if (const ApiStatus equipment = AddEquipmentLists(context, data); !equipment) {
    return ScriptResult::Error(equipment.error());
  }
  // The supporter mark, by which the game shows the supporter days after every reload.
  const auto supporter = values.find(doc_keys::Supporter);
  data[doc_keys::Success] = supporter != values.end() && supporter->is_string() ? *supporter : BackendJson("0");
  data[doc_keys::Compras] = 0;
  data[doc_keys::Mails] = UnopenedMailCount(context.server(), context.playerId());
  if (values.contains(doc_keys::F2Energy)) data[doc_keys::F2Energy] = values[doc_keys::F2Energy];
  // The administrators' figures go only to an account the backend's own records give the
  // privileged role, whatever the game believes of itself.
  if (!config.privilegedRole.empty() && context.server().PlayerRole(context.playerId()) == config.privilegedRole) {
    data[doc_keys::AllStats] = AdministratorStatistics(context);
  }
  return ScriptResult::Data(std::move(data));
}

// The repair after a claim the game saw fail. A claim settles its mail in one conditional update,
// so there is never a half-settled mail to mend: the repair grants nothing and reopens nothing,
// and only clears away the expired mails. Running it again changes nothing more.
ScriptResult FixMail(ScriptContext& context) {
  if (!DropExpiredMails(context.server(), context.playerId())) {
    return ScriptResult::Error(BackendJson{{"error", "the mails could not be stored"}});
  }
  return ScriptResult::Data();
}

}  // namespace

ScriptResult SavePlayerValues(ScriptContext& context, std::string dll, const BackendConfig& config) {
  std::array<std::string, kSavedDocumentCount> texts;
  texts.fill("{}");
  texts[kSavedPlayerValues] = std::move(dll);
  return StoreSavedDocuments(context, texts, LimitsOf(config), config);
}

void RegisterStateScripts(ScriptTable& scripts, const BackendConfig& config) {
  const BackendConfig& kept = scripts.KeepConfig(config);
  DefinePointsAndCountBoards(scripts);
  scripts.Register(events::LoadExits, [&kept](ScriptContext& context) { return LoadExits(context, kept); });
  const OwnedKeyLimits limits = LimitsOf(config);
  scripts.Register(events::SaveExits,
                   [limits, &kept](ScriptContext& context) { return SaveExits(context, limits, kept); });
  scripts.Register(events::FixMail, FixMail);
}

}  // namespace tri
