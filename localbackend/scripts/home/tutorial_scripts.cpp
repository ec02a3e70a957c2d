#include "localbackend/scripts/home/tutorial_scripts.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "localbackend/scripts/home/tutorial_store.h"
#include "localbackend/scripts/social/mail_store.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"
#include "protocol/tutorial_missions.h"

namespace tri {
namespace {

// The mail template of a tutorial prize; the mail's info is the mission's id.
constexpr std::string_view kTutorialPrizeTemplate = "16";
// A mail whose prize slots the player claims.
constexpr std::string_view kRewardMailKind = "2";

using Mission = TutorialMission;

constexpr std::string_view kMissionId = events::kTutorialMissionAttributes[0].name;

// The mission of an id text: the plain decimal id of one of the missions, or none.
const Mission* FindMission(std::string_view id_text) {
  const std::optional<std::int32_t> id = TryParseInt(id_text);
  return id ? FindTutorialMission(*id) : nullptr;
}

std::map<int, MissionState> ReadMissions(ScriptContext& context) {
  return ReadTutorialMissions(context.db(), context.playerId());
}

bool IsOpen(const Mission& mission, const std::map<int, MissionState>& missions) {
  if (mission.opensAfter == 0) return true;
  const auto before = missions.find(mission.opensAfter);
  return before != missions.end() && before->second.finished;
}

// The mission document the game mirrors: under the start's key and a mission's id, "1" while the
// mission runs; under the end's key and its id, a mark once it is finished. A finished mission
// carries no start mark at all, since the mission panel reads any start mark as "running" and
// would show a finished mission as both.
BackendJson TutorialDocument(const std::map<int, MissionState>& missions) {
  BackendJson doc = BackendJson::object();
  for (const auto& [id, state] : missions) {
    if (state.finished) {
      doc[std::string(events::TutoEnd.key) + std::to_string(id)] = "1";
    } else {
      doc[std::string(events::TutoIni.key) + std::to_string(id)] = state.running ? "1" : "0";
    }
  }
  return doc;
}

ScriptResult Reply(ScriptContext& context) {
  return ScriptResult::Data(BackendJson{{doc_keys::Tutorial, TutorialDocument(context)}});
}

ScriptResult TutoIni(ScriptContext& context) {
  const auto id_text = context.Text(kMissionId);
  if (!id_text) return context.AttributeError();
  const Mission* mission = FindMission(*id_text);
  if (!mission) return ScriptResult::Error(ApiError::Field(kMissionId, "INVALID"));
  const auto missions = ReadMissions(context);
  if (!IsOpen(*mission, missions)) return ScriptResult::Error(ApiError::Field(kMissionId, "LOCKED"));
  const auto current = missions.find(mission->id);
  if (current != missions.end() && current->second.finished) {
    return ScriptResult::Error(ApiError::Field(kMissionId, "FINISHED"));
  }
  if (!StartTutorialMission(context.db(), context.playerId(), mission->id)) {
    return ScriptResult::Error(BackendJson{{"error", "the tutorial could not be stored"}});
  }
  return Reply(context);
}

// Ends a running mission and mails its prize. The mail goes out only when this request is the
// one that recorded the end: a repeated end, or a second device ending the same mission, finds
// it finished and mails nothing more. Such an end answers the document as it stands.
ScriptResult TutoEnd(ScriptContext& context) {
  const auto id_text = context.Text(kMissionId);
  if (!id_text) return context.AttributeError();
  const Mission* mission = FindMission(*id_text);
  if (!mission) return ScriptResult::Error(ApiError::Field(kMissionId, "INVALID"));
  if (!IsOpen(*mission, ReadMissions(context))) return ScriptResult::Error(ApiError::Field(kMissionId, "LOCKED"));
  const std::optional<bool> finished_now = FinishTutorialMission(context.db(), context.playerId(), mission->id);
  if (!finished_now) return ScriptResult::Error(BackendJson{{"error", "the tutorial could not be stored"}});
  if (*finished_now) {
    Mail mail;
    mail.playerId = context.playerId();
    mail.templateId = std::string(kTutorialPrizeTemplate);
    mail.kind = std::string(kRewardMailKind);
    mail.info = std::to_string(mission->id);
    for (std::size_t i = 0; i < mission->prizes.size(); ++i) {
      if (!HoldsPrize(mission->prizes[i])) continue;
      mail.prizes[i] = {std::string(mission->prizes[i].code), std::string(mission->prizes[i].amount)};
    }
    if (SendMail(context.server(), std::move(mail)).empty()) {
      return ScriptResult::Error(BackendJson{{"error", "the prize mail could not be stored"}});
    }
  }
  return Reply(context);
}

}  // namespace

BackendJson TutorialDocument(ScriptContext& context) { return TutorialDocument(ReadMissions(context)); }

void RegisterTutorialScripts(ScriptTable& scripts) {
  scripts.Register(events::TutoIni, TutoIni);
  scripts.Register(events::TutoEnd, TutoEnd);
  scripts.Register(events::LoadTuto, Reply);
}

}  // namespace tri
