/*
 * Covers trials from the bare rules (tab ranges, durations, gem prices, time format) to whole runs
 * in a started home scene, and ends with the time estimates. In the scene tests the fixture
 * prepares a player and twenty trials, and replies are scripted on the fake backend before the
 * call that sends the request, because they arrive some frames later. A run goes from StartTrial
 * through a tick to its finish, by the clock, by gems or by a skip, and the tests follow it
 * through the trial record, the saved keys and the request for records. One run at a time is the
 * rule the list keeps.
 */
#include "training/trial_list.h"

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "support/home_fixture.h"
#include "training/mastery.h"
#include "training/race_reward.h"

namespace tri::test {
namespace {

// A tab owns a fixed range of catalogue positions, cut off at the catalogue's size: tab 4 covers
// 42 to 58, so with 50 trials it keeps 42 to 49, eight rows. With 20 trials tab 3 starts past the
// end and is empty.
TEST(TrialRules, TabsListTheirPositionsWithinTheCatalogue) {
  struct Case {
    int tab;
    std::size_t size;
    std::size_t count;
    int first, last;
  };
  const Case cases[] = {
      {1, 59, 14, 0, 13},
      {2, 59, 14, 14, 27},
      {3, 59, 14, 28, 41},
      {4, 59, 17, 42, 58},
      // A shorter catalogue than the table never reads past its end.
      {4, 50, 8, 42, 49},
      {1, 5, 5, 0, 4},
      {3, 20, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::vector<int> rows = TrialTabRows(c.tab, c.size);
    ASSERT_EQ(rows.size(), c.count) << c.tab << "/" << c.size;
    // The case with no rows stops here, since front and back on an empty vector are undefined.
    if (rows.empty()) continue;
    EXPECT_EQ(rows.front(), c.first);
    EXPECT_EQ(rows.back(), c.last);
  }
  for (int tab : {0, 5, -1}) EXPECT_TRUE(TrialTabRows(tab, 59).empty()) << tab;
}

TEST(TrialRules, DurationGemPriceAndSupplements) {
  // For prestige 1 the full time is 1.5 · 1200 = 1800 s, and a level gives a twentieth of it: 90 s
  // at level 1, 1800 s at level 20. Level 25 counts as 20.
  EXPECT_FLOAT_EQ(TrialDuration(1, 1200, 1), 90);
  EXPECT_FLOAT_EQ(TrialDuration(1, 1200, 20), 1800);
  EXPECT_FLOAT_EQ(TrialDuration(1, 1200, 25), 1800);
  EXPECT_FLOAT_EQ(TrialDuration(2.5f, 1200, 5), 675);
  struct Price {
    double remaining;
    float level;
    bool bonus3;
    std::int64_t gems;
  };
  // The price falls as the level rises: 5400 s at level 10 cost floor(20 / 10 · 5400 / 10800 · 70)
  // + 1 = 71. Level 25 is again priced as 20, and half a second left still costs one gem.
  const Price prices[] = {{5400, 10, false, 71}, {5400, 10, true, 36},  {3600, 20, false, 24},
                          {3600, 20, true, 12},  {3600, 25, false, 24}, {0.5, 20, false, 1}};
  for (const Price& p : prices) EXPECT_EQ(TrialGemPrice(p.remaining, p.level, p.bonus3), p.gems) << p.remaining;
  EXPECT_EQ(TrialUnlockPrice(2.5f), 12500);
  // A normal end and a gem finish with nothing left use the whole base; a gem finish less.
  EXPECT_EQ(TrialSupplementUse(1, 1200, 0), 1800);
  // The last argument is the time left, so 1800 - 1000 = 800 s were run. A third of the base is
  // used in any case and two thirds of the part run, about 1122 together.
  EXPECT_EQ(TrialSupplementUse(1, 1200, 1000), static_cast<std::int32_t>(1800 * 0.33 + 800 * 0.66));
}

TEST(TrialRules, TheSentTimeIsTruncatedHundredthsOfAPositiveTime) {
  // Digits past the hundredths are cut off, not rounded: 83.456 s is sent as 8345, never 8346.
  EXPECT_EQ(TrialHundredths("83.456"), 8345);
  EXPECT_EQ(TrialHundredths("1311.6648716141381"), 131166);
  // Text with trailing characters is refused as a whole, and 1e300, although a valid number, is
  // refused because its hundredths fit no integer.
  for (const char* bad : {"0", "-3", "nan", "inf", "", "12x", "1e300"})
    EXPECT_EQ(TrialHundredths(bad), std::nullopt) << bad;
}

TEST(TrialRules, ThreeLegIconTable) {
  // Trials outside the table give a null pointer, so the lookup is asserted before the lines below
  // dereference it.
  ASSERT_NE(TrialExtraIcons(55), nullptr);
  EXPECT_EQ((*TrialExtraIcons(55))[0], "Ciclismo2");
  EXPECT_EQ((*TrialExtraIcons(58))[4], "Fuerza2");
  EXPECT_EQ(TrialExtraIcons(1), nullptr);
}

// Builds a trial whose id and position are separate, as the saved keys and the unlock document go
// by id while the list methods go by position. Its first attribute requirement is 3.
std::shared_ptr<TrialManager> Trial(int id, int type, float prestige, int apos) {
  auto t = std::make_shared<TrialManager>();
  t->idTrial = id;
  t->trialtype = type;
  t->prestige = prestige;
  t->apos = apos;
  t->mediatime = 1500;
  t->factor = 20;
  t->Time5star = 1200;
  t->datafor1 = 1;
  t->porcfor1 = 10;
  t->basemoney = 1;
  t->exp = 10;
  t->lvgen = 5;
  t->lvattr1 = 3;
  // Keeps the frame's scan from taking the trial up again; the skip test clears it to get exactly
  // that.
  t->CheckPen = true;
  return t;
}

class TrialList : public HomeFixture {
 protected:
  // A loaded player and 20 swimming trials, the first of prestige 1, the second 2.5.
  HomeUI& Ready() {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    home.player.lvCoins = "20000";
    home.player.lvPCoins = "100";
    home.player.lvNivel = "10";
    home.player.lvTired = "0";
    home.player.lvGen_xp = "0";
    home.flags.loadfinish = true;
    home.catalogues.TrialAData.clear();
    // Positions 0 to 13 are of type 1 and 14 to 19 of type 2, in step with the tab ranges: tab 1
    // shows 14 rows and tab 2 the remaining 6.
    for (int i = 0; i < 20; ++i) {
      home.catalogues.TrialAData.push_back(Trial(i + 1, i < 14 ? 1 : 2, i == 0 ? 1.0f : 2.5f, i));
    }
    home.catalogues.trialCounter = 20;
    // A loaded document without keys, so trials above prestige 1 start out locked.
    home.caches.TrialUnlock = ScriptData(nlohmann::ordered_json::object());
    home.training.TrialType = 1;
    return home;
  }
  static TrialScroll& List(HomeUI& home) { return *home.training.trialScroll; }
  static TrialManager& Record(HomeUI& home, int apos) { return *home.catalogues.TrialAData[apos]; }
  // Rebuilds the list, lets two frames pass and returns the row's view, or null when there is
  // none. Tests fetch the row again after changing data, as a view obtained earlier need not show
  // the change.
  MyItemViewsHolderTrial* Row(HomeUI& home, int index) {
    List(home).Refresh();
    Frames(2);
    RowView* row = List(home).view().RowViewAt(index);
    return row != nullptr ? static_cast<MyItemViewsHolderTrial*>(row) : nullptr;
  }
  // Runs the trial at `apos` to its end by the clock.
  void RunOut(HomeUI& home, int apos) {
    // StartTrial already runs the tick once, so timeRemaining reads 89 for a 90 s trial. The loop
    // makes two passes more than that, 91, so the end is surely reached.
    List(home).StartTrial(Record(home, apos));
    const float seconds = Record(home, apos).timeRemaining;
    for (int s = 0; s <= static_cast<int>(seconds) + 1; ++s) {
      // The server clock and the frame time advance together, a second each, because the run is
      // measured against the clock while its tick waits on frames.
      home.STime += std::chrono::seconds(1);
      Frame(1.0);
    }
  }
};

TEST_F(TrialList, RowsRequirementsAndTheUnlockDocument) {
  HomeUI& home = Ready();
  MyItemViewsHolderTrial* free_row = Row(home, 0);
  ASSERT_NE(free_row, nullptr);
  EXPECT_EQ(List(home).totalitems, 14);
  // Prestige 1 never shows a lock, even before any document.
  EXPECT_FALSE(free_row->BlockPanel->activeSelf());
  MyItemViewsHolderTrial* locked = Row(home, 1);
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->BlockPanel->activeSelf());
  EXPECT_EQ(locked->oroText->text, "12500");
  // An attribute short of its requirement turns red and keeps the button off; a requirement of
  // 0 is always met.
  EXPECT_EQ(locked->lvreqText[0]->color, Rgb(255, 0, 0));
  EXPECT_EQ(locked->lvreqText[1]->color, kWhite);
  EXPECT_FALSE(locked->BlockButton->interactable);
  Record(home, 1).lvattr1 = 0;
  locked = Row(home, 1);
  EXPECT_TRUE(locked->BlockButton->interactable);
  // One coin below the price of 12500 is enough to turn it red and disable the button.
  home.player.lvCoins = "12499";
  locked = Row(home, 1);
  EXPECT_EQ(locked->oroText->color, Rgb(255, 0, 0));
  EXPECT_FALSE(locked->BlockButton->interactable);
  // The key unlocks; its value is only cached.
  home.caches.TrialUnlock = ScriptData(nlohmann::ordered_json{{"Unlock2", "7"}});
  locked = Row(home, 1);
  EXPECT_FALSE(locked->BlockPanel->activeSelf());
  // The key carries the id, so "Unlock2" belongs to the trial at position 1.
  EXPECT_EQ(Record(home, 1).Unlock, "7");
  home.training.TrialType = 2;
  List(home).Refresh();
  Frames(2);
  EXPECT_EQ(List(home).totalitems, 6);
  home.training.TrialType = 0;
  List(home).Refresh();
  Frames(2);
  EXPECT_EQ(List(home).totalitems, 0);
}

TEST_F(TrialList, MasteryReadsTheTrialsCounter) {
  HomeUI& home = Ready();
  WriteKey(prefs, keys::FTrial(34), 6);
  // Six finishes reach level 2 exactly, which leaves 0 of the 12 needed for the next.
  EXPECT_EQ(List(home).CalMasLvl(34), 2.0f);
  EXPECT_EQ(List(home).masnow, 0);
  EXPECT_EQ(List(home).masmax, 12);
}

TEST_F(TrialList, AnUnlockPaysAndARefusedOneGivesTheCoinsBackAndLocks) {
  HomeUI& home = Ready();
  // The error is queued before the unlock. UnlockTrial takes the price and marks the trial at
  // once, 20000 - 12500 = 7500, without waiting for the reply; when the error arrives some frames
  // later, both steps must be undone.
  backend.ReplyError("Save_Trials");
  List(home).UnlockTrial(Record(home, 1));
  EXPECT_EQ(home.player.lvCoins, "7500");
  EXPECT_EQ(Record(home, 1).Unlock, "1");
  ASSERT_NE(backend.LastRequest("Save_Trials"), nullptr);
  EXPECT_EQ(backend.LastRequest("Save_Trials")->Text("IDTrial"), "2");
  Frames(3);
  EXPECT_EQ(home.player.lvCoins, "20000");
  EXPECT_EQ(Record(home, 1).Unlock, "");
  EXPECT_TRUE(Row(home, 1)->BlockPanel->activeSelf());

  backend.Reply("Save_Trials");
  // A successful save is followed by a load, whose reply fills the cached unlock document. The row
  // then opens from that document, so both replies must be scripted.
  backend.Reply("Load_Trials", {{"player_TrialData", {{"Unlock2", "1"}}}});
  List(home).UnlockTrial(Record(home, 1));
  Frames(4);
  EXPECT_EQ(home.player.lvCoins, "7500");
  EXPECT_TRUE(home.caches.TrialUnlock->Has("Unlock2"));
  EXPECT_FALSE(Row(home, 1)->BlockPanel->activeSelf());
}

TEST_F(TrialList, OneStartAtATimeAndNoneOfALockedTrial) {
  HomeUI& home = Ready();
  List(home).StartTrial(Record(home, 1));
  EXPECT_FALSE(Record(home, 1).isStart);
  List(home).StartTrial(Record(home, 0));
  EXPECT_TRUE(Record(home, 0).isStart);
  EXPECT_TRUE(home.training.TrialActive);
  EXPECT_EQ(ReadKey(prefs, keys::TrialStart(1)), home.Current());
  // The tick's first pass runs at once.
  EXPECT_FLOAT_EQ(Record(home, 0).timeRemaining, 89);
  EXPECT_TRUE(Shown("NotiTrial1"));
  EXPECT_EQ(List(home).runningTicks(), 1u);
  // A second start, of this trial or another, changes nothing.
  Record(home, 1).Unlock = "1";
  List(home).StartTrial(Record(home, 1));
  List(home).StartTrial(Record(home, 0));
  EXPECT_FALSE(Record(home, 1).isStart);
  EXPECT_EQ(List(home).runningTicks(), 1u);
}

TEST_F(TrialList, ARunEndsByTheClockWithItsRewardCountAndRecordsRequest) {
  HomeUI& home = Ready();
  // The reply holds empty lists, so the finish has to cope with a player who has no records yet.
  backend.Reply("CheakAllTimes",
                {{"PTime", nlohmann::ordered_json::array()}, {"GTime", nlohmann::ordered_json::array()}});
  RunOut(home, 0);
  EXPECT_FALSE(Record(home, 0).isStart);
  EXPECT_FALSE(home.training.TrialActive);
  EXPECT_EQ(ReadKey(prefs, keys::FTrial(1)), 1);
  // The saved start must be cleared with the finish, or the key would still describe a run that
  // has ended.
  EXPECT_EQ(ReadKey(prefs, keys::TrialStart(1)), 0);
  EXPECT_EQ(ReadKey(prefs, keys::EndLogros(0)), 1);
  EXPECT_FALSE(Shown("NotiTrial1"));
  EXPECT_GT(ParseLong(home.player.lvCoins), 20000);
  // The coins gained and the saved last reward must be the same number, whatever the reward rules
  // make it.
  EXPECT_EQ(ParseLong(home.player.lvCoins) - 20000, ReadKey(prefs, keys::LastReward));
  const RecordedRequest* sent = backend.LastRequest("CheakAllTimes");
  ASSERT_NE(sent, nullptr);
  // Comparing vectors checks the order of the attributes as well as their names.
  EXPECT_EQ(sent->AttributeNames(), (std::vector<std::string>{"Time", "Flag", "Trial", "Temp"}));
  EXPECT_EQ(sent->Text("Trial"), "1");
  EXPECT_GT(sent->Long("Time").value_or(0), 0);
  EXPECT_TRUE(Shown("TrialResultPanel"));
  // The lists lacked the trial: the lines show zero times.
  Frames(2);
  EXPECT_EQ(TextOf("ResultMMPText").find(home.SecondToTime(0)) != std::string::npos, true);
}

TEST_F(TrialList, RecordLinesShowTheNewTimeOnlyForFlaggedRecordsAndAnErrorLeavesZero) {
  HomeUI& home = Ready();
  home.player.lvName = "Ana";
  using J = nlohmann::ordered_json;
  // Personal lists name the trial by "Trial", the others by "Type". MMP and RM are flagged as
  // beaten, so their lines take the new time or the player's name; MMT and RN are not, so they
  // keep the listed 100.00 and the 95.00 of Cai.
  backend.Reply("CheakAllTimes", J{{"PTime", J::array({J{{"Trial", "1"}, {"Time", "100.00"}}})},
                                   {"TTime", J::array({J{{"Trial", "1"}, {"Time", "100.00"}}})},
                                   {"GTime", J::array({J{{"Type", "1"}, {"Time", "90.00"}, {"Name", "Bea"}}})},
                                   {"NTime", J::array({J{{"Type", "1"}, {"Time", "95.00"}, {"Name", "Cai"}}})},
                                   {"MMP", 1},
                                   {"MMT", 0},
                                   {"RM", 1},
                                   {"RN", 0}});
  List(home).CheckAllTimes(1, "80.5", 0);
  Frames(2);
  EXPECT_NE(TextOf("ResultMMPText").find(home.SecondToTime(80.5)), std::string::npos);
  EXPECT_NE(TextOf("ResultMMTText").find(home.SecondToTime(100)), std::string::npos);
  EXPECT_NE(TextOf("ResultRNText").find(home.SecondToTime(95)), std::string::npos);
  EXPECT_NE(TextOf("ResultRMNameText").find("Ana"), std::string::npos);
  EXPECT_NE(TextOf("ResultRNNameText").find("Cai"), std::string::npos);
  // Red marks a line whose flag is set; an unflagged line has the normal text colour.
  EXPECT_EQ(Find("ResultMMPText")->GetComponent<Text>()->color, Rgb(255, 0, 0));
  EXPECT_EQ(Find("ResultMMTText")->GetComponent<Text>()->color, Rgb(9, 49, 83));
  EXPECT_EQ(Record(home, 0).MMP, "80.5");
  EXPECT_NE(ReadKey(prefs, keys::lastGT), 0);
  // The request carries hundredths, 80.5 s as 8050, while the trial's own record keeps the text it
  // was given.
  EXPECT_EQ(backend.LastRequest("CheakAllTimes")->Long("Time"), 8050);

  // A first run: the lists lack the trial, and a line flagged as beaten shows the new time.
  backend.Reply("CheakAllTimes", J{{"PTime", J::array({J{{"Trial", "2"}, {"Time", "5"}}})},
                                   {"TTime", J::array()},
                                   {"GTime", J::array({J{{"Type", "2"}, {"Time", "5"}}})},
                                   {"MMP", 1},
                                   {"RN", 1}});
  List(home).CheckAllTimes(1, "75", 0);
  Frames(2);
  EXPECT_NE(TextOf("ResultMMPText").find(home.SecondToTime(75)), std::string::npos);
  EXPECT_NE(TextOf("ResultMMTText").find(home.SecondToTime(0)), std::string::npos);
  EXPECT_NE(TextOf("ResultRMText").find(home.SecondToTime(0)), std::string::npos);
  // The reply has no NTime list at all, yet the flag alone is enough to show the new time and the
  // player's name.
  EXPECT_NE(TextOf("ResultRNText").find(home.SecondToTime(75)), std::string::npos);
  EXPECT_NE(TextOf("ResultRNNameText").find("Ana"), std::string::npos);

  // An empty all-time list leaves the season line at zero whatever the flag says.
  backend.Reply("CheakAllTimes",
                J{{"PTime", J::array()}, {"TTime", J::array({J{{"Trial", "1"}, {"Time", "1"}}})}, {"MMT", 1}});
  List(home).CheckAllTimes(1, "70", 0);
  Frames(2);
  EXPECT_NE(TextOf("ResultMMTText").find(home.SecondToTime(0)), std::string::npos);

  backend.ReplyError("CheakAllTimes");
  List(home).CheckAllTimes(1, "60", 0);
  Frames(2);
  // The lines must fall back to zero and not keep the times of the previous reply.
  EXPECT_NE(TextOf("ResultMMPText").find(home.SecondToTime(0)), std::string::npos);
  EXPECT_EQ(TextOf("ResultRMNameText"), "");
  EXPECT_EQ(home.caches.BestTime->size(), 1u);
  // A time that is no number is never sent.
  const int sent = backend.Count("CheakAllTimes");
  List(home).CheckAllTimes(1, "nan", 0);
  EXPECT_EQ(backend.Count("CheakAllTimes"), sent);
}

TEST_F(TrialList, GemFinishPaysOrRefusesAndASkipPastTheEndFinishesAtTheNextScan) {
  HomeUI& home = Ready();
  // Requests without a scripted reply now fail, so the payment and the finish count checked below
  // cannot depend on the server's answer.
  backend.SetUnscriptedReply(UnscriptedReply::Error);
  home.player.lvPCoins = "0";
  List(home).StartTrial(Record(home, 0));
  // Without gems the run goes on and a panel opens; nothing is finished on credit.
  List(home).InstanFinish(Record(home, 0));
  EXPECT_TRUE(Record(home, 0).isStart);
  EXPECT_TRUE(Shown("BackPanel"));
  home.player.lvPCoins = "100";
  List(home).InstanFinish(Record(home, 0));
  EXPECT_FALSE(Record(home, 0).isStart);
  // 90 s left at level 1: floor(20 · 90 / 10800 · 70) + 1 = 12 (the level the reward reaches may
  // grant gems of its own).
  EXPECT_EQ(ReadKey(prefs, keys::FinPCoins), 12);
  EXPECT_EQ(ReadKey(prefs, keys::FTrial(1)), 1);

  // A video skip with less than 1800 s left: the next frame's resume ends the run.
  List(home).StartTrial(Record(home, 0));
  WriteKey(prefs, keys::TrialSkip(1), std::int64_t{1});
  // Clearing the flag lets the next frame's scan resume the trial, and the resume is where the
  // saved skip is taken off the time left.
  Record(home, 0).CheckPen = false;
  home.caches.ActiveTime = ScriptData();
  Frame();
  EXPECT_FALSE(Record(home, 0).isStart);
  EXPECT_EQ(ReadKey(prefs, keys::FTrial(1)), 2);
  // The skip is used up with the run it ended, so it cannot shorten the next one.
  EXPECT_EQ(ReadKey(prefs, keys::TrialSkip(1)), 0);
}

TEST_F(TrialList, AnInjuryAtTheEndDropsTheRunAndItsBadge) {
  HomeUI& home = Ready();
  backend.SetUnscriptedReply(UnscriptedReply::Error);
  List(home).StartTrial(Record(home, 0));
  // Level and tiredness are raised only after the start, so they bear on the finish alone. The
  // test accepts either degree of injury.
  home.player.lvNivel = "50";
  home.player.lvTired = "200000";
  List(home).FinishTime(0, 0);
  EXPECT_TRUE(home.haveLesion() || home.haveHardLesion());
  EXPECT_FALSE(Record(home, 0).isStart);
  EXPECT_FALSE(home.training.TrialActive);
  EXPECT_FALSE(Shown("NotiTrial1"));
  // A run lost to injury is not a finish: no count, no coins and no request for records, though
  // the active flag and the badge are still cleared so that another trial can start.
  EXPECT_EQ(ReadKey(prefs, keys::FTrial(1)), 0);
  EXPECT_EQ(home.player.lvCoins, "20000");
  EXPECT_EQ(backend.Count("CheakAllTimes"), 0);
}

}  // namespace
}  // namespace tri::test

namespace tri::test {
namespace {

// Recomputes the estimates by hand from the same formula parts, so a change in any term shows up
// within 1e-9 s.
class TrialEstimates : public HomeFixture {};

// The league estimate reads the league set and leaves mastery out; the row estimate counts it.
TEST_F(TrialEstimates, TheLeagueEstimateIgnoresMasteryAndAnUnknownTrialGivesTheDefaultRecord) {
  HomeUI& home = StartHome();
  LoadPlayer(home, TestStart());
  home.player.lvTired = "0";
  home.catalogues.TrialAData = {Trial(7, 1, 1.0f, 0)};
  WriteKey(prefs, keys::FTrial(7), 6);  // mastery level 2
  // The exponent is the float 0.33 widened to double. Writing 0.33 as a double would shift the
  // result by more than the tolerance allows.
  const double e = static_cast<double>(0.33f);
  const double mastery = static_cast<double>(5 * MasteryTotal(2, 1));
  // The one term: swimming, weight 10, on the general set and on the league set.
  const double general = 10.0 * home.ValFormula(1, 7, 1);
  // Formula 11 is formula 1 read from the league set, so the weight of 10 stays and only the
  // attributes differ.
  const double league = 10.0 * home.ValFormula(11, 7, 1);
  EXPECT_NEAR(home.PreviewTime(0), 1500 - std::pow(general + 500 + mastery, e) * 20, 1e-9);
  home.config.LigaTrial = 7;
  EXPECT_NEAR(home.PreviewTimeLiga(), 1500 - std::pow(league + 1000.0, e) * 20, 1e-9);
  // Positions outside the catalogue, past its one record or negative, give 0 instead of reading
  // beyond it.
  EXPECT_EQ(home.PreviewTime(1), 0);
  EXPECT_EQ(home.PreviewTime(-1), 0);
  // An id no record has: the default record, whose time is 0 and which ranks 10.
  home.config.LigaTrial = 99;
  EXPECT_EQ(home.PreviewTimeLiga(), 0);
  // An unknown id still yields a record to copy, so the result can be dereferenced here.
  const TrialManager unknown = *home.getTrial(99);
  EXPECT_EQ(RaceRank(StarTimesOf(unknown), home.PreviewTimeLiga()), 10);
  home.CalcStarTime(7);
  // CalcStarTime takes the id, 7, not the position, and the ten-star limit it stores equals the
  // trial's Time5star.
  EXPECT_DOUBLE_EQ(home.catalogues.TrialAData[0]->startime10, 1200);
}

}  // namespace
}  // namespace tri::test
