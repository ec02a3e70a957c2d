#include "localbackend/scripts/rankings/activity_list_scripts.h"

#include <optional>
#include <string>

#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/rankings.h"

// No activity stamp, events-run count or club result is kept by this backend yet, so
// these lists answer in their shapes with no rows, once the request is well formed and, for the
// administrators' lists, the caller may see them.
namespace tri {
namespace {

ScriptResult EmptyIndexedList() {
  return ScriptResult::Data(
      BackendJson{{doc_keys::Actives, BackendJson::object()}, {doc_keys::ActivesMe, BackendJson::object()}});
}

ScriptResult EmptyList(std::string_view key) { return ScriptResult::Data(BackendJson{{key, BackendJson::array()}}); }

ScriptResult EmptyPointsList() {
  return ScriptResult::Data(
      BackendJson{{doc_keys::Actives, BackendJson::array()}, {doc_keys::ActivesMe, BackendJson::array()}});
}

// Refuses a request whose named attributes are not all whole numbers ("-1" included).
template <std::size_t N>
std::optional<ScriptResult> RefuseNonIntegers(ScriptContext& context, const events::AttributeSpec (&names)[N],
                                              std::initializer_list<std::string_view> numeric) {
  for (const events::AttributeSpec& attribute : names) {
    const std::optional<std::string> text = context.Text(attribute.name);
    if (!text) return context.AttributeError();
    bool must_be_number = false;
    for (std::string_view name : numeric) must_be_number = must_be_number || name == attribute.name;
    if (must_be_number && !TryParseLong(*text)) return ScriptResult::Error(ApiError::Field(attribute.name, "INVALID"));
  }
  return std::nullopt;
}

}  // namespace

void RegisterActivityListScripts(ScriptTable& scripts, const BackendConfig& config) {
  const std::string privileged = config.privilegedRole;
  auto privileged_only = [privileged](ScriptContext& context) {
    if (privileged.empty() || context.server().PlayerRole(context.playerId()) != privileged) {
      return ScriptResult::Error(ApiError::Message("not allowed"));
    }
    return EmptyIndexedList();
  };
  scripts.Register(events::getActives, [](ScriptContext&) { return EmptyIndexedList(); });
  scripts.Register(events::getActivesWC, [](ScriptContext&) { return EmptyIndexedList(); });
  scripts.Register(events::getActivesSC, [](ScriptContext&) { return EmptyIndexedList(); });
  scripts.Register(events::getTEvents, [](ScriptContext&) { return EmptyIndexedList(); });
  scripts.Register(events::UserNews, privileged_only);
  scripts.Register(events::UserInactives, privileged_only);
  scripts.Register(events::getMulePlayer, [privileged_only](ScriptContext& context) {
    ScriptResult allowed = privileged_only(context);
    if (!allowed.ok()) return allowed;
    return EmptyList(doc_keys::Actives);
  });

  scripts.Register(events::getActivesClubs, [](ScriptContext&) { return EmptyList("ClubList"); });
  // "getDonation" is the club office's (competitions/club_office_scripts.cpp).
  scripts.Register(events::getClubPoints, [](ScriptContext& context) {
    if (auto refusal = RefuseNonIntegers(context, events::kGetClubPointsAttributes, {"Temp"})) return *refusal;
    return EmptyPointsList();
  });
  scripts.Register(events::GetTClubPoints, [](ScriptContext& context) {
    if (auto refusal = RefuseNonIntegers(context, events::kGetTClubPointsAttributes, {"Day", "Temp"})) {
      return *refusal;
    }
    return EmptyPointsList();
  });
  scripts.Register(events::getClubTrial, [](ScriptContext& context) {
    if (auto refusal = RefuseNonIntegers(context, events::kGetClubTrialAttributes, {"ClubTrial", "Day", "Temp"})) {
      return *refusal;
    }
    return EmptyList("Active");
  });
  scripts.Register(events::getClubTrialTime, [](ScriptContext& context) {
    if (auto refusal =
            RefuseNonIntegers(context, events::kGetClubTrialTimeAttributes, {"Day", "Temp", "IdClubEvent"})) {
      return *refusal;
    }
    return EmptyList("Data");
  });
}

}  // namespace tri
