/*
 * Describes the ranking kinds with one constant table, and answers lookups, group tests and
 * leaderboard code building from it. A lookup goes by the number stored in a row and not by the
 * row's position, so the numbering may have gaps. The group tests keep their own lists of numbers,
 * so a new kind has to be entered in the table and in each group it belongs to. The references and
 * spans handed out point at static data and stay valid while the program runs.
 */
#include "rankings/ranking_kinds.h"

#include <algorithm>
#include <array>

namespace tri {
namespace {

using R = RankReply;
using H = HelpTempSet;

// The two own-row panels a kind can close: kinds 23 and 42 name this one, kinds 43 and 44 the
// popup's.
constexpr std::string_view kOwnTabRow = "OneMeTimePanel";
constexpr std::string_view kOwnPopupRow = "OneMeETimePanel";

// kind, title, page (0 the standard one), reply, HelpTemp, own-row panel closed, WTT button,
// name panel, popup notice hidden.
constexpr RankingKind K(int kind, std::string_view title, int page, RankReply reply, HelpTempSet help = H::Keep,
                        std::string_view closes = "", bool wtt = false, bool name_panel = false,
                        bool hides_notice = false) {
  return RankingKind{kind, title, page, reply, help, closes, wtt, name_panel, hides_notice};
}

// Number 49 is not used, so position and kind part ways there: the row at index 49 holds kind 50.
// Indexing this array by kind would give wrong rows from that point on.
const RankingKind kKinds[] = {
    K(0, "Niveles", 0, R::Leaderboard),
    K(1, "Fans", 0, R::Standings),
    K(2, "PHis", 0, R::Standings),
    K(3, "PTemp", 0, R::Standings),
    K(4, "WTT", 0, R::Standings, H::Keep, "", true),
    K(5, "", 0, R::Records),
    // Kind 6's title depends on the view; the request chooses it.
    K(6, "", 0, R::Standings, H::Keep, "", false, true),
    K(7, "", 0, R::Leaderboard, H::Keep, "", false, false, true),
    K(8, "TrainC", 100, R::Lists),
    K(9, "TrialC", 100, R::Lists),
    K(10, "", 20, R::Standings),
    K(11, "", 20, R::Standings),
    K(12, "", 20, R::Lists),
    K(13, "", 20, R::Lists),
    K(14, "", 20, R::Standings),
    K(15, "", 20, R::Standings),
    K(16, "", 50, R::Lists),
    K(17, "", 100, R::Lists),
    K(18, "", 100, R::Lists),
    // Seasons up to 17 are read from their leaderboard, later ones from the standings.
    K(19, "PTemp", 0, R::Standings),
    K(20, "", 0, R::Leaderboard),
    K(21, "PClub", 100, R::Lists, H::CurrentSeason),
    K(22, "PHisC", 100, R::Lists, H::AllSeasons),
    K(23, "", 100, R::Lists, H::Keep, kOwnTabRow),
    K(24, "", 200, R::Lists),
    K(25, "PClub", 100, R::Lists),
    K(26, "", 100, R::Lists),
    K(27, "TrainT", 100, R::Lists),
    K(28, "TrialT", 100, R::Lists),
    K(29, "", 100, R::Lists, H::CurrentSeason),
    K(30, "", 200, R::Lists),
    K(31, "", 200, R::Lists),
    K(32, "Sub18", 100, R::Lists, H::CurrentSeason),
    K(33, "Sub23", 100, R::Lists, H::CurrentSeason),
    K(34, "Sub18", 100, R::Lists),
    K(35, "Sub23", 100, R::Lists),
    K(36, "", 100, R::Lists),
    K(37, "", 100, R::Lists),
    K(38, "", 100, R::Lists),
    K(39, "", 20, R::PlayerSearch),
    K(40, "", 100, R::Lists),
    K(41, "", 100, R::Lists),
    K(42, "REventos", 100, R::Lists, H::Keep, kOwnTabRow),
    K(43, "", 100, R::Lists, H::Keep, kOwnPopupRow),
    K(44, "", 100, R::Lists, H::Keep, kOwnPopupRow),
    K(45, "", 20, R::Standings),
    K(46, "Sub35", 100, R::Lists, H::CurrentSeason),
    K(47, "", 100, R::Lists),
    K(48, "Sub35", 100, R::Lists),
    K(50, "Eventos", 100, R::Lists),
    K(51, "Sub18", 100, R::Lists, H::CurrentSeason),
    K(52, "Sub23", 100, R::Lists, H::CurrentSeason),
    K(53, "Sub35", 100, R::Lists, H::CurrentSeason),
    K(54, "Sub20", 100, R::Lists, H::CurrentSeason),
    K(55, "", 100, R::Lists),
    K(56, "Sub20", 100, R::Lists, H::CurrentSeason),
    K(57, "Sub20", 100, R::Lists),
    K(58, "PTemp", 0, R::Standings),
    K(59, "", 0, R::Standings),
};

// Static, so that a failed lookup can return a reference to it; the struct's defaults supply the
// -1 and RankReply::None.
const RankingKind kNoKind{};

bool OneOf(int kind, std::initializer_list<int> kinds) { return std::ranges::find(kinds, kind) != kinds.end(); }

}  // namespace

// The first match wins, so a second row with the same number would never be reached. Kind 49 runs
// through the whole table and gets kNoKind.
const RankingKind& RankingKindTable(int kind) {
  for (const RankingKind& k : kKinds) {
    if (k.kind == kind) return k;
  }
  return kNoKind;
}

std::span<const RankingKind> RankingKinds() { return kKinds; }

// Partitions are joined in the order given, so swapping Event and Temp yields a different code.
// With no partitions the base comes back unchanged, and a point inside a value is not escaped.
std::string PartitionedShortCode(std::string_view base,
                                 std::initializer_list<std::pair<std::string_view, std::string_view>> partitions) {
  std::string code(base);
  for (const auto& [name, value] : partitions) {
    code += '.';
    code += name;
    code += '.';
    code += value;
  }
  return code;
}

bool IsTimeKind(int kind) { return OneOf(kind, {5, 6, 7, 10, 14, 20, 45, 59}); }
// None of these is also a time kind; LoadLigaRank works out a position change only for values that
// are not times.
bool ReadsPreviousStandings(int kind) { return OneOf(kind, {3, 11, 58}); }
bool FlagIsSpritePath(int kind) { return OneOf(kind, {16, 21, 22, 23, 24, 25, 29, 43, 44}); }
// Each of these is in FlagIsSpritePath too. Kind 23 is left out because a tap on its rows opens a
// team's times, not a club card.
bool IsClubKind(int kind) { return OneOf(kind, {21, 22, 25, 29, 43}); }

}  // namespace tri
