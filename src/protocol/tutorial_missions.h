#pragma once

#include <array>
#include <string_view>

// The tutorial's missions as one table, which the game's mission list and panel read and the
// embedded backend checks starts and ends against and mails the prizes of. It depends on
// nothing else, so that both sides can include it.

namespace tri {

enum class MissionKind { Main = 0, Recommended = 1, Optional = 2 };

// A reward code and its amount; "0" in either means the slot holds no prize.
struct MissionPrize {
  std::string_view code;
  std::string_view amount;
};

struct TutorialMission {
  int id;
  MissionKind kind;
  // What the row's number field shows: the place in the main chain, "Rec" or "OP".
  std::string_view numberShown;
  // The main mission whose end opens this one; 0 for a mission open from the start.
  int opensAfter;
  std::array<MissionPrize, 3> prizes;
};

inline constexpr int kTutorialMissionCount = 23;
inline constexpr MissionPrize kNoPrize{"0", "0"};

// In the order of the list. The main chain runs 1 → … → 8 → 20 → 21 → 22 → 9 → 10; mission 20
// follows mission 8 only, not the optional mission 19 that precedes it by number. The
// recommended mission 11 and the optional ones are open from the start.
inline constexpr std::array<TutorialMission, kTutorialMissionCount> TutorialMissions{{
    {1, MissionKind::Main, "1", 0, {{{"2", "5000"}, {"5", "10"}, {"18", "2"}}}},
    {2, MissionKind::Main, "2", 1, {{{"2", "5000"}, {"5", "10"}, kNoPrize}}},
    {3, MissionKind::Main, "3", 2, {{{"2", "5000"}, {"5", "10"}, {"19", "1"}}}},
    {4, MissionKind::Main, "4", 3, {{{"2", "5000"}, {"5", "10"}, {"18", "1"}}}},
    {5, MissionKind::Main, "5", 4, {{{"2", "5000"}, {"5", "10"}, {"20", "1"}}}},
    {6, MissionKind::Main, "6", 5, {{{"2", "25000"}, {"5", "10"}, {"21", "1"}}}},
    {7, MissionKind::Main, "7", 6, {{{"2", "10000"}, {"5", "10"}, kNoPrize}}},
    {8, MissionKind::Main, "8", 7, {{{"2", "5000"}, {"5", "10"}, {"19", "1"}}}},
    {20, MissionKind::Main, "9", 8, {{{"5", "10"}, {"40", "5"}, kNoPrize}}},
    {21, MissionKind::Main, "10", 20, {{{"5", "10"}, {"2", "20000"}, {"25", "2"}}}},
    {22, MissionKind::Main, "11", 21, {{{"5", "40"}, {"2", "50000"}, kNoPrize}}},
    {9, MissionKind::Main, "12", 22, {{{"2", "5000"}, {"5", "50"}, {"21", "1"}}}},
    {10, MissionKind::Main, "13", 9, {{{"2", "50000"}, {"5", "20"}, {"22", "1"}}}},
    {23, MissionKind::Optional, "OP", 0, {{{"5", "100"}, {"40", "5"}, kNoPrize}}},
    {11, MissionKind::Recommended, "Rec", 0, {{{"2", "10000"}, {"5", "20"}, kNoPrize}}},
    {12, MissionKind::Optional, "OP", 0, {{{"5", "10"}, {"19", "1"}, kNoPrize}}},
    {13, MissionKind::Optional, "OP", 0, {{{"5", "20"}, kNoPrize, kNoPrize}}},
    {14, MissionKind::Optional, "OP", 0, {{{"2", "10000"}, kNoPrize, kNoPrize}}},
    {15, MissionKind::Optional, "OP", 0, {{{"5", "10"}, kNoPrize, kNoPrize}}},
    {16, MissionKind::Optional, "OP", 0, {{{"5", "10"}, kNoPrize, kNoPrize}}},
    {17, MissionKind::Optional, "OP", 0, {{{"5", "10"}, kNoPrize, kNoPrize}}},
    {19, MissionKind::Optional, "OP", 0, {{{"5", "10"}, kNoPrize, kNoPrize}}},
    {18, MissionKind::Optional, "OP", 0, {{{"5", "10"}, kNoPrize, kNoPrize}}},
}};

// The mission of an id, or nullptr for an id outside the tutorial.
constexpr const TutorialMission* FindTutorialMission(int id) {
  for (const TutorialMission& mission : TutorialMissions) {
    if (mission.id == id) return &mission;
  }
  return nullptr;
}

constexpr bool HoldsPrize(const MissionPrize& prize) { return prize.code != "0" && prize.amount != "0"; }

}  // namespace tri
