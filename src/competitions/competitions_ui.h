#pragma once

#include "competitions/competitions_state.h"
#include "core/facet.h"
#include "platform/backend/script_data.h"

namespace tri {

// The entry points of the events, the league, the calendar and the clubs, members of the state
// holder `HomeUI`, which derives from this facet and the six others. `HomeUI::competitions` is
// this subsystem's state.
class CompetitionsUI : public Facet<CompetitionsUI> {
 public:
  // --- competitions/competition_tabs.cpp ------------------------------------------------------
  void ChangeTrialTab(int tab);

  // --- competitions/clubs/club_state.cpp: the device's mirror of the player's club -------------
  // Stores a club document: the club keys of `doc` (the reply's player values) and the club
  // values at the top of `reply`. The reload's document also carries the roster switch, its
  // sort, the day's roster mark, the request count and the club type.
  enum class ClubDocumentKind { Load, Intake };
  void ReadClubDocument(const ScriptData& reply, const ScriptData& doc, ClubDocumentKind kind);
  // The club document of a direct join or of the club list's error reply: stored, then the club
  // screen opens again.
  void ClubIntake(const ScriptData& document);
  // The member fetch of the day's roster, and the reply's mirror (also the member list's).
  void GetDataTeam();
  void ReadMemberFetch(const ScriptData& reply);
  // Called by the state reload.
  void CheckClubChat();
  void CheckClubNot();
  void CheckClubNeedTeam();
  // Run by the shared confirmation panel.
  void ChangeLider();

  // --- competitions/clubs.cpp: not built yet, each only logs ----------------------------------
  // The club screen in the state the mirror gives.
  void OpenClub();
  // The day's club event roster; `automatic` when the backend handed this device the day's.
  void CreateRandomTeam(bool automatic);

  // --- competitions/league.cpp: not built yet, it only logs -----------------------------------
  // Called by the rewarded video of the league run.
  void CheckLiga();

  CompetitionsState competitions;
};

}  // namespace tri
