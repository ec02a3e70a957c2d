/*
 * Checks the records table with its versus mode, the icons and text lines of history entries, and
 * the lists of the own history and the feeds. A test usually queues a reply in the backend double,
 * calls the HomeUI method a button would call, lets some frames pass and then reads models, drawn
 * rows and the requests sent. The records table depends on two pieces of shared state, the lists
 * held in the caches and the time stamp under keys::lastGT, which together decide whether opening
 * it asks the backend. The shared and the latest records take turns in one feed list.
 */
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/store_keys.h"
#include "rankings/history.h"
#include "rankings/records_panel.h"
#include "tests/rankings/rank_fixture.h"

namespace tri::test {
namespace {

// Sets the texts that the expected lines are made of, and offers short ways to the records table
// and to record entries as the backend sends them.
class RecordsAndHistory : public RankFixture {
 protected:
  RecordsAndHistory() {
    for (const char* language : {"Spanish", "Italian", "German"}) texts.Set("Records", language, "R");
    texts.Set("Records", "English", "Records");
    texts.Set("VsTime", "English", "Versus");
    texts.Set("Avg", "English", "Avg: ");
    texts.Set("Trial1", "English", "Sprint");
    texts.Set("Trial2", "English", "Climb");
    texts.Set("con", "English", "with");
    // The space at the end matters: the trial's name is joined on directly, as in "PB in Sprint".
    texts.Set("Action2", "English", "PB in ");
    // The bracketed words are replaced by the entry's own data, for example [User] by Bea, [Flag]
    // by PT and [Trial] by Sprint.
    texts.Set("ActionS4", "English", "[User] ([Flag]) NR [Trial] [Time]");
  }

  // `n` trials with ids 1 to n.
  HomeUI& WithTrials(int n) {
    HomeUI& home = Loaded();
    // The trials that loading brought are dropped, so the table has exactly n rows.
    home.catalogues.TrialAData.clear();
    for (int i = 0; i < n; ++i) {
      auto trial = std::make_shared<TrialManager>();
      // Ids start at 1 and rows at 0, so a record of trial 1 is expected in row 0.
      trial->idTrial = i + 1;
      home.catalogues.TrialAData.push_back(trial);
    }
    // The count is kept apart from the list, so it has to be set along with it.
    home.catalogues.trialCounter = n;
    return home;
  }
  OneStatusScroll& Table() { return *home().rankings.statusScroll; }
  // Uses EXPECT because the ASSERT macros need a function that returns void. The index has to be
  // that of a row drawn at the moment.
  MyItemViewsHolderOS& Row(int index) {
    auto* row = static_cast<MyItemViewsHolderOS*>(Table().view().RowViewAt(index));
    EXPECT_NE(row, nullptr) << "row " << index;
    return *row;
  }
  // The key of the trial id differs by list: "Type" in the global lists, "Trial" in the personal
  // ones and in a comparison. Name and count are left out unless given, as personal times have no
  // holder to name.
  static Json Record(const char* trial_key, int trial, const char* time, const char* name = nullptr,
                     std::optional<int> n = std::nullopt) {
    Json entry{{trial_key, ToText(trial)}, {"Time", time}};
    if (name != nullptr) entry["Name"] = name;
    if (n) entry["NTrial"] = *n;
    return entry;
  }
};

TEST_F(RecordsAndHistory, RecordsAreReadOncePerHourAndShowTheMostSetRecordWithTheOwnOnesInRed) {
  HomeUI& home = WithTrials(3);
  // GlobalTime fills the RM cells, GlobalTimeRN the RN cells and PTime the MMP cell. Trial 3 is in
  // none of the lists, so its row shows dashes.
  const Json reply{{"GlobalTime", Json::array({Record("Type", 1, "61.5", "Bea", 1),
                                               Record("Type", 1, "60.25", "Ana", 4), Record("Type", 2, "90", "Cai")})},
                   {"GlobalTimeRN", Json::array({Record("Type", 2, "95", "Ana", 2)})},
                   {"PTime", Json::array({Record("Trial", 1, "62")})},
                   {"TTime", Json::array({Record("Trial", 1, "63")})}};
  backend.Reply(events::Load_GTime2.key, reply);
  home.openstatus();
  Frames(3);
  ASSERT_EQ(backend.Count(events::Load_GTime2.key), 1);
  EXPECT_EQ(backend.LastRequest(events::Load_GTime2.key)->Text("Flag"), "ES");
  EXPECT_EQ(backend.LastRequest(events::Load_GTime2.key)->Text("Temp"), "20");
  EXPECT_TRUE(Shown("RecordPanel"));
  EXPECT_EQ(TextOf("RecordsTituloText"), "Records");
  EXPECT_EQ(Table().totalitems, 3);
  // Trial 1: the record set four times wins over the later one set once; Ana's own is red.
  EXPECT_EQ(Row(0).RMName->text, "Ana");
  EXPECT_EQ(Row(0).RMTime->text, home.SecondToTime(60.25));
  EXPECT_EQ(Row(0).RMName->color, Rgb(255, 0, 0));
  EXPECT_EQ(Row(0).MMPTime->text, home.SecondToTime(62));
  // Trial 1 has no entry in GlobalTimeRN, so both the name and the time fall back to a dash.
  EXPECT_EQ(Row(0).RNName->text, "-");
  EXPECT_EQ(Row(0).RNTime->text, "-");
  EXPECT_EQ(Row(1).RMName->color, kWhite);
  EXPECT_EQ(Row(1).RNName->color, Rgb(255, 0, 0));
  EXPECT_EQ(Row(2).RMTime->text, "-");
  EXPECT_FALSE(Row(0).RecAvgText->gameObject().activeSelf());

  // Within the hour the held lists serve; a supporter sees the average line.
  home.player.IsSup = "1";
  home.closestatus();
  // Current counts seconds and the stamp milliseconds.
  const std::int64_t now_ms = home.Current() * 1000;
  // The successful load has stored a stamp one second ahead of the present time.
  EXPECT_EQ(ReadKey(home.prefs(), keys::lastGT), now_ms + 1000);
  // Exactly 3,600,000 ms old still counts as within the hour, so the request count stays at 1. The
  // stamp further down is one millisecond older and causes a second read.
  WriteKey(home.prefs(), keys::lastGT, now_ms - 3600000);
  home.openstatus();
  Frames(3);
  EXPECT_EQ(backend.Count(events::Load_GTime2.key), 1);
  EXPECT_TRUE(Row(0).RecAvgText->gameObject().activeSelf());
  // rfind with position 0 tests for a prefix; the average that follows is not pinned.
  EXPECT_EQ(Row(0).RecAvgText->text.rfind("Avg: ", 0), 0u);

  // A stamp older than the hour reads them again; an error changes nothing.
  const std::int64_t stamp = now_ms - 3600001;
  WriteKey(home.prefs(), keys::lastGT, stamp);
  backend.ReplyError(events::Load_GTime2.key);
  home.openstatus();
  Frames(3);
  EXPECT_EQ(backend.Count(events::Load_GTime2.key), 2);
  // A failed read leaves the old stamp, so the lists stay due for reading while the table keeps
  // its rows.
  EXPECT_EQ(ReadKey(home.prefs(), keys::lastGT), stamp);
  EXPECT_EQ(Row(0).RMName->text, "Ana");
}

// The faster time wins a trial, a time without a counterpart wins too, and equal times count for
// nobody.
TEST_F(RecordsAndHistory, VersusCountsWinsByNumberAndColoursBothSides) {
  HomeUI& home = WithTrials(5);
  home.player.lvName = "Ana";
  home.social.card.OPName->text = "Bea";
  // Trial 1 goes to Bea (60.95 against 61.20), trial 2 to Ana, as Bea has no time there, trial 3
  // is a tie and trial 4 goes to Ana (50.50 against 50.55). That makes 2 to 1; trial 5 has no
  // times at all.
  const Json reply{
      {"Me", Json::array({Record("Trial", 1, "61.20"), Record("Trial", 2, "88.00"), Record("Trial", 3, "70.00"),
                          Record("Trial", 4, "50.50")})},
      {"Other", Json::array({Record("Trial", 1, "60.95"), Record("Trial", 3, "70.00"), Record("Trial", 4, "50.55")})}};
  backend.Reply(events::CompareTime.key, reply);
  home.CompareTime("Bea");
  Frames(3);
  EXPECT_EQ(backend.LastRequest(events::CompareTime.key)->Text("Name"), "Bea");
  EXPECT_EQ(TextOf("RecordsTituloText"), "Versus");
  EXPECT_EQ(TextOf("CTLText"), "Ana (2)");
  EXPECT_EQ(TextOf("CTRText"), "Bea (1)");
  // The side with more wins has its name in green and the other in red.
  EXPECT_EQ(Find("CTLText")->GetComponent<Text>()->color, Rgb(0, 255, 0));
  EXPECT_EQ(Find("CTRText")->GetComponent<Text>()->color, Rgb(255, 0, 0));
  struct Case {
    int row;
    std::string mine, theirs;
    Color mine_colour, their_colour;
  };
  const Color red = Rgb(255, 0, 0), green = Rgb(0, 255, 0);
  // The own times stand in the RN cells and the opponent's in the RM cells, the same cells that
  // hold records in the normal table.
  const Case cases[] = {{0, home.SecondToTime(61.2), home.SecondToTime(60.95), red, green},
                        {1, home.SecondToTime(88), "-", green, red},
                        {2, home.SecondToTime(70), home.SecondToTime(70), kWhite, kWhite},
                        {3, home.SecondToTime(50.5), home.SecondToTime(50.55), green, red},
                        {4, "-", "-", kWhite, kWhite}};
  for (const Case& c : cases) {
    MyItemViewsHolderOS& row = Row(c.row);
    EXPECT_EQ(row.RNTime->text, c.mine) << c.row;
    EXPECT_EQ(row.RMTime->text, c.theirs) << c.row;
    EXPECT_EQ(row.RNTime->color, c.mine_colour) << c.row;
    EXPECT_EQ(row.RMTime->color, c.their_colour) << c.row;
    // The versus mode has no use for the MMP cell and has to blank it.
    EXPECT_EQ(row.MMP->text, "") << c.row;
  }

  // An error reply keeps the rows; equal wins leave both names white.
  backend.ReplyError(events::CompareTime.key);
  home.CompareTime("Bea");
  Frames(3);
  EXPECT_EQ(TextOf("CTLText"), "Ana (2)");
  // "bad" is no number: it shows as a dash and wins nothing, though Ana has no time in trial 2.
  // Her 5 in trial 1 is the only win, hence 1 to 0.
  backend.Reply(events::CompareTime.key, Json{{"Me", Json::array({Record("Trial", 1, "5")})},
                                              {"Other", Json::array({Record("Trial", 2, "bad")})}});
  home.CompareTime("Bea");
  Frames(3);
  EXPECT_EQ(TextOf("CTLText"), "Ana (1)");
  EXPECT_EQ(TextOf("CTRText"), "Bea (0)");
  EXPECT_EQ(Row(1).RMTime->text, "-");
}

// Button 3 brings index 28 to the top and button 1 goes back to the start. Button 5 has no row of
// its own, so the position reached before has to stay.
TEST_F(RecordsAndHistory, JumpButtonsBringTheirRowToTheTopAndOthersOnlyRefresh) {
  HomeUI& home = WithTrials(50);
  // A held list, even an empty one, together with a stamp of the present time lets the table open
  // without asking the backend.
  home.caches.GlobalTime = DocumentList{};
  WriteKey(home.prefs(), keys::lastGT, home.Current() * 1000);
  home.openstatus();
  Frames(2);
  home.ScrollStatus(3);
  Frames(2);
  EXPECT_EQ(Table().view().firstVisible(), 28);
  home.ScrollStatus(5);
  Frames(2);
  EXPECT_EQ(Table().view().firstVisible(), 28);
  home.ScrollStatus(1);
  Frames(2);
  EXPECT_EQ(Table().view().firstVisible(), 0);
}

// The initials come in two sets, MP, MT, RM, RN and PB, SB, WR, NR, and the language picks the
// set. Each kind is checked once in either set.
TEST_F(RecordsAndHistory, RecordIconsFollowTheLanguagesInitials) {
  struct Case {
    const char* language;
    RecordKind kind;
    const char* icon;
  };
  const Case cases[] = {{"Spanish", RecordKind::MMP, "MP"},   {"English", RecordKind::MMP, "PB"},
                        {"Italian", RecordKind::MMT, "MT"},   {"German", RecordKind::MMT, "SB"},
                        {"French", RecordKind::RM, "RM"},     {"Chinese", RecordKind::RM, "WR"},
                        {"Portuguese", RecordKind::RN, "RN"}, {"Dutch", RecordKind::RN, "NR"}};
  for (const Case& c : cases) {
    EXPECT_EQ(RecordKindIcon(c.language, c.kind), std::string("Kesu/Record_Icons/") + c.icon) << c.language;
  }
}

// BuildHistoryLine returns the message and icon and also rewrites the entry's val in place, which
// is why each case lists the value expected afterwards.
TEST_F(RecordsAndHistory, HistoryLinesByTypeAndLanguage) {
  HomeUI& home = Loaded();
  struct Case {
    const char* language;
    std::string type, val;
    int evento;
    std::string msg, icon, val_after;
  };
  // 3725.25 s is 3600 + 120 + 5.25, so 01h 02m 05.25s, with a comma in Italian and Spanish. Type 7
  // joins trial, action and value, while type 8 puts the action first. Type 11 and an empty type
  // give no message and no icon, and leave the value alone.
  const Case cases[] = {
      {"Italian", "2", "3725.25", 0, "PB in Sprint with 01h 02m 05,25s", "Kesu/Record_Icons/MP", "01h 02m 05,25s"},
      {"German", "2", "3725.25", 0, "PB in Sprint with 01h 02m 05.25s", "Kesu/Record_Icons/PB", "01h 02m 05.25s"},
      // Converted once: a value with "h" only gets its separator.
      {"Spanish", "2", "00h 02m 05.50s", 0, "PB in Sprint with 00h 02m 05,50s", "Kesu/Record_Icons/MP",
       "00h 02m 05,50s"},
      // A value that is no number stays as it came.
      {"English", "2", "fast", 0, "PB in Sprint with fast", "Kesu/Record_Icons/PB", "fast"},
      {"English", "4", "61.5", 2, "<color=#F6DD17>Bea</color> (PT) NR Sprint <color=#F6DD17>00h 01m 01.50s</color>",
       "Kesu/Record_Icons/NR", "00h 01m 01.50s"},
      {"English", "7", "3", 0, "SprintAction73", "Kesu/Record_Icons/Event", "3"},
      {"English", "8", "", 0, "Action8Sprint", "Kesu/Record_Icons/Trials", ""},
      {"English", "11", "9", 0, "", "", "9"},
      {"English", "", "9", 0, "", "", "9"},
  };
  for (const Case& c : cases) {
    // The constructor sets this text in English only. "Sprint" and "with" are also set in English
    // alone, and are expected unchanged in the other languages' lines.
    texts.Set("Action2", c.language, "PB in ");
    texts.SetCurrentLanguage(c.language);
    HistoryManager m;
    m.type = c.type;
    m.val = c.val;
    m.hname = "Trial1";
    m.evento = c.evento;
    m.info = "Bea";
    m.flag = "PT";
    // The list form wraps the name and time of a type 4 line in colour tags; the stand-alone form
    // tested below writes the same line without them.
    const HistoryLine line = BuildHistoryLine(home, m, HistoryLineForm::ListRow);
    EXPECT_EQ(line.msg, c.msg) << c.language << " " << c.type;
    EXPECT_EQ(line.icon, c.icon) << c.language << " " << c.type;
    EXPECT_EQ(m.val, c.val_after) << c.language << " " << c.type;
  }
  // The stand-alone row keeps type "1" values and writes the shared names without colour.
  texts.SetCurrentLanguage("English");
  HistoryManager one;
  one.val = "125.5";
  one.type = "1";
  // The value is looked for as it was given: for type 1 this form does not turn 125.5 into hours,
  // minutes and seconds.
  EXPECT_NE(BuildHistoryLine(home, one, HistoryLineForm::StandAlone).msg.find("125.5"), std::string::npos);
  HistoryManager shared;
  shared.val = "61.5";
  shared.hname = "Trial1";
  shared.type = "4";
  shared.evento = kSharedRecords;
  shared.info = "Bea";
  shared.flag = "PT";
  EXPECT_EQ(BuildHistoryLine(home, shared, HistoryLineForm::StandAlone).msg, "Bea (PT) NR Sprint 00h 01m 01.50s");
}

// The time given is midnight UTC at a turn of the year. New York is five hours behind in winter,
// so both the hour and the day have to change: 19:00 on 31/12.
TEST_F(RecordsAndHistory, HistoryDatesAreLocal) {
  const char* before = std::getenv("TZ");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv. An unset
  // variable is told apart later by the null pointer.
  const std::string saved = before != nullptr ? before : "";
  setenv("TZ", "America/New_York", 1);
  // Makes the C library take up the new zone; the offset below is worked out while it is in force.
  tzset();
  const ScriptData entry(Json{{"Time", 1767225600000}, {"Type", "0"}, {"Action", "5"}});
  const HistoryManager m = HistoryRecord(entry, kOwnHistory, LocalOffsetAt(HomeUI::jsTimeToDT(1767225600000)));
  // The zone belongs to the whole process, so it is put back for the tests that follow. A variable
  // that was not set is removed, since an empty TZ is not the same as none.
  if (before != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(m.date, "31/12");
  EXPECT_EQ(m.time, "19:00");
}

TEST_F(RecordsAndHistory, OwnHistoryIsNewestFirstFeedsKeepTheirOrderAndSharedRowsOpenTheCard) {
  HomeUI& home = Loaded();
  // All entries have the same time, so the expected order can only come from their place in the
  // reply.
  auto entry = [](const char* action, const char* type, const char* info = "") {
    return Json{{"Action", action}, {"Value", "Trial1"}, {"Time", 1767225600000},
                {"Type", type},     {"Info", info},      {"Flag", "PT"}};
  };
  backend.Reply(events::Load_History.key,
                Json{{"History", Json{{"Record", Json::array({entry("A", "0"), entry("B", "0"), entry("C", "0")})}}}});
  home.OpenHistory();
  Frames(3);
  HistoryScroll& own = *home.rankings.historyScroll;
  ASSERT_EQ(own.totalitems, 3);
  // The reply runs A, B, C and the own history turns it round. The feed below keeps its order,
  // with Bea first.
  EXPECT_EQ(own.Model(0)->val, "C");
  EXPECT_EQ(own.Model(2)->val, "A");
  EXPECT_EQ(own.Model(0)->info, "");

  // An error, or a reply without its object, leaves the rows.
  backend.ReplyError(events::Load_History.key);
  own.OnItemCountChangeRequested(0);
  Frames(3);
  backend.Reply(events::Load_History.key, Json{{"Other", Json::object()}});
  own.OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_EQ(own.totalitems, 3);

  backend.Reply(events::Load_Share.key,
                Json{{"Share", Json{{"Record", Json::array({entry("61.5", "4", "Bea"), entry("70", "4", "Cai")})}}}});
  home.LoadShare();
  Frames(3);
  HistoryScroll& feed = *home.rankings.feedScroll;
  ASSERT_EQ(feed.totalitems, 2);
  EXPECT_EQ(feed.Model(0)->info, "Bea");
  // The model records which feed it came from, here the shared one and further down the latest
  // one.
  EXPECT_EQ(feed.Model(0)->evento, kSharedRecords);
  // The button of the feed on show is locked and the other one stays free to switch.
  EXPECT_FALSE(Find("ShareButton")->GetComponent<Button>()->interactable);
  EXPECT_TRUE(Find("LastButton")->GetComponent<Button>()->interactable);
  auto* row = static_cast<MyItemViewsHolder*>(feed.view().RowViewAt(0));
  ASSERT_NE(row, nullptr);
  // Cleared so that the count below covers only what LoadProfile sends.
  backend.ClearRequests();
  feed.LoadProfile(*row);
  Frames(2);
  EXPECT_EQ(backend.requests().size(), 1u);
  // The same type in the own history opens nothing.
  auto* own_row = static_cast<MyItemViewsHolder*>(own.view().RowViewAt(0));
  ASSERT_NE(own_row, nullptr);
  backend.ClearRequests();
  own.LoadProfile(*own_row);
  Frames(2);
  EXPECT_TRUE(backend.requests().empty());

  backend.Reply(events::Load_Last.key, Json{{"Last", Json{{"Record", Json::array({entry("1", "5", "Dan")})}}}});
  home.LoadLast();
  Frames(3);
  EXPECT_EQ(backend.LastRequest(events::Load_Last.key) != nullptr, true);
  // One row, not three: the new feed replaces the shared records in the same list.
  ASSERT_EQ(feed.totalitems, 1);
  EXPECT_EQ(feed.Model(0)->evento, kLatestRecords);

  // The load's cached feed: no request; none held gives an empty list.
  backend.ClearRequests();
  // With nothing cached the list has to be emptied, otherwise Dan's row from the last feed would
  // remain.
  home.caches.LSData.reset();
  home.LoadShareW();
  Frames(3);
  EXPECT_EQ(feed.totalitems, 0);
  // The cached feed holds "Record" directly, without the "Share" object that wraps it in a reply.
  home.caches.LSData = ScriptData(Json{{"Record", Json::array({entry("2", "6", "Eva")})}});
  home.LoadShareW();
  Frames(3);
  ASSERT_EQ(feed.totalitems, 1);
  EXPECT_EQ(feed.Model(0)->info, "Eva");
  // Covers both calls of LoadShareW, the one without a cached feed and the one with it.
  EXPECT_TRUE(backend.requests().empty());
}

// The player load draws the cached shared feed, and a change of language asks for the shown feed
// again, while the history panel is closed: its list gets the rows all the same.
TEST_F(RecordsAndHistory, TheFeedsFillWhileTheHistoryPanelIsClosed) {
  HomeUI& home = Loaded();
  // Precondition of the test: were the scroll active already, the checks below would not show that
  // a closed panel is filled.
  ASSERT_FALSE(Find("LastShareScroll")->activeInHierarchy());
  HistoryScroll& feed = *home.rankings.feedScroll;
  auto entry = [](const char* info) {
    return Json{{"Action", "61.5"}, {"Value", "Trial1"}, {"Time", 1767225600000},
                {"Type", "4"},      {"Info", info},      {"Flag", "PT"}};
  };
  home.caches.LSData = ScriptData(Json{{"Record", Json::array({entry("Eva"), entry("Bea")})}});
  home.LoadShareW();
  Frames(2);
  ASSERT_EQ(feed.totalitems, 2);
  // Read from results, as the panel is still closed; Model is used once it has been opened.
  EXPECT_EQ(feed.results[1]->info, "Bea");
  EXPECT_EQ(home.rankings.StatusLS, "Share");

  backend.Reply(events::Load_Share.key, Json{{"Share", Json{{"Record", Json::array({entry("Cai")})}}}});
  home.LoadShare();
  Frames(2);
  EXPECT_NE(backend.LastRequest(events::Load_Share.key), nullptr);
  ASSERT_EQ(feed.totalitems, 1);
  // Filling the closed list must not leave this complaint in the log; on failure all log lines are
  // printed.
  EXPECT_FALSE(log.Contains("cannot start")) << testing::PrintToString(log.lines());

  // Opening the panel shows the row that arrived while it was closed, with no further call to load
  // the feed.
  home.OpenHistory();
  Frames(3);
  EXPECT_EQ(feed.Model(0)->info, "Cai");
}

// A record or an event place of the own history is shared from its row: once, with the value as
// the backend wrote it, not the race time the row shows. Other rows and the feeds' rows have no
// share button.
TEST_F(RecordsAndHistory, OwnRecordRowsAreSharedOnceWithTheirValueAsItCame) {
  HomeUI& home = Loaded();
  auto entry = [](const char* action, const char* type, const char* value) {
    return Json{{"Action", action}, {"Value", value}, {"Time", 1767225600000}, {"Type", type}};
  };
  // The own history is shown newest first, so row 0 is the type 5 entry, row 1 the type 1 run and
  // row 2 the type 6 event place.
  const Json history{{"History", Json{{"Record", Json::array({entry("3", "6", "Event2"), entry("61.5", "1", "Trial1"),
                                                              entry("61.5", "5", "Trial1")})}}}};
  // One reply for the opening and one for the second read near the end of the test.
  backend.Reply(events::Load_History.key, history);
  backend.Reply(events::Load_History.key, history);
  home.OpenHistory();
  Frames(3);
  HistoryScroll& own = *home.rankings.historyScroll;
  ASSERT_EQ(own.totalitems, 3);
  auto row = [&own](int index) { return static_cast<MyItemViewsHolder*>(own.view().RowViewAt(index)); };
  for (int i : {0, 1, 2}) ASSERT_NE(row(i), nullptr) << i;
  ASSERT_NE(row(0)->ShareIt, nullptr);
  EXPECT_TRUE(row(0)->ShareIt->gameObject().activeSelf());   // the world record
  EXPECT_FALSE(row(1)->ShareIt->gameObject().activeSelf());  // a run
  EXPECT_TRUE(row(2)->ShareIt->gameObject().activeSelf());   // an event place
  // The model already holds the converted time with its "h", while the request checked below has
  // to carry the original 61.5.
  EXPECT_NE(own.Model(0)->val.find('h'), std::string::npos);

  backend.ClearRequests();
  row(0)->ShareIt->Click();
  Frames(1);
  const RecordedRequest* shared = backend.LastRequest(events::ShareRecord.key);
  ASSERT_NE(shared, nullptr);
  // The attributes are, in order, the entry's type, its value, the trial and the player's
  // displayed name.
  const auto& names = events::kShareRecordAttributes;
  EXPECT_EQ(shared->Text(names[0].name), "5");
  EXPECT_EQ(shared->Text(names[1].name), "61.5");
  EXPECT_EQ(shared->Text(names[2].name), "Trial1");
  EXPECT_EQ(shared->Text(names[3].name), home.progression.header.AliasName->text);
  EXPECT_FALSE(row(0)->ShareIt->interactable);
  backend.ClearRequests();
  // Calling ShareRow directly goes round the locked or hidden button. It has to refuse by itself,
  // for row 0 because it is shared already and for row 1 because a run cannot be shared.
  own.ShareRow(*row(0));
  own.ShareRow(*row(1));
  Frames(1);
  EXPECT_TRUE(backend.requests().empty());
  // The list read again keeps the shared one shared.
  own.OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_FALSE(row(0)->ShareIt->interactable);
  EXPECT_TRUE(row(2)->ShareIt->interactable);

  // The same type 5 record that could be shared above: in a feed the row has no button at all, so
  // the list decides and not the type.
  backend.Reply(events::Load_Last.key, Json{{"Last", Json{{"Record", Json::array({entry("61.5", "5", "Trial1")})}}}});
  home.LoadLast();
  Frames(3);
  auto* feed_row = static_cast<MyItemViewsHolder*>(home.rankings.feedScroll->view().RowViewAt(0));
  ASSERT_NE(feed_row, nullptr);
  EXPECT_EQ(feed_row->ShareIt, nullptr);
}

}  // namespace
}  // namespace tri::test
