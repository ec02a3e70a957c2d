/*
 * Sets up a backend with the club scripts on a real database and a club that already has a leader,
 * so that a test can begin with members. Players act through their own connections, as clients
 * would; the helpers that read or set stored state go past the events and straight into a backend
 * transaction.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/club_store.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/server_calendar.h"
#include "localbackend/sql_database.h"
#include "protocol/events/competitions.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {

// A club "Eagles" led by Lea with the members a test adds, on a real database file, with the
// scripts of the whole subsystem. The clock starts at 2026-01-01 00:00 UTC, game day 1.
class ClubMembersTest : public BackendTest {
 protected:
  // The order matters: Configure fills config before it is handed to the registrations, the
  // scripts are registered before the backend opens, and players can sign up only once it is open.
  void SetUp() override {
    Configure(config);
    RegisterCompetitionsScripts(scripts, config);
    RegisterStateScripts(scripts, config);
    Open();
    lea = &Player("lea", 25);
    club = Found(*lea, "Eagles");
  }
  virtual void Configure(BackendConfig&) {}

  // The map owns the connection on the heap, so the returned reference stays valid while more
  // players are added. Using a name twice replaces the entry and destroys the connection that
  // earlier references point to.
  TestConnection& Player(const std::string& name, int level) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp("dev-" + name, name);
    TestConnection& made = *connection;
    players[name] = std::move(connection);
    SetValues(made, Json{{"playerNivel", std::to_string(level)}});
    return made;
  }
  // A player of level 25 who joined the club.
  TestConnection& Member(const std::string& name) {
    // Joining takes two steps, the player's request and then Lea's acceptance with type "1". The
    // reply's OK of "0" means that he was taken in.
    TestConnection& who = Player(name, 25);
    EXPECT_FALSE(IsError(who.Event(BackendEvent(events::RequestClubToJoin).SetString("ClubID", club))));
    const Json reply = lea->Event(BackendEvent(events::AcceptDeclineClub)
                                      .SetString("type", "1")
                                      .SetString("playerID", who.playerId())
                                      .SetString("ClubID", club));
    EXPECT_EQ(reply["scriptData"].value("OK", std::string()), "0") << reply.dump();
    return who;
  }
  std::string Found(TestConnection& founder, const std::string& name) {
    const Json reply = founder.Send(wire::CreateTeamRequest("Club", name));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    return reply["team"].value("teamId", std::string());
  }
  Json Values(TestConnection& who) {
    Json values;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      values = ReadPlayerDocument(server, who.playerId()).value();
      return true;
    }));
    return values;
  }
  // ASSERT_TRUE leaves only this helper: after a failure the calling test runs on with the old
  // values.
  void SetValues(TestConnection& who, const Json& values) {
    ASSERT_TRUE(backend->Transaction(
        [&](ServerApi& server) { return WritePlayerDocument(server, who.playerId(), values).ok(); }));
  }
  // An unknown id gives a blank record, so this cannot tell a missing club from an empty one.
  ClubRecord Club(const std::string& id) {
    ClubRecord record;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      record = FindClub(server.db(), id).value_or(ClubRecord{});
      return true;
    }));
    return record;
  }
  void Exec(const std::string& sql) {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) { return server.db().Execute(sql); }));
  }
  // Follows the test clock, so the result changes when a test advances into another season.
  int Season() const {
    return CalendarAt(ToUnixMillis(clock.Now()), config.season.firstSeasonYear, config.season.firstSeasonMonth).season;
  }
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }

  BackendConfig config;
  std::map<std::string, std::unique_ptr<TestConnection>> players;
  TestConnection* lea = nullptr;
  std::string club;
};

}  // namespace tri::test
