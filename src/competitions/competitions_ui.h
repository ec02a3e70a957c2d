#pragma once

#include <functional>
#include <string>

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
  // The sub-tabs: 0 to 3 the trial disciplines, 4 today's events, 5 past results, 6 league,
  // 7 whole month, 8 special events.
  void ChangeSubTrials(int menu);
  // Hides the no-events panels and rebuilds the regular (or special) event list for that kind
  // and day.
  void CreateEventData(int tipo, int dia);
  void CreateEvent21Data(int tipo, int dia);
  // The past results' filter switch.
  void FilterEventChange();
  // The close button of an event's results popup.
  void closeeventhelp();
  // The reward estimate of the information popups for the typed position.
  void ECCal();

  // --- competitions/event_entry.cpp -----------------------------------------------------------
  // The start button of a row of today: the confirm panel with the three entry modes.
  void UnlockEvent(const std::shared_ptr<EventsManager>& record);
  // The confirm panel's mode buttons (3 full effort, 2 normal, 1 relaxed): races the event on the
  // device and sends the time.
  void ConfirmEvent(int mode);
  void CancelEvent();
  // What an accepted entry costs by its mode (3 full effort, 2 normal, 1 relaxed): the task
  // badges and an hour of the race supplements, then one of `tries` and 1000 tiredness, 100
  // tiredness, or a ticket gained.
  void PayEntryMode(int eventtipo, std::int32_t& tries);
  // Sends the entry with the time in seconds as text.
  void SaveRankEvent(const std::string& TimeNow, int eventtipo);
  // Reloads the entry lists, after the push that an event was resolved.
  void LoadEventUnlock();
  // Marks the entry lists as arrived; no screen calls it.
  void LoadEventUnlockW(const ScriptData& data);
  // Sends "Save_Trialev" and reloads the lists once it is taken; no screen sends it.
  void SaveUnlockEvent(int idEvent, int tipo);

  // --- competitions/calendar.cpp ----------------------------------------------------------------
  // Opens the competition calendar: 1 the regular events, 2 the club events.
  void OpenCal(int type);
  // The close button of the race result panel.
  void closeresult();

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

  // --- competitions/clubs/club_list.cpp: the club screen, the list, the card, founding, leaving
  // The club screen in the state the mirror gives: the join screen without a club, the
  // management screen with one.
  void OpenClub();
  // The card of a club; an empty id does nothing.
  void LoadCProfile(const std::string& club_id);
  // The card of the club of the last player or club card shown.
  void LoadClubFProlife();
  // A join request from a card: `type` 0 the player card, any other the club card.
  void ApplyClub(int type);
  void CreateClub();
  void QuitClub();
  void ConfirmClub();
  void CancelClub();

  // --- competitions/clubs/club_management.cpp: the management screen's inner panels ----------
  void closeinternalclub();
  void OpenListClub(int typ);
  void ReSort(int num);
  void OpenRequestClub();
  void ConfirmExpel();
  void SeeDesClub(int Type);
  void OpenChangeClubMsg(int type);
  void ChangingClubMsg();
  void ChangeClubMsg();
  void OpenClubOption();
  void ReSortAP(int num);
  void ChangeClubType();
  void ChangeClubAp();
  void ShowHideStats();
  void TeamChange();
  // Sends the acceptance of the applicant `fid` and shows its outcome; `on_joined` runs when he
  // joined.
  void AcceptApplicant(const std::string& fid, std::function<void()> on_joined);

  // --- competitions/clubs/club_office.cpp: the office, the donation and the club bonus --------
  void ShowOffice();
  // The amount buttons k (1..4) of line 1 and line 2: the chosen one is disabled and green.
  void SelectPay1(int k);
  void SelectPay2(int k);
  void SendPay();
  // The bonus price line of the options panel.
  void ShowClubBonusLine();
  void SendPayBonus();
  // The members' donations of the season, in the rankings popup.
  void GetDonation();

  // --- competitions/club_competitions.cpp: today's club events and their bookings ------------
  // The club screen's competitions panel with today's club events.
  void OpenClubCompete();
  // Sends the booked club place with the time in seconds as text.
  void SaveClubEvent(const std::string& TimeNow, int eventtipo);
  // The club event rankings of the rankings menu.
  void GoClubResult();
  // The confirm panel's cancel of a club place.
  void CancelClubBooking();

  // --- competitions/clubs/club_rosters.cpp -----------------------------------------------------
  // The day's club event roster; `automatic` when the backend handed this device the day's, which
  // posts it to the club room; else the typed day's, shown in the help popup.
  void CreateRandomTeam(bool automatic);

  // --- competitions/league.cpp: the league tab ---------------------------------------------------
  // Opens the competitions menu on the league tab.
  void OpenLiga();
  // The start button (and the rewarded video's free run): races at once when the run is free,
  // else asks for the gems on "ConfirmLigaPanel".
  void CheckLiga();
  // The confirm panel's OK and cancel buttons.
  void StartLiga();
  void CancelLiga();
  // Races today's league trial, pays the reward and sends the time.
  void FinishLigaTime();
  void SaveDataLiga(double time);
  // Asks the backend for the player's standing today.
  void CheckRecordLiga();
  // The six standings on the ranking popup, and the two prize tables.
  void ShowLigaDayResult();
  void ShowLigaGDayResult();
  void ShowLigaWeekResult();
  void ShowPreLigaDayResult();
  void ShowPreLigaWeekResult();
  void GetGroup();
  void LoadLigaDPrize();
  void LoadLigaWPrize();

  // --- competitions/events21.cpp: the special events ------------------------------------
  // The start of a special event row: free runs race at once, paid ones ask on
  // "ConfirmE21Panel"; nothing while a run waits for its reply.
  void CheckLiga21(const Events21Manager& record);
  // The confirm panel's OK: pays, races and sends the run.
  void StartE21();
  // Races the chosen event and pays its reward; false when its trial is unknown.
  bool FinishTimeE21();
  void SaveRankEvent21(const std::string& TimeNow);

  CompetitionsState competitions;
};

}  // namespace tri
