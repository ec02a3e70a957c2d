#pragma once

#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend/script_data.h"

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

// The list shuffle of the club list and the roster: a new list with the elements of `given` in
// random order, leaving `given` empty. Each draw takes one of the first count - 1 elements (the
// only one when one is left), so the last element always stays last.
template <typename T, typename Generator>
std::vector<T> DesordenarLista(std::vector<T>& given, Generator& random) {
  std::vector<T> result;
  result.reserve(given.size());
  while (!given.empty()) {
    const std::size_t upper = given.size() > 1 ? given.size() - 2 : 0;
    std::uniform_int_distribution<std::size_t> draw(0, upper);
    const std::size_t r = draw(random);
    result.push_back(std::move(given[r]));
    given.erase(given.begin() + static_cast<std::ptrdiff_t>(r));
  }
  return result;
}

template <typename T>
std::vector<T> DesordenarLista(std::vector<T>& given) {
  std::mt19937 random{std::random_device{}()};
  return DesordenarLista(given, random);
}

}  // namespace tri
