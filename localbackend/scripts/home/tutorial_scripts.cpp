#include "localbackend/scripts/home/tutorial_scripts.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/sql_database.h"
#include "platform/backend/event_catalogue.h"
#include "platform/text/numbers.h"

namespace tri {
namespace {

constexpr int kMissionCount = 23;
// The mail template of a tutorial prize; its "Info" is the mission's id.
constexpr std::string_view kTutorialPrizeTemplate = "16";
// A mail whose prize slots the player claims.
constexpr std::string_view kRewardMailKind = "2";

struct Prize {
  std::string_view type;
  std::string_view amount;
};

struct Mission {
  int id;
  // The main mission whose end opens this one; 0 for a mission open from the start.
  int opensAfter;
  std::array<Prize, 3> prizes;
};

// The main chain runs 1 → … → 8 → 20 → 21 → 22 → 9 → 10; the recommended mission 11 and the
// optional ones are open from the start. Mission 20 follows mission 8 only, never the optional
// mission 19 that precedes it by number.
constexpr std::array<Mission, kMissionCount> kMissions{{
    {1, 0, {{{"2", "5000"}, {"5", "10"}, {"18", "2"}}}},
    {2, 1, {{{"2", "5000"}, {"5", "10"}}}},
    {3, 2, {{{"2", "5000"}, {"5", "10"}, {"19", "1"}}}},
    {4, 3, {{{"2", "5000"}, {"5", "10"}, {"18", "1"}}}},
    {5, 4, {{{"2", "5000"}, {"5", "10"}, {"20", "1"}}}},
    {6, 5, {{{"2", "25000"}, {"5", "10"}, {"21", "1"}}}},
    {7, 6, {{{"2", "10000"}, {"5", "10"}}}},
    {8, 7, {{{"2", "5000"}, {"5", "10"}, {"19", "1"}}}},
    {9, 22, {{{"2", "5000"}, {"5", "50"}, {"21", "1"}}}},
    {10, 9, {{{"2", "50000"}, {"5", "20"}, {"22", "1"}}}},
    {11, 0, {{{"2", "10000"}, {"5", "20"}}}},
    {12, 0, {{{"5", "10"}, {"19", "1"}}}},
    {13, 0, {{{"5", "20"}}}},
    {14, 0, {{{"2", "10000"}}}},
    {15, 0, {{{"5", "10"}}}},
    {16, 0, {{{"5", "10"}}}},
    {17, 0, {{{"5", "10"}}}},
    {18, 0, {{{"5", "10"}}}},
    {19, 0, {{{"5", "10"}}}},
    {20, 8, {{{"5", "10"}, {"40", "5"}}}},
    {21, 20, {{{"5", "10"}, {"2", "20000"}, {"25", "2"}}}},
    {22, 21, {{{"5", "40"}, {"2", "50000"}}}},
    {23, 0, {{{"5", "100"}, {"40", "5"}}}},
}};

// The mission of an "IdTuto" text: the plain decimal id of one of the 23 missions, or none.
const Mission* FindMission(std::string_view id_text) {
  const std::optional<std::int32_t> id = TryParseInt(id_text);
  if (!id || *id < 1 || *id > kMissionCount) return nullptr;
  return &kMissions[static_cast<std::size_t>(*id - 1)];
}

struct MissionState {
  bool running = false;
  bool finished = false;
};

std::map<int, MissionState> ReadMissions(ScriptContext& context) {
  std::map<int, MissionState> missions;
  SqlStatement row = context.db().Query(
      "SELECT mission, running, finished FROM tutorial_missions WHERE player_id = ?1 ORDER BY mission",
      context.playerId());
  while (row.Next()) missions[static_cast<int>(row.Int(0))] = {row.Int(1) != 0, row.Int(2) != 0};
  return missions;
}

bool IsOpen(const Mission& mission, const std::map<int, MissionState>& missions) {
  if (mission.opensAfter == 0) return true;
  const auto before = missions.find(mission.opensAfter);
  return before != missions.end() && before->second.finished;
}

// The document "Tutorial" the game mirrors: "TutoIni"+id is "1" while the mission runs and "0"
// once it ended; "TutoEnd"+id is present once it is finished.
BackendJson TutorialDocument(const std::map<int, MissionState>& missions) {
  BackendJson doc = BackendJson::object();
  for (const auto& [id, state] : missions) {
    doc["TutoIni" + std::to_string(id)] = state.running ? "1" : "0";
    if (state.finished) doc["TutoEnd" + std::to_string(id)] = "1";
  }
  return doc;
}

ScriptResult Reply(ScriptContext& context) {
  return ScriptResult::Data(BackendJson{{"Tutorial", TutorialDocument(ReadMissions(context))}});
}

ScriptResult TutoIni(ScriptContext& context) {
  const auto id_text = context.Text("IdTuto");
  if (!id_text) return context.AttributeError();
  const Mission* mission = FindMission(*id_text);
  if (!mission) return ScriptResult::Error(ApiError::Field("IdTuto", "INVALID"));
  const auto missions = ReadMissions(context);
  if (!IsOpen(*mission, missions)) return ScriptResult::Error(ApiError::Field("IdTuto", "LOCKED"));
  const auto current = missions.find(mission->id);
  if (current != missions.end() && current->second.finished) {
    return ScriptResult::Error(ApiError::Field("IdTuto", "FINISHED"));
  }
  if (!context.db().Execute("INSERT INTO tutorial_missions (player_id, mission, running, finished) VALUES (?1, ?2, 1, 0)"
                            " ON CONFLICT (player_id, mission) DO UPDATE SET running = 1",
                            context.playerId(), mission->id)) {
    return ScriptResult::Error(BackendJson{{"error", "the tutorial could not be stored"}});
  }
  return Reply(context);
}

// Ends a running mission and mails its prize. The end is recorded by an update that only a
// running, unfinished mission matches, and the mail goes out only when that update changed the
// row: a repeated end, or a second device ending the same mission, finds it finished and
// mails nothing more. Such an end answers the document as it stands.
ScriptResult TutoEnd(ScriptContext& context) {
  const auto id_text = context.Text("IdTuto");
  if (!id_text) return context.AttributeError();
  const Mission* mission = FindMission(*id_text);
  if (!mission) return ScriptResult::Error(ApiError::Field("IdTuto", "INVALID"));
  if (!IsOpen(*mission, ReadMissions(context))) return ScriptResult::Error(ApiError::Field("IdTuto", "LOCKED"));
  if (!context.db().Execute("UPDATE tutorial_missions SET running = 0, finished = 1"
                            " WHERE player_id = ?1 AND mission = ?2 AND running = 1 AND finished = 0",
                            context.playerId(), mission->id)) {
    return ScriptResult::Error(BackendJson{{"error", "the tutorial could not be stored"}});
  }
  if (context.db().Changes() == 1) {
    Mail mail;
    mail.playerId = context.playerId();
    mail.templateId = std::string(kTutorialPrizeTemplate);
    mail.kind = std::string(kRewardMailKind);
    mail.info = std::to_string(mission->id);
    for (std::size_t i = 0; i < mission->prizes.size(); ++i) {
      if (mission->prizes[i].type.empty()) continue;
      mail.prizes[i] = {std::string(mission->prizes[i].type), std::string(mission->prizes[i].amount)};
    }
    if (SendMail(context.server(), std::move(mail)).empty()) {
      return ScriptResult::Error(BackendJson{{"error", "the prize mail could not be stored"}});
    }
  }
  return Reply(context);
}

}  // namespace

void RegisterTutorialScripts(ScriptTable& scripts) {
  scripts.Register(events::TutoIni, TutoIni);
  scripts.Register(events::TutoEnd, TutoEnd);
  scripts.Register(events::LoadTuto, Reply);
}

}  // namespace tri
