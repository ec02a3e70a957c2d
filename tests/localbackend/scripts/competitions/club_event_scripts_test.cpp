#include "localbackend/scripts/competitions/club_event_scripts.h"

#include <chrono>

#include "localbackend/scripts/social/mail_store.h"
#include "platform/text/numbers.h"
#include "protocol/event_prizes.h"
#include "tests/localbackend/scripts/competitions/club_members_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;

TEST(ClubEventPrizesTest, PlacesPayCoinsAndPoints) {
  const struct {
    double prestige;
    int place;
    std::int64_t coins, points;
  } cases[] = {{2, 3, 169'192, 70}, {3, 4, 242'581, 90}, {2, 0, 0, 0}};
  for (const auto& c : cases) {
    const ClubEventPrizes prizes = ClubEventPlacePrizes(c.prestige, c.place);
    EXPECT_EQ(prizes.coins, c.coins) << c.prestige << "/" << c.place;
    EXPECT_EQ(prizes.points, c.points) << c.prestige << "/" << c.place;
  }
}

// Day 1 ships a relay (event 2: three legs, need 3), a team race (event 1: 4 places, need 2)
// and an individual event (event 3: 8 places, need 4); day 2 one more relay.
class ClubEventScriptsTest : public ClubMembersTest {
 protected:
  void Configure(BackendConfig& c) override {
    c.clubEvents = {
        {1, 1, 4, 1, 4, 2, 1.0f}, {2, 1, 26, 3, 3, 3, 2.0f}, {3, 1, 42, 4, 8, 4, 3.0f}, {4, 2, 26, 0, 3, 3, 2.0f}};
  }
  struct Booking {
    std::string event = "2", day = "1", plaza = "1", trial = "26", athletes = "3", type = "3", need = "3";
    std::string full = "0", team = "0";
    std::int64_t time = 90'000;
    std::string temp{};
    std::string to{};
  };
  Json Book(TestConnection& who, Booking b) {
    return who.Event(BackendEvent(events::ClubEvent)
                         .SetString("ClubID", b.to.empty() ? club : b.to)
                         .SetLong("Time", b.time)
                         .SetString("Day", b.day)
                         .SetString("Plaza", b.plaza)
                         .SetString("Team", b.team)
                         .SetString("IdTrial", b.trial)
                         .SetString("Atheletes", b.athletes)
                         .SetString("Type", b.type)
                         .SetString("Temp", b.temp.empty() ? ToText(Season()) : b.temp)
                         .SetString("IdClubEvent", b.event)
                         .SetString("Need", b.need)
                         .SetString("Full", b.full));
  }
  static Booking Individual(const std::string& plaza, std::int64_t time) {
    return Booking{"3", "1", plaza, "42", "8", "4", "4", "0", "0", time, "", ""};
  }
  std::vector<Json> Mails(TestConnection& who) {
    std::vector<Json> documents;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      for (const Mail& mail : MailsOf(server, who.playerId())) documents.push_back(MailDocument(mail));
      return true;
    }));
    return documents;
  }
  std::int64_t DayPoints(const std::string& team, std::int64_t day) {
    std::int64_t points = 0;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      points = ClubDayPoints(server.db(), team, day);
      return true;
    }));
    return points;
  }
  std::int64_t Today() const { return GameDayAt(ToUnixMillis(clock.Now())); }
};

TEST_F(ClubEventScriptsTest, ABookingIsCheckedAgainstTheShippedEventOfToday) {
  TestConnection& bo = Member("bo");
  TestConnection& stranger = Player("stranger", 25);
  const std::string other = Found(stranger, "Hawks");
  const struct {
    const char* what;
    Booking booking;
    const char* field;
  } refusals[] = {
      {"another day", Booking{.day = "2"}, "Day"},
      {"an event of day 2", Booking{.event = "4", .type = "0"}, "IdClubEvent"},
      {"an unknown event", Booking{.event = "99"}, "IdClubEvent"},
      {"another trial", Booking{.trial = "27"}, "IdTrial"},
      {"other places", Booking{.athletes = "4"}, "Atheletes"},
      {"another type", Booking{.type = "1"}, "Type"},
      {"another need", Booking{.need = "2"}, "Need"},
      {"place 0", Booking{.plaza = "0"}, "Plaza"},
      {"a fourth relay place", Booking{.plaza = "4"}, "Plaza"},
      {"no number", Booking{.plaza = "two"}, "Plaza"},
      {"another season", Booking{.temp = "77"}, "Temp"},
      {"no time", Booking{.time = 0}, "Time"},
      {"an odd mode", Booking{.full = "2"}, "Full"},
  };
  for (const auto& c : refusals) {
    const Json errors = Errors(Book(bo, c.booking));
    EXPECT_EQ(errors.value(c.field, ""), "INVALID") << c.what << ": " << errors.dump();
    EXPECT_EQ(errors["KO"], Json::array()) << c.what;
  }
  EXPECT_EQ(Errors(Book(bo, Booking{.to = other})), (Json{{"ClubID", "INVALID"}}));

  const Json booked = Book(bo, Booking{.plaza = "2"});
  ASSERT_FALSE(IsError(booked)) << booked.dump();
  const Json entrants = Json::array({Json{{"Plaza", "2"}, {"IdClubEvent", "2"}, {"displayName", "bo"}}});
  EXPECT_EQ(Data(booked)["OK"], entrants);
  EXPECT_EQ(Values(bo)["ClubEvent"], 1);
  EXPECT_EQ(Values(bo)["FinPClub"], 1);
  // A second booking of his, and his place for a club mate, are refused with the entrants.
  EXPECT_EQ(Errors(Book(bo, Booking{.plaza = "3"})), (Json{{"KO", entrants}, {"ClubID", "BOOKED_TODAY"}}));
  EXPECT_EQ(Errors(Book(*lea, Booking{.plaza = "2"})), (Json{{"KO", entrants}, {"Plaza", "TAKEN"}}));
  // Place 2 of another event is free, and so is place 2 of this event in another club.
  EXPECT_FALSE(IsError(Book(*lea, Booking{"1", "1", "2", "4", "4", "1", "2"})));
  EXPECT_FALSE(IsError(Book(stranger, Booking{.plaza = "2", .to = other})));
  const Json reload = Data(bo.Event(ReloadEvent()));
  EXPECT_EQ(reload["ClubDataEvent"].size(), 2u) << reload["ClubDataEvent"].dump();
}

TEST_F(ClubEventScriptsTest, AFullEffortBookingNeedsAndUsesATry) {
  TestConnection& bo = Member("bo");
  SetValues(bo, Json{{"playerNivel", "25"}, {"TryEventC", 0}});
  const Json refused = Errors(Book(bo, Booking{.full = "1"}));
  EXPECT_EQ(refused.value("Full", ""), "NO_TRY") << refused.dump();
  EXPECT_EQ(refused["KO"], Json::array()) << "nothing of the refused booking is kept";
  EXPECT_NE(Values(bo).value("ClubEvent", 0), 1);
  SetValues(bo, Json{{"playerNivel", "25"}, {"TryEventC", 1}});
  ASSERT_FALSE(IsError(Book(bo, Booking{.full = "1"})));
  EXPECT_EQ(Values(bo)["TryEventC"], 0);
}

TEST_F(ClubEventScriptsTest, TheDayEndRanksTeamsOnTheirNeedBestTimesAndMailsPrizeAndSalary) {
  TestConnection& bo = Member("bo");
  TestConnection& cy = Member("cy");
  TestConnection& di = Member("di");
  TestConnection& stranger = Player("stranger", 25);
  const std::string other = Found(stranger, "Hawks");
  TestConnection& hawk = Player("hawk", 25);
  ASSERT_FALSE(IsError(hawk.Event(BackendEvent(events::RequestClubToJoin).SetString("ClubID", other))));
  ASSERT_FALSE(IsError(stranger.Event(BackendEvent(events::AcceptDeclineClub)
                                          .SetString("type", "1")
                                          .SetString("playerID", hawk.playerId())
                                          .SetString("ClubID", other))));
  Exec("UPDATE clubs SET level2 = 3 WHERE team_id = '" + club + "'");
  const std::int64_t day1 = Today();
  // The relay: Eagles 900 + 1500 + 1100 s = 3500 s; Hawks have two legs only, below the need.
  ASSERT_FALSE(IsError(Book(*lea, Booking{.plaza = "1", .time = 90'000})));
  ASSERT_FALSE(IsError(Book(bo, Booking{.plaza = "2", .time = 150'000})));
  ASSERT_FALSE(IsError(Book(cy, Booking{.plaza = "3", .time = 110'000})));
  ASSERT_FALSE(IsError(Book(stranger, Booking{.plaza = "1", .time = 10'000, .to = other})));
  ASSERT_FALSE(IsError(Book(hawk, Booking{.plaza = "2", .time = 10'000, .to = other})));
  // Di books the team race alone, below its need of 2.
  ASSERT_FALSE(IsError(Book(di, Booking{"1", "1", "1", "4", "4", "1", "2"})));

  // The backend is closed over two day ends; the first request resolves both days in order.
  clock.Advance(48h);
  ASSERT_FALSE(IsError(bo.Event(ReloadEvent())));
  const ClubEventPrizes first = ClubEventPlacePrizes(2.0, 1);
  for (TestConnection* who : {lea, &bo, &cy}) {
    const std::vector<Json> mails = Mails(*who);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["IDMail"], "28");
    EXPECT_EQ(mails[0]["Type"], "2");
    EXPECT_EQ(mails[0]["FromID"], ToText(first.coins));
    EXPECT_EQ(mails[0]["Info"], "30000");
    EXPECT_EQ(mails[0]["PT1"], "35");
    EXPECT_EQ(mails[0]["PV1"], ToText(first.coins + 30'000));
  }
  for (TestConnection* who : {&stranger, &hawk, &di}) {
    const std::vector<Json> mails = Mails(*who);
    ASSERT_EQ(mails.size(), 1u) << "a booked member below the need gets his salary";
    EXPECT_EQ(mails[0]["FromID"], "0");
  }
  EXPECT_EQ(Mails(hawk)[0]["Info"], "10000");
  EXPECT_EQ(DayPoints(club, day1), first.points);
  EXPECT_EQ(DayPoints(other, day1), 0);
  const Json reload = Data(bo.Event(ReloadEvent()));
  EXPECT_EQ(reload["ClubData"]["LastPrize"], first.coins);
  EXPECT_EQ(reload["ClubData"]["LastSalary"], 30'000);
  EXPECT_EQ(reload["ClubDataEvent"], Json::array()) << "the new day has no entrants yet";
  EXPECT_EQ(Values(bo)["ClubEvent"], 0);
}

TEST_F(ClubEventScriptsTest, InTheIndividualEventEachEntrantRanksAloneLessTheClubsExtraEntrants) {
  // Eagles: six entrants, need 4, so 2 % off each time; Hawks: three, below the need.
  std::vector<TestConnection*> eagles{lea};
  for (const char* name : {"b1", "b2", "b3", "b4", "b5"}) eagles.push_back(&Member(name));
  TestConnection& stranger = Player("stranger", 25);
  const std::string other = Found(stranger, "Hawks");
  const std::int64_t times[] = {100'000, 101'000, 102'000, 103'000, 120'000, 130'000};
  for (std::size_t i = 0; i < eagles.size(); ++i) {
    ASSERT_FALSE(IsError(Book(*eagles[i], Individual(ToText(static_cast<std::int64_t>(i + 1)), times[i]))));
  }
  Booking fast = Individual("1", 99'000);
  fast.to = other;
  ASSERT_FALSE(IsError(Book(stranger, fast)));
  const std::int64_t day1 = Today();
  clock.Advance(24h);
  ASSERT_FALSE(IsError(lea->Event(ReloadEvent())));
  std::int64_t points = 0;
  for (std::size_t i = 0; i < eagles.size(); ++i) {
    const ClubEventPrizes prizes = ClubEventPlacePrizes(3.0, static_cast<int>(i + 1));
    EXPECT_EQ(Mails(*eagles[i])[0]["FromID"], ToText(prizes.coins)) << "place " << i + 1;
    points += prizes.points;
  }
  EXPECT_EQ(Mails(stranger)[0]["FromID"], "0") << "a club below the need is not ranked";
  EXPECT_EQ(DayPoints(club, day1), points);
}

TEST_F(ClubEventScriptsTest, TiesGoToTheTeamWhoseLastBookingCameFirst) {
  TestConnection& bo = Member("bo");
  TestConnection& stranger = Player("stranger", 25);
  const std::string other = Found(stranger, "Hawks");
  TestConnection& hawk = Player("hawk", 25);
  ASSERT_FALSE(IsError(hawk.Event(BackendEvent(events::RequestClubToJoin).SetString("ClubID", other))));
  ASSERT_FALSE(IsError(stranger.Event(BackendEvent(events::AcceptDeclineClub)
                                          .SetString("type", "1")
                                          .SetString("playerID", hawk.playerId())
                                          .SetString("ClubID", other))));
  const Booking race{"1", "1", "1", "4", "4", "1", "2"};
  auto at = [&](const std::string& plaza, std::int64_t time, const std::string& to) {
    Booking b = race;
    b.plaza = plaza;
    b.time = time;
    b.to = to;
    return b;
  };
  ASSERT_FALSE(IsError(Book(stranger, at("1", 50'000, other))));
  ASSERT_FALSE(IsError(Book(*lea, at("1", 60'000, ""))));
  ASSERT_FALSE(IsError(Book(bo, at("2", 40'000, ""))));
  ASSERT_FALSE(IsError(Book(hawk, at("2", 50'000, other))));
  clock.Advance(24h);
  ASSERT_FALSE(IsError(lea->Event(ReloadEvent())));
  EXPECT_EQ(Mails(bo)[0]["FromID"], ToText(ClubEventPlacePrizes(1.0, 1).coins));
  EXPECT_EQ(Mails(hawk)[0]["FromID"], ToText(ClubEventPlacePrizes(1.0, 2).coins));
}

}  // namespace
}  // namespace tri::test
