#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"
#include "localbackend/scripts/competitions/club_store.h"

namespace tri {

// What a club member may do to another, by the table of the club's ranks. The leader is the
// club's leader by id, whatever his rank text; "1" is a sub-leader, "2" a member, "" a new member
// and "0" the founder's rank, which grants nothing of its own.
enum class ClubAction {
  Requests,  // see, accept and decline join requests
  Options,   // the automatic roster
  Messages,  // the club's messages
  Type,      // private or public
  HandOver,  // the lead, to a sub-leader
  Expel,
  Promote,
  Demote,
  Bonus,  // buy the club bonus
};

struct ClubSeat {
  bool leader = false;
  std::string rank;
};

// Whether `actor` may do `action` to `target` (the target is ignored for the actions on the club
// itself). Nobody acts on himself: callers pass distinct players.
bool ClubRightAllows(ClubAction action, const ClubSeat& actor, const ClubSeat& target = {});

// The caller's own club with his seat in it, when the event's "ClubID" names it; otherwise none
// and the refusal to answer (the attribute error, or "ClubID" INVALID) in `refusal`.
struct OwnClub {
  ClubRecord club;
  ClubSeat seat;
};
std::optional<OwnClub> NamedOwnClub(ScriptContext& context, std::optional<ScriptResult>& refusal);

// Capacity of a club whose office line 1 is at `level1`.
int ClubCapacity(const ClubRules& rules, int level1);

// Adds the player's club document to a reply: the club keys merged into its "player_Data"
// (made when absent) with "ClubBlock" (game days left) and "ShowStats", and at the top level
// "ClubImg", "ClubStatus", "ClubRequest", "ClubDataEvent" and "ClubData". `for_load` adds the
// reload's extras to "ClubData", among them "ClubisDone", which hands the day's roster to the
// first member who reloads. A player without a club gets empty club keys.
ApiStatus AddClubDocument(ScriptContext& context, const ClubRules& rules, BackendJson& reply, bool for_load);

// The club's card keys of a player's card: "Club", "ClubID", "ClubImg" and "PRequest" (whether
// the viewer asked to join it), merged into `card`.
void AddClubCardKeys(ScriptContext& context, std::string_view shown_player, BackendJson& card);

// The club events, the founding of "Club" teams and the clubs' day-end reset.
void RegisterClubScripts(ScriptTable& scripts, const ClubRules& rules);

}  // namespace tri
