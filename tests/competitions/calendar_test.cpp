#include <gtest/gtest.h>

#include <string>

#include "competitions/calendar.h"
#include "core/home_ui.h"
#include "support/home_fixture.h"

namespace tri {
namespace {

using namespace test;

// The calendar on its screen. Day 1 has six regular events, day 2 two; the club catalogue
// holds four events, so day 2's second and third and every later day's columns are past it.
class Calendar : public HomeFixture {
 protected:
  Calendar() {
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{{"Trial4", "Lake swim"},
                                                                                              {"Trial20", "Park run"},
                                                                                              {"EventC11", "Club Jan"},
                                                                                              {"EventC14", "Club Dec"},
                                                                                              {"EventC21", ""},
                                                                                              {"EventC24", ""}}) {
      texts.Set(key, "English", text);
    }
  }
  HomeUI& Ready(int day) {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    home.config.IsDay = day;
    auto trial = std::make_shared<TrialManager>();
    trial->idTrial = 4;
    trial->trialtype = 1;
    trial->prestige = 2.5f;
    home.catalogues.TrialAData = {trial};
    home.catalogues.EventsListData.clear();
    const int days[] = {1, 1, 1, 1, 1, 1, 2, 2};
    for (int i = 0; i < 8; ++i) {
      auto event = std::make_shared<EventsManager>();
      event->idEvent = i + 1;
      event->idTrial = 4;
      event->dia = days[i];
      event->reputation = i % 5 + 1;
      home.catalogues.EventsListData.push_back(event);
    }
    home.catalogues.EventClubsListData.clear();
    for (int i = 0; i < 4; ++i) {
      auto event = std::make_shared<EventClubsManager>();
      event->idEvent = i + 1;
      event->idTrial = i == 0 ? 20 : 9;
      event->prestige = 2.5f;
      event->reputation = 2;
      event->athletes = 5;
      event->image1 = "Jan" + std::to_string(i);
      event->image4 = "Dec" + std::to_string(i);
      home.catalogues.EventClubsListData.push_back(event);
    }
    List(home).view().SetViewportSize(160);
    return home;
  }
  static CalScroll& List(HomeUI& home) { return *home.competitions.calScroll; }
  MyItemViewsHolderCal& Row(HomeUI& home, int index) {
    RowView* row = List(home).view().RowViewAt(index);
    EXPECT_NE(row, nullptr) << "no row shows index " << index;
    return static_cast<MyItemViewsHolderCal&>(*row);
  }
  void Open(HomeUI& home, int type) {
    home.OpenCal(type);
    Frames(2);
  }
  static bool Shown(const Component* widget) { return widget != nullptr && widget->gameObject().activeSelf(); }
  static std::string TextOf(const Text* text) { return text != nullptr ? text->text : "(none)"; }
  static std::string TextOf(HomeUI& home, const char* name) {
    return home.FindObject(name, true)->GetComponent<Text>()->text;
  }
};

TEST_F(Calendar, RegularDaysShowTheirOwnEventsAndScrollToTodayWithinTheCompetitionDays) {
  HomeUI& home = Ready(2);
  Open(home, 1);
  EXPECT_TRUE(home.FindObject("EventCalendar", true)->activeSelf());
  ASSERT_EQ(List(home).totalitems, 28);
  EXPECT_EQ(List(home).view().firstVisible(), 1);
  // Day 2: its two events, counted after all six of day 1; the other columns stay empty.
  MyItemViewsHolderCal& day2 = Row(home, 1);
  EXPECT_EQ(TextOf(day2.Date), "2");
  EXPECT_EQ(List(home).results[1]->id, 6);
  EXPECT_EQ(TextOf(day2.CupsText[0]), "2 x ");
  EXPECT_EQ(TextOf(day2.CupsText[1]), "3 x ");
  EXPECT_EQ(TextOf(day2.MedalText[0]), "2.5 x ");
  EXPECT_EQ(day2.Icono[0]->sprite, "Kesu/Swim-cuadro2");
  for (std::size_t k = 2; k < 5; ++k) {
    EXPECT_EQ(TextOf(day2.Msg[k]), "") << k;
    EXPECT_EQ(TextOf(day2.CupsText[k]), "") << k;
    EXPECT_FALSE(Shown(day2.Info[k])) << k;
  }
  // A column past the day's events opens nothing; a day's own event opens its popup with the
  // whole prestige.
  List(home).MoreInfo(*List(home).results[1], 3);
  EXPECT_FALSE(home.progression.InfoEPanel->activeSelf());
  day2.Info[1]->onClick.Invoke();
  ASSERT_TRUE(home.progression.InfoEPanel->activeSelf());
  EXPECT_EQ(TextOf(home, "InfoETitle"), "Lake swim");
  EXPECT_EQ(home.FindObject("InfoEImage", true)->GetComponent<Image>()->sprite, "Kesu/Eventos/Cartel1");
  EXPECT_FLOAT_EQ(home.competitions.ECprestige, 2);
  EXPECT_FLOAT_EQ(home.competitions.ECreputation, 3);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(home.FindObject("InfoEMedal" + std::to_string(k), true)->GetComponent<Button>()->interactable, k <= 2);
  }

  // On the 29th the calendar is built as usual but not scrolled.
  List(home).view().ScrollTo(0);
  home.config.IsDay = 29;
  List(home).view().ScrollTo(5);
  Open(home, 1);
  EXPECT_EQ(List(home).view().firstVisible(), 5);
  // Day 1 shows the first five of its six.
  List(home).view().ScrollTo(0);
  EXPECT_EQ(List(home).results[0]->type2, 7);
  EXPECT_EQ(TextOf(Row(home, 0).CupsText[4]), "5 x ");
}

TEST_F(Calendar, ClubDaysFollowTheMonthCycleAndLeaveColumnsPastTheCatalogueEmpty) {
  struct Case {
    int month;
    const char* title;   // day 1's first column
    const char* poster;  // its popup's poster
  };
  HomeUI& home = Ready(1);
  List(home).view().SetViewportSize(320);
  for (const Case& c : {Case{1, "Club Jan", "Kesu/Eventos/Jan0"}, Case{12, "Club Dec", "Kesu/Eventos/Dec0"}}) {
    SCOPED_TRACE(c.month);
    home.STime = UtcTime{std::chrono::sys_days{std::chrono::year{2026} / c.month / 15}};
    Open(home, 2);
    MyItemViewsHolderCal& day1 = Row(home, 0);
    EXPECT_EQ(TextOf(day1.Msg[0]), c.title);
    // Without a title of its own the second event is named by its trial.
    EXPECT_EQ(TextOf(day1.Msg[2]), "Club Individual Event: Trial9");
    EXPECT_EQ(TextOf(day1.CupsText[0]), "5 x ");
    EXPECT_EQ(day1.Icono[0]->sprite, "Kesu/Running-cuadro2");
    EXPECT_FALSE(Shown(day1.Msg[1]));
    EXPECT_FALSE(Shown(day1.Info[3]));
    day1.Info[0]->onClick.Invoke();
    EXPECT_EQ(home.FindObject("InfoEImage", true)->GetComponent<Image>()->sprite, c.poster);
    EXPECT_EQ(home.handover.ECType, 2);
    home.progression.InfoEPanel->SetActive(false);
  }
  // Prestige 2.5 in half cups: two whole, one half, two hidden; every medal lit.
  const char* sprites[] = {"Kesu/CopaQ", "Kesu/CopaQ", "Kesu/CopaM"};
  for (int k = 1; k <= 5; ++k) {
    GameObject* medal = home.FindObject("InfoEMedal" + std::to_string(k), true);
    EXPECT_EQ(medal->activeSelf(), k <= 3) << k;
    if (k <= 3) {
      EXPECT_EQ(medal->GetComponent<Image>()->sprite, sprites[k - 1]) << k;
    }
    EXPECT_TRUE(medal->GetComponent<Button>()->interactable);
  }
  // Day 2 holds the fourth event, then the catalogue ends.
  MyItemViewsHolderCal& day2 = Row(home, 1);
  EXPECT_EQ(TextOf(day2.MedalText[0]), "2.5 x ");
  for (std::size_t k : {std::size_t{2}, std::size_t{4}}) {
    EXPECT_EQ(TextOf(day2.Msg[k]), "") << k;
    EXPECT_FALSE(Shown(day2.Info[k])) << k;
  }
  List(home).MoreInfo(*List(home).results[1], 2);
  EXPECT_FALSE(home.progression.InfoEPanel->activeSelf());
}

}  // namespace
}  // namespace tri
