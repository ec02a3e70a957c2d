#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tri {

// Where a kind's rows come from.
enum class RankReply {
  None,         // no such kind: nothing is sent
  Standings,    // a standings reply ({"Actives", "ActivesMe", ...})
  Leaderboard,  // a leaderboard page and the player's own entry
  Records,      // "getRecords", then the race's leaderboard
  PlayerSearch,
  Lists,  // an event read by the points, player or club lists
};

// What the refresh sets before it sends.
enum class HelpTempSet { Keep, CurrentSeason, AllSeasons };

// One ranking kind: the title the refresh writes, its page size (0 for the standard page:
// 100, or 200 for the privileged role), its reply family and its side effects.
struct RankingKind {
  int kind = -1;
  std::string_view title;  // a key of the texts table; empty keeps the opener's title
  int page = 0;
  RankReply reply = RankReply::None;
  HelpTempSet helpTemp = HelpTempSet::Keep;
  std::string_view closes;  // the own-row panel the kind closes
  bool showsWTT = false;
  bool showsNamePanel = false;
  bool hidesNoTimePanel = false;
};

// The kind of `RankType`; kind -1 with RankReply::None for a value that names none.
const RankingKind& RankingKindTable(int kind);
// Every kind of the table, in order.
std::span<const RankingKind> RankingKinds();

// The standard page size.
inline constexpr int kStandardPage = 100;
inline constexpr int kPrivilegedPage = 200;

// A leaderboard's short code with its partitions: the base name, then for each partition a
// point, its name, a point and its value ("EventT.Event.3.Temp.5").
std::string PartitionedShortCode(std::string_view base,
                                 std::initializer_list<std::pair<std::string_view, std::string_view>> partitions);

// The kinds whose rows show a race time.
bool IsTimeKind(int kind);
// The kinds that compare with the previous standings.
bool ReadsPreviousStandings(int kind);
// Kinds whose flags are whole sprite paths (club logos and marks).
bool FlagIsSpritePath(int kind);
// Kinds of the club lists, whose rows open the club's card.
bool IsClubKind(int kind);

}  // namespace tri
