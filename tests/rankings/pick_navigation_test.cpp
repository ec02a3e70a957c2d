/*
 * Follows picks through the rankings: a menu row sets PrevType and opens a pick list, and a picked
 * row leads, by its Type and that PrevType, to a deeper list or to a ranking. Ranklevel records
 * the depth and BackRank climbs it one step at a time, rebuilding the list of the level it returns
 * to. The tests tap drawn buttons or hand a row to LoadRank directly, then check the shared
 * rankings state, HelpTemp, the panels and the requests recorded by the backend. Only a drawn row
 * can be tapped, so the tap helpers scroll and run a frame first.
 */
#include "tests/rankings/pick_fixture.h"

namespace tri::test {
namespace {

class PickNavigation : public PickFixture {
 protected:
  HomeUI& OnTab(int tab) {
    HomeUI& home = Loaded();
    home.ChangeRankTab(tab);
    return home;
  }
  // Needs the row to be drawn already. ASSERT_NE leaves only the function it stands in, and needs
  // a void one, so after a missing row the calling test still runs on.
  void Tap(int index) {
    GameObject* row = Find("TListRow[" + std::to_string(index) + "]/Button");
    ASSERT_NE(row, nullptr) << index;
    row->GetComponent<Button>()->onClick.Invoke();
  }
  void TapMenu(int index) {
    // The scroll takes effect in the row objects only with the next frame; a row outside the view
    // would otherwise not be found.
    Menu().view().ScrollTo(index);
    Frame();
    GameObject* row = Find("PListRow[" + std::to_string(index) + "]/Button");
    ASSERT_NE(row, nullptr) << index;
    row->GetComponent<Button>()->onClick.Invoke();
  }
  // The row of the pick list whose idEvent is `id`.
  int IndexOf(int id) {
    // Searches the results and not the drawn rows, so it also finds rows that are scrolled out of
    // view. In a seasons list idEvent is the season, so IndexOf(20) under a newest season of 24 is
    // 4.
    const auto& rows = Picks().results;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->idEvent == id) return static_cast<int>(i);
    }
    return -1;
  }
  // Scrolls the pick list so that `index` is drawn, then taps it.
  void TapPick(int index) {
    Picks().view().ScrollTo(index);
    Frame();
    Tap(index);
  }
};

TEST_F(PickNavigation, APickSetsTheRankingContextByItsKindAndTheMenuRowBehindIt) {
  struct Case {
    // The picked row's Type and the PrevType left by the menu; −1 and 99 exercise the paths for a
    // PrevType without a case of its own.
    int type, prev;
    int idTrial, idEvent;
    bool isEvent;
    // A rank_type of 0 means that the pick opens no ranking. The level is where the pick must end,
    // having started at 1: 2 for a ranking or list straight behind the first list, 3 for a ranking
    // behind two lists, such as a season and then a category.
    int rank_type, level, back_type;
    // HelpTemp starts at "20". A season pick replaces it with its own 19; a category pick sets
    // "25" for this season or "-1" for the history, and keeps "20" when a past season was chosen
    // before. "Before" and the empty subtitle are the starting texts, so finding them again means
    // that they were not touched.
    std::string help_temp, title, subtitle;
    bool header;
    int list_type;  // the pick list built next; 0 none
  };
  HomeUI& home = OnTab(2);
  const std::string season20 = T("Temporada") + " 20 - ";
  const std::string age23 = T("PCat") + " " + T("Sub23");
  const Case cases[] = {
      // Trials and events.
      {2, 1, 4, 7, true, 20, 3, 1, "20", "Before", "Row", false, 0},
      {2, 2, 4, 7, true, 23, 3, 0, "20", "Before", "Row", false, 0},
      {1, 7, 4, 0, false, 6, 3, 0, "20", "Before", "Row", false, 0},
      {2, 16, 4, 7, true, 42, 2, 0, "20", "Before", "Row", true, 0},
      {2, -1, 4, 7, true, 5, 2, 0, "20", "Before", "Row", false, 0},
      {1, -1, 4, 0, false, 6, 2, 0, "20", "Before", "Row", false, 0},
      // Seasons: a ranking at once, or a deeper list.
      {3, 0, -1, 19, false, 19, 2, 0, "19", "Before", "Row", true, 0},
      {3, 2, -1, 19, false, 25, 2, 0, "19", "Before", "Row", true, 0},
      {3, 23, -1, 19, false, 34, 2, 0, "19", "Before", "Row", true, 0},
      {3, 24, -1, 19, false, 35, 2, 0, "19", "Before", "Row", true, 0},
      {3, 26, -1, 19, false, 48, 2, 0, "19", "Before", "Row", true, 0},
      {3, 57, -1, 19, false, 57, 2, 0, "19", "Before", "Row", true, 0},
      {3, 60, -1, 19, false, 58, 2, 0, "19", T("PEvent21"), T("Temporada") + " 19", true, 0},
      {3, 1, -1, 19, false, 0, 2, 2, "19", "Before", "", false, kEventsList},
      {3, 25, -1, 19, false, 0, 2, 4, "19", "Before", "", false, kClubEventsList},
      {3, 5, -1, 19, false, 0, 2, 0, "19", "Before", "Row", false, kCategoriesList},
      {3, 14, -1, 19, false, 0, 2, 0, "19", "Before", "Row", false, kCategoriesList},
      {3, 99, -1, 19, false, 0, 1, 0, "19", "Before", "", false, 0},
      // Club events.
      {4, 25, 4, 27, true, 23, 3, 3, "20", T("Temporada") + " 20 - " + T("CEventos"), "Row", true, 0},
      {4, -1, 4, 27, true, 23, 2, 0, "25", T("ECTemp"), "Row", true, 0},
      // Categories.
      {5, 0, 3, 4, false, 26, 2, 0, "25", T("PCat"), "Row", true, 0},
      {5, 2, 3, 4, false, 26, 2, 0, "-1", T("PHisCat"), "Row", true, 0},
      {5, 3, 3, 4, false, 36, 3, 0, "20", T("PCat"), season20 + "Row", true, 0},
      {5, 10, 3, 4, false, 37, 2, 0, "25", age23, "Row", true, 0},
      {5, 12, 3, 4, false, 37, 2, 0, "-1", T("PHisCat") + " " + T("Sub23"), "Row", true, 0},
      {5, 14, 3, 4, false, 37, 3, 0, "20", age23, season20 + "Row", true, 0},
      {5, 11, 3, 4, false, 38, 2, 0, "25", T("PCat") + " " + T("Sub18"), "Row", true, 0},
      {5, 13, 3, 4, false, 38, 2, 0, "-1", T("PHisCat") + " " + T("Sub18"), "Row", true, 0},
      {5, 15, 3, 4, false, 38, 3, 0, "20", T("PCat") + " " + T("Sub18"), season20 + "Row", true, 0},
      {5, 17, 3, 4, false, 47, 2, 0, "25", T("PCat") + " " + T("Sub35"), "Row", true, 0},
      {5, 18, 3, 4, false, 47, 3, 0, "20", T("PCat") + " " + T("Sub35"), season20 + "Row", true, 0},
      {5, 55, 3, 4, false, 55, 2, 0, "25", T("PCat") + " " + T("Sub20"), "Row", true, 0},
      {5, 58, 3, 4, false, 55, 3, 0, "20", T("PCat") + " " + T("Sub20"), season20 + "Row", true, 0},
      {5, 99, 3, 4, false, 26, 2, 0, "20", "Before", "Row", true, 0},
      // Days, then the lists of one event type and of the special events.
      {6, 6, 0, 9, false, 29, 2, 0, "25", T("PClub"), "Row", true, 0},
      {6, -1, 0, 9, false, 29, 2, 0, "25", "Before", "Row", true, 0},
      {10, 52, 4, 7, true, 52, 2, 52, "20", "Before", "Row", true, 0},
      {10, 54, 4, 7, true, 0, 1, 0, "20", "Before", "", false, 0},
      {11, 59, 30, 1, true, 59, 2, 59, "20", "Before", "Row", true, 0},
      {11, 58, 30, 1, true, 0, 1, 0, "20", "Before", "", false, 0},
      {9, -1, 4, 2, false, 0, 1, 0, "20", "Before", "", false, 0},
  };
  // The ranking list titles its kinds itself when it refreshes; here only the pick's own steps
  // are looked at.
  RankScroll* ranking = home.rankings.timeList;
  home.rankings.timeList = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " prev " << c.prev);
    RankingsState& s = home.rankings;
    // All cases share one home, so everything a pick can write is put back first; otherwise a
    // value left by the case before could pass for this one's result.
    s.RankType = 0;
    s.Ranklevel = 1;
    s.BackType = 0;
    s.ListType = 0;
    // Left true by an earlier ranking, this would make the guarded rows open nothing.
    s.TimeListCall = false;
    // No case uses −7, so finding it later proves that the pick left the field alone.
    s.idEvent = s.idTrial = -7;
    s.PrevType = c.prev;
    home.config.TDTemp = "25";
    home.handover.HelpTemp = "20";
    SetText(s.widgets.TitleRankText, "Before");
    SetText(s.widgets.SubTitleRankText, "");
    Show(s.widgets.NamePanel, false);
    ListTrialManager row;
    row.Type = c.type;
    row.idTrial = c.idTrial;
    row.idEvent = c.idEvent;
    row.isEvent = c.isEvent;
    row.titulo = "Row";
    row.Day = "9";
    // Called directly and not through a tap, so that rows can be tried in combinations of Type and
    // PrevType without walking the menus.
    Picks().LoadRank(row);
    EXPECT_EQ(s.RankType, c.rank_type);
    EXPECT_EQ(s.Ranklevel, c.level);
    EXPECT_EQ(s.BackType, c.back_type);
    EXPECT_EQ(home.handover.HelpTemp, c.help_temp);
    EXPECT_EQ(TextOf("TitleRankText"), c.title);
    EXPECT_EQ(TextOf("SubTitleRankText"), c.subtitle);
    EXPECT_EQ(Find("NamePanel")->activeSelf(), c.header);
    // Checked only where a deeper list is due; the other cases say nothing about ListType.
    if (c.list_type != 0) {
      EXPECT_EQ(s.ListType, c.list_type);
    }
    // An opened ranking must be marked as open and must swap the list panel for its own.
    if (c.rank_type != 0) {
      EXPECT_TRUE(s.TimeListCall);
      EXPECT_TRUE(Find("TimeListPanel")->activeSelf());
      EXPECT_FALSE(Find("TrialListPanel")->activeSelf());
      // The ranking names what was picked; a special-event season keeps the pick's −1.
      EXPECT_EQ(s.idTrial, c.type == 3 && c.prev != 60 ? -7 : c.idTrial);
    }
    if (c.type == 4) {
      EXPECT_EQ(s.EventCDay, "9");
    }
  }
  home.rankings.timeList = ranking;
}

TEST_F(PickNavigation, ACategoryOfAPastAgeClassSeasonAsksForThatSeasonAndBackClimbsEveryLevel) {
  HomeUI& home = OnTab(4);
  // Menu row 9 of this tab sets PrevType 14, whose seasons begin at 12; with season 25 running,
  // that gives 24 − 12 + 1 = 13 rows.
  TapMenu(9);
  EXPECT_FALSE(Find("IniRankListPanel")->activeSelf());
  ASSERT_EQ(Picks().results.size(), 13u);  // seasons 24 down to 12
  EXPECT_EQ(Picks().results.front()->idEvent, 24);
  EXPECT_EQ(Picks().results.back()->idEvent, 12);
  // The season opens no ranking yet: it is kept in HelpTemp while the list changes to categories,
  // so that the next pick can ask for it.
  TapPick(IndexOf(20));
  EXPECT_EQ(home.rankings.ListType, kCategoriesList);
  EXPECT_EQ(home.rankings.Ranklevel, 2);
  TapPick(2);  // category 3
  Frame();
  EXPECT_EQ(home.rankings.Ranklevel, 3);
  EXPECT_EQ(home.handover.HelpTemp, "20");
  EXPECT_EQ(TextOf("TitleRankText"), T("PCat") + " " + T("Sub23"));
  EXPECT_EQ(TextOf("SubTitleRankText"), T("Temporada") + " 20 - " + T("Category3"));
  EXPECT_EQ(home.rankings.RankType, 37);
  const RecordedRequest* request = backend.LastRequest("getCatRankAge");
  ASSERT_NE(request, nullptr);
  // The request joins both picks: the category from the second, the season from the first, and the
  // age class from the menu row.
  EXPECT_EQ(request->Int("Type"), 3);
  EXPECT_EQ(request->Text("Temp"), "20");
  EXPECT_EQ(request->Text("Age"), "23");

  // Each step back must restore the list as well as the level: categories at 2, seasons at 1 with
  // PrevType still 14, and the menu at 0.
  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 2);
  EXPECT_TRUE(Find("TrialListPanel")->activeSelf());
  EXPECT_EQ(home.rankings.ListType, kCategoriesList);
  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 1);
  EXPECT_EQ(home.rankings.ListType, kSeasonsList);
  EXPECT_EQ(home.rankings.PrevType, 14);
  EXPECT_EQ(Picks().results.size(), 13u);
  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 0);
  EXPECT_TRUE(Find("IniRankListPanel")->activeSelf());
  EXPECT_FALSE(Find("TrialListPanel")->activeSelf());
}

TEST_F(PickNavigation, APastSeasonsClubEventOpensAtTheThirdLevelAndBackReturnsToThatSeasonsList) {
  HomeUI& home = OnTab(4);
  TapMenu(3);
  TapPick(IndexOf(20));
  EXPECT_EQ(home.rankings.ListType, kClubEventsList);
  // All 84 club events of the month, because season 20 is past; of the running season only the
  // days before day 10 would be listed.
  ASSERT_EQ(Picks().results.size(), 84u);
  // A past month runs upwards, so the first row is an event of day 1, the day expected in
  // EventCDay below.
  TapPick(0);
  EXPECT_EQ(home.rankings.RankType, 23);
  EXPECT_EQ(home.rankings.Ranklevel, 3);
  // Picking the season had set 4 to lead back to the seasons; the event sets 3, so that the first
  // step back lands in the club events of season 20.
  EXPECT_EQ(home.rankings.BackType, 3);
  EXPECT_EQ(TextOf("TitleRankText"), T("Temporada") + " 20 - " + T("CEventos"));
  EXPECT_EQ(home.rankings.EventCDay, "1");

  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 2);
  EXPECT_EQ(home.rankings.ListType, kClubEventsList);
  EXPECT_EQ(Picks().results.size(), 84u);
  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 1);
  EXPECT_EQ(home.rankings.ListType, kSeasonsList);
  EXPECT_EQ(Picks().results.front()->idEvent, 24);
  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 0);
}

TEST_F(PickNavigation, APickAsksTheBackendForTheRankingItNames) {
  struct Case {
    // pick is a position in the list and not an id: in season 40 the list runs 39, 38, 37, 36, 35,
    // so pick 4 asks for season 35.
    int tab, menu_row, pick;
    const char* season;
    int day;
    const char* key;
    const char* attribute;
    const char* value;
  };
  const Case cases[] = {
      // This season's special events on day 30, latest first: special event 8 runs on day 27.
      {2, 8, 0, "25", 30, "getTrialTime21", "IdEvent", "8"},
      // The special-event seasons of season 40: 39 down to 35.
      {4, 15, 0, "40", 10, "GetEPoint21", "Temp", "39"},
      {4, 15, 4, "40", 10, "GetEPoint21", "Temp", "35"},
  };
  HomeUI& home = Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab << " row " << c.menu_row << " pick " << c.pick);
    // Season and day go in before the menu row is tapped, as the list it opens is built from them.
    home.config.TDTemp = c.season;
    home.config.IsDay = c.day;
    home.ChangeRankTab(c.tab);
    TapMenu(c.menu_row);
    // Drops what opening the tab and the menu row asked for, so the request found below can only
    // come from the pick.
    backend.ClearRequests();
    TapPick(c.pick);
    Frames(2);
    const RecordedRequest* request = backend.LastRequest(c.key);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->Text(c.attribute), c.value);
  }
}

TEST_F(PickNavigation, GuardedRowsOpenOnceAndUnguardedRowsAskAgain) {
  HomeUI& home = OnTab(2);
  TapMenu(6);  // this season's events
  ASSERT_GT(Picks().results.size(), 1u);
  Frame();
  backend.ClearRequests();
  // TapPick runs its frame before it taps, and Tap runs none, so both taps arrive within the same
  // frame.
  TapPick(0);
  Tap(0);
  Frames(2);
  EXPECT_EQ(home.rankings.RankType, 5);
  // The first tap marks the ranking as open, which turns the second away before it can ask.
  EXPECT_EQ(backend.requests().size(), 1u);

  // A season row is not guarded: the second tap asks again, and the last reply wins.
  home.ChangeRankTab(4);
  TapMenu(0);
  Frame();
  backend.ClearRequests();
  TapPick(0);
  Tap(0);
  Frames(2);
  EXPECT_EQ(home.rankings.RankType, 19);
  EXPECT_EQ(backend.requests().size(), 2u);
}

TEST_F(PickNavigation, ACountryPickListsTheTrialsOfThatCountry) {
  HomeUI& home = OnTab(2);
  TapMenu(2);
  EXPECT_TRUE(home.rankings.isNational);
  EXPECT_TRUE(home.rankings.isTemp);
  ASSERT_EQ(Picks().results.size(), 44u);
  // A country leads to a list and not to a ranking: its code goes to OFlag, and PrevType 7 marks
  // the trials that follow as belonging to a country.
  TapPick(3);
  EXPECT_EQ(home.rankings.OFlag, "BE");
  EXPECT_EQ(home.rankings.PrevType, 7);
  EXPECT_EQ(home.rankings.ListType, kTrialsList);
  EXPECT_EQ(home.rankings.Ranklevel, 2);
  EXPECT_TRUE(Find("TrialListPanel")->activeSelf());
  ASSERT_EQ(Picks().results.size(), 59u);
  TapPick(0);
  EXPECT_EQ(home.rankings.RankType, 6);
  // Country, trial, ranking: with PrevType 7 a trial opens at level 3, where one without a country
  // before it opens at level 2.
  EXPECT_EQ(home.rankings.Ranklevel, 3);
  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 2);
  EXPECT_EQ(home.rankings.ListType, kTrialsList);
  EXPECT_TRUE(Find("TrialListPanel")->activeSelf());
  // The second step back rebuilds the countries, not the trials, though both lists share one
  // panel.
  home.BackRank();
  EXPECT_EQ(home.rankings.Ranklevel, 1);
  EXPECT_EQ(home.rankings.ListType, kCountriesList);
}

TEST_F(PickNavigation, ARowObjectOpensItsTrialOrEventOnce) {
  HomeUI& home = OnTab(2);
  GameObject& object = home.gameObject().AddChild("LoneTrialRow");
  // A row built by hand outside the list, so its widgets are wired here and Start is called by the
  // test, once for each change of TManager that must be drawn.
  ListTrialUI& row = object.AddComponent<ListTrialUI>(home);
  row.TituloText = &object.AddChild("Text").AddComponent<Text>();
  row.TrialImage = &object.AddChild("Image").AddComponent<Image>();
  row.GoImage = &object.AddChild("Go").AddComponent<Image>();
  row.TManager.titulo = "Row";
  row.TManager.trialtype = 3;
  row.Start();
  EXPECT_EQ(row.TituloText->text, "Row");
  // Without a trial the icon stays hidden, even though trialtype is already set.
  EXPECT_FALSE(row.TrialImage->gameObject().activeSelf());
  row.LoadTrialTime();
  EXPECT_FALSE(home.rankings.TimeListCall) << "no trial, no ranking";

  row.TManager.idTrial = 4;
  row.TManager.isEvent = true;
  row.Start();
  EXPECT_TRUE(row.GoImage->gameObject().activeSelf());
  EXPECT_EQ(row.TrialImage->sprite, "Kesu/Iconos/Ic-Running");
  row.LoadTrialTime();
  // An event opens kind 5, and at level 2 because no other list came before it.
  EXPECT_EQ(home.rankings.RankType, 5);
  EXPECT_EQ(home.rankings.Ranklevel, 2);
  EXPECT_FALSE(Find("NamePanel")->activeSelf());
  // In the table of picks above a plain trial opens kind 6, so a kind still at 5 shows that the
  // second call did nothing.
  row.TManager.isEvent = false;
  row.LoadTrialTime();
  EXPECT_EQ(home.rankings.RankType, 5) << "a ranking is open already";
}

}  // namespace
}  // namespace tri::test
