/*
 * Feeds prepared backend replies to the ranking lists and checks what each kind makes of them: the
 * row models, the player's own row, the row count and the notices. A test queues a reply or an
 * error, selects the kind, refreshes the list and lets frames pass before it reads anything. Reply
 * shapes differ by kind, from arrays of entries to objects with numbered keys, and so does the
 * source of the own position. One scene serves many refreshes within a test, so texts and panels
 * from an earlier reply are still there when the next one arrives.
 */
#include "core/store_keys.h"
#include "tests/rankings/rank_fixture.h"

namespace tri::test {
namespace {

class RankingListReplies : public RankFixture {
 protected:
  // The club team rows build names such as "Hills \n Team A" from this text.
  RankingListReplies() { texts.Set("Team", "English", "Team"); }

  // Refreshes `list` on kind `kind` with `reply` (or an error) queued under `key`.
  void Answer(RankScroll& list, int kind, std::string_view key, const std::optional<Json>& reply) {
    // The answer must be queued before the refresh below, which is what sends the request. An
    // empty optional stands for a failed call, unlike an empty JSON object, which is a successful
    // reply without lists.
    if (reply) {
      backend.Reply(key, *reply);
    } else {
      backend.ReplyError(key);
    }
    // The list takes its kind from this shared field and not from an argument, so it has to be set
    // before the refresh.
    home().rankings.RankType = kind;
    list.OnItemCountChangeRequested(0);
    Frames(2);
  }
  const RankTimeManager& Row(RankScroll& list, int index) { return *list.Model(index); }
  std::string Own(RankScroll& list) {
    return OwnText(list, &OwnRankRow::RankText) + "|" + OwnText(list, &OwnRankRow::RankNameText) + "|" +
           OwnText(list, &OwnRankRow::RankTimeText) + "|" + OwnFlag(list);
  }
  static Json Named(const std::string& name, std::int64_t points, const char* value_key = "Points",
                    const char* flag_key = "Flag") {
    return Json{{"displayName", name}, {value_key, points}, {flag_key, "FR"}};
  }
};

TEST_F(RankingListReplies, PointsListsShowTheirValueTheOwnEntryAndCountNamedRowsFromTheTop) {
  Loaded();
  struct Case {
    const char* what;
    int kind;
    std::string_view key;
    const char* value_key;
    const char* flag_key;
  };
  // Kinds 27 and 28 share one event, as do 8 and 9, and differ in the value key alone. The key
  // must therefore be chosen by kind; the all-time lists also name their flag differently.
  const Case cases[] = {
      {"age class", 33, events::GetSubRank.key, "Points", "Flag"},
      {"event points", 52, events::GetEPoint.key, "Points", "Flag"},
      {"season trainings", 27, events::GetTTRank.key, "Entrenos", "Flag"},
      {"season trials", 28, events::GetTTRank.key, "Pruebas", "Flag"},
      {"all trainings", 8, events::GetAllTT.key, "TrainC", "playerFlag"},
      {"all trials", 9, events::GetAllTT.key, "TrialC", "playerFlag"},
      {"category", 36, events::GetCatRank.key, "Points", "Flag"},
      {"category by age", 37, events::getCatRankAge.key, "Points", "Flag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A gap at row 1: two named rows show, the unnamed one among them, and the third not.
    Json actives = Json::array({Named("P1", 90, c.value_key, c.flag_key), Named("", 80, c.value_key, c.flag_key),
                                Named("P3", 70, c.value_key, c.flag_key)});
    Json me = Named("Ana", 12, c.value_key, c.flag_key);
    // Ana is not among the rows, so 140 can come only from the own entry.
    me["Pos"] = 140;
    Answer(Tab(), c.kind, c.key, Json{{"Actives", actives}, {"ActivesMe", Json::array({me})}});
    EXPECT_EQ(Tab().totalitems, 2);
    EXPECT_EQ(Row(Tab(), 0).Rank, "1");
    EXPECT_EQ(Row(Tab(), 0).Time, "90");
    EXPECT_EQ(Row(Tab(), 0).Flag, "FR");
    EXPECT_EQ(Row(Tab(), 1).Username, "");
    EXPECT_EQ(Own(Tab()), "140|Ana|12|Kesu/Flags/FR");
    EXPECT_FALSE(BlockShown());
  }
  // No own entry, missing values and "Pos": empty texts; no named row: the notice.
  Show(home().rankings.widgets.NoTimePanel, false);
  Answer(Tab(), 33, events::GetSubRank.key,
         Json{{"Actives", Json::array({Json{{"displayName", ""}}})},
              {"ActivesMe", Json::array({Json{{"displayName", "Ana"}}})}});
  EXPECT_EQ(Tab().totalitems, 0);
  // The panel was hidden before the refresh, so it is this reply that brought the notice up.
  EXPECT_TRUE(Shown("NoTimePanel"));
  // An own entry without a flag leaves the bare sprite path. The player's flag ES steps in when
  // there is no own entry at all, as the next two replies show.
  EXPECT_EQ(Own(Tab()), "|Ana||Kesu/Flags/");
  // A reply without its lists reads as empty ones; an error gives the own row's default.
  Answer(Tab(), 33, events::GetSubRank.key, Json::object());
  EXPECT_EQ(Tab().totalitems, 0);
  EXPECT_EQ(Own(Tab()), "|Ana||Kesu/Flags/ES");
  Answer(Tab(), 33, events::GetSubRank.key, std::nullopt);
  EXPECT_EQ(Own(Tab()), "|Ana||Kesu/Flags/ES");
  EXPECT_FALSE(BlockShown());
}

TEST_F(RankingListReplies, ClubPointsFindTheOwnClubByNameAndWinnersShowSeasonsAndTheCup) {
  Loaded();
  prefs.SetString("Club", "Rivers");
  prefs.SetString("ClubImg", "Club4");
  const Json clubs =
      Json::array({Json{{"teamName", "Hills"}, {"Points", 50}, {"teamLogo", "Club1"}, {"teamID", "c1"}},
                   Json{{"teamName", "Rivers"}, {"Points", 40}, {"teamLogo", "Club4"}, {"teamID", "c2"}}});
  const Json own = Json::array({Json{{"teamName", "Rivers"}, {"Points", 40}, {"teamLogo", "Club4"}}});
  // The own entry carries no position. It is found by looking for the club's name in the rows:
  // Rivers is at index 1, hence position 2.
  Answer(Tab(), 21, events::getClubPoints.key, Json{{"Actives", clubs}, {"ActivesMe", own}});
  EXPECT_EQ(Tab().totalitems, 2);
  EXPECT_EQ(Row(Tab(), 0).Flag, "Kesu/Club/Club1");
  EXPECT_EQ(Row(Tab(), 0).Team, "Club1");
  EXPECT_EQ(Row(Tab(), 0).Club, "c1");
  EXPECT_EQ(Own(Tab()), "2|Rivers|40|Kesu/Club/Club4");
  // The club not among the rows: its entry with an empty position; an error: the club default.
  Answer(Tab(), 29, events::GetTClubPoints.key, Json{{"Actives", Json::array({clubs[0]})}, {"ActivesMe", own}});
  EXPECT_EQ(Own(Tab()), "|Rivers|40|Kesu/Club/Club4");
  // After an error the own row pairs the player's name, not the club's, with the club picture.
  Answer(Tab(), 29, events::GetTClubPoints.key, std::nullopt);
  EXPECT_EQ(Own(Tab()), "|Ana||Kesu/Club/Club4");

  // A marker text: the winners list must leave the own position untouched, which shows at the end
  // of the test.
  SetText(Tab().ownRow().RankText, "kept");
  Answer(Tab(), 42, events::getWinEvent.key,
         Json{{"Actives", Json::array({Json{{"displayName", "P1"}, {"Time", 6125}, {"Flag", "IT"}, {"Temp", "7"}},
                                       Json{{"displayName", "P2"}, {"Time", 7000}, {"Flag", "PT"}, {"Temp", "6"}}})}});
  EXPECT_EQ(Tab().totalitems, 2);
  // The first column holds the season from "Temp", not the place in the list.
  EXPECT_EQ(Row(Tab(), 0).Rank, "7");
  // Times are in hundredths of a second: 6125 is 61.25 seconds, or 1 minute and 1.25 seconds.
  EXPECT_EQ(Row(Tab(), 0).Time, "00:01:01.25");
  EXPECT_TRUE(Row(Tab(), 0).Best);
  EXPECT_FALSE(Row(Tab(), 1).Best);
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankText), "kept");
}

TEST_F(RankingListReplies, IndexedListsReadTheirKeysAndTheOwnEntry) {
  HomeUI& home = Loaded();
  const std::int64_t now_ms = home.Current() * 1000;
  // Entries are numbered in their keys instead of forming an array. Number 1 is left out, so the
  // count of two names covers rows 0 and 1, and P3 at number 2 stays outside.
  Json actives{{"ActivesName0", "P1"}, {"ActivesTime0", now_ms}, {"ActivesFlag0", "IT"},
               {"ActivesNew0", "1"},   {"ActivesLv0", "12"},     {"ActivesName2", "P3"}};
  Json me{{"ActivesNameMe", "Ana"}, {"ActivesTimeMe", now_ms}, {"ActivesFlagMe", "ES"}, {"ActivesLvMe", "4"}};
  Answer(Popup(), 17, events::getActives.key, Json{{"Actives", actives}, {"ActivesMe", me}});
  // Two named places, counted from the top: rows 0 and 1 show.
  EXPECT_EQ(Popup().totalitems, 2);
  EXPECT_EQ(Row(Popup(), 0).Rank, "");
  EXPECT_EQ(Row(Popup(), 0).Team, "1");
  EXPECT_EQ(OwnText(Popup(), &OwnRankRow::RankText), "");
  EXPECT_EQ(OwnFlag(Popup()), "Kesu/Flags/ES");
  // The same reply under another kind: the rank column, empty for kind 17, now shows the level
  // from "ActivesLv0", and the own row shows "ActivesLvMe".
  Answer(Popup(), 40, events::getActivesWC.key, Json{{"Actives", actives}, {"ActivesMe", me}});
  EXPECT_EQ(Row(Popup(), 0).Rank, "12");
  EXPECT_EQ(OwnText(Popup(), &OwnRankRow::RankText), "4");

  // The sponsored list finds the own row among its rows; its error shows dashes.
  Answer(Popup(), 13, events::ListSponsor.key,
         Json{{"Padrino", Json{{"ApadrinadoName0", "P1"}, {"ApadrinadoName1", "Ana"}, {"ApadrinadoFlag1", "MX"}}}});
  EXPECT_EQ(Popup().totalitems, 2);
  EXPECT_EQ(Row(Popup(), 1).Rank, "2");
  // The flag MX comes from Ana's entry and replaces the player's own ES. Her position stays empty
  // although her row has rank 2.
  EXPECT_EQ(Own(Popup()), "|Ana||Kesu/Flags/MX");
  Answer(Popup(), 13, events::ListSponsor.key, std::nullopt);
  EXPECT_EQ(Own(Popup()), "-|Ana|-|Kesu/Flags/ES");
  EXPECT_TRUE(home.progression.profile.EventNoTimePanel->activeSelf());

  // Events run: the own position from the rows, "100+" outside them.
  Answer(Popup(), 18, events::getTEvents.key,
         Json{{"Actives", Json{{"ActivesName0", "P1"}, {"ActivesEvents0", 9}}},
              {"ActivesMe", Json{{"ActivesNameMe", "Ana"}, {"ActivesEventsMe", 3}, {"ActivesFlagMe", "ES"}}}});
  EXPECT_EQ(Row(Popup(), 0).Time, "9");
  // Ana is missing from the single row, so no position can be looked up, while her value 3 still
  // comes from the own entry.
  EXPECT_EQ(Own(Popup()), "100+|Ana|3|Kesu/Flags/ES");
  // The league group: the own row without position or value.
  Answer(Popup(), 12, events::GetGroup.key, Json{{"Grupo", Json{{"GrupoName0", "Ana"}, {"GrupoFlag0", "ES"}}}});
  EXPECT_EQ(Popup().totalitems, 1);
  EXPECT_EQ(Own(Popup()), "|Ana||Kesu/Flags/ES");
}

TEST_F(RankingListReplies, GroupedAccountsFillAHundredRowsAlternatingGroups) {
  Loaded();
  Json groups = Json::array();
  // 60 groups of two make 120 accounts, more than the 100 rows shown. The cut falls after group
  // 49, whose accounts fill rows 98 and 99.
  for (int g = 0; g < 60; ++g) {
    groups.push_back(Json{{"uniqueIds", Json::array({"a" + ToText(g), "b" + ToText(g)})}, {"count", 2}});
  }
  Answer(Popup(), 44, events::getMulePlayer.key, Json{{"Actives", groups}});
  EXPECT_EQ(Popup().totalitems, 100);
  EXPECT_EQ(Row(Popup(), 0).Team, "0");
  // Team is the group's number modulo 2, so neighbouring groups can be told apart: rows 0 and 1
  // belong to group 0, row 2 to group 1, and group 49 gives "1" again.
  EXPECT_EQ(Row(Popup(), 2).Team, "1");
  for (int row : {98, 99}) {
    EXPECT_EQ(Row(Popup(), row).Rank, "2");
    EXPECT_EQ(Row(Popup(), row).Team, "1");
    EXPECT_EQ(Row(Popup(), row).Flag, "Kesu/Mula");
  }
  EXPECT_EQ(Row(Popup(), 99).Username, "b49");
  // A count beyond the accounts listed reads those there are; a missing list reads none.
  Answer(Popup(), 44, events::getMulePlayer.key,
         Json{{"Actives", Json::array({Json{{"uniqueIds", Json::array({"x"})}, {"count", 3}}, Json{{"count", 2}}})}});
  EXPECT_EQ(Popup().totalitems, 1);
  // The rank shows the count as sent, 3, even though one account was listed and one row made.
  EXPECT_EQ(Row(Popup(), 0).Rank, "3");
}

TEST_F(RankingListReplies, ClubTeamTimesTakeTheBonusCappedAtTheWholeTime) {
  HomeUI& home = Loaded();
  ASSERT_TRUE(texts.SetCurrentLanguage("Spanish"));
  // The member entries have no logo, so their rows take this picture.
  home.handover.lastFlag = "Kesu/Club/Club3";
  auto members = [](int n, const char* need) {
    Json data = Json::array();
    for (int i = 0; i < n; ++i) data.push_back(Json{{"displayName", "M" + ToText(i)}, {"Time", 10000}, {"Need", need}});
    return Json{{"Data", data}};
  };
  struct Case {
    int entries;
    const char* need;
    const char* time;
  };
  // The base time of 10000 is 100 seconds. With a need of 5, each entry beyond the fifth takes off
  // one second: 9 entries give 100 - 4 = 96 seconds, or 1:36. With 300 entries the bonus exceeds
  // the whole time and the result stops at zero instead of going negative. A need that is not a
  // number gives no bonus.
  const Case cases[] = {{9, "5", "00:01:36,00"},  {7, "5", "00:01:38,00"},   {5, "5", "00:01:40,00"},
                        {10, "3", "00:01:40,00"}, {300, "4", "00:00:00,00"}, {6, "x", "00:01:40,00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entries << " entries, need " << c.need);
    Answer(Popup(), 24, events::getClubTrialTime.key, members(c.entries, c.need));
    EXPECT_EQ(Row(Popup(), 0).Time, c.time);
    // The rows stop at 200, however many entries arrive.
    EXPECT_EQ(Popup().totalitems, std::min(c.entries, 200));
    EXPECT_EQ(Row(Popup(), 0).Flag, "Kesu/Club/Club3");
  }
  // The club teams of an event: team letters and a single athlete.
  ASSERT_TRUE(texts.SetCurrentLanguage("English"));
  // Team "0" and "1" become the letters A and B, whereas "2" shows the athlete's name instead. The
  // last entry has no time and gets a dash.
  Answer(Tab(), 23, events::getClubTrial.key,
         Json{{"Active", Json::array({Json{{"Team", "0"}, {"teamName", "Hills"}, {"Time", 6125}, {"teamLogo", "Club1"}},
                                      Json{{"Team", "1"}, {"teamName", "Hills"}, {"Time", 7000}},
                                      Json{{"Team", "2"}, {"teamName", "Rivers"}, {"playerName", "Eva"}}})}});
  EXPECT_EQ(Row(Tab(), 0).Username, "Hills \n Team A");
  EXPECT_EQ(Row(Tab(), 1).Username, "Hills \n Team B");
  EXPECT_EQ(Row(Tab(), 2).Username, "Rivers \n Eva");
  EXPECT_EQ(Row(Tab(), 2).Time, "-");
  EXPECT_EQ(Row(Tab(), 0).Flag, "Kesu/Club/Club1");
}

TEST_F(RankingListReplies, DonationsSortByTotalAndClubsKeepTheLastOneLastOrTheRowsOnAnError) {
  Loaded();
  prefs.SetString("ClubImg", "Club2");
  // Rows are ordered by the sum of both donations: P1 with 1000 + 250 moves from last to first.
  // Ana's 100 + 50 puts her third, so the own position is taken after sorting, not from her second
  // place in the reply.
  Answer(Popup(), 16, events::getDonation.key,
         Json{{"Grupo", Json::array({Json{{"displayName", "P2"}, {"donation1", 300}, {"donation2", 200}},
                                     Json{{"displayName", "Ana"}, {"donation1", 100}, {"donation2", 50}},
                                     Json{{"displayName", "P1"}, {"donation1", 1000}, {"donation2", 250}}})}});
  EXPECT_EQ(Row(Popup(), 0).Time, "1,250");
  EXPECT_EQ(Row(Popup(), 1).Time, "500");
  EXPECT_EQ(Row(Popup(), 0).Flag, "Kesu/Club/Club2");
  EXPECT_EQ(Own(Popup()), "3|Ana|150|Kesu/Club/Club2");

  Json clubs = Json::array();
  for (const char* name : {"A", "B", "C"}) {
    clubs.push_back(
        Json{{"teamName", name}, {"teamMembers", Json::array({"x", "y"})}, {"teamMax", 20}, {"teamLogo", "L"}});
  }
  // A club without members must still be listed, with 0 out of its maximum of 20.
  clubs[1]["teamMembers"] = Json::array();
  Answer(Popup(), 43, events::getActivesClubs.key, Json{{"ClubList", clubs}});
  EXPECT_EQ(Popup().totalitems, 3);
  EXPECT_EQ(Row(Popup(), 2).Username, "C");
  // Only C has a fixed place, at the end. A and B may come in either order, so B is searched for
  // in the first two rows.
  const std::string b_time = Row(Popup(), 0).Username == "B" ? Row(Popup(), 0).Time : Row(Popup(), 1).Time;
  EXPECT_EQ(b_time, "0/20");
  // An error keeps the three rows already loaded instead of emptying the list.
  Answer(Popup(), 43, events::getActivesClubs.key, std::nullopt);
  EXPECT_EQ(Popup().totalitems, 3);
  EXPECT_FALSE(BlockShown());
}

}  // namespace
}  // namespace tri::test
