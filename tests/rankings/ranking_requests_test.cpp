/*
 * Checks what each RankType asks of the backend and what the lists make of the reply. A test
 * scripts its replies, sets RankType and the view's fields in home.rankings, and calls
 * OnItemCountChangeRequested on the tab's list or the popup's; the request goes out in that call,
 * and the reply is taken in later frames. Some kinds send an event of their own, others read a
 * leaderboard page together with the player's own entry. A blocker covers the screen while a reply
 * is awaited and has to be gone after success, failure and an empty reply alike.
 */
#include "protocol/events/home.h"
#include "tests/rankings/rank_fixture.h"

namespace tri::test {
namespace {

class RankingRequests : public RankFixture {
 protected:
  // Requests without a scripted reply succeed with an empty one, so a test scripts only the
  // replies whose content it checks.
  RankingRequests() { backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess); }

  // The attributes of the latest request of `key`, as name=value in send order.
  std::vector<std::string> Sent(std::string_view key) {
    std::vector<std::string> out;
    // An unsent event gives an empty list, which differs from each expected list of the cases
    // below.
    const RecordedRequest* request = backend.LastRequest(key);
    if (request == nullptr) return out;
    for (const auto& attribute : request->attributes) {
      // An attribute that is not sent as text shows up as a marker and fails the comparison, even
      // if its number would be right.
      out.push_back(attribute.name + "=" + request->Text(attribute.name).value_or("<not text>"));
    }
    return out;
  }
  std::string PageCode() {
    const RecordedRequest* page = backend.LastRequest("LeaderboardPage");
    return page != nullptr ? page->arguments.GetString("leaderboardShortCode").value_or("") : "<none>";
  }
  // The number of places asked for, or -1 if there was no page request or it had no count.
  int PageCount() {
    const RecordedRequest* page = backend.LastRequest("LeaderboardPage");
    return page != nullptr ? page->arguments.GetInt("entryCount").value_or(-1) : -1;
  }
  // One row of a leaderboard page. The field holds the score under the name the board uses, "Lv"
  // for the level board and "Time" for the races.
  static Json BoardEntry(const std::string& name, int rank, const char* field, double value) {
    return Json{{"rank", rank}, {"userName", name}, {"userId", "id-" + name}, {"Flag", "PT"}, {field, value}};
  }
};

// A refresh has two side effects besides its own request: it reports an open tutorial mission and
// counts toward a daily task.
TEST_F(RankingRequests, EachRefreshCountsForTheTutorialMissionAndTheDailyTask) {
  HomeUI& home = Loaded();
  // The number after the key is the mission, so this entry makes the refresh send TutoEnd with 4.
  // It has to be in the list before the ranking opens.
  home.caches.TutoList = ScriptData(Json{{std::string(events::TutoIni.key) + "4", "1"}});
  OpenKind(1);
  ASSERT_NE(backend.LastRequest(events::TutoEnd.key), nullptr);
  EXPECT_EQ(backend.LastRequest(events::TutoEnd.key)->Text(events::kTutorialMissionAttributes[0].name), "4");
  Frames(2);
  EXPECT_EQ(prefs.GetInt("DTask5", 0), 1);
  EXPECT_FALSE(BlockShown());
  EXPECT_EQ(backend.Count(events::getFans.key), 1);
  EXPECT_TRUE(Find("OneMeTimePanel")->activeSelf());
  EXPECT_TRUE(Find("OneMeETimePanel")->activeSelf());
  EXPECT_EQ(TextOf("TitleRankText"), "T-Fans");
  (void)home;
}

// One row per kind and view, with the attributes in the order they are sent. The current and the
// earlier league have different numbers throughout, so a value taken from the wrong one shows in
// the failure.
TEST_F(RankingRequests, TheKindsSendTheirEventWithTheViewsValues) {
  HomeUI& home = Loaded();
  home.config.LigaDay = 3;
  home.config.LigaGroup = 4;
  home.config.LigaLevel = 2;
  home.config.LigaCicle = 5;
  home.config.LigaTemp = 20;
  home.config.PreLigaGroup = 9;
  home.config.PreLigaLevel = 1;
  home.config.PreLigaCicle = 6;
  home.config.PreLigaTemp = 19;
  struct Case {
    const char* what;
    int kind;
    int pre_day;
    bool temp, national, other;
    std::string_view key;
    std::vector<std::string> attributes;
    const char* title;
  };
  // PreLigaDay decides the league for kinds 14 and 45. On day 7 kind 14 sends the earlier group 9,
  // level 1, cycle 6 and season 19; on day 2 it sends the current 4, 2, 5 and 20, with the day
  // still from PreLigaDay and not from LigaDay. Kind 6 takes its class from isTemp and its type
  // and flag from isNational and isOFlag: national sends the player's ES, another country the IT
  // of OFlag.
  const Case cases[] = {
      {"kind 14, pre-league day 7",
       14,
       7,
       false,
       false,
       false,
       events::getLigaDay.key,
       {"Day=7", "Group=9", "Level=1", "Liga=6", "Temp=19"},
       ""},
      {"kind 14, another day",
       14,
       2,
       false,
       false,
       false,
       events::getLigaDay.key,
       {"Day=2", "Group=4", "Level=2", "Liga=5", "Temp=20"},
       ""},
      {"kind 11", 11, 0, false, false, false, events::getLigaRank.key, {"Group=4", "Level=2", "Liga=5", "Temp=20"}, ""},
      {"kind 45 on day 7", 45, 7, false, false, false, events::getLigaAGroup.key, {"Day=7", "Liga=6", "Temp=19"}, ""},
      {"kind 6, all time",
       6,
       0,
       false,
       false,
       false,
       events::getTimeMark.key,
       {"Class=MMP", "Type=2", "Temporada=0", "Flag=", "Trial=8"},
       "T-HGlob"},
      {"kind 6, national",
       6,
       0,
       false,
       true,
       false,
       events::getTimeMark.key,
       {"Class=MMP", "Type=4", "Temporada=0", "Flag=ES", "Trial=8"},
       "T-HNac"},
      {"kind 6, season of another country",
       6,
       0,
       true,
       false,
       true,
       events::getTimeMark.key,
       {"Class=MMT", "Type=3", "Temporada=20", "Flag=IT", "Trial=8"},
       "T-TGlob"},
      {"kind 3", 3, 0, false, false, false, events::getPoints.key, {"Temp=20"}, "T-PTemp"},
      {"kind 19 after season 17", 19, 0, false, false, false, events::getPoints.key, {"Temp=18"}, "T-PTemp"},
      {"kind 58", 58, 0, false, false, false, events::GetEPoint21.key, {"Temp=18", "EventID=0", "Sub=0"}, "T-PTemp"},
      {"kind 59", 59, 0, false, false, false, events::getTrialTime21.key, {"Day=0", "IdEvent=31", "Temp=20"}, ""},
      {"kind 5, national", 5, 0, false, true, false, events::getRecords.key, {"Type=RN", "Country=ES", "Trial=8"}, ""},
      {"kind 5, another country",
       5,
       0,
       false,
       false,
       true,
       events::getRecords.key,
       {"Type=RN", "Country=IT", "Trial=8"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Some kinds leave the title alone. Clearing it keeps the caption of the case before from
    // being taken for theirs.
    SetText(home.rankings.widgets.TitleRankText, "");
    home.config.PreLigaDay = c.pre_day;
    // The picked season, 18, differs from the current 20, which tells the two apart: kind 58 sends
    // 18, kinds 3 and 59 send 20.
    home.handover.HelpTemp = "18";
    home.rankings.idTrial = 8;
    home.rankings.idEvent = 31;
    home.rankings.isTemp = c.temp;
    home.rankings.isNational = c.national;
    home.rankings.isOFlag = c.other;
    home.rankings.OFlag = "IT";
    home.rankings.RankType = c.kind;
    // The counts below are then of this refresh alone.
    backend.ClearRequests();
    Tab().OnItemCountChangeRequested(0);
    EXPECT_EQ(backend.Count(c.key), 1);
    EXPECT_EQ(Sent(c.key), c.attributes);
    EXPECT_EQ(TextOf("TitleRankText"), c.title);
    // Lets the reply arrive before the next case changes the fields it may read.
    Frames(3);
  }
}

// The page and the own entry have to name the same board. Kind 19 reads a board for the seasons 17
// and 3, while the test above has it send getPoints for season 18.
TEST_F(RankingRequests, LeaderboardKindsReadTheirBoardWithThePageOfTheRole) {
  HomeUI& home = Loaded();
  struct Case {
    int kind;
    const char* help_temp;
    bool privileged;
    std::string code;
    int count;
  };
  // Kind 20 puts the picked season 12 in its code, kind 7 the current season 20 although 12 is
  // picked. The larger page of 200 goes to the privileged player for kinds 0 and 19, but kind 20
  // asks for 100 even then.
  const Case cases[] = {
      {0, "0", false, "Level", 100},
      {0, "0", true, "Level", 200},
      {19, "17", false, "PointsS.Temp.17", 100},
      {19, "3", true, "PointsS.Temp.3", 200},
      {20, "12", true, "EventT.Event.31.Temp.12", 100},
      {7, "12", false, "EventT.Event.31.Temp.20", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    home.player.IsHappy = c.privileged ? "Happy" : "";
    home.handover.HelpTemp = c.help_temp;
    home.rankings.idEvent = 31;
    home.rankings.RankType = c.kind;
    backend.ClearRequests();
    Tab().OnItemCountChangeRequested(0);
    EXPECT_EQ(PageCode(), c.code);
    EXPECT_EQ(PageCount(), c.count);
    const RecordedRequest* own = backend.LastRequest("LeaderboardEntries");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->arguments.GetStringList("leaderboards"), std::vector<std::string>{c.code});
    EXPECT_EQ(own->arguments.GetString("player"), "p-ana");
    EXPECT_EQ(backend.Count(events::getPoints.key), 0);
    Frames(3);
  }
}

// HelpTemp is both read and written by a refresh: kind 34 leaves the picked 14, kind 32 replaces
// it with the current 20 and kind 22 with -1. Kind 34 has to run first, as the others overwrite
// the pick.
TEST_F(RankingRequests, KindsThatSetTheSeasonDoSoAndOthersSendThePickedOne) {
  HomeUI& home = Loaded();
  home.handover.HelpTemp = "14";
  home.rankings.RankType = 34;
  Tab().OnItemCountChangeRequested(0);
  EXPECT_EQ(home.handover.HelpTemp, "14");
  home.rankings.RankType = 32;
  Tab().OnItemCountChangeRequested(0);
  EXPECT_EQ(home.handover.HelpTemp, "20");
  home.rankings.RankType = 22;
  Tab().OnItemCountChangeRequested(0);
  EXPECT_EQ(home.handover.HelpTemp, "-1");
  // Three refreshes in flight; their empty replies leave an empty list and no blocker.
  Frames(2);
  EXPECT_EQ(Tab().totalitems, 0);
  EXPECT_FALSE(BlockShown());
  EXPECT_EQ(Tab().inFlight(), 0);
}

// Such a kind has no reply to wait for, so a blocker put up for it would never be lifted by one.
TEST_F(RankingRequests, AKindThatNamesNoRankingSendsNothingAndLeavesNoBlocker) {
  HomeUI& home = Loaded();
  for (int kind : {49, 60, -1}) {
    home.rankings.RankType = kind;
    backend.ClearRequests();
    Tab().OnItemCountChangeRequested(0);
    EXPECT_TRUE(backend.requests().empty()) << kind;
    EXPECT_FALSE(BlockShown()) << kind;
  }
}

// A refused standings event empties the popup and shows its no-time panel. In the own row, rank
// and time go blank while name and flag still come from the player. A failed leaderboard page
// behaves differently and keeps its rows.
TEST_F(RankingRequests, AStandingsErrorEmptiesTheListIntoTheErrorForm) {
  HomeUI& home = Loaded();
  backend.Reply(events::getFans.key, {{"Actives", Field(3)}});
  OpenKind(1);
  Frames(2);
  ASSERT_EQ(Tab().totalitems, 3);
  home.ChangeContent(5);
  home.rankings.RankType = 11;
  Show(home.progression.profile.EventHelpPanel, true);
  backend.ReplyError(events::getLigaRank.key);
  Popup().OnItemCountChangeRequested(0);
  // Up between the request and the refusal; the last check of the test sees it down again.
  EXPECT_TRUE(BlockShown());
  Frames(2);
  EXPECT_EQ(Popup().totalitems, 0);
  EXPECT_TRUE(Shown("EventNoTimePanel"));
  EXPECT_EQ(OwnText(Popup(), &OwnRankRow::RankText), "");
  EXPECT_EQ(OwnText(Popup(), &OwnRankRow::RankTimeText), "");
  EXPECT_EQ(OwnText(Popup(), &OwnRankRow::RankNameText), "Ana");
  EXPECT_EQ(OwnFlag(Popup()), "Kesu/Flags/ES");
  EXPECT_FALSE(BlockShown());
}

// With a record of 6150, the time "6150" given as text is marked as best and 6151 is not. "x" is
// no number: it shows as a dash and is not marked, as it would be if it were read as 0.
TEST_F(RankingRequests, StandingsRepliesReadNumbersGivenAsTextAndTheRecordOfKindSix) {
  HomeUI& home = Loaded();
  home.rankings.RankType = 6;
  backend.Reply(events::getTimeMark.key,
                {{"Actives", Json::array({Json{{"Rank", "1"}, {"displayName", "Bo"}, {"Flag", "FR"}, {"Time", "6150"}},
                                          Json{{"Rank", 2}, {"displayName", "Cy"}, {"Flag", "FR"}, {"Time", 6151}},
                                          Json{{"Rank", 3}, {"displayName", "Di"}, {"Flag", "FR"}, {"Time", "x"}}})},
                 {"Best", 6150}});
  Tab().OnItemCountChangeRequested(0);
  Frames(2);
  ASSERT_EQ(Tab().totalitems, 3);
  EXPECT_EQ(Tab().Model(0)->Rank, "1");
  EXPECT_TRUE(Tab().Model(0)->Best);
  EXPECT_FALSE(Tab().Model(1)->Best);
  EXPECT_EQ(Tab().Model(2)->Time, "-");
  EXPECT_FALSE(Tab().Model(2)->Best);
  EXPECT_TRUE(Find("NamePanel")->activeSelf());
}

// A missing previous list and one of the wrong type both count as no earlier standings, and Pre
// stays empty. An empty list does count as earlier standings, and the second row then gets "3", so
// the two must not be treated alike.
TEST_F(RankingRequests, SeasonPointsWithoutEarlierStandingsShowNoChangeMarks) {
  HomeUI& home = Loaded();
  home.rankings.RankType = 3;
  struct Case {
    const char* what;
    Json reply;
    std::string pre;
  };
  const Case cases[] = {
      {"no previous list", {{"Actives", Field(4, 2)}}, ""},
      {"a previous list that is no list", {{"Actives", Field(4, 2)}, {"ActivesPrev", "none"}}, ""},
      {"an empty previous list", {{"Actives", Field(4, 2)}, {"ActivesPrev", Json::array()}}, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend.Reply(events::getPoints.key, c.reply);
    Tab().OnItemCountChangeRequested(0);
    Frames(2);
    ASSERT_EQ(Tab().totalitems, 4);
    EXPECT_EQ(Tab().Model(1)->Pre, c.pre);
  }
}

// --- Leaderboards ---------------------------------------------------------------------------------

TEST_F(RankingRequests, ALevelBoardShowsItsRowsAndTheOwnEntryInEitherOrder) {
  ObservingBackend observing(backend);
  HomeUI& home = Loaded(observing);
  for (bool own_first : {false, true}) {
    SCOPED_TRACE(own_first ? "own entry first" : "page first");
    std::vector<Json> page;
    // The values fall from 12344, so the first row also shows the grouping of thousands: "12,344".
    for (int i = 1; i <= 37; ++i) page.push_back(BoardEntry("L" + ToText(i), i, "Lv", 12345 - i));
    home.rankings.RankType = 0;
    // Cleared in each pass, as the 512 of the first would otherwise satisfy the check in the
    // second.
    SetText(Tab().ownRow().RankText, "");
    backend.ReplyLeaderboardPage(page);
    // The reply is keyed by the board code, here "Level", and the own entry is looked up under it.
    backend.ReplyLeaderboardEntries({{"Level", {{"rank", 512}, {"userName", "Ana"}, {"Lv", 4}, {"Flag", "ES"}}}});
    observing.holdPages = own_first;
    Tab().OnItemCountChangeRequested(0);
    Frames(2);
    // With the page held back, the own entry is already drawn but the blocker stays: it waits for
    // the page.
    if (own_first) {
      EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankText), "512");
      EXPECT_TRUE(BlockShown());
      observing.holdPages = false;
      observing.ReleasePages();
      Frames(2);
    }
    ASSERT_EQ(Tab().totalitems, 37);
    EXPECT_EQ(Tab().Model(0)->Time, "12,344");
    EXPECT_EQ(Tab().Model(36)->Rank, "37");
    EXPECT_EQ(Tab().Model(36)->Flag, "PT");
    EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankText), "512");
    EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankNameText), "Ana");
    EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankTimeText), "4");
    EXPECT_EQ(OwnFlag(Tab()), "Kesu/Flags/ES");
    EXPECT_FALSE(BlockShown());
  }
}

// Two kinds of absence are told apart. A reply with no entry for the board leaves the own row
// untouched, whereas an entry without a rank fills rank and time with dashes; the flag, which that
// entry lacks too, is the player's own.
TEST_F(RankingRequests, TheOwnEntryWithoutRankShowsDashesAndWithoutObjectLeavesTheRow) {
  HomeUI& home = Loaded();
  home.rankings.RankType = 0;
  SetText(Tab().ownRow().RankText, "kept");
  backend.ReplyLeaderboardPage({BoardEntry("L1", 1, "Lv", 9)});
  backend.ReplyLeaderboardEntries(Json::object());
  Tab().OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankText), "kept");

  backend.ReplyLeaderboardPage({BoardEntry("L1", 1, "Lv", 9)});
  backend.ReplyLeaderboardEntries({{"Level", {{"userName", "Ana"}}}});
  Tab().OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankText), "-");
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankTimeText), "-");
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankNameText), "Ana");
  EXPECT_EQ(OwnFlag(Tab()), "Kesu/Flags/ES");
}

// Two rows are loaded first, and both an empty and a failed page have to leave them in place under
// the no-time panel.
TEST_F(RankingRequests, AnEmptyOrFailedPageKeepsThePreviousRowsAndLiftsTheBlocker) {
  HomeUI& home = Loaded();
  home.rankings.RankType = 0;
  backend.ReplyLeaderboardPage({BoardEntry("L1", 1, "Lv", 9), BoardEntry("L2", 2, "Lv", 8)});
  Tab().OnItemCountChangeRequested(0);
  Frames(3);
  ASSERT_EQ(Tab().totalitems, 2);
  // Only the failed pass may log the error, so the empty one runs before it.
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed" : "empty");
    // Hidden again for each pass, so that the second does not pass on the panel shown by the
    // first.
    Show(Find("NoTimePanel"), false);
    if (fails) {
      backend.ReplyError("LeaderboardPage");
    } else {
      backend.ReplyLeaderboardPage({});
    }
    Tab().OnItemCountChangeRequested(0);
    EXPECT_TRUE(BlockShown());
    Frames(3);
    EXPECT_TRUE(Find("NoTimePanel")->activeSelf());
    EXPECT_EQ(Tab().totalitems, 2);
    EXPECT_EQ(Tab().Model(1)->Username, "L2");
    EXPECT_FALSE(BlockShown());
    EXPECT_EQ(log.Contains("Error Retrieving Leaderboard Data..."), fails);
  }
}

// The picked season 12 is part of the board code, and the own entry has to be scripted under that
// same code to be found. Times are in hundredths of a second: 6150 is 61.50 seconds, shown as
// 00:01:01.50.
TEST_F(RankingRequests, AnEventRaceReadsTheViewedSeasonAndEndsUnderTheEventsTitle) {
  HomeUI& home = Loaded();
  home.rankings.RankType = 20;
  home.rankings.idEvent = 4;
  home.handover.HelpTemp = "12";
  backend.ReplyLeaderboardPage({BoardEntry("R1", 1, "Time", 6150)});
  backend.ReplyLeaderboardEntries({{"EventT.Event.4.Temp.12", {{"rank", 1}, {"userName", "Ana"}, {"Time", 6150}}}});
  Tab().OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_EQ(Tab().Model(0)->Time, "00:01:01.50");
  EXPECT_FALSE(Tab().Model(0)->records);
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankTimeText), "00:01:01.50");
  EXPECT_EQ(TextOf("TitleRankText"), "T-Eventos");
  EXPECT_TRUE(Find("NamePanel")->activeSelf());
}

// Kind 5 without a country asks twice: first for the trial's record, and only after that reply for
// the page of the current season. The record comes as seconds in text and has to be compared with
// times in hundredths.
TEST_F(RankingRequests, AnEventRaceMarksTheTimesWithinTheTrialsRecord) {
  HomeUI& home = Loaded();
  struct Case {
    const char* record;
    std::vector<bool> best;
  };
  // 72.57 has to become 7257 by rounding, since cutting off the fraction would give 7256 and leave
  // the time 7257 unmarked. 7200 and 7257 are then marked and 7258 is not. A text that is empty or
  // no number marks nothing.
  const Case cases[] = {
      {"72.57", {true, true, false}},  // 72.57 × 100 is 7256.999... in binary
      {"", {false, false, false}},
      {"abc", {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    home.rankings.RankType = 5;
    home.rankings.idEvent = 4;
    home.rankings.idTrial = 8;
    backend.Reply(events::getRecords.key, {{"MMP", c.record}});
    backend.ReplyLeaderboardPage(
        {BoardEntry("A", 1, "Time", 7200), BoardEntry("B", 2, "Time", 7257), BoardEntry("C", 3, "Time", 7258)});
    // Drops the page request of the case before, which would break the count of 0 below. The
    // replies scripted above are kept.
    backend.ClearRequests();
    Tab().OnItemCountChangeRequested(0);
    // Directly after the refresh only the record has been asked for; the page follows once its
    // reply has been taken in the frames below.
    EXPECT_EQ(backend.Count("LeaderboardPage"), 0);
    Frames(4);
    EXPECT_EQ(PageCode(), "EventT.Event.4.Temp.20");
    ASSERT_EQ(Tab().totalitems, 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Tab().Model(i)->Best, c.best[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(Tab().Model(i)->idTrial, 8);
    }
  }
  // A refused record read asks no board and lifts the blocker.
  backend.ReplyError(events::getRecords.key);
  backend.ClearRequests();
  // The refusal ends the chain at its first request, so the blocker has to be lifted there and not
  // by the page.
  Tab().OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_EQ(backend.Count("LeaderboardPage"), 0);
  EXPECT_FALSE(BlockShown());
  EXPECT_TRUE(Find("NoTimePanel")->activeSelf());
}

// The backend sends 105 places where 100 were asked for. The list cuts off the end, so the last
// row is R100.
TEST_F(RankingRequests, APageLongerThanAskedForKeepsThePlacesAskedFor) {
  HomeUI& home = Loaded();
  std::vector<Json> page;
  for (int i = 1; i <= 105; ++i) page.push_back(BoardEntry("R" + ToText(i), i, "Time", 6000 + i));
  home.rankings.RankType = 7;
  backend.ReplyLeaderboardPage(page);
  Popup().OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_EQ(Popup().totalitems, 100);
  EXPECT_EQ(Popup().Model(99)->Username, "R100");
  EXPECT_FALSE(Popup().Model(0)->records);
}

// The scripted replies are used up in order, 2 rows for the first request and 5 for the second.
// Each reply replaces the rows and is counted off in inFlight, which has to reach 0 with the
// blocker down.
TEST_F(RankingRequests, TwoRefreshesInFlightLeaveTheLastRepliesRows) {
  HomeUI& home = Loaded();
  home.rankings.RankType = 1;
  backend.Reply(events::getFans.key, {{"Actives", Field(2)}});
  backend.Reply(events::getFans.key, {{"Actives", Field(5)}});
  Tab().OnItemCountChangeRequested(0);
  Tab().OnItemCountChangeRequested(0);
  EXPECT_EQ(Tab().inFlight(), 2);
  Frames(3);
  EXPECT_EQ(Tab().totalitems, 5);
  EXPECT_EQ(Tab().inFlight(), 0);
  EXPECT_FALSE(BlockShown());
}

}  // namespace
}  // namespace tri::test
