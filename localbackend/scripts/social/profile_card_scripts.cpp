#include "localbackend/scripts/social/profile_card_scripts.h"

#include <optional>
#include <string>

#include "localbackend/scripts/shared/player_summary.h"
#include "localbackend/text_rules.h"
#include "platform/backend/event_catalogue.h"

namespace tri {
namespace {

// "Name" is a player id or a display name; an id is tried first, since an id names one player
// for good while a display name can change hands.
ScriptResult Profile3(ScriptContext& context) {
  const std::optional<std::string> name = context.Text("Name");
  if (!name) return context.AttributeError();
  if (name->empty() || CodePointCount(*name) > kMaxNameLength) {
    return ScriptResult::Error(ApiError::Field("Name", "INVALID"));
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
  return ScriptResult::Data(BackendJson{{"ProfileData",
                                         {{"Name", player.displayName},
                                          {"Lvl", player.level},
                                          {"Flag", player.flag},
                                          {"Club", player.club},
                                          {"LastSeen", player.lastSeenMs},
                                          {"ownMsg", player.message},
                                          {"SeekClub", player.seeksClub}}}});
}

}  // namespace

void RegisterProfileCardScripts(ScriptTable& scripts) { scripts.Register(events::Profile3, Profile3); }

}  // namespace tri
