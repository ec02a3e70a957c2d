/*
 * Lets a club member with the right to change the club's options choose its logo. The checks run
 * from the posted text to the club, the caller's rights and finally the logos on offer, and the
 * first that fails names the refusal; the write comes last.
 */
#include "localbackend/scripts/shop/logo_scripts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/club_store.h"
#include "localbackend/scripts/shop/avatar_scripts.h"
#include "platform/rules/avatar_offer.h"
#include "protocol/events/shop.h"

namespace tri {
namespace {

ScriptResult LogoRefused(std::string_view code) {
  return ScriptResult::Error(ApiError::Field(events::kSaveLogoAttributes[0].name, code));
}

ScriptResult SaveLogo(ScriptContext& context, const std::vector<std::string>& exclusive) {
  const std::optional<std::string> logo = context.Text(events::kSaveLogoAttributes[0].name);
  if (!logo) return context.AttributeError();
  if (logo->empty()) return LogoRefused("INVALID");
  SqlDatabase& db = context.db();
  const std::optional<std::string> team = ClubOfPlayer(db, context.playerId());
  // A player in no club and a club id without a record both end as NOT_MEMBER.
  const std::optional<ClubRecord> club = team ? FindClub(db, *team) : std::nullopt;
  if (!club) return LogoRefused("NOT_MEMBER");
  // Leadership comes from the club's record and the rank from the membership; a member without a
  // rank gets an empty one.
  const ClubSeat seat{club->leaderId == context.playerId(),
                      MemberRank(db, club->teamId, context.playerId()).value_or("")};
  if (!ClubRightAllows(ClubAction::Options, seat)) return LogoRefused("NOT_ALLOWED");
  AvatarOfferInputs inputs;
  // Only the club inputs are filled; the caller's own level and ranks are left at their defaults.
  inputs.club = club->teamId;
  inputs.exclusiveClubs = exclusive;
  const std::vector<std::string> offered = OfferedClubLogos(inputs);
  if (std::find(offered.begin(), offered.end(), *logo) == offered.end()) return LogoRefused("NOT_OFFERED");
  if (!SetClubLogo(db, club->teamId, *logo) || ClubStoreFailed(db)) return ScriptResult::Error(StorageError(db));
  return ScriptResult::Data();
}

}  // namespace

void RegisterLogoScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The exclusive list is built once, at registration, by the same function the avatar script
  // uses, so both read its positions alike.
  scripts.Register(events::SaveLogo, [exclusive = ExclusiveClubIds(config)](ScriptContext& context) {
    return SaveLogo(context, exclusive);
  });
}

}  // namespace tri
