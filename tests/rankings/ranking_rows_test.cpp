/*
 * Checks how standings become ranking rows, the player's own row and a fixed row, what a tap on a
 * row opens, and how a list is shuffled. Parse builds entries from JSON, passes them to
 * LoadLigaRank and draws them with OnReceivedNewModels; some tests instead put a hand-made row
 * into results, with totalitems set to match, before the same draw call. Row reads the model and
 * View the drawn holder, so text and its display can be checked apart. Language, national view and
 * RankType are shared state and are set before the load or draw that uses them.
 */
#include <random>
#include <set>

#include "protocol/events/competitions.h"
#include "protocol/events/social.h"

#include "tests/rankings/rank_fixture.h"

namespace tri::test {
namespace {

const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

// The helpers all work on the list behind Tab(), and each test calls Loaded before using them.
class RankingRows : public RankFixture {
 protected:
  // Fills the list straight from the parser, as the handler of `kind` does.
  void Parse(int kind, const Json& actives, std::optional<Json> me, std::optional<Json> prev, bool is_time = false,
             std::int64_t record = 0) {
    // A key that is absent leaves its field as StandingsEntry constructs it, so a test drops a key
    // to get an entry without rank, flag or value.
    auto read = [is_time](const Json& e) {
      StandingsEntry s;
      if (e.contains("Rank")) s.Rank = e["Rank"].get<std::int64_t>();
      s.displayName = e.value("displayName", "");
      if (e.contains("Flag")) s.Flag = e["Flag"].get<std::string>();
      // Only one key is read per list: an entry with just "Total" has no value when is_time is
      // set, and the other way round.
      const char* key = is_time ? "Time" : "Total";
      if (e.contains(key)) s.value = e[key].get<std::int64_t>();
      return s;
    };
    std::vector<StandingsEntry> entries;
    for (const Json& e : actives) entries.push_back(read(e));
    std::optional<StandingsEntry> own;
    if (me) own = read(*me);
    // No previous list and an empty previous list are different inputs: with nullopt no change is
    // shown, with an empty list the player counts as a newcomer.
    std::optional<std::vector<StandingsEntry>> previous;
    if (prev) {
      // Without this, an empty JSON array would run the loop zero times and end up the same as no
      // previous list.
      previous.emplace();
      for (const Json& e : *prev) previous->push_back(read(e));
    }
    Tab().LoadLigaRank(entries, own, kind, is_time, record, previous);
    Tab().OnReceivedNewModels(0);
  }

  // Dereferences the model directly, so the index has to be below totalitems.
  const RankTimeManager& Row(int index) { return *Tab().Model(index); }
  // Gives the holder that draws the row at present, which can be null for a row scrolled out of
  // sight; callers scroll there first or use the top rows.
  MyItemViewsHolderRank* View(int index) { return static_cast<MyItemViewsHolderRank*>(Tab().view().RowViewAt(index)); }
};

// Ana stands 12th of 37 in each case and only the earlier standings differ. The change is the
// earlier rank less the present one, so a climb is positive and green and a fall negative and red.
TEST_F(RankingRows, ThePositionChangeComparesWithThePreviousStandings) {
  HomeUI& home = Loaded();
  (void)home;
  struct Case {
    const char* what;
    std::optional<Json> prev;
    // The model's text has no plus sign; the label adds it, and turns "0" into "-".
    std::string pre;
    Color colour;
    std::string shown;
  };
  const Json others = Entries({{"X", 3, 0}, {"Y", 20, 0}});
  // Worked through: 15 - 12 = 3, 9 - 12 = -3 and 12 - 12 = 0. A player without an earlier rank
  // still gets a gain: 25, which equals 37 - 12, when others were listed, and 26 when nobody was.
  const Case cases[] = {
      {"absent from earlier standings", others, "25", kGreen, "+25"},
      {"no earlier standings", Json::array(), "26", kGreen, "+26"},
      {"15th before", Entries({{"Ana", 15, 0}}), "3", kGreen, "+3"},
      {"9th before", Entries({{"Ana", 9, 0}}), "-3", kRed, "-3"},
      {"12th before", Entries({{"Ana", 12, 0}}), "0", kWhite, "-"},
      {"no previous list in the reply", std::nullopt, "", kWhite, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The own entry has a total but no rank, so the "12" expected in the own row has to come from
    // the list, while 988 comes from this entry.
    Parse(3, Field(37, 12), Json{{"Total", 988}}, c.prev);
    ASSERT_EQ(Tab().totalitems, 37);
    // Index 11 is the 12th place; it needs a drawn holder before View can find it.
    Tab().view().ScrollTo(11);
    EXPECT_EQ(Row(11).Pre, c.pre);
    MyItemViewsHolderRank* view = View(11);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->RankChangeText->text, c.shown);
    EXPECT_EQ(view->RankChangeText->color, c.colour);
    EXPECT_EQ(view->Background->sprite, "Kesu/Cuadro Mejoras/Barra-yo");
    EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankText), "12");
    EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankTimeText), "988");
  }
}

// The rank is taken from the list and the value from the own entry, each falling back to "-" on
// its own. Name and flag stay the player's in all five cases, even though the own entry carries
// neither.
TEST_F(RankingRows, TheOwnRowShowsThePlayersEntryOrWhereTheyStandOutsideTheList) {
  Loaded();
  struct Case {
    const char* what;
    Json actives;
    std::optional<Json> me;
    std::string rank, value;
    bool notice;
  };
  // An own entry without a place in the list gives "+250" and its value. An empty list overrides
  // the entry: its total of 3 is not shown, and the notice appears instead.
  const Case cases[] = {
      {"in the list", Field(10, 4), Json{{"Total", 996}}, "4", "996", false},
      {"in the list without an own entry", Field(10, 4), std::nullopt, "4", "-", false},
      {"outside the list", Field(10), Json{{"Total", 3}}, "+250", "3", false},
      {"nowhere", Field(10), std::nullopt, "-", "-", false},
      {"an empty list", Json::array(), Json{{"Total", 3}}, "-", "-", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hidden before each load, so the check below sees what this load did and not a state left by
    // an earlier case.
    Show(Find("NoTimePanel"), false);
    Parse(2, c.actives, c.me, std::nullopt);
    EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankText), c.rank);
    EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankTimeText), c.value);
    EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankNameText), "Ana");
    EXPECT_EQ(OwnFlag(Tab()), "Kesu/Flags/ES");
    EXPECT_EQ(Find("NoTimePanel")->activeSelf(), c.notice);
  }
}

// Four entries with the second unnamed give three rows. The last one sits at index 2 but still
// shows rank "4": ranks come from the entries and are not closed up over the gap.
TEST_F(RankingRows, AnUnnamedEntryTakesNoRowAndPushesNoNamedOneOut) {
  Loaded();
  Json actives = Field(4);
  actives[1]["displayName"] = "";
  Parse(1, actives, std::nullopt, std::nullopt);
  ASSERT_EQ(Tab().totalitems, 3);
  EXPECT_EQ(Row(0).Username, "P1");
  EXPECT_EQ(Row(1).Username, "P3");
  EXPECT_EQ(Row(2).Username, "P4");
  EXPECT_EQ(Row(2).Rank, "4");
}

// The entry has neither "Flag" nor "Total", so both fields stay unset: the flag sprite is empty,
// and the dash is already in the model, not added by the drawing.
TEST_F(RankingRows, AnEntryWithoutFlagOrValueShowsNoFlagAndADash) {
  Loaded();
  Parse(1, Json::array({Json{{"Rank", 1}, {"displayName", "Bo"}}}), std::nullopt, std::nullopt);
  EXPECT_EQ(Row(0).Time, "-");
  EXPECT_EQ(View(0)->RankFlagImage->sprite, "");
  EXPECT_EQ(View(0)->RankTimeText->text, "-");
}

// Times are whole hundredths of a second: 372345 is 3723.45 s, which is 1 h, 2 min and 3.45 s.
// Spanish writes the decimals after a comma and has its own icon initials.
TEST_F(RankingRows, TrialTimesAtOrUnderTheRecordCarryTheIconOfTheLanguageAndView) {
  HomeUI& home = Loaded();
  texts.Set("Niveles", "English", "Levels");
  struct Case {
    const char* language;
    bool national;
    const char* icon;
    const char* time;
  };
  const Case cases[] = {
      {"English", false, "Kesu/Record_Icons/WR", "01:02:03.45"},
      {"English", true, "Kesu/Record_Icons/NR", "01:02:03.45"},
      {"Spanish", false, "Kesu/Record_Icons/RM", "01:02:03,45"},
      {"Spanish", true, "Kesu/Record_Icons/RN", "01:02:03,45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.national ? " national" : " world"));
    ASSERT_TRUE(texts.SetCurrentLanguage(c.language));
    // Language and view have to be in place before Parse, which fills and draws the rows.
    home.rankings.isNational = c.national;
    // The record is 7257, so 7200 and 7257 are marked and 7258, one hundredth slower, is not. An
    // equal time counts as within the record.
    Parse(6, Entries({{"A", 1, 7200}, {"B", 2, 7257}, {"C", 3, 7258}, {"D", 4, 372345}}, "Time"), std::nullopt,
          std::nullopt, true, 7257);
    for (int i = 0; i < 4; ++i) {
      const bool marked = i < 2;
      EXPECT_EQ(Row(i).Best, marked) << i;
      EXPECT_EQ(View(i)->RankRecordImage->gameObject().activeSelf(), marked) << i;
      // The sprite is compared for marked rows alone; what a hidden image holds is left open.
      if (marked) {
        EXPECT_EQ(View(i)->RankRecordImage->sprite, c.icon);
      }
    }
    EXPECT_EQ(Row(3).Time, c.time);
  }
}

// The order of the loads is the point: each list has to clear the cups and colours that the one
// before it left on the same row views.
TEST_F(RankingRows, CupsAndPanelColoursFollowTheKindAndARecycledRowKeepsNothingOfTheLastOne) {
  HomeUI& home = Loaded();
  // Kind 19 awards cups to the first three.
  Parse(19, Field(5), std::nullopt, std::nullopt);
  const char* cups[] = {"Kesu/Copa-Con-Numero", "Kesu/Botones/Copa-Con-Numero2", "Kesu/Botones/Copa-Con-Numero3"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(View(i)->RankRecordImage->gameObject().activeSelf()) << i;
    EXPECT_EQ(View(i)->RankRecordImage->sprite, cups[i]);
  }
  EXPECT_FALSE(View(3)->RankRecordImage->gameObject().activeSelf());

  // The same row views now show a league week: green promotion places, red from the sixth on.
  Parse(11, Field(8), std::nullopt, Json::array());
  EXPECT_FALSE(View(0)->RankRecordImage->gameObject().activeSelf());
  // Index 4 is the fifth place, the last green one, and index 5 the sixth, the first red one.
  EXPECT_EQ(View(4)->RankNumPanel->color, kGreen);
  EXPECT_EQ(View(5)->RankNumPanel->color, kRed);
  // The previous list is empty, not absent, so the first row counts as a gain and is green.
  EXPECT_EQ(View(0)->RankChangeText->color, kGreen);

  // And then a list without marks: every colour back to white.
  Parse(1, Field(8), std::nullopt, std::nullopt);
  // Six rows reach both colours left by the league week: green up to index 4 and red at index 5.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(View(i)->RankNumPanel->color, kWhite) << i;
    EXPECT_EQ(View(i)->RankChangeText->color, kWhite) << i;
    EXPECT_EQ(View(i)->RankChangeText->text, "") << i;
  }

  // New players are green on kind 30 only for the privileged role; on kind 44 for everyone.
  struct Case {
    int kind;
    bool privileged;
    Color colour;
  };
  for (const Case& c : {Case{30, false, kWhite}, Case{30, true, kGreen}, Case{44, false, kGreen}}) {
    SCOPED_TRACE(c.kind);
    home.player.IsHappy = c.privileged ? "Happy" : "";
    auto row = std::make_shared<RankTimeManager>();
    row->Type = c.kind;
    row->Username = "New";
    row->Team = "1";
    row->Flag = c.kind == 44 ? "Kesu/Mula" : "FR";
    Tab().results = {row};
    // Filling results by hand goes round LoadLigaRank, so the count has to be set to agree with
    // it.
    Tab().totalitems = 1;
    Tab().OnReceivedNewModels(0);
    EXPECT_EQ(View(0)->RankNumPanel->color, c.colour);
    // A country code is completed to a flag path, while a flag that is already a sprite path is
    // used unchanged.
    EXPECT_EQ(View(0)->RankFlagImage->sprite, c.kind == 44 ? "Kesu/Mula" : "Kesu/Flags/FR");
  }
}

// The row is the same for all three kinds, with a different text in each field, so the checks show
// which field each kind of tap passes on.
TEST_F(RankingRows, ATapOpensThePlayersCardTheClubsCardOrTheTeamsTimes) {
  HomeUI& home = Loaded();
  auto show = [this](int kind) {
    auto row = std::make_shared<RankTimeManager>();
    row->Type = kind;
    row->Username = "Rival";
    row->Flag = "Kesu/Club/Club3";
    row->Team = "T2";
    row->Club = "club-9";
    Tab().results = {row};
    Tab().totalitems = 1;
    Tab().OnReceivedNewModels(0);
  };
  Show(home.rankings.widgets.TimeListPanel, true);
  show(0);
  ASSERT_TRUE(View(0)->Button_->Click());
  // The profile request is looked for two frames later; the two club requests below are expected
  // straight after the click.
  Frames(2);
  ASSERT_NE(backend.LastRequest(events::Profile3.key), nullptr);
  EXPECT_EQ(backend.LastRequest(events::Profile3.key)->Text(events::kProfileAttributes[0].name), "Rival");

  show(21);
  ASSERT_TRUE(View(0)->Button_->Click());
  // For kind 21 the handover takes the flag from Team and the club's name from Username, while the
  // request itself is made with the id in Club.
  EXPECT_EQ(home.handover.lastFlag, "T2");
  EXPECT_EQ(home.handover.lastClub, "Rival");
  ASSERT_NE(backend.LastRequest(events::GetClubData.key), nullptr);
  EXPECT_EQ(backend.LastRequest(events::GetClubData.key)->Text(events::kClubIdAttributes[0].name), "club-9");

  // Set before the tap, because the tap copies this subtitle into the help panel.
  SetText(home.rankings.widgets.SubTitleRankText, "Relay, day 3");
  show(23);
  ASSERT_TRUE(View(0)->Button_->Click());
  // The tap moves the ranking on from type 23 to 24, the list of the team's times.
  EXPECT_EQ(home.rankings.RankType, 24);
  EXPECT_EQ(TextOf("EventHelpText"), "Relay, day 3");
  EXPECT_TRUE(Shown("EventHelpPanel"));
  EXPECT_EQ(home.handover.lastFlag, "Kesu/Club/Club3");
  EXPECT_EQ(home.handover.lastClub, "club-9");
  EXPECT_EQ(home.handover.lastTeam, "T2");
  const RecordedRequest* times = backend.LastRequest(events::getClubTrialTime.key);
  ASSERT_NE(times, nullptr);
  EXPECT_EQ(times->Text("ClubID"), "club-9");
  EXPECT_EQ(times->Text("Team"), "T2");
}

// Start draws the row from TManager and RankType, so both are filled in before it is called.
TEST_F(RankingRows, TheFixedRowDrawsItsRecordWithTheIconTheOwnBarAndTheClubLogoOfDonations) {
  HomeUI& home = Loaded();
  // Type 16 takes its picture from this stored name, which is why "FR" in the row gives Club7
  // there and the French flag under type 6.
  prefs.SetString("ClubImg", "Club7");
  struct Case {
    int rank_type;
    bool best;
    std::string name;
    const char* flag;
    const char* bar;
  };
  const Case cases[] = {
      {6, true, "Ana", "Kesu/Flags/FR", "Kesu/Cuadro Mejoras/Barra-yo"},
      {6, false, "Bo", "Kesu/Flags/FR", ""},
      {16, false, "Bo", "Kesu/Club/Club7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank_type);
    GameObject& object = Find("RankPanel")->AddChild("FixedRow");
    // This image sits on the row object itself and gets the own bar; it stays without a sprite
    // when the name is not the player's.
    Image& own_image = object.AddComponent<Image>();
    RankTimeUI& row = object.AddComponent<RankTimeUI>(home);
    row.TituloText = &AddText(object, "TituloText");
    row.TimeText = &AddText(object, "TimeText");
    row.RankText = &AddText(object, "RankText");
    row.FlagImage = &AddImage(object, "FlagImage");
    // Starts hidden, so a visible icon after Start proves that Start switched it on.
    row.RecordImage = &AddHidden(object, "RecordImage").AddComponent<Image>();
    row.TManager.Username = c.name;
    row.TManager.Rank = "3";
    row.TManager.Time = "00:01:01.50";
    row.TManager.Flag = "FR";
    row.TManager.idTrial = 1;
    row.TManager.Best = c.best;
    home.rankings.RankType = c.rank_type;
    row.Start();
    EXPECT_EQ(row.TituloText->text, c.name);
    EXPECT_EQ(row.RankText->text, "3");
    EXPECT_EQ(row.TimeText->text, "00:01:01.50");
    EXPECT_EQ(row.FlagImage->sprite, c.flag);
    EXPECT_EQ(row.RecordImage->gameObject().activeSelf(), c.best);
    if (c.best) {
      EXPECT_EQ(row.RecordImage->sprite, "Kesu/Record_Icons/WR");
    }
    EXPECT_EQ(own_image.sprite, c.bar);
    // Removes the row, so the next case starts from a new object with no sprite or text left over.
    object.Destroy();
  }
}

// DesordenarLista empties the list it is given and returns the shuffled one, keeping the last
// element in place.
TEST(RankShuffle, TheLastElementStaysLastAndTheOthersComeInAnyOrder) {
  // The fixed seed makes the run repeatable.
  std::mt19937 random(3);
  std::vector<int> one{7};
  EXPECT_EQ(DesordenarLista(one, random), std::vector<int>{7});
  EXPECT_TRUE(one.empty());
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 50; ++i) {
    // Built anew in each round, since the call uses the list up.
    std::vector<int> list{1, 2, 3};
    seen.insert(DesordenarLista(list, random));
  }
  // Equality checks two things at once: 3 is last in every draw, and both orders of 1 and 2 occur.
  // If the two are equally likely, 50 draws miss one of them with odds of 2 in 2^50.
  EXPECT_EQ(seen, (std::set<std::vector<int>>{{1, 2, 3}, {2, 1, 3}}));
}

}  // namespace
}  // namespace tri::test
