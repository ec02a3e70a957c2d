#pragma once

#include <string>
#include <vector>

#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/server_calendar.h"
#include "platform/text/numbers.h"
#include "tests/localbackend/scripts/competitions/club_members_fixture.h"

namespace tri::test {

// Club members booking the club events of a real backend. Day 1 ships a relay (event 2: three legs, need 3), a team
// race (event 1: 4 places, need 2) and an individual event (event 3: 8 places, need 4); day 2 one more relay.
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
  // A second club "Hawks" founded by "stranger" with "hawk" as member.
  void FoundHawks() {
    TestConnection& stranger = Player("stranger", 25);
    hawks = Found(stranger, "Hawks");
    TestConnection& hawk = Player("hawk", 25);
    ASSERT_FALSE(IsError(hawk.Event(BackendEvent(events::RequestClubToJoin).SetString("ClubID", hawks))));
    ASSERT_FALSE(IsError(stranger.Event(BackendEvent(events::AcceptDeclineClub)
                                            .SetString("type", "1")
                                            .SetString("playerID", hawk.playerId())
                                            .SetString("ClubID", hawks))));
  }
  // A booking of the team race (event 1) for team A or B of the club, or of the club `to`.
  Booking Race(const std::string& plaza, std::int64_t time, const std::string& team = "0", const std::string& to = "") {
    Booking b{"1", "1", plaza, "4", "4", "1", "2"};
    b.time = time;
    b.team = team;
    b.to = to;
    return b;
  }
  std::int64_t Today() const { return GameDayAt(ToUnixMillis(clock.Now())); }

  std::string hawks;
};

}  // namespace tri::test
