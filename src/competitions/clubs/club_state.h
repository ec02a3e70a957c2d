#pragma once

#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend/script_data.h"
#include "platform/lists/shuffle.h"

namespace tri {

// A club member's rank, as the member list and the club screen read it: the leader by id
// (whatever his rank text), "1" a sub-leader, "2" a member, "" a new member. The founder's "0"
// grants nothing beyond the lead he holds by id.
enum class ClubRole { Leader, SubLeader, Member, NewMember, Founder, Other };
ClubRole ClubRoleOf(std::string_view player_id, std::string_view status, std::string_view leader_id);
// Leader or sub-leader: who sees the requests and the club's options.
bool ManagesClub(ClubRole role);

// Orders the members for the member list, highest first: by "Lvl" as a whole number for a sort
// of 0 or below, else by "Attr" + sort as a decimal number. A value that is no number sorts as
// 0 (and is logged once per list); a sort above 7 sorts by level.
void SortClubMembers(std::vector<ScriptData>& members, int sort);

}  // namespace tri
