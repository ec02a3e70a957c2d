#include "localbackend/scripts/core/state_scripts.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/scripts/home/item_scripts.h"
#include "localbackend/scripts/home/task_scripts.h"
#include "localbackend/scripts/shared/improvement_levels.h"
#include "localbackend/server_config_document.h"
#include "localbackend/sql_database.h"
#include "platform/engine/debug_log.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

// The four documents of a save, by attribute, with the column that keeps each.
struct SavedDocument {
  std::string_view attribute;
  std::string_view column;
};
constexpr auto& kSaveAttributes = events::kSaveExitsAttributes;
constexpr std::array kSavedDocuments{SavedDocument{kSaveAttributes[0].name, "timers"},
                                     SavedDocument{kSaveAttributes[1].name, "player_values"},
                                     SavedDocument{kSaveAttributes[2].name, "items"},
                                     SavedDocument{kSaveAttributes[3].name, "completions"}};

struct SavedState {
  std::array<BackendJson, kSavedDocuments.size()> documents;
  std::array<bool, kSavedDocuments.size()> damaged{};
};

// What the backend holds for the player; empty documents when nothing was saved yet. A stored
// text that does not read as an object counts as empty and is reported: the next save then
// writes a whole one over it.
SavedState ReadState(ScriptContext& context) {
  SavedState state;
  for (BackendJson& doc : state.documents) doc = BackendJson::object();
  SqlStatement row = context.db().Query(
      "SELECT timers, player_values, items, completions FROM player_state WHERE player_id = ?1", context.playerId());
  if (!row.Next()) return state;
  for (std::size_t i = 0; i < kSavedDocuments.size(); ++i) {
    BackendJson doc = BackendJson::parse(row.Text(static_cast<int>(i)), nullptr, false);
    if (doc.is_object()) {
      state.documents[i] = std::move(doc);
    } else {
      state.damaged[i] = true;
      Log("backend: the stored " + std::string(kSavedDocuments[i].attribute) + " document of a player is damaged");
    }
  }
  return state;
}

ScriptResult SaveExits(ScriptContext& context) {
  std::array<BackendJson, kSavedDocuments.size()> incoming;
  for (std::size_t i = 0; i < kSavedDocuments.size(); ++i) {
    const std::optional<std::string> text = context.Text(kSavedDocuments[i].attribute);
    if (!text) return context.AttributeError();
    incoming[i] = BackendJson::parse(*text, nullptr, false);
    if (!incoming[i].is_object()) {
      return ScriptResult::Error(
          BackendJson{{"error", "the " + std::string(kSavedDocuments[i].attribute) + " document is not a JSON object"}});
    }
  }
  // Each save carries what the game has in hand; a key it left out (an item record not loaded
  // yet, fewer trainings than before) keeps the value saved before.
  SavedState state = ReadState(context);
  for (std::size_t i = 0; i < kSavedDocuments.size(); ++i) state.documents[i].update(incoming[i]);
  auto text = [&](std::size_t i) { return state.documents[i].dump(-1, ' ', false, BackendJson::error_handler_t::replace); };
  const bool stored = context.db().Execute(
      "INSERT INTO player_state (player_id, timers, player_values, items, completions, saved_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id) DO UPDATE SET timers = excluded.timers, "
      "player_values = excluded.player_values, items = excluded.items, completions = excluded.completions, "
      "saved_ms = excluded.saved_ms",
      context.playerId(), text(0), text(1), text(2), text(3), context.NowMillis());
  if (!stored) return ScriptResult::Error(BackendJson{{"error", "the state could not be stored"}});
  return ScriptResult::Data();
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
  const std::int64_t since = context.NowMillis() - kDayMs;
  SqlStatement row = context.db().Query(
      "SELECT COUNT(*), COALESCE(SUM(CASE WHEN p.created_ms >= ?1 THEN 1 ELSE 0 END), 0)"
      " FROM players p JOIN player_state s ON s.player_id = p.player_id WHERE s.saved_ms >= ?1",
      since);
  const bool read = row.Next();
  return BackendJson{{doc_keys::Activos, read ? row.Int(0) : 0}, {doc_keys::ActivosN, read ? row.Int(1) : 0}};
}

ScriptResult LoadExits(ScriptContext& context, const BackendConfig& config) {
  for (const auto& attribute : events::kLoadExitsAttributes) {
    if (!context.Text(attribute.name)) return context.AttributeError();
  }
  SavedState state = ReadState(context);
  BackendJson& values = state.documents[1];
  if (RollOverDay(context, values)) {
    context.db().Execute("UPDATE player_state SET player_values = ?2 WHERE player_id = ?1", context.playerId(),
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
  data[doc_keys::player_Active] = state.documents[0];
  // A player who never held an item holds none of each, so a gift granted before the first
  // item ever is kept. A damaged record is left out: the game keeps the counts it holds and its
  // next save writes a whole record over the damaged one.
  if (!state.damaged[2]) {
    data[doc_keys::player_ItemsData] = state.documents[2].empty() ? EmptyItemRecord() : state.documents[2];
  }
  data[doc_keys::Stats] = Statistics(state.documents[3]);
  data[doc_keys::Improve] = ImprovementDocument(improvements.value());
  // The supporter mark, by which the game shows the supporter days after every reload.
  const auto supporter = values.find(doc_keys::Supporter);
  data[doc_keys::Success] = supporter != values.end() && supporter->is_string() ? *supporter : BackendJson("0");
  data[doc_keys::Compras] = 0;
  if (values.contains(doc_keys::F2Energy)) data[doc_keys::F2Energy] = values[doc_keys::F2Energy];
  // The administrators' figures go only to an account the backend's own records give the
  // privileged role, whatever the game believes of itself.
  if (!config.privilegedRole.empty() && context.server().PlayerRole(context.playerId()) == config.privilegedRole) {
    data[doc_keys::AllStats] = AdministratorStatistics(context);
  }
  return ScriptResult::Data(std::move(data));
}

// Until the mailbox exists there is no failed claim to repair: the event only confirms.
ScriptResult FixMail(ScriptContext&) { return ScriptResult::Data(); }

}  // namespace

void RegisterStateScripts(ScriptTable& scripts, const BackendConfig& config) {
  auto shared = std::make_shared<const BackendConfig>(config);
  scripts.Register(events::LoadExits, [shared](ScriptContext& context) { return LoadExits(context, *shared); });
  scripts.Register(events::SaveExits, SaveExits);
  scripts.Register(events::FixMail, FixMail);
}

}  // namespace tri
