/*
 * Builds pick lists of each kind from a loaded home and compares the rows with the catalogues and
 * texts. Rows() stores the viewed season in HelpTemp and calls BuildRows, which also depends on
 * the home's clock, IsDay, TDTemp and, for seasons, PrevType, so a test sets those before it asks
 * for rows. HelpTemp "0" stands for the running season, which shows only the days already past;
 * another season shows its whole month. The two drawing tests go through the list view instead,
 * and need a Frame() before they look for row objects.
 */
#include <optional>

#include "tests/rankings/pick_fixture.h"

namespace tri::test {
namespace {

class PickList : public PickFixture {};

TEST_F(PickList, EachDatedListShowsWhatRanBeforeTheGameDayAndThePlaceholderOnDayOne) {
  struct Case {
    int kind;
    int day;
    // The dated counts are days past times rows per day: on day 10, 9 × 5 = 45 events and 9 × 3 =
    // 27 club events. They stop growing at 28 days (140 and 84), so days 29 and 30 agree. Special
    // events have one row each: on day 28 the one running that day is still left out, which leaves
    // seven of eight.
    std::size_t count;
    // Null where the title is not compared with a name. Special events run down the catalogue and
    // not by date, so on day 30 the first row is event 8 of day 27, although another ran on day
    // 28.
    const char* first;  // the first row's title, without T("Dia") and its blank
  };
  // January: the special events' base days are 6, 11, 16, 21, 5, 10, 15 and 20, each run seven
  // days later.
  const Case cases[] = {
      {kEventsList, 1, 1, nullptr},
      {kEventsList, 10, 45, "9 - Trial57"},
      {kEventsList, 29, 140, "28 - Trial31"},
      {kEventsList, 30, 140, "28 - Trial31"},
      {kEventTypeList, 1, 1, nullptr},
      {kEventTypeList, 10, 45, "9 - Trial57"},
      {kClubEventsList, 1, 1, nullptr},
      {kClubEventsList, 10, 27, "9 - EventC271"},
      {kClubEventsList, 29, 84, nullptr},
      {kClubEventsList, 30, 84, nullptr},
      {kDaysList, 1, 1, nullptr},
      {kDaysList, 10, 9, "9"},
      {kDaysList, 29, 28, "28"},
      {kDaysList, 30, 28, "28"},
      {kSpecialEventsList, 1, 1, nullptr},
      {kSpecialEventsList, 13, 1, "12 - Trial12"},
      {kSpecialEventsList, 28, 7, "27 - Trial31"},
      {kSpecialEventsList, 30, 8, "27 - Trial31"},
  };
  // One home serves all the cases; only IsDay changes, and each Rows() call builds the list
  // afresh.
  HomeUI& home = Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " day " << c.day);
    home.config.IsDay = c.day;
    const std::vector<ListTrialManager> rows = Rows(c.kind);
    ASSERT_EQ(rows.size(), c.count);
    // The placeholder carries the kind of its list too, so this holds on day 1 as well.
    for (const ListTrialManager& row : rows) EXPECT_EQ(row.Type, c.kind);
    // Nothing has run before day 1, so the single row counted is the placeholder: it has no trial
    // and no event, yet is marked as an event.
    if (c.day == 1) {
      EXPECT_EQ(rows[0].titulo, T("NoEventsList"));
      EXPECT_EQ(rows[0].idTrial, 0);
      EXPECT_EQ(rows[0].idEvent, 0);
      EXPECT_TRUE(rows[0].isEvent);
      continue;
    }
    if (c.first == nullptr) continue;
    std::string first = c.first;
    // The names come from their keys: "Trial57", "EventC271".
    const std::size_t dash = first.find(" - ");
    // "9 - Trial57" has its dash at 1, so the first 4 characters stay and the rest is looked up as
    // a key. A title of the days list has no dash and is compared as it stands.
    if (dash != std::string::npos) first = first.substr(0, dash + 3) + T(first.substr(dash + 3));
    EXPECT_EQ(rows[0].titulo, T("Dia") + " " + first);
  }
}

TEST_F(PickList, ClubEventsOfDayTenRunFromTheLastOfDayNineToTheFirst) {
  HomeUI& home = Loaded(Date(2027, 1, 10, 12), 10);
  const std::vector<ListTrialManager> rows = Rows(kClubEventsList);
  ASSERT_EQ(rows.size(), 27u);
  // The key is the event's number followed by the cycle: event 27 in January's cycle 1 gives
  // EventC271, and event 84 in cycle 4 gives EventC844.
  EXPECT_EQ(rows.front().titulo, T("Dia") + " 9 - " + T("EventC271"));
  EXPECT_EQ(rows.front().idEvent, 27);
  EXPECT_EQ(rows.front().Day, "9");
  EXPECT_TRUE(rows.front().isEvent);
  // Event numbers count from 1 and the catalogue from 0, so event 27 is entry 26.
  EXPECT_EQ(rows.front().idTrial, home.catalogues.EventClubsListData[26]->idTrial);
  EXPECT_EQ(rows.front().trialtype, home.getTrial(rows.front().idTrial)->trialtype);
  EXPECT_EQ(rows.back().idEvent, 1);
  EXPECT_EQ(rows.back().Day, "1");

  // A past season lists the whole month from its first day, with that season's cycle: season
  // 24 is December, cycle 4.
  const std::vector<ListTrialManager> past = Rows(kClubEventsList, "24");
  // A past month is complete, 28 days of 3 events, and runs upwards, while the running month above
  // runs from the latest day down.
  ASSERT_EQ(past.size(), 84u);
  EXPECT_EQ(past.front().titulo, T("Dia") + " 1 - " + T("EventC14"));
  EXPECT_EQ(past.back().titulo, T("Dia") + " 28 - " + T("EventC844"));

  // A club event without its own number is named after its trial.
  home.catalogues.EventClubsListData[0]->idClubTrial = 0;
  // idClubTrial supplies the row's idEvent as well as its name, so both change when it is 0. This
  // comes last in the test because it alters the loaded catalogue.
  const std::vector<ListTrialManager> individual = Rows(kClubEventsList, "24");
  EXPECT_EQ(individual.front().titulo, "Day 1 - Club Individual Event: " + T("Trial4"));
  EXPECT_EQ(individual.front().idEvent, 0);
}

TEST_F(PickList, TheEventCatalogueFollowsTheViewedSeason) {
  // 10 February 2027 in season 14; the old catalogue's names take the viewed month's cycle.
  HomeUI& home = Loaded(Date(2027, 2, 10, 12), 10, "14");
  struct Case {
    // "0" keeps to the nine days past, 45 rows; the others give a full month of 140, even where
    // the text is no number.
    const char* help_temp;
    std::size_t count;
    std::string first;
  };
  // The naming changes between seasons 18 and 19, from Event keys to trial names. An Event key
  // ends in the cycle: November is month 11, (11 − 1) mod 4 + 1 = 3, so event 1 becomes Event13.
  const Case cases[] = {
      {"0", 45, T("Dia") + " 9 - " + T("Trial57")},
      // 11 − 14 = −3 months: November, cycle 3.
      {"11", 140, T("Dia") + " 1 - " + T("Event13")},
      // 18 − 14 = 4 months: June, cycle 2.
      {"18", 140, T("Dia") + " 1 - " + T("Event12")},
      {"19", 140, T("Dia") + " 1 - " + T("Trial4")},
      {"-1", 140, T("Dia") + " 1 - " + T("Trial4")},
      // −2 − 14 = −16 months: October, cycle 2.
      {"-2", 140, T("Dia") + " 1 - " + T("Event12")},
      // Not a season at all: the current catalogue, named by trial.
      {"x", 140, T("Dia") + " 1 - " + T("Trial4")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.help_temp);
    const std::vector<ListTrialManager> rows = Rows(kEventsList, c.help_temp);
    ASSERT_EQ(rows.size(), c.count);
    EXPECT_EQ(rows.front().titulo, c.first);
    EXPECT_TRUE(rows.front().isEvent);
    // The row's trialtype must be that of the trial it names, whichever catalogue the row came
    // from.
    EXPECT_EQ(rows.front().trialtype, home.getTrial(rows.front().idTrial)->trialtype);
  }
  // The event-type list is this season's, whatever season was viewed before.
  EXPECT_EQ(Rows(kEventTypeList, "11").size(), 45u);
}

TEST_F(PickList, TheViewedMonthsCycleRunsOverTheYear) {
  HomeUI& home = Loaded(Date(2027, 2, 10, 12), 10, "30");
  struct Case {
    int month;
    const char* help_temp;
    int cycle;
  };
  // The month is moved by HelpTemp − TDTemp and wraps round the year, then gives (month − 1) mod 4
  // + 1. January viewed at 29 from season 30 is December, cycle 4; December viewed at 31 is
  // January, cycle 1. "0" is no distance: counted as −30 months, February would land in August,
  // cycle 4, and not keep its own 2.
  const Case cases[] = {
      {1, "0", 1},  {2, "0", 2},   {3, "0", 3},   {4, "0", 4},  {5, "0", 1}, {8, "0", 4},   {12, "0", 4}, {1, "29", 4},
      {2, "27", 3}, {12, "31", 1}, {12, "42", 4}, {3, "18", 3}, {6, "6", 2}, {2, "abc", 2}, {2, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.month << " " << c.help_temp);
    home.STime = Date(2027, static_cast<unsigned>(c.month), 10, 12);
    home.handover.HelpTemp = c.help_temp;
    EXPECT_EQ(ViewedSeasonCycle(home), c.cycle);
  }
  // A current season that is no number gives this month's cycle too.
  home.STime = Date(2027, 3, 10, 12);
  // With 30 here, season 12 would lie 18 months back, in September, cycle 1; the expected 3 shows
  // that March is left unmoved.
  home.config.TDTemp = "soon";
  home.handover.HelpTemp = "12";
  EXPECT_EQ(ViewedSeasonCycle(home), 3);
}

TEST_F(PickList, SeasonListsRunFromLastSeasonDownToTheRankingsFirst) {
  HomeUI& home = Loaded();
  struct Case {
    int prev_type;
    const char* current;
    // The newest is the season before the current one, the oldest depends on PrevType. For
    // PrevType 23 in season 20 that is 19 down to 11, nine rows; in season 11 last season's 10
    // lies below 11, so nothing is listed. The pair 0, 1 marks such an empty list.
    int newest, oldest;  // newest < oldest: empty
  };
  const Case cases[] = {
      {57, "30", 29, 27}, {23, "11", 0, 1},   {23, "20", 19, 11}, {24, "20", 19, 11}, {2, "20", 19, 8},
      {25, "20", 19, 8},  {5, "20", 19, 10},  {14, "25", 24, 12}, {15, "25", 24, 12}, {18, "25", 24, 12},
      {58, "30", 29, 27}, {60, "40", 39, 35}, {60, "35", 0, 1},   {0, "3", 2, 1},     {26, "3", 2, 1},
      {1, "1", 0, 1},     {0, "ten", 0, 1},   {0, "", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.prev_type << " " << c.current);
    home.rankings.PrevType = c.prev_type;
    home.config.TDTemp = c.current;
    const std::vector<ListTrialManager> rows = Rows(kSeasonsList);
    const int expected = c.newest >= c.oldest ? c.newest - c.oldest + 1 : 0;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(expected));
    for (int i = 0; i < expected; ++i) {
      const ListTrialManager& row = rows[static_cast<std::size_t>(i)];
      EXPECT_EQ(row.idEvent, c.newest - i);
      EXPECT_EQ(row.titulo, T("Temporada") + " " + std::to_string(c.newest - i));
      // A season row names no trial; its season number travels in idEvent, which is what a pick of
      // the row reads.
      EXPECT_EQ(row.idTrial, -1);
      EXPECT_EQ(row.trialtype, 5);
      EXPECT_EQ(row.Type, kSeasonsList);
    }
  }
  EXPECT_TRUE(log.Contains("\"ten\" is no whole number"));
}

TEST_F(PickList, SpecialEventsRunSevenDaysAfterTheirBaseDayOfTheCycle) {
  // February: cycle 2, special event 1 has base day 9 and runs on day 16.
  HomeUI& home = Loaded(Date(2027, 2, 10, 12), 16, "25");
  // Looks the event up by number, since its position shifts as other events come into the list; no
  // value means it is not listed.
  auto special_one = [&](const std::vector<ListTrialManager>& rows) -> std::optional<std::string> {
    for (const ListTrialManager& row : rows) {
      if (row.idEvent == 1) return row.titulo;
    }
    return std::nullopt;
  };
  // Day 16 is the day the event runs, and only earlier days are listed, so it appears once IsDay
  // is 17.
  EXPECT_EQ(special_one(Rows(kSpecialEventsList)), std::nullopt);
  home.config.IsDay = 17;
  EXPECT_EQ(special_one(Rows(kSpecialEventsList)), T("Dia") + " 16 - " + T("Trial30"));
  // A past season lists every special event in catalogue order with its base day: season 22 is
  // November, cycle 3.
  const std::vector<ListTrialManager> past = Rows(kSpecialEventsList, "22");
  ASSERT_EQ(past.size(), home.catalogues.Events21ListData.size());
  // The title of a past season shows base day 12 itself, without the seven days added for the
  // running season.
  EXPECT_EQ(past.front().titulo, T("Dia") + " 12 - " + T("Trial30"));
  EXPECT_EQ(past.back().idEvent, 8);
  EXPECT_TRUE(past.back().isEvent);
}

TEST_F(PickList, FixedListsComeFromTheirCataloguesInOrder) {
  HomeUI& home = Loaded();
  const std::vector<ListTrialManager> trials = Rows(kTrialsList);
  ASSERT_EQ(trials.size(), 59u);
  EXPECT_EQ(trials[0].titulo, T("Trial" + std::to_string(home.catalogues.TrialAData[0]->idTrial)));
  EXPECT_EQ(trials[58].trialtype, 4);
  EXPECT_FALSE(trials[0].isEvent);

  const std::vector<ListTrialManager> categories = Rows(kCategoriesList);
  ASSERT_EQ(categories.size(), 13u);
  EXPECT_EQ(categories[12].titulo, T("Category13"));
  // Category ids start at 1, so entry 12 has id 13, while a country's idTrial below is its index
  // from 0. In both lists idEvent is idTrial + 1.
  EXPECT_EQ(categories[12].idTrial, 13);
  EXPECT_EQ(categories[12].idEvent, 14);
  EXPECT_EQ(categories[12].trialtype, 13);

  const std::vector<ListTrialManager> countries = Rows(kCountriesList);
  ASSERT_EQ(countries.size(), 44u);
  // A country's title is its flag code, not a looked-up text.
  EXPECT_EQ(countries[0].titulo, "AR");
  EXPECT_EQ(countries[0].idTrial, 0);
  EXPECT_EQ(countries[0].idEvent, 1);

  const std::vector<ListTrialManager> effects = Rows(kEffectTypesList);
  ASSERT_EQ(effects.size(), 27u);
  EXPECT_EQ(effects[26].titulo, T("EffectType27"));

  // An unknown kind gives no rows at all, not even the placeholder.
  EXPECT_TRUE(Rows(12).empty());
  EXPECT_TRUE(Rows(0).empty());
  EXPECT_TRUE(log.Contains("no list of kind 12"));
}

TEST_F(PickList, ShortCataloguesListWhatExistsAndSayWhatIsMissing) {
  HomeUI& home = Loaded(Date(2027, 1, 10, 12), 30);
  home.catalogues.trialCounter = 70;
  // The counter may promise more than the catalogue holds; the list stops at the 59 entries there
  // are and logs both numbers.
  EXPECT_EQ(Rows(kTrialsList).size(), 59u);
  EXPECT_TRUE(log.Contains("70 trials counted, 59 in the catalogue"));

  home.catalogues.EventClubsListData.resize(10);
  const std::vector<ListTrialManager> club = Rows(kClubEventsList);
  ASSERT_EQ(club.size(), 10u);
  // Day 30 asks for 84 events, but only 10 exist, so the downward run starts at event 10.
  EXPECT_EQ(club.front().idEvent, 10);
  EXPECT_TRUE(log.Contains("84 club events to list, 10 in the catalogue"));

  home.catalogues.EventClubsListData.clear();
  home.catalogues.EventsListData.clear();
  home.catalogues.Events21ListData.clear();
  // With empty catalogues the dated lists fall back to the placeholder even late in the month; the
  // countries further down give an empty list.
  for (int kind : {kClubEventsList, kEventsList, kEventTypeList, kSpecialEventsList}) {
    const std::vector<ListTrialManager> rows = Rows(kind);
    ASSERT_EQ(rows.size(), 1u) << kind;
    EXPECT_EQ(rows[0].titulo, T("NoEventsList"));
  }
  home.catalogues.FlagData.clear();
  EXPECT_TRUE(Rows(kCountriesList).empty());
  EXPECT_TRUE(log.Contains("no countries to list"));
}

TEST_F(PickList, RowsDrawTheirIconAndButtonByKindAndRecycledRowsForgetTheirLastKind) {
  HomeUI& home = Loaded();
  home.ChangeRankTab(2);
  struct Case {
    int kind;
    const char* help_temp;
    int day;
    bool image, next;
    std::string sprite;
  };
  // Trials come first and last, so the row object must show its icon again after kinds that hide
  // it. On day 1 the placeholder of the days list keeps its button, while that of the events list
  // loses it.
  const Case cases[] = {
      {kTrialsList, "0", 10, true, true, "Kesu/Iconos/Ic-Natacion"},
      {kDaysList, "0", 10, false, true, ""},
      {kDaysList, "0", 1, false, true, ""},
      {kSeasonsList, "0", 10, true, true, "Kesu/Ranks/Icono-Tiempos"},
      {kEventsList, "0", 1, false, false, ""},
      {kCategoriesList, "0", 10, true, true, "Kesu/Eventos/Insignia-1"},
      {kCountriesList, "0", 10, true, true, "Kesu/Flags/AR"},
      {kEffectTypesList, "0", 10, true, true, "Kesu/Equip/Default"},
      {kTrialsList, "0", 10, true, true, "Kesu/Iconos/Ic-Natacion"},
  };
  home.config.TDTemp = "25";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " day " << c.day);
    home.config.IsDay = c.day;
    home.handover.HelpTemp = c.help_temp;
    home.rankings.ListType = c.kind;
    // Rebuilds the results for the ListType just set; the row objects are looked up only after the
    // next frame.
    Picks().OnItemCountChangeRequested(0);
    Frame();
    GameObject* row = PickRowObject(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ShownAt(row, "Button/TrialImage"), c.image);
    EXPECT_EQ(ShownAt(row, "Button"), c.next);
    if (c.image) {
      EXPECT_EQ(ImageAt(row, "Button/TrialImage")->sprite, c.sprite);
    }
    EXPECT_EQ(TextAt(row, "Button/TrialNameText"), Picks().results[0]->titulo);
  }
}

TEST_F(PickList, ACountryOutsideTheFlagsDrawsNoFlag) {
  HomeUI& home = Loaded();
  home.ChangeRankTab(2);
  home.catalogues.FlagData.resize(3);
  auto row = std::make_shared<ListTrialManager>();
  row->idTrial = 5;
  row->Type = kCountriesList;
  row->titulo = "XX";
  // The row is put in by hand, with the count to match, because a built list would hold only
  // countries that have a flag. Index 5 lies outside the three left.
  Picks().results = {row};
  Picks().totalitems = 1;
  Picks().OnReceivedNewModels(0);
  Frame();
  GameObject* drawn = PickRowObject(0);
  ASSERT_NE(drawn, nullptr);
  EXPECT_FALSE(ShownAt(drawn, "Button/TrialImage"));
  // The sprite must be emptied as well as hidden, so that no flag of an earlier row remains; the
  // button stays usable.
  EXPECT_EQ(ImageAt(drawn, "Button/TrialImage")->sprite, "");
  EXPECT_TRUE(ShownAt(drawn, "Button"));
  EXPECT_TRUE(log.Contains("no country at index 5"));
}

}  // namespace
}  // namespace tri::test
