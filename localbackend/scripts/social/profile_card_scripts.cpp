#include "localbackend/scripts/social/profile_card_scripts.h"

#include <optional>
#include <string>

#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/league_scripts.h"
#include "localbackend/scripts/shared/player_summary.h"
#include "localbackend/text_rules.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

// A flag goes by the same key in the card as in the events that carry one.
constexpr std::string_view kFlagKey = events::kFansAttributes[1].name;

// The card's name is a player id or a display name; an id is tried first, since an id names one
// player for good while a display name can change hands. The card names the player under the
// same key the request names them by.
ScriptResult Profile3(ScriptContext& context) {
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
                   {doc_keys::LastSeen, player.lastSeenMs},
                   {doc_keys::ownMsg, player.message},
                   {doc_keys::SeekClub, player.seeksClub},
                   {"playerID", player_id}};
  // The shown player's club, and whether the viewer asked to join it.
  AddClubCardKeys(context, player_id, card);
  if (const ApiStatus league = AddLeagueCardKeys(context.server(), player_id, card); !league) {
    return ScriptResult::Error(league.error());
  }
  return ScriptResult::Data(BackendJson{{doc_keys::ProfileData, std::move(card)}});
}

}  // namespace

void RegisterProfileCardScripts(ScriptTable& scripts) { scripts.Register(events::Profile3, Profile3); }

}  // namespace tri
