// The standings of a club event and one club team's times, read from the club events' bookings
// on a real database file, before and after the day end places them.
#include <chrono>
#include <string>

#include "localbackend/scripts/rankings/activity_list_scripts.h"
#include "protocol/events/rankings.h"
#include "tests/localbackend/scripts/competitions/club_events_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;

// Both helpers flatten a reply into one line of text, so a test compares order, names and values
// at once. A refused request reads "error", while an accepted one that finds no rows reads as
// empty text, which keeps the two outcomes apart.
class ClubTrialListsTest : public ClubEventScriptsTest {
 protected:
  void Configure(BackendConfig& c) override {
    ClubEventScriptsTest::Configure(c);
    // Runs after the base has set up the configuration, so the list scripts are registered with c
    // as the base leaves it.
    RegisterActivityListScripts(scripts, c);
  }
  // "club/Team/player:Time" of each standing, or "error".
  std::string Standings(TestConnection& who, const std::string& event, const std::string& day,
                        const std::string& season = "1") {
    const Json reply = who.Event(BackendEvent(events::getClubTrial)
                                     .SetString("ClubTrial", event)
                                     .SetString("Day", day)
                                     .SetString("Temp", season));
    if (IsError(reply)) return "error";
    const Json data = Data(reply);
    std::string out;
    for (const Json& row : data["Active"]) {
      // Time is dumped as JSON, so a whole number prints as 95000 and a fraction as 99049.5. A
      // time sent as text would show its quotes and fail the comparison.
      out += (out.empty() ? "" : " ") + row["teamName"].get<std::string>() + "/" + row["Team"].get<std::string>() +
             "/" + row["playerName"].get<std::string>() + ":" + row["Time"].dump();
      // The id is checked against the club's name on each row, as the text returned below leaves
      // it out.
      EXPECT_EQ(row["teamID"], row["teamName"] == "Hawks" ? hawks : club);
      EXPECT_TRUE(row["teamLogo"].is_string());
    }
    return out;
  }
  // "name:Time" of each member's row and the need of the first, or "error".
  std::string Times(TestConnection& who, const std::string& team_id, const std::string& team,
                    const std::string& event = "1", const std::string& day = "1", const std::string& season = "1") {
    const Json reply = who.Event(BackendEvent(events::getClubTrialTime)
                                     .SetString("ClubID", team_id)
                                     .SetString("Day", day)
                                     .SetString("Team", team)
                                     .SetString("Temp", season)
                                     .SetString("IdClubEvent", event));
    if (IsError(reply)) return "error";
    const Json data = Data(reply)["Data"];
    // The need is read from the first row, so it is printed only when there is one. With no rows
    // the "need" prefix is missing too.
    std::string out = data.empty() ? "" : "need " + data[0]["Need"].get<std::string>() + ":";
    for (const Json& row : data) out += " " + row["displayName"].get<std::string>() + ":" + row["Time"].dump();
    return out;
  }
};

TEST_F(ClubTrialListsTest, ATeamRaceListsTheTeamsOnTheirNeedBestTimesAndEachTeamsMembers) {
  TestConnection& bo = Member("bo");
  TestConnection& cy = Member("cy");
  FoundHawks();
  // Eagles' team A: 60,000 + 40,000; its team B (cy alone) is below the need of 2. Hawks'
  // team A: 50,000 + 45,000, and a third place whose time is not among the two best.
  ASSERT_FALSE(IsError(Book(*lea, Race("1", 60'000))));
  ASSERT_FALSE(IsError(Book(bo, Race("2", 40'000))));
  // The last argument puts cy in team 1, apart from lea and bo in team 0. One time is short of the
  // need of 2, so the team is missing from the standings but present in its own times.
  ASSERT_FALSE(IsError(Book(cy, Race("3", 70'000, "1"))));
  ASSERT_FALSE(IsError(Book(*players["stranger"], Race("1", 50'000, "0", hawks))));
  ASSERT_FALSE(IsError(Book(*players["hawk"], Race("2", 45'000, "0", hawks))));

  // The lowest total leads: 50,000 + 45,000 = 95,000 for Hawks against 60,000 + 40,000 = 100,000
  // for Eagles. The same text is expected before and after the day end, so placing the day must
  // not change what the list shows.
  const std::string standings = "Hawks/0/:95000 Eagles/0/:100000";
  EXPECT_EQ(Standings(cy, "1", "1"), standings) << "the day's bookings before its end";
  // Rows go by time, not by booking order: lea booked first but follows bo, 60,000 after 40,000.
  EXPECT_EQ(Times(cy, club, "0"), "need 2: bo:40000 lea:60000");
  EXPECT_EQ(Times(cy, club, "1"), "need 2: cy:70000") << "a team below the need still shows its times";
  EXPECT_EQ(Times(cy, hawks, "0"), "need 2: hawk:45000 stranger:50000") << "another club's results are public";

  // The clock leaves the event's day and lea's reload is sent before the lists are asked again, so
  // the second reading is of an ended day.
  clock.Advance(24h);
  ASSERT_FALSE(IsError(lea->Event(ReloadEvent())));
  EXPECT_EQ(Standings(cy, "1", "1"), standings) << "the ended day, as the day end placed it";
  EXPECT_EQ(Times(cy, club, "0"), "need 2: bo:40000 lea:60000");

  // Each case changes one argument of the query that worked above, and both lists must answer it
  // alike. A number that matches nothing, even day 32, gives no rows; only a value that does not
  // parse as a number is an error.
  const struct {
    const char* what;
    std::string event, day, season;
    const char* rows;
  } others[] = {
      {"another event of the day", "2", "1", "1", ""},
      {"an event not shipped", "99", "1", "1", ""},
      {"another day", "1", "2", "1", ""},
      {"a day the month lacks", "1", "32", "1", ""},
      {"another season", "1", "1", "2", ""},
      {"a day that is no number", "1", "first", "1", "error"},
      {"a season that is no number", "1", "1", "", "error"},
      {"an event that is no number", "one", "1", "1", "error"},
  };
  for (const auto& c : others) {
    EXPECT_EQ(Standings(cy, c.event, c.day, c.season), c.rows) << c.what;
    EXPECT_EQ(Times(cy, club, "0", c.event, c.day, c.season), c.rows) << c.what;
  }
  EXPECT_EQ(Times(cy, club, "A"), "error") << "a team code that is no number";
  // An unknown club id is not an error, unlike a malformed team code: it simply has no rows.
  EXPECT_EQ(Times(cy, "no-such-club", "0"), "");
}

TEST_F(ClubTrialListsTest, AnIndividualEventListsEachEntrantWithTheClubsBonusAndTheRawTimesByTeam) {
  // Five Eagles in an event of need 4: 1 % off each time. Hawks' two are below the need.
  std::vector<TestConnection*> eagles{lea};
  // The vector holds lea and then b1 to b4, the order that the times below are matched to by
  // index.
  for (const char* name : {"b1", "b2", "b3", "b4"}) eagles.push_back(&Member(name));
  FoundHawks();
  // The first time is picked so that 1 % off leaves a fraction: 100,050 × 0.99 = 99,049.5.
  // Rounding in the standings would therefore show up.
  const std::int64_t times[] = {100'050, 90'000, 120'000, 110'000, 95'000};
  for (std::size_t i = 0; i < eagles.size(); ++i) {
    ASSERT_FALSE(IsError(Book(*eagles[i], Individual(ToText(static_cast<std::int64_t>(i + 1)), times[i]))));
  }
  // This booking uses the same "1" as lea's, but goes to the other club. At 80,000 it is the
  // fastest raw time of the event, so its absence from the standings can only come from the club
  // being below the need.
  Booking hawk = Individual("1", 80'000);
  hawk.to = hawks;
  ASSERT_FALSE(IsError(Book(*players["hawk"], hawk)));

  // The order is that of the reduced times, with b1 first at 90,000 × 0.99 = 89,100. The 2 in each
  // row is the team code under which these individual entries are then asked for.
  EXPECT_EQ(Standings(*players["hawk"], "3", "1"),
            "Eagles/2/b1:89100 Eagles/2/b4:94050 Eagles/2/lea:99049.5 Eagles/2/b3:108900 Eagles/2/b2:118800");
  // The times of one team come without the bonus, so b1 shows 90,000 here and 89,100 in the
  // standings.
  EXPECT_EQ(Times(*players["hawk"], club, "2", "3"), "need 4: b1:90000 b4:95000 lea:100050 b3:110000 b2:120000");
  EXPECT_EQ(Times(*players["hawk"], hawks, "2", "3"), "need 4: hawk:80000");
}

}  // namespace
}  // namespace tri::test
