/*
 * Takes special events from the list rule to a paid run. The plain tests call the list and price
 * rules alone; the fixture tests go through HomeUI, where opening the list fills the rows, a row's
 * button sends the run or opens the confirmation, and the reply moves the price counter the rows
 * show next. That counter lives in the preferences and is shared by the rows, the check and the
 * start. The backend is told how to answer before a run is started.
 */
#include <gtest/gtest.h>

#include <string>

#include "competitions/event_list.h"
#include "competitions/events21.h"
#include "core/home_ui.h"
#include "core/store_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/rankings.h"
#include "rankings/prize_tables.h"
#include "support/home_fixture.h"

namespace tri {
namespace {

using namespace test;

// Two events whose race days cross: with the base 7 added, event 1 races on day 12 in cycle 1 and
// event 2 on day 12 in cycle 2. The same day therefore gives different events, which shows that
// the cycle picks the dia field.
RecordList<Events21Manager> Catalogue() {
  RecordList<Events21Manager> events;
  for (auto [id, d1, d2] : {std::tuple{1, 5, 9}, std::tuple{2, 3, 5}}) {
    auto event = std::make_shared<Events21Manager>();
    event->idEvent = id;
    event->idTrial = 12;
    event->dia1 = d1;
    event->dia2 = d2;
    event->dia3 = 1;
    event->dia4 = 1;
    events.push_back(event);
  }
  return events;
}

TEST(SpecialEvents, TheListFollowsLevelRaceDayAndMonthCycle) {
  struct Case {
    int kind, day, cycle;
    double level;
    std::vector<int> positions;
    bool below;
  };
  const Case cases[] = {
      {0, 12, 1, 24, {}, true},      // level 24 sees none at all
      {0, 12, 1, 25, {0}, false},    // January: dia1 5 + 7
      {0, 12, 2, 25, {1}, false},    // February: dia2 5 + 7
      {0, 13, 1, 25, {}, false},     // no event that day
      {2, 13, 1, 25, {1, 0}, false}  // any other kind lists every event, last first
  };
  for (const Case& c : cases) {
    // Positions index the catalogue passed in and are not event ids: position 0 is event 1.
    const SpecialEventListBuild build = SpecialEventRows(c.kind, c.day, c.cycle, c.level, Catalogue());
    EXPECT_EQ(build.positions, c.positions) << c.day << "/" << c.cycle;
    EXPECT_EQ(build.below_level, c.below);
  }
}

TEST(SpecialEvents, FourRunsAreFreeThenEachCostsTwentyFiveMore) {
  // Counters from -3 to 0 are the four free runs. Above 0 the price is the counter times 25, so 3
  // costs 75.
  const std::pair<int, std::int64_t> cases[] = {{-3, 0}, {0, 0}, {1, 25}, {3, 75}};
  for (auto [counter, price] : cases) EXPECT_EQ(SpecialRunPrice(counter), price) << counter;
}

class SpecialRuns : public HomeFixture {};

TEST_F(SpecialRuns, NoSecondStartWhileARunWaitsForItsReply) {
  HomeUI& home = StartHome();
  LoadPlayer(home, TestStart());
  auto trial = std::make_shared<TrialManager>();
  trial->idTrial = 12;
  trial->trialtype = 4;
  trial->mediatime = 8361;
  trial->factor = 219.96f;
  home.catalogues.TrialAData = {trial};
  home.player.lvPCoins = "100";
  // The run stays pending for the whole test, which is the state under test.
  backend.NeverReply(events::EventT21.key);
  const RecordList<Events21Manager> events = Catalogue();
  home.CheckLiga21(*events[0]);
  // An assert, since the next lines use the request that must exist by now.
  ASSERT_EQ(backend.Count(events::EventT21.key), 1);
  const auto sent = backend.LastRequest(events::EventT21.key);
  EXPECT_EQ(sent->AttributeNames(),
            (std::vector<std::string>{"Time", "Flag", "Temp", "Event", "Pres", "Rep", "Trial", "Day"}));
  // The price would still be the old one: the start does nothing until the reply.
  WriteKey(home.prefs(), keys::E21Cost, 2);
  home.CheckLiga21(*events[0]);
  home.StartE21();
  EXPECT_EQ(backend.Count(events::EventT21.key), 1);
  EXPECT_EQ(home.player.lvPCoins, "100");
}

// The special list on its screen on 12 January (month cycle 1): three events race that day
// (base day 5), one does not.
class SpecialRows : public HomeFixture {
 protected:
  // Gives the keys known wording, so the tests compare real titles. [Cost] is the placeholder that
  // the confirmation fills with the price.
  SpecialRows() {
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Trial12", "Time trial"},
                                                                    {"ETrial12", "Pro time trial"},
                                                                    {"DTrial12", "Against the clock"},
                                                                    {"Trial4", "Lake swim"},
                                                                    {"E21Free", "Free run"},
                                                                    {"Resultados", "Results"},
                                                                    {"RepetirE21", "Again for [Cost] gems?"}}) {
      texts.Set(key, "English", text);
    }
  }
  // Loads the player before changing its fields, then sets up the clock, trials and events that
  // opening the list reads. Tests call this first and Open afterwards.
  HomeUI& Ready() {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    // Enough experience for level 25 and over, so the level stays as a run recomputes it.
    home.player.lvGen_xp = "5000000";
    home.RecalculateGenLevel();
    // The special list is empty below level 25, so a lower level would make the later checks fail
    // for the wrong reason. A missing level reads as 0 and fails here too.
    EXPECT_GE(std::stoi(home.player.lvNivel.value_or("0")), 25);
    // Enough for one run at 25 gems, with 5 left over.
    home.player.lvPCoins = "30";
    home.config.IsDay = 12;
    home.config.TDTemp = "6";
    home.STime = UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 1 / 12}};
    auto trial = [](int id, int type, float prestige) {
      auto t = std::make_shared<TrialManager>();
      t->idTrial = id;
      t->trialtype = type;
      t->prestige = prestige;
      t->mediatime = 8361;
      t->factor = 219.96f;
      t->exp = 34;
      t->basemoney = 3;
      return t;
    };
    // The two prestiges lead to different medal counts: 1 medal for trial 4 at prestige 1, 2
    // medals for trial 12 at 2.5.
    home.catalogues.TrialAData = {trial(4, 1, 1), trial(12, 4, 2.5f)};
    home.catalogues.Events21ListData.clear();
    // id, trial, dia1, type1, type2
    const int events[][5] = {{5, 12, 5, 5, 2}, {6, 4, 5, 3, 0}, {7, 12, 5, 0, 0}, {8, 12, 9, 1, 1}};
    for (const auto& e : events) {
      auto record = std::make_shared<Events21Manager>();
      record->idEvent = e[0];
      record->idTrial = e[1];
      record->dia1 = e[2];
      record->dia2 = 20;
      record->type1 = e[3];
      record->type2 = e[4];
      home.catalogues.Events21ListData.push_back(record);
    }
    // Large enough for the rows the tests ask for to have a view, which Row depends on.
    List(home).view().SetViewportSize(5000);
    return home;
  }
  static Event21Scroll& List(HomeUI& home) { return *home.competitions.eventScroll->specialRows; }
  // Gives the view that currently shows a list index. The cast relies on the special list making
  // its rows of this type.
  MyItemViewsHolderEvent21& Row(HomeUI& home, int index) {
    RowView* row = List(home).view().RowViewAt(index);
    EXPECT_NE(row, nullptr) << "no row shows index " << index;
    return static_cast<MyItemViewsHolderEvent21&>(*row);
  }
  // Opening again is also how a test makes the rows pick up a changed counter or injury. The
  // frames let the rows appear before they are read.
  void Open(HomeUI& home) {
    home.ChangeSubTrials(8);
    Frames(2);
  }
  // A null widget counts as not shown, and in Pressable as not pressable, so a missing one fails a
  // check that expects it to be there without being dereferenced.
  static bool Shown(const Component* widget) { return widget != nullptr && widget->gameObject().activeSelf(); }
  static bool Shown(const GameObject* object) { return object != nullptr && object->activeSelf(); }
  static bool Pressable(const Button* button) { return button != nullptr && button->interactable; }
  // A missing text gives "(none)", which matches no expected wording and reads clearly in a
  // failure.
  static std::string TextOf(const Text* text) { return text != nullptr ? text->text : "(none)"; }
};

TEST_F(SpecialRows, RowsShowTheirTrialRaceDayPosterAndMedalsWithEveryCupDim) {
  HomeUI& home = Ready();
  Open(home);
  ASSERT_EQ(List(home).totalitems, 3);
  struct Case {
    int index, idEvent;
    const char* title;
    const char* poster;
    int medals;
  };
  // Last record first; the poster is type2's, else type1's, else the trial type's.
  const Case cases[] = {{0, 7, "Time trial", "Kesu/Eventos/Cartel4", 2},
                        {1, 6, "Lake swim", "Kesu/Eventos/Cartel3", 1},
                        {2, 5, "Time trial", "Kesu/Eventos/Cartel2", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idEvent);
    MyItemViewsHolderEvent21& row = Row(home, c.index);
    // results runs parallel to the rows: index 0 is event 7, the last one racing that day.
    EXPECT_EQ(List(home).results[static_cast<std::size_t>(c.index)]->idEvent, c.idEvent);
    EXPECT_EQ(TextOf(row.Titulo), c.title);
    EXPECT_EQ(TextOf(row.DayText), "12");
    EXPECT_EQ(row.EventosImage->sprite, c.poster);
    for (int k = 0; k < 5; ++k) {
      // The first medals up to the count are pressable: with 2, k = 0 and 1 are on and 2 to 4 off.
      EXPECT_EQ(Pressable(row.star[static_cast<std::size_t>(k)]), k < c.medals) << "medal " << k + 1;
      EXPECT_FALSE(Pressable(row.trofie[static_cast<std::size_t>(k)])) << "cup " << k + 1;
    }
    EXPECT_FALSE(Shown(row.Inscritos));
    EXPECT_FALSE(Shown(row.EventImage));
    EXPECT_FALSE(Shown(row.EventImage2));
    EXPECT_TRUE(Shown(row.DescripPanel));
    EXPECT_TRUE(Shown(row.ResButton));
    EXPECT_TRUE(Pressable(row.StartButton));
    EXPECT_EQ(TextOf(row.CostText), "Free run");
  }
  EXPECT_EQ(TextOf(Row(home, 2).EspecialText), "Pro time trial");
  EXPECT_EQ(TextOf(Row(home, 2).DescripText), "Against the clock");
  // The row carries its race day alone: that is the day its run sends.
  EXPECT_EQ(List(home).results[0]->dia1, 12);
  EXPECT_EQ(List(home).results[0]->dia2, 0);

  // A priced counter shows its gems; a hard injury turns every start off.
  WriteKey(home.prefs(), keys::E21Cost, 2);
  home.ActivateLesion(4, 1);
  ASSERT_TRUE(home.haveHardLesion());
  Open(home);
  EXPECT_EQ(TextOf(Row(home, 0).CostText), "50");
  EXPECT_FALSE(Pressable(Row(home, 0).StartButton));
  // Back at the free runs the template's wording returns.
  WriteKey(home.prefs(), keys::E21Cost, -1);
  Open(home);
  EXPECT_EQ(TextOf(Row(home, 0).CostText), "Free run");
}

TEST_F(SpecialRows, TheRowsStartRacesFreeThenThroughTheConfirmationAtTheNewPrice) {
  HomeUI& home = Ready();
  Open(home);
  backend.Reply(events::EventT21.key);
  // A free run needs no confirmation, so the click sends the request at once.
  Row(home, 2).StartButton->onClick.Invoke();  // event 5
  EXPECT_FALSE(Shown(home.FindObject("ConfirmE21Panel", true)));
  ASSERT_EQ(backend.Count(events::EventT21.key), 1);
  const auto sent = backend.LastRequest(events::EventT21.key);
  EXPECT_EQ(sent->Text("Event"), "5");
  EXPECT_EQ(sent->Text("Day"), "12");
  EXPECT_EQ(sent->Text("Trial"), "12");
  // Lets the reply arrive; it moves the counter to 1 and turns the starts on again.
  Frames(5);
  EXPECT_EQ(ReadKey(home.prefs(), keys::E21Cost), 1);
  EXPECT_TRUE(Pressable(Row(home, 0).StartButton));
  EXPECT_EQ(TextOf(Row(home, 0).CostText), "25");

  // The second run asks for 25 gems; the player has 30.
  home.closeresult();
  Row(home, 0).StartButton->onClick.Invoke();
  EXPECT_TRUE(Shown(home.FindObject("ConfirmE21Panel", true)));
  EXPECT_EQ(home.FindObject("ConfirmE21Text", true)->GetComponent<Text>()->text, "Again for 25 gems?");
  EXPECT_EQ(backend.Count(events::EventT21.key), 1);
  backend.Reply(events::EventT21.key);
  // StartE21 takes no event, so it must use the one whose row was clicked: event 7 at index 0, not
  // event 5 from the run before. The 25 gems leave 30 - 25 = 5.
  home.StartE21();
  EXPECT_EQ(backend.Count(events::EventT21.key), 2);
  EXPECT_EQ(backend.LastRequest(events::EventT21.key)->Text("Event"), "7");
  EXPECT_EQ(home.player.lvPCoins, "5");
}

TEST_F(SpecialRows, TheStartsStayOffWhileARunWaitsForItsReply) {
  HomeUI& home = Ready();
  Open(home);
  backend.NeverReply(events::EventT21.key);
  Row(home, 2).StartButton->onClick.Invoke();
  ASSERT_EQ(backend.Count(events::EventT21.key), 1);
  Frames(2);
  // The pending run blocks the other rows as well as the clicked one.
  for (int index = 0; index < 3; ++index) EXPECT_FALSE(Pressable(Row(home, index).StartButton)) << index;
}

TEST_F(SpecialRows, ResultsAskTheSeasonTimesAndInformationShowsTheSpecialPrizeTable) {
  HomeUI& home = Ready();
  Open(home);
  MyItemViewsHolderEvent21& row = Row(home, 2);  // event 5 on trial 12 of prestige 2.5
  row.ResButton->onClick.Invoke();
  Frames(2);
  // The results button sets the ranking's type, event and trial and then asks for the times, so
  // the request has to carry the same event 5.
  EXPECT_EQ(home.rankings.RankType, 59);
  EXPECT_EQ(home.rankings.idEvent, 5);
  EXPECT_EQ(home.rankings.idTrial, 12);
  EXPECT_EQ(home.progression.profile.EventHelpText->text, "Time trial \n Results");
  EXPECT_TRUE(Shown(home.progression.profile.EventHelpPanel));
  ASSERT_NE(backend.LastRequest(events::getTrialTime21.key), nullptr);
  EXPECT_EQ(backend.LastRequest(events::getTrialTime21.key)->Text("IdEvent"), "5");

  // Opened first so that the check further down proves the information button closes it; otherwise
  // it could simply never have been open.
  home.OpenPanel("ECalPanel");
  row.InfoButton->onClick.Invoke();
  Frames(2);
  ASSERT_TRUE(Shown(home.progression.InfoEPanel));
  EXPECT_EQ(home.FindObject("InfoETitle", true)->GetComponent<Text>()->text, "Time trial");
  EXPECT_EQ(home.FindObject("InfoEImage", true)->GetComponent<Image>()->sprite, "Kesu/Eventos/Cartel2");
  EXPECT_FALSE(Shown(home.FindObject("InfoELockImage", true)));
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_EQ(Pressable(home.FindObject("InfoEMedal" + n, true)->GetComponent<Button>()), k <= 2) << k;
    EXPECT_FALSE(Pressable(home.FindObject("InfoECopa" + n, true)->GetComponent<Button>())) << k;
  }
  // No estimate for a special event: its panel closes, its context is still set.
  EXPECT_FALSE(Shown(home.FindObject("ECalPanel", true)));
  // The prestige is trial 12's own 2.5, while a special event brings no reputation, so that stays
  // 0.
  EXPECT_EQ(home.handover.ECType, 1);
  EXPECT_FLOAT_EQ(home.competitions.ECprestige, 2.5f);
  EXPECT_FLOAT_EQ(home.competitions.ECreputation, 0);
  ASSERT_NE(home.rankings.eventInfo, nullptr);
  ASSERT_FALSE(home.rankings.eventInfo->results.empty());
  EXPECT_EQ(home.rankings.eventInfo->results.front()->type, 14);
}

}  // namespace
}  // namespace tri
