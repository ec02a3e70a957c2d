/*
 * Books places in club events through client connections to a real backend, then lets the test
 * clock pass the day end and checks what each club and member gets. A booking answers with the
 * entrants of its event or with an error per field. Nothing is resolved while the clock merely
 * advances: the next request does that, so the tests send a reload before they read anything.
 * Prizes and salary are then read from the mailboxes, and a club's points from its day record.
 */
#include "localbackend/scripts/competitions/club_event_scripts.h"

#include <chrono>

#include "localbackend/scripts/social/mail_store.h"
#include "platform/text/numbers.h"
#include "protocol/event_prizes.h"
#include "tests/localbackend/scripts/competitions/club_events_fixture.h"

namespace tri::test {
namespace {

using namespace std::chrono_literals;

// The first figure is the event's prestige, the second the place reached. Place 0 stands for a
// team that was not ranked and must pay neither coins nor points.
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

// The defaults of Booking form a valid booking of the relay, event 2, so each refusal row spoils
// one thing and the error must name that field. The row for event 4 also sets type 0, because
// event 4 is configured with that type: then all its figures match and only its day, 2, is wrong.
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
  // All rows go through the same member. An empty KO list after each row shows that no earlier row
  // left a booking behind, and it keeps Bo free to make his real booking below.
  for (const auto& c : refusals) {
    const Json errors = Errors(Book(bo, c.booking));
    EXPECT_EQ(errors.value(c.field, ""), "INVALID") << c.what << ": " << errors.dump();
    EXPECT_EQ(errors["KO"], Json::array()) << c.what;
  }
  // The whole error object is compared here: for a club that is not his, Bo gets no KO list, so he
  // learns nothing about its entrants.
  EXPECT_EQ(Errors(Book(bo, Booking{.to = other})), (Json{{"ClubID", "INVALID"}}));

  const Json booked = Book(bo, Booking{.plaza = "2"});
  ASSERT_FALSE(IsError(booked)) << booked.dump();
  const Json entrants = Json::array({Json{{"Plaza", "2"}, {"IdClubEvent", "2"}, {"displayName", "bo"}}});
  EXPECT_EQ(Data(booked)["OK"], entrants);
  // An accepted booking also changes the player's own document: ClubEvent marks him as booked for
  // today.
  EXPECT_EQ(Values(bo)["ClubEvent"], 1);
  EXPECT_EQ(Values(bo)["FinPClub"], 1);
  // A second booking of his, and his place for a club mate, are refused with the entrants.
  EXPECT_EQ(Errors(Book(bo, Booking{.plaza = "3"})), (Json{{"KO", entrants}, {"ClubID", "BOOKED_TODAY"}}));
  EXPECT_EQ(Errors(Book(*lea, Booking{.plaza = "2"})), (Json{{"KO", entrants}, {"Plaza", "TAKEN"}}));
  // Place 2 of another event is free, and so is place 2 of this event in another club.
  EXPECT_FALSE(IsError(Book(*lea, Booking{"1", "1", "2", "4", "4", "1", "2"})));
  EXPECT_FALSE(IsError(Book(stranger, Booking{.plaza = "2", .to = other})));
  // Bo's relay place and Lea's team race place make two. The Hawks booking is of the same event
  // and place but must not show up in the Eagles' list.
  const Json reload = Data(bo.Event(ReloadEvent()));
  EXPECT_EQ(reload["ClubDataEvent"].size(), 2u) << reload["ClubDataEvent"].dump();
}

// Full "1" costs one try from TryEventC. With 0 tries the booking fails as a whole, and with 1 it
// succeeds and leaves 0. Both attempts use the same place, so the second also shows that the
// refused one did not occupy it.
TEST_F(ClubEventScriptsTest, AFullEffortBookingNeedsAndUsesATry) {
  TestConnection& bo = Member("bo");
  SetValues(bo, Json{{"playerNivel", "25"}, {"TryEventC", 0}});
  const Json refused = Errors(Book(bo, Booking{.full = "1"}));
  EXPECT_EQ(refused.value("Full", ""), "NO_TRY") << refused.dump();
  EXPECT_EQ(refused["KO"], Json::array()) << "nothing of the refused booking is kept";
  // The field may be absent before a first booking, hence the default of 0 instead of a plain
  // lookup.
  EXPECT_NE(Values(bo).value("ClubEvent", 0), 1);
  SetValues(bo, Json{{"playerNivel", "25"}, {"TryEventC", 1}});
  ASSERT_FALSE(IsError(Book(bo, Booking{.full = "1"})));
  EXPECT_EQ(Values(bo)["TryEventC"], 0);
}

// Times are in hundredths of a second, so 90'000 is 900 s. The Hawks' two legs take 100 s each and
// would beat the Eagles on time alone; they go unranked because the relay needs three.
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
  // Taken before the clock moves, since the points are stored under the day of the event and not
  // the day on which it is resolved.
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
    // Two day ends are resolved but one mail arrives: day 2 had no bookings, so it pays neither
    // prize nor salary.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["IDMail"], "28");
    EXPECT_EQ(mails[0]["Type"], "2");
    EXPECT_EQ(mails[0]["FromID"], ToText(first.coins));
    EXPECT_EQ(mails[0]["Info"], "30000");
    EXPECT_EQ(mails[0]["PT1"], "35");
    // PV1 is the sum of the two parts, the prize in FromID and the salary in Info.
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
  // Place 1 is free for the Hawks although Lea holds it for the Eagles, as places are counted per
  // club. The time of 990 s lies between the Eagles' reduced 989.8 s and 999.6 s, so ranking it
  // would push four of them down a place and change their prizes.
  Booking fast = Individual("1", 99'000);
  fast.to = other;
  ASSERT_FALSE(IsError(Book(stranger, fast)));
  const std::int64_t day1 = Today();
  clock.Advance(24h);
  ASSERT_FALSE(IsError(lea->Event(ReloadEvent())));
  std::int64_t points = 0;
  // The times were booked in rising order, so entrant i takes place i + 1. The club's day points
  // are the sum over its ranked entrants, not the best one alone.
  for (std::size_t i = 0; i < eagles.size(); ++i) {
    const ClubEventPrizes prizes = ClubEventPlacePrizes(3.0, static_cast<int>(i + 1));
    EXPECT_EQ(Mails(*eagles[i])[0]["FromID"], ToText(prizes.coins)) << "place " << i + 1;
    points += prizes.points;
  }
  EXPECT_EQ(Mails(stranger)[0]["FromID"], "0") << "a club below the need is not ranked";
  EXPECT_EQ(DayPoints(club, day1), points);
}

// Both teams total 100'000: 50'000 + 50'000 for the Hawks, 60'000 + 40'000 for the Eagles. The
// order of the four bookings is the test: the Hawks book first, but their team is complete only
// after the Eagles' is, so the Eagles take place 1. Reordering these lines changes the winner.
TEST_F(ClubEventScriptsTest, TiesGoToTheTeamWhoseLastBookingCameFirst) {
  TestConnection& bo = Member("bo");
  FoundHawks();
  TestConnection& stranger = *players["stranger"];
  TestConnection& hawk = *players["hawk"];
  ASSERT_FALSE(IsError(Book(stranger, Race("1", 50'000, "0", hawks))));
  ASSERT_FALSE(IsError(Book(*lea, Race("1", 60'000))));
  ASSERT_FALSE(IsError(Book(bo, Race("2", 40'000))));
  ASSERT_FALSE(IsError(Book(hawk, Race("2", 50'000, "0", hawks))));
  clock.Advance(24h);
  ASSERT_FALSE(IsError(lea->Event(ReloadEvent())));
  EXPECT_EQ(Mails(bo)[0]["FromID"], ToText(ClubEventPlacePrizes(1.0, 1).coins));
  EXPECT_EQ(Mails(hawk)[0]["FromID"], ToText(ClubEventPlacePrizes(1.0, 2).coins));
}

}  // namespace
}  // namespace tri::test
