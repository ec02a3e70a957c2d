/*
 * Drives the club rules from founding to dissolution through client connections on a real
 * database. A player founds a club, others ask to join and are accepted, and the rank of the
 * caller decides what he may do from there. Most checks compare the reply and then read the stored
 * club or rank in a transaction, so that a refusal which still changed something is noticed. SQL
 * statements and direct writes to player documents set up levels and balances that play would
 * reach slowly.
 */
#include "localbackend/scripts/competitions/club_scripts.h"

#include <map>
#include <memory>
#include <string>

#include "localbackend/scripts/competitions/club_store.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/social/profile_card_scripts.h"
#include "localbackend/sql_database.h"
#include "protocol/events/competitions.h"
#include "protocol/events/social.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// Used with 1'767'225'600, the Unix time of 2026-01-01 00:00 UTC: adding n days of this length
// gives the start of game day n + 1.
constexpr std::int64_t kDaySeconds = 24 * 3600;

// Clubs on a real database file. The clock starts at 2026-01-01 00:00 UTC, game day 1 of the
// month; the leader Lea founds "Eagles" at level 25.
class ClubScriptsTest : public BackendTest {
 protected:
  // No club exists after this, only Lea; each test founds the clubs it needs. The rules are handed
  // over at registration, so a fixture that changes them has to do so before SetUp runs.
  void SetUp() override {
    RegisterClubScripts(scripts, rules);
    RegisterStateScripts(scripts, BackendConfig{});
    RegisterProfileCardScripts(scripts, BackendConfig{});
    Open();
    lea = &Player("lea", 25);
  }

  // The connection lives in the map behind a unique_ptr, so the reference outlives the move and
  // later insertions. A second player of the same name would destroy the first one's connection.
  TestConnection& Player(const std::string& name, int level) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp("dev-" + name, name);
    SetLevel(*connection, level);
    TestConnection& made = *connection;
    players[name] = std::move(connection);
    return made;
  }
  // Writes the level into the stored document as text, without playing for it. Tests use it to
  // change a level between two actions, such as leaving one club and asking to join another.
  void SetLevel(TestConnection& player, int level) {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      return static_cast<bool>(
          WritePlayerDocument(server, player.playerId(), Json{{"playerNivel", std::to_string(level)}}));
    }));
  }
  std::string Found(TestConnection& founder, const std::string& name) {
    const Json reply = founder.Send(wire::CreateTeamRequest("Club", name));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    return reply["team"].value("teamId", std::string());
  }
  Json Send(TestConnection& player, BackendEvent event) { return player.Event(event); }
  static BackendEvent WithClub(const events::EventSpec& spec, const std::string& club) {
    BackendEvent event(spec);
    event.SetString("ClubID", club);
    return event;
  }
  // Type "1" is a leader's acceptance of a request. Type "3" is the direct join, in which `by` and
  // `who` must be the same player.
  Json Accept(TestConnection& by, const std::string& club, const TestConnection& who, const char* type = "1") {
    BackendEvent event(events::AcceptDeclineClub);
    event.SetString("type", type).SetString("playerID", who.playerId()).SetString("ClubID", club);
    return by.Event(event);
  }
  // Serves both promotion and demotion, which name their target in "Who" and not in "playerID" as
  // the other events here do.
  Json Status(TestConnection& by, const events::EventSpec& spec, const std::string& club, const TestConnection& who) {
    BackendEvent event(spec);
    event.SetString("Who", who.playerId()).SetString("ClubID", club);
    return by.Event(event);
  }
  // No value means that he is not in the club, which differs from the empty string, the rank of a
  // new member. A founder has "0", a sub-leader "1" and a full member "2".
  std::optional<std::string> Rank(const std::string& club, const TestConnection& who) {
    std::optional<std::string> rank;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      rank = MemberRank(server.db(), club, who.playerId());
      return true;
    }));
    return rank;
  }
  // Has no value once the club is dissolved, so tests can check that it is gone.
  std::optional<ClubRecord> Club(const std::string& club) {
    std::optional<ClubRecord> record;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      record = FindClub(server.db(), club);
      return true;
    }));
    return record;
  }
  void Exec(const std::string& sql) {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) { return server.db().Execute(sql); }));
  }
  // Joins `who` to the club by request and acceptance of the leader.
  void Join(const std::string& club, TestConnection& who, TestConnection& leader) {
    // The request must come first, since an acceptance without one is refused. Both steps use
    // ASSERT, which ends only this helper and not the test that called it.
    ASSERT_FALSE(IsError(Send(who, WithClub(events::RequestClubToJoin, club))));
    const Json reply = Accept(leader, club, who);
    ASSERT_EQ(reply["scriptData"].value("OK", std::string()), "0") << reply.dump();
  }
  Json Reload(TestConnection& player) { return player.Event(ReloadEvent())["scriptData"]; }

  ClubRules rules;
  std::map<std::string, std::unique_ptr<TestConnection>> players;
  TestConnection* lea = nullptr;
};

TEST_F(ClubScriptsTest, FoundingChecksLevelNameAndMembershipAndTheGenericJoinIsRefused) {
  TestConnection& low = Player("low", 19);
  // Each row breaks one rule and the whole error object is compared, so a second complaint would
  // fail too. Seven blanks are long enough, which leaves their being blank as the reason.
  const struct {
    const char* what;
    TestConnection* who;
    std::string name;
    Json errors;
  } refusals[] = {
      {"level 19", &low, "Lowlanders", Json{{"teamType", "LEVEL"}}},
      {"4 characters", lea, "Abcd", Json{{"teamName", "INVALID"}}},
      {"blank", lea, "       ", Json{{"teamName", "INVALID"}}},
  };
  for (const auto& c : refusals) {
    EXPECT_EQ(Errors(c.who->Send(wire::CreateTeamRequest("Club", c.name))), c.errors) << c.what;
  }
  // Blanks count in the length as typed: four letters and a blank are five characters.
  const std::string club = Found(*lea, "Abcd ");
  ASSERT_FALSE(club.empty());
  EXPECT_EQ(Rank(club, *lea), "0");
  EXPECT_EQ(Errors(lea->Send(wire::CreateTeamRequest("Club", "Another club"))),
            (Json{{"teamType", "MAX_TEAMS_REACHED"}}));
  TestConnection& ben = Player("ben", 30);
  // "  abcd" collides with the stored "Abcd ": names count as the same regardless of outer blanks
  // and of case, although those blanks do count in the length.
  EXPECT_EQ(Errors(ben.Send(wire::CreateTeamRequest("Club", "  abcd"))), (Json{{"Exist", true}}));
  // Nothing of a refused founding stays: Ben may found another name.
  EXPECT_FALSE(Found(ben, "Falcons").empty());
  // A club's team is its chat: the generic join would let anyone in.
  TestConnection& eve = Player("eve", 10);
  // Eve's level is beside the point here: she is refused because the team belongs to a club, and
  // without membership she cannot write to its chat either.
  EXPECT_EQ(Errors(eve.Send(wire::JoinTeamRequest("Club", club))), (Json{{"teamId", "NOT_ALLOWED"}}));
  EXPECT_EQ(Errors(eve.Send(wire::SendTeamChatMessageRequest(club, "hi"))), (Json{{"teamId", "NOT_MEMBER"}}));
}

TEST_F(ClubScriptsTest, TheRankTableHoldsAgainstTheBackend) {
  const std::string club = Found(*lea, "Eagles");
  TestConnection& sub = Player("sub", 10);
  TestConnection& mem = Player("mem", 10);
  TestConnection& fresh = Player("fresh", 10);
  TestConnection& other = Player("other", 10);
  for (TestConnection* who : {&sub, &mem, &fresh, &other}) Join(club, *who, *lea);
  // Ranks: sub "1", mem "2", fresh and other "".
  ASSERT_FALSE(IsError(Status(*lea, events::UpStatus, club, sub)));
  ASSERT_FALSE(IsError(Status(*lea, events::UpStatus, club, sub)));
  ASSERT_FALSE(IsError(Status(*lea, events::UpStatus, club, mem)));
  ASSERT_EQ(Rank(club, sub), "1");
  ASSERT_EQ(Rank(club, mem), "2");

  // The rows run in order on one club and build on each other. Fresh starts at "", is raised to
  // "2" by the sub-leader and to "1" by the leader, then drops back to "2"; the next row shows
  // that a further demotion is refused. Moving a row changes what the later ones test.
  const struct {
    const char* what;
    TestConnection* actor;
    const events::EventSpec* event;
    TestConnection* target;
    bool allowed;
    const char* rank_after;  // the target's rank after an allowed action
  } cases[] = {
      {"sub-leader promotes a member", &sub, &events::UpStatus, &mem, false, nullptr},
      {"sub-leader demotes nobody", &sub, &events::DownStatus, &mem, false, nullptr},
      {"member promotes a new member", &mem, &events::UpStatus, &fresh, false, nullptr},
      {"new member promotes a new member", &other, &events::UpStatus, &fresh, false, nullptr},
      {"sub-leader promotes the leader", &sub, &events::UpStatus, lea, false, nullptr},
      {"sub-leader promotes a new member", &sub, &events::UpStatus, &fresh, true, "2"},
      {"leader promotes a member", lea, &events::UpStatus, &fresh, true, "1"},
      {"leader demotes a sub-leader", lea, &events::DownStatus, &fresh, true, "2"},
      {"leader demotes a member", lea, &events::DownStatus, &fresh, false, nullptr},
      {"member demotes a sub-leader", &mem, &events::DownStatus, &sub, false, nullptr},
  };
  for (const auto& c : cases) {
    const Json reply = Status(*c.actor, *c.event, club, *c.target);
    EXPECT_EQ(!IsError(reply), c.allowed) << c.what << ": " << reply.dump();
    // Refused rows carry no rank and check the reply alone; an unwanted change would show only if
    // a later step depends on it.
    if (c.rank_after != nullptr) {
      EXPECT_EQ(Rank(club, *c.target), c.rank_after) << c.what;
    }
  }
  // Expelling: a sub-leader only members and new members, never a sub-leader or the leader;
  // the leader anyone.
  auto expel = [&](TestConnection& by, TestConnection& who) {
    BackendEvent event(events::ExpelClub);
    event.SetString("playerID", who.playerId()).SetString("ClubID", club);
    return !IsError(by.Event(event));
  };
  // Raises the target to the same rank as mem, so the first refusal below is one member against
  // another.
  ASSERT_FALSE(IsError(Status(*lea, events::UpStatus, club, other)));  // other: "2"
  EXPECT_FALSE(expel(mem, other));
  EXPECT_FALSE(expel(sub, *lea));
  EXPECT_TRUE(expel(sub, other));
  // No value at all: he is out of the club, not set back to new member.
  EXPECT_FALSE(Rank(club, other));
  // Hand-over: to a sub-leader only, by the leader only.
  auto hand = [&](TestConnection& by, TestConnection& to) {
    BackendEvent event(events::ChangeLeader);
    event.SetString("playerID", to.playerId())
        .SetString("Name", "x")
        .SetString("OldName", "y")
        .SetString("OldID", lea->playerId())
        .SetString("ClubID", club);
    return !IsError(by.Event(event));
  };
  EXPECT_FALSE(hand(*lea, mem));
  EXPECT_FALSE(hand(sub, sub));
  EXPECT_TRUE(hand(*lea, sub));
  EXPECT_EQ(Club(club)->leaderId, sub.playerId());
  // The old leader is not thrown out by the hand-over but becomes a sub-leader, which is what lets
  // the new leader expel him next.
  EXPECT_EQ(Rank(club, *lea), "1");
  EXPECT_TRUE(expel(sub, *lea)) << "the new leader may expel the old one, a sub-leader now";
}

TEST_F(ClubScriptsTest, ManagingAnotherClubsIdIsRefused) {
  const std::string eagles = Found(*lea, "Eagles");
  TestConnection& ben = Player("ben", 25);
  const std::string falcons = Found(ben, "Falcons");
  TestConnection& eve = Player("eve", 10);
  // A real request is waiting at the Falcons, so Lea's acceptance cannot fail for want of one.
  ASSERT_FALSE(IsError(Send(eve, WithClub(events::RequestClubToJoin, falcons))));
  // Lea leads a club, but not that one.
  EXPECT_EQ(Errors(Accept(*lea, falcons, eve)), (Json{{"KO", "2"}}));
  for (const events::EventSpec* spec : {&events::GetPlayerClub, &events::GetPlayerRequestClub}) {
    EXPECT_EQ(Errors(Send(*lea, WithClub(*spec, falcons))), (Json{{"ClubID", "INVALID"}})) << spec->key;
  }
  BackendEvent message = WithClub(events::ChangeClubMsg, falcons);
  message.SetString("Msg", "ours now");
  EXPECT_TRUE(IsError(lea->Event(message)));
  // The error reply alone would not show a message that was stored anyway, so the stored club is
  // read as well; the same goes for Eve's membership below.
  EXPECT_EQ(Club(falcons)->message, "");
  EXPECT_FALSE(Rank(falcons, eve));
  (void)eagles;
}

// Clubs of two places at office level 1, so a few players fill one.
class SmallClubScriptsTest : public ClubScriptsTest {
 protected:
  // Set in the constructor because SetUp registers the scripts with these rules; a change after
  // that might come too late.
  SmallClubScriptsTest() { rules.baseCapacity = 2; }
};

// The two acceptances run one after the other, not in parallel. Lea, the sub-leader and a fill
// three of four places, and b and c both have requests waiting when the last place is given away.
TEST_F(SmallClubScriptsTest, TwoLeadersRacingForTheLastPlaceOneWins) {
  const std::string club = Found(*lea, "Eagles");
  TestConnection& sub = Player("sub", 10);
  Join(club, sub, *lea);
  // Two promotions make him a sub-leader, so that c is turned away for the full club and not for
  // the rank of the one accepting.
  ASSERT_FALSE(IsError(Status(*lea, events::UpStatus, club, sub)));
  ASSERT_FALSE(IsError(Status(*lea, events::UpStatus, club, sub)));
  Exec("UPDATE clubs SET level1 = 2 WHERE team_id = '" + club + "'");  // room for 4: one place left
  TestConnection& a = Player("a", 10);
  TestConnection& b = Player("b", 10);
  Join(club, a, *lea);
  ASSERT_FALSE(IsError(Send(b, WithClub(events::RequestClubToJoin, club))));
  TestConnection& c = Player("c", 10);
  ASSERT_FALSE(IsError(Send(c, WithClub(events::RequestClubToJoin, club))));
  EXPECT_EQ(Accept(*lea, club, b)["scriptData"]["OK"], "0");
  EXPECT_EQ(Accept(sub, club, c)["scriptData"]["OK"], "1") << "the club is full";
  EXPECT_EQ(Club(club)->members, 4);
  EXPECT_FALSE(Rank(club, c));
  // A full club is not offered to join.
  EXPECT_EQ(c.Event(BackendEvent(events::ListClubToJoin))["scriptData"]["ClubList"], Json::array());
}

TEST_F(ClubScriptsTest, ABlockedApplicantFromAnotherClubCostsHisLevelInMillions) {
  const std::string club = Found(*lea, "Eagles");
  TestConnection& ben = Player("ben", 25);
  const std::string falcons = Found(ben, "Falcons");
  TestConnection& zed = Player("zed", 31);
  Join(falcons, zed, ben);
  // Level 60 is needed only for the moment of leaving, as an exit above level 50 brings the block.
  // Going back to 31 afterwards sets the price.
  SetLevel(zed, 60);
  ASSERT_FALSE(IsError(zed.Event(BackendEvent(events::ExitClub))));
  SetLevel(zed, 31);
  Exec("UPDATE clubs SET pay1 = 30000000 WHERE team_id = '" + club + "'");
  ASSERT_FALSE(IsError(Send(zed, WithClub(events::RequestClubToJoin, club))));
  EXPECT_EQ(Errors(Accept(*lea, club, zed)), (Json{{"KO", "3"}}));
  EXPECT_EQ(Club(club)->pay1, 30000000);
  EXPECT_EQ(Club(club)->members, 1);
  EXPECT_FALSE(Rank(club, zed));

  // No new request is sent: the one refused for lack of money is still waiting. The club now has
  // exactly the price, which is enough and leaves 0.
  Exec("UPDATE clubs SET pay1 = 31000000 WHERE team_id = '" + club + "'");
  const Json accepted = Accept(*lea, club, zed);
  EXPECT_EQ(accepted["scriptData"]["OK"], "0");
  EXPECT_EQ(accepted["scriptData"]["ClubData"]["teamPay1"], 0);
  EXPECT_EQ(Rank(club, zed), "");
  // Without a request there is nothing to accept.
  TestConnection& nobody = Player("nobody", 10);
  EXPECT_EQ(Errors(Accept(*lea, club, nobody)), (Json{{"KO", "1"}}));
}

// The block counts down by game day from the day of leaving. Leaving on day 3 gives 4 on that day,
// 3 on day 4, 1 on day 6 and 0 from day 7 on; day 9 shows that it does not go below 0.
TEST_F(ClubScriptsTest, LeavingAboveLevelFiftyBlocksFourGameDays) {
  clock.Set(FromUnixSeconds(1'767'225'600 + 2 * kDaySeconds));  // game day 3
  const std::string club = Found(*lea, "Eagles");
  TestConnection& old = Player("old", 60);
  Join(club, old, *lea);
  ASSERT_FALSE(IsError(old.Event(BackendEvent(events::ExitClub))));
  const struct {
    int day;
    int block;
  } days[] = {{3, 4}, {4, 3}, {6, 1}, {7, 0}, {9, 0}};
  for (const auto& d : days) {
    clock.Set(FromUnixSeconds(1'767'225'600 + (d.day - 1) * kDaySeconds));
    EXPECT_EQ(Reload(old)["player_Data"]["ClubBlock"], d.block) << "day " << d.day;
  }
  // Level 50 leaves without a block.
  TestConnection& mid = Player("mid", 50);
  // The loop has left the clock on game day 9, so this join and exit happen there. Level 50 itself
  // is still free of the block.
  Join(club, mid, *lea);
  ASSERT_FALSE(IsError(mid.Event(BackendEvent(events::ExitClub))));
  EXPECT_EQ(Reload(mid)["player_Data"]["ClubBlock"], 0);
}

TEST_F(ClubScriptsTest, ALeavingLeaderHandsOverAndTheLastOutDissolvesTheClub) {
  const std::string club = Found(*lea, "Eagles");
  TestConnection& first = Player("first", 10);
  TestConnection& sub = Player("sub", 10);
  // The order of the joins matters: first comes before sub, so when sub takes over from Lea it is
  // his rank that decides and not his time in the club.
  Join(club, first, *lea);
  Join(club, sub, *lea);
  ASSERT_FALSE(IsError(Status(*lea, events::UpStatus, club, sub)));
  ASSERT_FALSE(IsError(Status(*lea, events::UpStatus, club, sub)));
  // Leaves a chat row behind, so that the count of 0 at the end proves a deletion and not merely
  // an empty table.
  ASSERT_FALSE(IsError(lea->Send(wire::SendTeamChatMessageRequest(club, "bye"))));
  ASSERT_FALSE(IsError(lea->Event(BackendEvent(events::ExitClub))));
  EXPECT_EQ(Club(club)->leaderId, sub.playerId()) << "the sub-leader before the earlier member";
  ASSERT_FALSE(IsError(sub.Event(BackendEvent(events::ExitClub))));
  EXPECT_EQ(Club(club)->leaderId, first.playerId()) << "without a sub-leader, the earliest member";
  EXPECT_EQ(Rank(club, first), "1");
  ASSERT_FALSE(IsError(first.Event(BackendEvent(events::ExitClub))));
  EXPECT_FALSE(Club(club));
  // Starts at -1, and stays so if the query yields no row, so a failed read cannot pass for an
  // empty chat.
  std::int64_t left = -1;
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    SqlStatement row = server.db().Query("SELECT COUNT(*) FROM team_chat WHERE team_id = $1", club);
    left = row.Next() ? row.Int(0) : -1;
    // The transaction's own result carries the second check: it succeeds only if the team is gone
    // along with the club.
    return !server.FindTeam(club).has_value();
  }));
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(IsError(first.Event(BackendEvent(events::ExitClub)))) << "no club to leave";
}

// ClubisDone is 0 for whoever is to get the roster and 1 otherwise. Ben loads first and so claims
// the day; Lea gets 1 on load and on fetch, and Ben's own first fetch still gives 0. After that he
// too gets 1, until the next game day starts afresh.
TEST_F(ClubScriptsTest, TheRosterGoesOnceADayToTheFirstMembersLoadAndHisFirstFetch) {
  const std::string club = Found(*lea, "Eagles");
  TestConnection& ben = Player("ben", 10);
  Join(club, ben, *lea);
  BackendEvent ap(events::ChangeClubAp);
  ap.SetString("Sort", "2").SetString("On", "1");
  ASSERT_EQ(lea->Event(ap)["scriptData"]["OK"], 1);
  auto done_at_load = [&](TestConnection& who) { return Reload(who)["ClubData"]["ClubisDone"]; };
  auto done_at_fetch = [&](TestConnection& who) {
    return Send(who, WithClub(events::GetPlayerClub, club))["scriptData"]["ClubisDone"];
  };
  EXPECT_EQ(done_at_load(ben), 0);
  EXPECT_EQ(done_at_load(*lea), 1);
  EXPECT_EQ(done_at_fetch(*lea), 1);
  EXPECT_EQ(done_at_fetch(ben), 0);
  EXPECT_EQ(done_at_fetch(ben), 1);
  EXPECT_EQ(done_at_load(ben), 1);
  clock.Set(FromUnixSeconds(1'767'225'600 + kDaySeconds));
  EXPECT_EQ(done_at_load(*lea), 0) << "a new day";
  // After the competition days of the month there is no roster.
  clock.Set(FromUnixSeconds(1'767'225'600 + 28 * kDaySeconds));  // game day 29
  // Lea is the first to load on day 29, which would have given 0 earlier in the month.
  EXPECT_EQ(done_at_load(*lea), 1);
}

TEST_F(ClubScriptsTest, TheMemberListCarriesCapacityAndTheMembersValues) {
  const std::string club = Found(*lea, "Eagles");
  const struct {
    int level1;
    int max;
  } capacities[] = {{1, 10}, {6, 20}, {11, 30}};
  for (const auto& c : capacities) {
    Exec("UPDATE clubs SET level1 = " + std::to_string(c.level1) + " WHERE team_id = '" + club + "'");
    EXPECT_EQ(Send(*lea, WithClub(events::GetPlayerClub, club))["scriptData"]["TeamMax"], c.max);
  }
  // The values are stored with mixed types on purpose of the check: ClubEvent goes in as text and
  // TryEventC as a number. Attr1 is not written at all, and the list must then answer "0" for it.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    return static_cast<bool>(WritePlayerDocument(
        server, lea->playerId(),
        Json{{"playerNivel", "25"}, {"playerAttr2", "99.75"}, {"TryEventC", 1}, {"ClubEvent", "1"}}));
  }));
  const Json list = Send(*lea, WithClub(events::GetPlayerClub, club))["scriptData"]["playerList"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["friendId"], lea->playerId());
  EXPECT_EQ(list[0]["Lvl"], "25");
  EXPECT_EQ(list[0]["Status"], "0");
  EXPECT_EQ(list[0]["Attr2"], "99.75");
  EXPECT_EQ(list[0]["Attr1"], "0");
  EXPECT_EQ(list[0]["Tope"], 2);
  EXPECT_EQ(list[0]["ClubEventO"], "1");
  EXPECT_EQ(list[0]["ShowStats"], "0");
  // The event flips the setting, from "0" just above to "1", and the next list must show the new
  // value.
  ASSERT_EQ(lea->Event(BackendEvent(events::ShowStats))["scriptData"]["ShowStats"], "1");
  EXPECT_EQ(Send(*lea, WithClub(events::GetPlayerClub, club))["scriptData"]["playerList"][0]["ShowStats"], "1");
  TestConnection& eve = Player("eve", 10);
  EXPECT_TRUE(IsError(Send(eve, WithClub(events::GetPlayerClub, club)))) << "members only";
}

TEST_F(ClubScriptsTest, JoiningListsRequestsAndTheDirectJoin) {
  const std::string club = Found(*lea, "Eagles");
  TestConnection& ben = Player("ben", 25);
  const std::string closed = Found(ben, "Falcons");
  // A new club is public. This call turns the Falcons private, and the OK of 0 reports the new
  // state.
  ASSERT_EQ(ben.Event(BackendEvent(events::ChangeClubType))["scriptData"]["OK"], 0);
  TestConnection& four = Player("four", 4);
  TestConnection& eve = Player("eve", 5);

  // A member is handed his own club as the list's error.
  const Json own = lea->Event(BackendEvent(events::ListClubToJoin));
  EXPECT_EQ(Errors(own)["player_Data"]["ClubID"], club);
  const Json list = eve.Event(BackendEvent(events::ListClubToJoin))["scriptData"]["ClubList"];
  // Both clubs are listed: a private one can still be asked, it only refuses the direct join.
  ASSERT_EQ(list.size(), 2u);

  EXPECT_TRUE(IsError(Send(four, WithClub(events::RequestClubToJoin, closed)))) << "below level 5";
  EXPECT_EQ(Send(eve, WithClub(events::RequestClubToJoin, closed))["scriptData"]["OK"], "0");
  // Asking twice is no error but answers "1", and the list of requests below still holds just one.
  EXPECT_EQ(Send(eve, WithClub(events::RequestClubToJoin, closed))["scriptData"]["OK"], "1");
  const Json requests = Send(ben, WithClub(events::GetPlayerRequestClub, closed))["scriptData"]["playerList"];
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["friendId"], eve.playerId());
  EXPECT_EQ(requests[0]["Lvl"], "5");
  EXPECT_EQ(requests[0]["ClubBlock"], 0);
  EXPECT_TRUE(Send(eve, WithClub(events::GetClubData, closed))["scriptData"]["PRequest"]);

  // The direct join: a private club refuses it, the caller's own id only, a public club takes him.
  EXPECT_TRUE(IsError(Accept(eve, closed, eve, "3")));
  // The club is public, so the refusal can come only from the id: Eve is the caller and Ben the
  // player named.
  EXPECT_TRUE(IsError(Accept(eve, club, ben, "3"))) << "another player's id";
  const Json joined = Accept(eve, club, eve, "3");
  ASSERT_FALSE(IsError(joined)) << joined.dump();
  EXPECT_EQ(joined["scriptData"]["player_Data"]["ClubID"], club);
  EXPECT_EQ(joined["scriptData"]["ClubStatus"], "");
  // The earlier lookup gave true for the same club, so the flag has changed through her joining
  // another one.
  EXPECT_FALSE(Send(eve, WithClub(events::GetClubData, closed))["scriptData"]["PRequest"])
      << "joining deletes his other requests";
  // Declining deletes the request; the card of an unknown club answers without its data.
  EXPECT_FALSE(Send(eve, WithClub(events::GetClubData, "nope"))["scriptData"].contains("ClubData"));
  const Json card = Send(four, WithClub(events::GetClubData, club))["scriptData"];
  // Lea and Eve, who has just joined directly. The viewer belongs to no club.
  EXPECT_EQ(card["teamMembers"], 2);
  EXPECT_EQ(card["ClubData"]["teamOwnerName"], "lea");
  EXPECT_FALSE(card["playerList"][0].contains("Attr1")) << "another club's card shows no levels";
}

// Both message lengths are tested at the limit and one above it, 100 and 101, 1000 and 1001. The
// stored texts are compared afterwards, so an overlong message that replaced the valid one would
// be found.
TEST_F(ClubScriptsTest, MessagesOptionsAndBadInput) {
  const std::string club = Found(*lea, "Eagles");
  TestConnection& mem = Player("mem", 10);
  Join(club, mem, *lea);
  auto message = [&](TestConnection& by, const events::EventSpec& spec, const std::string& text) {
    BackendEvent event = WithClub(spec, club);
    event.SetString("Msg", text);
    return !IsError(by.Event(event));
  };
  EXPECT_TRUE(message(*lea, events::ChangeClubMsgExt, std::string(100, 'x')));
  EXPECT_FALSE(message(*lea, events::ChangeClubMsgExt, std::string(101, 'x')));
  EXPECT_TRUE(message(*lea, events::ChangeClubMsg, std::string(1000, 'y')));
  EXPECT_FALSE(message(*lea, events::ChangeClubMsg, std::string(1001, 'y')));
  EXPECT_FALSE(message(mem, events::ChangeClubMsg, "mine")) << "a new member writes no club message";
  EXPECT_EQ(Club(club)->messageExt, std::string(100, 'x'));
  EXPECT_EQ(Club(club)->message, std::string(1000, 'y'));

  // Sort has to be a plain number in range: 8 and -1 lie outside, and "07" is refused although it
  // would parse to 7.
  for (const char* sort : {"8", "-1", "", "a", "07"}) {
    BackendEvent ap(events::ChangeClubAp);
    ap.SetString("Sort", sort).SetString("On", "1");
    EXPECT_TRUE(IsError(lea->Event(ap))) << "\"" << sort << "\"";
  }
  BackendEvent by_member(events::ChangeClubAp);
  by_member.SetString("Sort", "1").SetString("On", "1");
  EXPECT_TRUE(IsError(mem.Event(by_member)));
  EXPECT_TRUE(IsError(mem.Event(BackendEvent(events::ChangeClubType))));
  // The type flips with each accepted call, so the replies are 0 and then 1. Had the member's
  // refused call above changed it, the first reply would be 1.
  EXPECT_EQ(lea->Event(BackendEvent(events::ChangeClubType))["scriptData"]["OK"], 0);
  EXPECT_EQ(lea->Event(BackendEvent(events::ChangeClubType))["scriptData"]["OK"], 1);
  BackendEvent bad_type = WithClub(events::AcceptDeclineClub, club);
  bad_type.SetString("type", "9").SetString("playerID", mem.playerId());
  EXPECT_TRUE(IsError(lea->Event(bad_type)));
  EXPECT_TRUE(IsError(lea->Event(BackendEvent(events::GetPlayerClub)))) << "no ClubID";
}

// PRequest belongs to the pair of viewer and club: the same card of Lea changes for Eve once she
// has asked to join.
TEST_F(ClubScriptsTest, APlayersCardNamesHisClubAndWhetherTheViewerAskedToJoinIt) {
  const std::string club = Found(*lea, "Eagles");
  TestConnection& eve = Player("eve", 10);
  auto card = [&](TestConnection& viewer, const std::string& name) {
    return viewer.Event(BackendEvent(events::Profile3).SetString("Name", name))["scriptData"]["ProfileData"];
  };
  Json shown = card(eve, "lea");
  EXPECT_EQ(shown["Club"], "Eagles");
  EXPECT_EQ(shown["ClubID"], club);
  EXPECT_EQ(shown["ClubImg"], "Club0");
  EXPECT_EQ(shown["PRequest"], false);
  ASSERT_FALSE(IsError(Send(eve, WithClub(events::RequestClubToJoin, club))));
  EXPECT_EQ(card(eve, "lea")["PRequest"], true);
  shown = card(*lea, "eve");
  // Eve's request is still open at this point, and a pending request does not make the club hers.
  EXPECT_EQ(shown["ClubID"], "") << "a player without a club";
}

}  // namespace
}  // namespace tri::test
