/*
 * Checks club competitions from their plain rules up to the screen. The rule tests call free
 * functions on hand-built events, while the screen tests press the buttons of a home scene whose
 * backend answers from a script. In those, Member sets up the player, the club and the catalogue,
 * Open builds the list, and Row then gives access to a drawn row. A reply has to be scripted
 * before the press that sends the request, and frames have to run before its effects can be read.
 * The roster tests reuse that scene but swap the four made-up events for the shipped catalogue,
 * and read the result from the clipboard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitions/club_competitions.h"
#include "core/home_ui.h"
#include "core/static_data/static_data_loader.h"
#include "core/store_keys.h"
#include "platform/text/numbers.h"
#include "protocol/events/competitions.h"
#include "support/home_fixture.h"
#include "support/temp_dir.h"
#include "training/mastery.h"
#include "training/race_time.h"

namespace tri {
namespace {

using namespace test;
using Json = nlohmann::ordered_json;

// The id goes into both id fields and the poster names, so an expected value shows which event it
// came from: id 5 has "Poster2-5" as its second poster. The minimum of entrants and the reputation
// are fixed at 2.
std::shared_ptr<EventClubsManager> ClubEvent(int id, int day, int type, int athletes, int idTrial = 4,
                                             float prestige = 1) {
  auto event = std::make_shared<EventClubsManager>();
  event->idClubTrial = id;
  event->idEvent = id;
  event->date = day;
  event->trialType = type;
  event->athletes = athletes;
  event->idTrial = idTrial;
  event->need = 2;
  event->prestige = prestige;
  event->reputation = 2;
  event->image1 = "Poster1-" + std::to_string(id);
  event->image2 = "Poster2-" + std::to_string(id);
  event->image3 = "Poster3-" + std::to_string(id);
  return event;
}

// Turns each element of a JSON array into a document of its own, in the same order.
DocumentList Docs(const Json& list) {
  DocumentList docs;
  for (const Json& doc : list) docs.emplace_back(doc);
  return docs;
}

// Takes the place of the text lookup and returns the key in angle brackets, so the expected
// strings show which key was asked for and do not depend on a translation.
std::string Key(std::string_view key) { return "<" + std::string(key) + ">"; }

// For types 0 and 3 the place picks the icon: discipline 1 stays the same in the first three cases
// while the icon changes, and place 4 of type 3 gives the combined icon despite discipline 2. For
// types 1 and 4 the discipline decides, so place 8 with discipline 2 is still cycling. A place or
// discipline outside the known ones gives an empty name.
TEST(ClubEventRules, PlaceIconsByDisciplineOrLegAndNoneOutsideTheFour) {
  const struct {
    int trialType, discipline, place;
    std::string_view icon;
  } cases[] = {
      {0, 1, 1, "icono natacion"},
      {0, 1, 2, "Icono ciclismo"},
      {0, 1, 3, "icono atletismo"},
      {3, 2, 4, "icono combinadas"},
      {4, 3, 5, "icono atletismo"},
      {1, 2, 8, "Icono ciclismo"},
      {0, 1, 5, ""},
      {3, 1, 8, ""},
      {2, 0, 1, ""},
      {1, 5, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClubPlaceIcon(c.trialType, c.discipline, c.place), c.icon)
        << c.trialType << "/" << c.discipline << "/" << c.place;
  }
}

// Level 2 is a full cup, 1 a half and 0 none. Prestige 2.5 gives two full cups and a half one, but
// 0.5 gives nothing at all, since the first cup has no half.
TEST(ClubEventRules, CupsInHalfStepsTheFirstWholeOnly) {
  const struct {
    float prestige;
    std::array<int, 5> levels;
  } cases[] = {{0.5f, {0, 0, 0, 0, 0}}, {1, {2, 0, 0, 0, 0}},    {1.5f, {2, 1, 0, 0, 0}},
               {2.5f, {2, 2, 1, 0, 0}}, {4.5f, {2, 2, 2, 2, 1}}, {5, {2, 2, 2, 2, 2}}};
  for (const auto& c : cases) {
    for (int k = 1; k <= 5; ++k) {
      // Cups are counted from 1 and the expected levels from 0, hence the k - 1.
      EXPECT_EQ(ClubCupLevel(c.prestige, k), c.levels[static_cast<std::size_t>(k - 1)]) << c.prestige << " cup " << k;
    }
  }
}

// The title key is "EventC", the event's id and the cycle number: event 5 is EventC51 in
// September, cycle 1, and EventC52 in October, cycle 2. The poster is picked by the same number.
TEST(ClubEventRules, TitlesAndPostersFollowTheMonthCycle) {
  auto event = ClubEvent(5, 2, 1, 4);
  EXPECT_EQ(
      ClubEventRowTitle(*event, MonthCycleOf(UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 9 / 3}}), Key),
      "<EventC51>");
  EXPECT_EQ(ClubEventPoster(*event, MonthCycleOf(UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 9 / 3}})),
            "Poster1-5");
  EXPECT_EQ(
      ClubEventRowTitle(*event, MonthCycleOf(UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 10 / 3}}), Key),
      "<EventC52>");
  EXPECT_EQ(ClubEventPoster(*event, 2), "Poster2-5");
  // A cycle of 0 has no poster and gives an empty name, not a neighbouring picture.
  EXPECT_EQ(ClubEventPoster(*event, 0), "");
  // An individual event is named after its trial, so the title uses idTrial 30 and neither the
  // event's id nor the cycle.
  event->trialType = 4;
  event->idTrial = 30;
  EXPECT_EQ(ClubEventRowTitle(*event, 2, Key), "Club Individual Event: <Trial30>");
}

TEST(ClubEventRules, TheRosterFillsTheDaysEventsInWalkingOrder) {
  // Walked from the last position: 7 (3 places), then 5 (2), then 2 (3); 9 is another day's.
  const std::vector<std::shared_ptr<EventClubsManager>> shuffled{ClubEvent(2, 5, 1, 3), ClubEvent(9, 6, 1, 4),
                                                                 ClubEvent(5, 5, 0, 2), ClubEvent(7, 5, 4, 3, 30)};
  // Seven members for eight places: three go to event 7, two to event 5, and event 2 gets the
  // remaining two.
  const std::vector<std::string> seven{"m1", "m2", "m3", "m4", "m5", "m6", "m7"};
  // The number after each title is how many places the event has, not how many were filled: the
  // last one says 3 and lists two.
  EXPECT_EQ(ClubRosterText(5, shuffled, seven, 1, Key),
            "<Dia> 5\n"
            "\nClub Individual Event: <Trial30> - 3\n\nm1\nm2\nm3\n"
            "\n<EventC51> - 2\n\nm4\nm5\n"
            "\n<EventC21> - 3\n\nm6\nm7\n");
  // Fewer members leave the later events empty; a day without events gives the first line only.
  EXPECT_EQ(ClubRosterText(5, shuffled, {"a"}, 1, Key),
            "<Dia> 5\n\nClub Individual Event: <Trial30> - 3\n\na\n\n<EventC51> - 2\n\n\n<EventC21> - 3\n\n");
  EXPECT_EQ(ClubRosterText(0, shuffled, seven, 1, Key), "<Dia> 0\n");
}

// The club competitions of a member of "c-1" on the home scene, with a scripted backend: day 1
// with a whole-trial event (1), a relay (2) and an individual one (3), and day 2's event (4).
class ClubCompetitions : public HomeFixture {
 protected:
  // Sets up the player, the club and the catalogue but does not open the list. A test can still
  // change the day, the entrants or the prefs before it calls Open.
  HomeUI& Member(int day = 1) {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    WriteKey(prefs, keys::ClubID, std::string("c-1"));
    WriteKey(prefs, keys::Club, std::string("Fast Fins"));
    home.config.IsDay = day;
    // These two values come back in the booking request, as Temp and Team.
    home.config.TDTemp = "3";
    home.player.lvTeam = "1";
    // One full-effort try, which the tests either use up or set to zero first.
    home.daily.TryEventC = 1;
    for (int id : {4, 26, 30}) {
      auto trial = std::make_shared<TrialManager>();
      trial->idTrial = id;
      trial->trialtype = id == 30 ? 3 : 1;
      // Only trial 26 is marked as split into parts; it is the one the relay uses.
      trial->part = id == 26;
      // The three legs have clearly different mean times, 1500, 4000 and 900, so a booked time
      // shows which leg it was worked out from.
      trial->mediatime = 1500;
      trial->factor = 20;
      trial->p2mediatime = 4000;
      trial->p2factor = 30;
      trial->p3mediatime = 900;
      trial->p3factor = 10;
      home.catalogues.TrialAData.push_back(trial);
    }
    home.catalogues.EventClubsListData = {ClubEvent(1, 1, 1, 4, 4, 2.5f), ClubEvent(2, 1, 3, 3, 26),
                                          ClubEvent(3, 1, 4, 8, 30), ClubEvent(4, 2, 1, 2)};
    home.OpenPanel("GesClubPanel");
    // Tall enough for the day's rows to be in view together. Row can only reach a row that is
    // currently shown.
    home.competitions.clubEvents->view().SetViewportSize(5000);
    return home;
  }
  EventClubsScroll& List(HomeUI& home) { return *home.competitions.clubEvents; }
  // The index is the position in the list, which runs from the end of the catalogue: on day 1, row
  // 0 is event 3, row 1 the relay and row 2 event 1.
  MyItemViewsHolderEC& Row(HomeUI& home, int index) {
    RowView* row = List(home).view().RowViewAt(index);
    EXPECT_NE(row, nullptr) << "no row shows index " << index;
    return static_cast<MyItemViewsHolderEC&>(*row);
  }
  void Open(HomeUI& home) {
    home.OpenClubCompete();
    // The rows are there to be read only after the list has had frames to build them.
    Frames(2);
  }
  static bool Pressable(const Button* button) { return button != nullptr && button->interactable; }
  // A missing widget counts as hidden, so a row without that part passes the same check as one
  // that switched it off.
  static bool On(const Component* widget) { return widget != nullptr && widget->gameObject().activeSelf(); }
  std::string Message(HomeUI& home) { return home.scene.BackMsg != nullptr ? home.scene.BackMsg->text : ""; }
};

TEST_F(ClubCompetitions, TodaysEventsFromTheLastRecordWithPlacesCupsAndIcons) {
  HomeUI& home = Member();
  // Plaza counts from 1 and the buttons from 0, so Ana's place 2 is StartButton[1]. The second
  // entry has no name, yet its place must still be taken.
  home.competitions.ClubEventData = Docs(Json::array(
      {{{"Plaza", "2"}, {"IdClubEvent", "1"}, {"displayName", "Ana"}}, {{"Plaza", "3"}, {"IdClubEvent", "2"}}}));
  Open(home);
  EXPECT_TRUE(Shown("CompeticionPanel"));
  EXPECT_FALSE(Find("NoEventCPanel")->activeSelf());
  ASSERT_EQ(List(home).totalitems, 3);
  // Walked from the catalogue's end: 3, 2, 1.
  EXPECT_EQ(List(home).results[0]->idClubTrial, 3);
  EXPECT_EQ(List(home).results[2]->idClubTrial, 1);

  MyItemViewsHolderEC& individual = Row(home, 0);
  EXPECT_EQ(individual.TitleText->text, "Club Individual Event: Trial30");
  // The event has eight places, so eight buttons are shown, each with the icon of the trial's one
  // discipline.
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_TRUE(On(individual.StartButton[k])) << k;
    EXPECT_EQ(individual.StartButtonImg[k]->sprite, "Kesu/Cuadros/icono atletismo") << k;
  }

  MyItemViewsHolderEC& relay = Row(home, 1);
  EXPECT_EQ(relay.NeedText->text, "Min: 2 x ");
  EXPECT_EQ(relay.TeamText->text, "Team Fast Fins");
  const char* legs[] = {"icono natacion", "Icono ciclismo", "icono atletismo"};
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_EQ(relay.StartButtonImg[k]->sprite, std::string("Kesu/Cuadros/") + legs[k]);
  // The relay has three places, so the fourth button is hidden, not merely disabled.
  EXPECT_FALSE(On(relay.StartButton[3]));
  // Ana's place 2 is of event 1: place 2 of the relay stays open; place 3 of the relay is taken.
  EXPECT_TRUE(Pressable(relay.StartButton[1]));
  EXPECT_FALSE(Pressable(relay.StartButton[2]));

  MyItemViewsHolderEC& cup = Row(home, 2);
  EXPECT_FALSE(Pressable(cup.StartButton[1]));
  EXPECT_EQ(cup.StartButtonText[1]->text, "Ana");
  EXPECT_TRUE(Pressable(cup.StartButton[0]));
  // An open place shows the invitation to take part where a taken one shows its entrant's name.
  EXPECT_EQ(cup.StartButtonText[0]->text, "Participar");
  EXPECT_EQ(cup.EventosImage->sprite, "Kesu/Eventos/Poster3-1");
  // Prestige 2.5: cups 1 and 2 full, 3 half.
  EXPECT_TRUE(On(cup.Copa[0]));
  EXPECT_EQ(cup.Copa[1]->sprite, "Kesu/CopaQ");
  EXPECT_EQ(cup.Copa[2]->sprite, "Kesu/CopaM");
  EXPECT_FALSE(On(cup.Copa[3]));
  EXPECT_EQ(cup.Background->color, Rgb(79, 123, 184));

  // Today's booking made, every place is off.
  WriteKey(prefs, keys::ClubEvent, 1);
  // This button could be pressed before the key was written, so only the stored booking can have
  // turned it off. Opening again makes the rows read the key.
  Open(home);
  EXPECT_FALSE(Pressable(Row(home, 2).StartButton[0]));
}

TEST_F(ClubCompetitions, ADayWithoutClubEventsShowsTheNotice) {
  // No event of the catalogue falls on day 29, so the list is empty and the notice takes its
  // place.
  HomeUI& home = Member(29);
  Open(home);
  EXPECT_EQ(List(home).totalitems, 0);
  EXPECT_TRUE(Find("NoEventCPanel")->activeSelf());
}

TEST_F(ClubCompetitions, ABookingSendsThePlaceWithTheRelayLegsTimeAndTheReplyStoresIt) {
  HomeUI& home = Member();
  Open(home);
  home.daily.TryEventC = 0;
  // Row 1 is the relay and button 1 its place 2. The press sends nothing yet: it locks the places
  // and opens the confirmation.
  Row(home, 1).StartButton[1]->onClick.Invoke();
  EXPECT_TRUE(home.competitions.clubblock);
  EXPECT_TRUE(Shown("ConfirmEventPanel"));
  EXPECT_FALSE(Find("OkButtonT")->activeSelf());
  EXPECT_TRUE(Find("OkButtonNClub")->activeSelf());
  // With no tries left the full-effort button is shown but can't be pressed, and the count beside
  // it reads x0.
  EXPECT_FALSE(Find("OkButtonTClub")->GetComponent<Button>()->interactable);
  EXPECT_EQ(TextOf("RemainEvTextClub"), "x0");
  Frames(2);
  EXPECT_FALSE(Pressable(Row(home, 0).StartButton[0]));
  // Without a club try the full effort books nothing.
  List(home).ConfirmEvent(3);
  EXPECT_EQ(backend.LastRequest(events::ClubEvent.key), nullptr);

  // Place 2 of the relay runs leg 2 alone, with the entry mode's first draw.
  const std::shared_ptr<TrialManager> trial = home.getTrial(26);
  RaceConditions conditions = TrialConditions(home, *trial);
  conditions.entryMode = 2;
  conditions.place = 2;
  // The expected time is worked out with a separate generator, so the engine's own is not advanced
  // by it.
  RandomSource twin(77);
  const double leg2 =
      RaceTimeFormula(
          *trial, RaceVariant::ClubEventPlaces, conditions,
          [&home, &trial](int index) { return home.ValFormula(index, trial->idTrial, trial->trialtype); },
          [&twin](int lo, int hi) { return twin.Range(lo, hi); })
          .total;
  // The same seed as the twin, set just before the press, makes the booking draw the same numbers.
  // Any other draw from the engine's generator in between would shift them and break the exact
  // comparison.
  home.engine().random().Seed(77);
  backend.Reply(events::ClubEvent.key,
                {{"OK", Json::array({{{"Plaza", "2"}, {"IdClubEvent", "2"}, {"displayName", "Me"}}})}});
  Find("OkButtonNClub")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_DOUBLE_EQ(home.competitions.TempCEventTime, leg2);
  // Guards against both sides being wrong in the same way: only leg 2's mean lies between 3000 and
  // 5000, while the other legs have 1500 and 900 and the three together 6400.
  EXPECT_NEAR(leg2, 4000, 1000);
  const RecordedRequest* sent = backend.LastRequest(events::ClubEvent.key);
  ASSERT_NE(sent, nullptr);
  // The time is sent in whole hundredths with the rest cut off: 4000.129 would go out as 400012.
  EXPECT_EQ(sent->Long("Time"), static_cast<std::int64_t>(leg2 * 100));
  const std::pair<const char*, const char*> attributes[] = {
      {"ClubID", "c-1"}, {"Day", "1"},  {"Plaza", "2"},       {"Team", "1"}, {"IdTrial", "26"}, {"Atheletes", "3"},
      {"Type", "3"},     {"Temp", "3"}, {"IdClubEvent", "2"}, {"Need", "2"}, {"Full", "0"}};
  // Atheletes is the relay's number of places and Need its minimum of entrants. Full is "0"
  // because the normal effort was chosen.
  for (const auto& [name, value] : attributes) EXPECT_EQ(sent->Text(name), value) << name;
  EXPECT_EQ(ReadKey(prefs, keys::EndLogros(14)), 1);
  // The reply is handled in these frames; the booking key, the unlocking and the entrant's name
  // are checked only afterwards.
  Frames(3);
  EXPECT_EQ(ReadKey(prefs, keys::ClubEvent), 1);
  EXPECT_FALSE(home.competitions.clubblock);
  EXPECT_EQ(home.competitions.TypeEvent, 0);
  EXPECT_EQ(Row(home, 1).StartButtonText[1]->text, "Me");
  // Place 1 has no entrant, but today's booking turns the free places off as well.
  EXPECT_FALSE(Pressable(Row(home, 1).StartButton[0]));
}

TEST_F(ClubCompetitions, AFullEffortTakesATryAndARefusalShowsTheClubsEntrantsAndKeepsTheState) {
  HomeUI& home = Member();
  Open(home);
  home.player.lvTired = "0";
  Row(home, 2).StartButton[0]->onClick.Invoke();
  // The refusal carries the club's current entrants under KO, where a success carries them under
  // OK.
  backend.ReplyError(
      events::ClubEvent.key,
      {{"Plaza", "TAKEN"}, {"KO", Json::array({{{"Plaza", "1"}, {"IdClubEvent", "1"}, {"displayName", "Bo"}}})}});
  List(home).ConfirmEvent(3);
  EXPECT_EQ(backend.LastRequest(events::ClubEvent.key)->Text("Full"), "1");
  Frames(3);
  EXPECT_EQ(Message(home), "OtroPar");
  // A refusal must cost nothing: the booking key stays 0, the try is kept and the places are
  // unlocked, so the player can choose another place.
  EXPECT_EQ(ReadKey(prefs, keys::ClubEvent), 0);
  EXPECT_EQ(home.daily.TryEventC, 1);
  EXPECT_FALSE(home.competitions.clubblock);
  EXPECT_EQ(Row(home, 2).StartButtonText[0]->text, "Bo");
  EXPECT_FALSE(Pressable(Row(home, 2).StartButton[0]));
  // Only place 1 went to Bo. Place 2 stays open, which the second attempt below depends on.
  EXPECT_TRUE(Pressable(Row(home, 2).StartButton[1]));

  backend.Reply(events::ClubEvent.key, {{"OK", Json::array()}});
  Row(home, 2).StartButton[1]->onClick.Invoke();
  List(home).ConfirmEvent(3);
  Frames(3);
  // The try is spent by the accepted booking, not by the refused one before it.
  EXPECT_EQ(home.daily.TryEventC, 0);
}

TEST_F(ClubCompetitions, CancellingAPlaceOpensThePlacesAgain) {
  HomeUI& home = Member();
  Open(home);
  Row(home, 1).StartButton[0]->onClick.Invoke();
  Frames(2);
  // The lock covers the chosen place too, so it can't be pressed twice while the confirmation is
  // open.
  EXPECT_FALSE(Pressable(Row(home, 1).StartButton[0]));
  home.CancelEvent();
  Frames(2);
  EXPECT_FALSE(home.competitions.clubblock);
  EXPECT_TRUE(Pressable(Row(home, 1).StartButton[0]));
  EXPECT_FALSE(Shown("ConfirmEventPanel"));
}

TEST_F(ClubCompetitions, TheInfoPopupShowsHalfCupsAndTheClubPrizeTable) {
  HomeUI& home = Member();
  Open(home);
  // Row 2 is event 1, the only one of the four with half a cup in its prestige, 2.5.
  Row(home, 2).InfoButton->onClick.Invoke();
  EXPECT_TRUE(Shown("InfoEPanel"));
  EXPECT_EQ(home.handover.ECType, 2);
  EXPECT_FLOAT_EQ(home.competitions.ECprestige, 2.5f);
  const char* medals[] = {"Kesu/CopaQ", "Kesu/CopaQ", "Kesu/CopaM"};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(Find("InfoEMedal" + std::to_string(k))->activeSelf()) << k;
    EXPECT_EQ(Find("InfoEMedal" + std::to_string(k))->GetComponent<Image>()->sprite, medals[k - 1]) << k;
  }
  EXPECT_FALSE(Find("InfoEMedal4")->activeSelf());
}

TEST_F(ClubCompetitions, TheResultsButtonOpensTheClubEventRankings) {
  HomeUI& home = Member();
  Open(home);
  Find("ClubResultButton")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(Shown("GesClubPanel"));
  EXPECT_EQ(home.rankings.ListType, 4);
  EXPECT_FALSE(home.rankings.isNational);
}

// The roster over the shipped club events of 28 January with ten members.
class ClubRoster : public ClubCompetitions {
 protected:
  // Member comes first because it fills in its own events, which the shipped ones then replace.
  // The clock is set to the same day as IsDay, and its month gives the titles their cycle:
  // EventC821 is event 82 in cycle 1.
  HomeUI& Shipped() {
    HomeUI& home = Member(28);
    home.STime = UtcTime{std::chrono::sys_days{std::chrono::year{2027} / 1 / 28}} + std::chrono::hours{9};
    StaticCatalogues shipped;
    GameObject holder("StaticData");
    AddStaticDataLoaders(holder, ReadStaticDocuments(SourceDir() / "data" / "gamedata"));
    for (const auto& component : holder.components()) {
      // The cast to a reference throws std::bad_cast if a component is not a loader, so a wrong
      // one ends the test instead of being passed over.
      dynamic_cast<const StaticDataLoader&>(*component).LoadInto(shipped);
    }
    home.catalogues.EventClubsListData = shipped.EventClubsListData;
    EXPECT_EQ(shipped.EventClubsListData.size(), 84u);
    DocumentList members;
    // Ten members, m1 to m10: two more than the eight places of the event walked first on day 28.
    for (int k = 1; k <= 10; ++k) members.push_back(ScriptData(Json{{"displayName", "m" + std::to_string(k)}}));
    home.caches.PlayerClubData = members;
    return home;
  }
};

TEST_F(ClubRoster, TheLastRecordIsWalkedFirstAndTheOthersTakeTheRest) {
  HomeUI& home = Shipped();
  // The order of the other two events depends on chance, so several seeds are tried and either
  // order is accepted. The last record must come first for each of them.
  for (std::uint64_t seed : {1, 2, 3, 4}) {
    home.engine().random().Seed(seed);
    home.CreateRandomTeam(false);
    const std::string roster = home.engine().app().clipboard;
    const std::string first = "Dia 28\n\nClub Individual Event: Trial30 - 8\n\nm1\nm2\nm3\nm4\nm5\nm6\nm7\nm8\n\n";
    // Stops the test when the start differs, since the rest is cut off at that length and would
    // make no sense otherwise.
    ASSERT_TRUE(roster.starts_with(first)) << roster;
    const std::string rest = roster.substr(first.size());
    // Eight members are used up, so m9 and m10 go to whichever event is walked next, and the last
    // one is printed without names.
    EXPECT_TRUE(rest == "EventC821 - 4\n\nm9\nm10\n\nEventC831 - 3\n\n" ||
                rest == "EventC831 - 3\n\nm9\nm10\n\nEventC821 - 4\n\n")
        << rest;
    EXPECT_EQ(TextOf("HelpMsg"), roster + "\nCopy\n");
    EXPECT_TRUE(Shown("HelpPanel"));
  }
}

TEST_F(ClubRoster, TheShippedDayListsItsEventsFromTheLastOfTheDocument) {
  HomeUI& home = Shipped();
  // Moves to day 1 after the shipped catalogue is in place; the list is built for this day when it
  // opens.
  home.config.IsDay = 1;
  home.competitions.clubEvents->view().SetViewportSize(5000);
  Open(home);
  ASSERT_EQ(List(home).totalitems, 3);
  // Ids 3, 2, 1 from the top, the reverse of their order in the document.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(List(home).results[static_cast<std::size_t>(k)]->idEvent, 3 - k) << k;
}

TEST_F(ClubRoster, TheTypedDayDecidesAndBadDaysMakeNoRoster) {
  HomeUI& home = Shipped();
  InputField& day = *Find("TCPosInputField")->GetComponent<InputField>();
  const struct {
    const char* typed;
    const char* starts;  // none: no roster
  } cases[] = {{" 3 ", "Dia 3\n\n"}, {"", "Dia 28\n\n"}, {"29", nullptr}, {"x1", nullptr}, {"-2", "Dia -2\n"}};
  for (const auto& c : cases) {
    // A known text is put back before each case, so a roster left over from the previous one can't
    // pass for a new result.
    home.engine().app().clipboard = "untouched";
    day.SetText(c.typed);
    home.CreateRandomTeam(false);
    if (c.starts == nullptr) {
      EXPECT_EQ(home.engine().app().clipboard, "untouched") << c.typed;
    } else {
      EXPECT_TRUE(home.engine().app().clipboard.starts_with(c.starts)) << c.typed;
    }
  }
  EXPECT_EQ(home.engine().app().clipboard, "Dia -2\n");
  // Before the first member fetch there is nobody to place.
  home.caches.PlayerClubData.reset();
  home.engine().app().clipboard = "untouched";
  // An empty field made a roster in the cases above, so here only the missing member list can be
  // what prevents it.
  day.SetText("");
  home.CreateRandomTeam(false);
  EXPECT_EQ(home.engine().app().clipboard, "untouched");
}

}  // namespace
}  // namespace tri
