/*
 * Moves money between players and their club's two office lines and reports the season's
 * donations. Each handler first resolves the caller's own club through NamedOwnClub and refuses on
 * the first rule that fails. The two paying handlers then change a local copy of the ClubRecord,
 * write it back with SetClubOffice and build the reply from that same copy. A donation also goes
 * into the player document, where the day-end reset registered at the bottom clears its mark. The
 * two bonus functions only compare a club record with a game day.
 */
#include "localbackend/scripts/competitions/club_office_scripts.h"

#include <optional>
#include <string>

#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/shared/day_end_resets.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/server_calendar.h"
#include "protocol/club_office.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

ScriptResult OfficeRefusal(std::string_view field, std::string_view code) {
  return ScriptResult::Error(ApiError::Field(field, code));
}

// Shows the record exactly as passed, so callers must update their copy of the club before they
// call this.
BackendJson OfficeReply(const ClubRecord& club) {
  return BackendJson{
      {"teamPay1", club.pay1}, {"teamPay2", club.pay2}, {"teamLv1", club.level1}, {"teamLv2", club.level2}};
}

// The setters' outcome is not tested where they are called. A failed write shows only here, in the
// database's failure state, and `data` is then dropped.
ScriptResult StoredOrFailed(ScriptContext& context, BackendJson data) {
  if (ClubStoreFailed(context.db())) return ScriptResult::Error(StorageError(context.db()));
  return ScriptResult::Data(std::move(data));
}

// One donation a game day, of amounts the club's lines offer. The coins are the game's own: the
// next state save carries what the player has left.
ScriptResult Donate(ScriptContext& context, const BackendConfig& config) {
  const std::optional<std::int32_t> pay1 = context.Int(events::kSendPayAttributes[1].name);
  const std::optional<std::int32_t> pay2 = context.Int(events::kSendPayAttributes[2].name);
  std::optional<ScriptResult> refusal;
  std::optional<OwnClub> own = NamedOwnClub(context, refusal);
  // A missing amount is reported ahead of the club's refusal. `refusal` is filled whenever `own`
  // is empty, which is what makes the dereference on the next line valid.
  if (!pay1 || !pay2) return context.AttributeError();
  if (!own) return *refusal;
  ClubRecord& club = own->club;
  if (!OfficeAmountOffered(1, club.level1, *pay1)) return OfficeRefusal("Pay1", "INVALID");
  if (!OfficeAmountOffered(2, club.level2, *pay2)) return OfficeRefusal("Pay2", "INVALID");
  // Day and season come from one clock reading, so they cannot fall on different sides of a day
  // change.
  const std::int64_t now = context.NowMillis();
  const std::int64_t today = GameDayAt(now);
  const int season = CalendarAt(now, config.season.firstSeasonYear, config.season.firstSeasonMonth).season;
  // No value means the store failed, false that the player has already given today. Recording
  // comes before the lines move, so a second donation is refused with the club's totals untouched.
  const std::optional<bool> recorded =
      RecordClubDonation(context.db(), context.playerId(), today, club.teamId, season, *pay1, *pay2);
  if (!recorded) return ScriptResult::Error(StorageError(context.db()));
  if (!*recorded) return OfficeRefusal("ClubID", "DONATED_TODAY");
  const OfficeLine line1 = DonateToLine(1, {club.level1, club.pay1}, *pay1);
  const OfficeLine line2 = DonateToLine(2, {club.level2, club.pay2}, *pay2);
  club.level1 = line1.level;
  club.pay1 = line1.total;
  club.level2 = line2.level;
  club.pay2 = line2.total;
  SetClubOffice(context.db(), club.teamId, club.pay1, club.pay2, club.level1, club.level2);
  const ApiResult<BackendJson> updated =
      UpdatePlayerDocument(context.server(), context.playerId(), [&](BackendJson& values) -> ApiStatus {
        // Resets still due must run before the mark is set. Run later, they would put ClubDonation
        // back to 0 and show today's donation as not made.
        RunDayEndResets(context, values);
        const std::optional<std::int64_t> given = StoredCounter(values, "FinDCoins", 0);
        if (!given) return ApiError::Message("a stored donation counter is not a number");
        values["ClubDonation"] = 1;
        // Both amounts go into one counter: 300 stored with payments of 100 and 50 becomes 450.
        values["FinDCoins"] = *given + *pay1 + *pay2;
        return Done{};
      });
  if (!updated) return ScriptResult::Error(updated.error());
  return StoredOrFailed(context, BackendJson{{"OK", OfficeReply(club)}});
}

// The club bonus: bought by the leader or a sub-leader from reward line level 5, at most twice
// a season and once a day, at the price the line's level gives, paid from line 2's total.
ScriptResult BuyBonus(ScriptContext& context) {
  const std::optional<std::int64_t> pay = context.Long(events::kSendPayBonusAttributes[1].name);
  std::optional<ScriptResult> refusal;
  std::optional<OwnClub> own = NamedOwnClub(context, refusal);
  if (!pay) return context.AttributeError();
  if (!own) return *refusal;
  ClubRecord& club = own->club;
  const std::int64_t today = GameDayAt(context.NowMillis());
  if (!ClubRightAllows(ClubAction::Bonus, own->seat)) return OfficeRefusal("ClubID", "NOT_ALLOWED");
  if (club.level2 < kClubBonusLevel) return OfficeRefusal("ClubID", "LEVEL");
  const int count = ClubBonusCount(club, today);
  if (count >= kClubBonusesPerSeason) return OfficeRefusal("ClubID", "SEASON_LIMIT");
  if (ClubBonusOn(club, today)) return OfficeRefusal("ClubID", "ON_TODAY");
  const std::int64_t price = ClubBonusPrice(club.level2);
  // The price must be the one for the club's present level, so a request made with another level's
  // price is refused and not charged differently.
  if (*pay != price) return OfficeRefusal("Pay", "INVALID");
  if (club.pay2 < price) return OfficeRefusal("Pay", "SHORT");
  // Only the total pays; the level stays. A total of 900 at a price of 400 leaves 500 on the same
  // level.
  club.pay2 -= price;
  SetClubOffice(context.db(), club.teamId, club.pay1, club.pay2, club.level1, club.level2);
  // The count is stored with its month. In a new month ClubBonusCount gives 0, so this writes 1
  // under the new month and the old count never needs clearing.
  SetClubBonus(context.db(), club.teamId, count + 1, static_cast<int>(GameMonthOf(today)), today);
  BackendJson ok = OfficeReply(club);
  ok["ClubBonus"] = count + 1;
  return StoredOrFailed(context, BackendJson{{"OK", std::move(ok)}});
}

// No rank is asked for: whoever belongs to the club may see the list.
ScriptResult Donations(ScriptContext& context, const BackendConfig& config) {
  std::optional<ScriptResult> refusal;
  const std::optional<OwnClub> own = NamedOwnClub(context, refusal);
  if (!own) return *refusal;
  const int season =
      CalendarAt(context.NowMillis(), config.season.firstSeasonYear, config.season.firstSeasonMonth).season;
  BackendJson list = BackendJson::array();
  for (const MemberDonations& member : SeasonDonations(context.db(), own->club.teamId, season)) {
    list.push_back(BackendJson{{"displayName", member.displayName},
                               {"friendId", member.playerId},
                               {"donation1", member.pay1},
                               {"donation2", member.pay2}});
  }
  return StoredOrFailed(context, BackendJson{{doc_keys::Grupo, std::move(list)}});
}

}  // namespace

// A count stored under another month is void: a bonus of 2 bought last month reads as 0 now.
int ClubBonusCount(const ClubRecord& club, std::int64_t game_day) {
  return club.bonusSeason == GameMonthOf(game_day) ? club.bonus : 0;
}

// An exact match of the day, so the bonus ends by itself when the game day changes.
bool ClubBonusOn(const ClubRecord& club, std::int64_t game_day) { return club.bonusDay == game_day; }

void RegisterClubOfficeScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The handlers outlive this call, so they capture the pointer KeepConfig returns and not the
  // `config` argument.
  const BackendConfig* shared = &scripts.KeepConfig(config);
  scripts.Register(events::SendPay, [shared](ScriptContext& context) { return Donate(context, *shared); });
  scripts.Register(events::SendPayBonus, BuyBonus);
  scripts.Register(events::getDonation, [shared](ScriptContext& context) { return Donations(context, *shared); });
  // The day's donation mark starts again each game day.
  scripts.AddDayEndReset("club donation today", [](BackendJson& values) { values["ClubDonation"] = 0; });
}

}  // namespace tri
