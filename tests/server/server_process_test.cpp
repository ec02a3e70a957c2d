#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "localbackend/server_calendar.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "platform/text/numbers.h"
#include "protocol/event_prizes.h"
#include "protocol/events/competitions.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "protocol/events/social.h"
#include "server/server_clock.h"
#include "support/postgres_server.h"
#include "support/temp_dir.h"
#include "tests/server/server_process.h"

namespace tri::test {
namespace {

using ::testing::HasSubstr;

// The global chat room of the shipped settings, which the server makes at its start.
constexpr const char* kGlobalRoom = "5f3a9c1e7b2d4a6f8e0c1b3d";
constexpr const char* kPassword = "server-test-password";

bool IsError(const Json& reply) { return !reply.is_object() || reply.contains("error"); }

// The real server program on a data folder of its own; players are raw WebSocket clients.
class ServerProcessTest : public ::testing::Test {
 protected:
  void StartServer(const Json& overrides = Json::object(), std::uint16_t port = 0) {
    WriteServerConfig(dir / "config.json", overrides);
    if (!server) server.emplace(dir / "server", dir / "config.json");
    const std::string error = server->Start(port);
    ASSERT_EQ(error, "");
  }

  // A connected client that registered `name` (or logged in again as it).
  std::unique_ptr<RawClient> Player(const std::string& name, bool registered_before = false) {
    auto client = std::make_unique<RawClient>();
    EXPECT_TRUE(client->Connect(server->port()));
    const Json reply = client->Send(registered_before ? wire::AuthenticationRequest("linux-" + name, kPassword)
                                                      : wire::RegistrationRequest(name, "linux-" + name, kPassword));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    ids[name] = reply.value("userId", std::string());
    return client;
  }

  static std::vector<std::string> RoomTexts(RawClient& client) {
    std::vector<std::string> texts;
    const Json page = client.Send(wire::ListTeamChatRequest(kGlobalRoom, 100));
    EXPECT_FALSE(IsError(page)) << page.dump();
    for (const Json& message : page.value("messages", Json::array())) texts.push_back(message["message"]);
    return texts;
  }

  static std::optional<Json> NextOfClass(RawClient& client, const std::string& name) {
    for (int i = 0; i < 10; ++i) {
      std::optional<Json> message = client.Next(std::chrono::seconds(5));
      if (!message) return std::nullopt;
      if (message->value("@class", std::string()) == name) return message;
    }
    return std::nullopt;
  }

  void BookAClubEventAndLetTheDayEndPayIt(const Json& overrides);

  TempDir dir;
  std::optional<ServerProcess> server;
  std::map<std::string, std::string> ids;
};

TEST_F(ServerProcessTest, TwoPlayersChatAndRankOnOneLeaderboard) {
  StartServer();
  auto ann = Player("Ann");
  auto bob = Player("Bob");
  for (RawClient* client : {ann.get(), bob.get()}) {
    ASSERT_FALSE(IsError(client->Send(wire::JoinTeamRequest("ALL", kGlobalRoom))));
  }
  bob->pushes.clear();
  ASSERT_FALSE(IsError(ann->Send(wire::SendTeamChatMessageRequest(kGlobalRoom, "hello Bob"))));
  const std::optional<Json> heard = NextOfClass(*bob, "TeamChatMessage");
  ASSERT_TRUE(heard);
  EXPECT_EQ((*heard)["message"], "hello Bob");
  EXPECT_EQ((*heard)["fromId"], ids["Ann"]);
  EXPECT_EQ(RoomTexts(*bob), (std::vector<std::string>{"hello Bob"}));

  for (auto [client, level] : {std::pair{ann.get(), 12}, std::pair{bob.get(), 30}}) {
    BackendEvent event(events::Level);
    event.SetInt("Lv", level).SetString("Flag", "es");
    ASSERT_FALSE(IsError(client->Send(wire::EventRequest(event))));
  }
  const Json board = ann->Send(wire::LeaderboardDataRequest("Level", 10));
  ASSERT_EQ(board["data"].size(), 2u) << board.dump();
  EXPECT_EQ(board["data"][0]["userId"], ids["Bob"]);
  EXPECT_EQ(board["data"][1]["userId"], ids["Ann"]);

  EXPECT_THAT(server->Health(), HasSubstr("ok connections=2 players=2 "));
  EXPECT_EQ(server->Stop(), 0);
}

// The session's player is the one its own login gave: a request naming another player's id
// changes nothing of that player.
TEST_F(ServerProcessTest, ASessionIsOnlyThePlayerItLoggedInAs) {
  StartServer();
  auto stranger = std::make_unique<RawClient>();
  ASSERT_TRUE(stranger->Connect(server->port()));
  EXPECT_EQ(stranger->Send(wire::AccountDetailsRequest())["error"], (Json{{"authentication", "NOTAUTHORIZED"}}));
  auto ann = Player("Ann");
  auto bob = Player("Bob");
  Json spoofed = wire::AccountDetailsRequest();
  spoofed["userId"] = ids["Ann"];
  spoofed["playerId"] = ids["Ann"];
  EXPECT_EQ(bob->Send(spoofed)["userId"], ids["Bob"]);
}

TEST_F(ServerProcessTest, ASecondLoginEndsTheFirstSessionWithTheOtherLoginMessage) {
  StartServer();
  auto first = Player("Ann");
  auto second = Player("Ann", true);
  const std::optional<Json> told = NextOfClass(*first, "ScriptMessage");
  ASSERT_TRUE(told);
  EXPECT_EQ((*told)["extCode"], "OtherLogin");
  EXPECT_EQ(first->WaitClosed(), "other login");
  // The new session goes on as the player.
  EXPECT_EQ(second->Send(wire::AccountDetailsRequest())["userId"], ids["Ann"]);
  EXPECT_THAT(server->Health(), HasSubstr("players=1 "));
}

TEST_F(ServerProcessTest, AKilledServerKeepsWhatItCommittedAndAnswersARetriedRequestOnce) {
  StartServer({{"server", {{"requestsPerSecond", 1000}, {"requestBurst", 1000}}},
               {"limits", {{"chatMessagesPerMinute", 1000}}}});
  auto ann = Player("Ann");
  ASSERT_FALSE(IsError(ann->Send(wire::JoinTeamRequest("ALL", kGlobalRoom))));
  const Json answered = ann->Send(wire::SendTeamChatMessageRequest(kGlobalRoom, "committed"), "ann-1");
  ASSERT_FALSE(IsError(answered));

  // Many requests in flight when the server dies: some committed, some not, none half.
  constexpr int kInFlight = 40;
  for (int i = 0; i < kInFlight; ++i) {
    Json request = wire::SendTeamChatMessageRequest(kGlobalRoom, "m" + std::to_string(i));
    request["requestId"] = "ann-m" + std::to_string(i);
    ann->SendText(request.dump());
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  server->Kill();

  StartServer({{"server", {{"requestsPerSecond", 1000}, {"requestBurst", 1000}}},
               {"limits", {{"chatMessagesPerMinute", 1000}}}});
  auto again = Player("Ann", true);
  // The answered request sent again: the same reply, and no second message.
  EXPECT_EQ(again->Send(wire::SendTeamChatMessageRequest(kGlobalRoom, "committed"), "ann-1"), answered);
  // Every request of the lost batch sent again: each one lands once.
  for (int i = 0; i < kInFlight; ++i) {
    const Json reply = again->Send(wire::SendTeamChatMessageRequest(kGlobalRoom, "m" + std::to_string(i)),
                                   "ann-m" + std::to_string(i));
    EXPECT_FALSE(IsError(reply)) << i << ": " << reply.dump();
  }
  std::vector<std::string> texts = RoomTexts(*again);
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> expected{"committed"};
  for (int i = 0; i < kInFlight; ++i) expected.push_back("m" + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
}

// A client that goes away in the middle of a request holds nobody else up, and its request
// either happened or did not.
TEST_F(ServerProcessTest, AClientCutMidRequestLeavesTheServerServingOthers) {
  StartServer();
  auto ann = Player("Ann");
  ASSERT_FALSE(IsError(ann->Send(wire::JoinTeamRequest("ALL", kGlobalRoom))));
  Json request = wire::SendTeamChatMessageRequest(kGlobalRoom, "cut short");
  request["requestId"] = "ann-cut";
  ann->SendText(request.dump());
  ann->Cut();

  auto bob = Player("Bob");
  ASSERT_FALSE(IsError(bob->Send(wire::JoinTeamRequest("ALL", kGlobalRoom))));
  const std::vector<std::string> texts = RoomTexts(*bob);
  EXPECT_LE(texts.size(), 1u);
  // Logging in again and sending the same request makes it happen exactly once.
  auto back = Player("Ann", true);
  EXPECT_FALSE(IsError(back->Send(wire::SendTeamChatMessageRequest(kGlobalRoom, "cut short"), "ann-cut")));
  EXPECT_EQ(RoomTexts(*bob), (std::vector<std::string>{"cut short"}));
  EXPECT_THAT(server->Health(), HasSubstr("connections=2 "));
}

// What one connection may send is bounded by the configuration; a message past a bound is
// refused, and one that cannot be read at all ends the connection.
TEST_F(ServerProcessTest, MessagesPastTheConfiguredBoundsAreRefused) {
  StartServer({{"server", {{"maxMessageBytes", 4096}, {"requestBurst", 3}, {"requestsPerSecond", 0.5}}},
               {"limits", {{"jsonDepth", 8}}}});
  const struct {
    const char* name;
    std::string text;
    const char* error;
  } closing[] = {
      {"too large", "{\"@class\": \"" + std::string(5000, 'x') + "\"}", nullptr},
      {"too deep", std::string(20, '[') + std::string(20, ']'), "the message is nested too deeply"},
      {"not JSON", "{\"@class\": ", "the message is not JSON"},
      {"not an object", "[1, 2]", "the message is not an object"},
      {"id not a text", R"({"@class": "AccountDetailsRequest", "requestId": 7})", "the request id is not a text"},
  };
  for (const auto& c : closing) {
    RawClient client;
    ASSERT_TRUE(client.Connect(server->port())) << c.name;
    client.SendText(c.text);
    if (c.error != nullptr) {
      const std::optional<Json> reply = client.Next();
      ASSERT_TRUE(reply) << c.name;
      EXPECT_EQ((*reply)["error"]["error"], c.error) << c.name;
    }
    EXPECT_TRUE(client.WaitClosed()) << c.name << ": the connection ends";
  }

  // The burst, then refusals until the rate lets one more in; the connection stays.
  RawClient eager;
  ASSERT_TRUE(eager.Connect(server->port()));
  std::vector<std::string> outcomes;
  for (int i = 0; i < 5; ++i) {
    const Json reply = eager.Send(wire::AccountDetailsRequest());
    outcomes.push_back(reply["error"].contains("authentication") ? "answered" : reply["error"].value("error", ""));
  }
  EXPECT_EQ(outcomes,
            (std::vector<std::string>{"answered", "answered", "answered", "too many requests", "too many requests"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(eager.Send(wire::AccountDetailsRequest())["error"], (Json{{"authentication", "NOTAUTHORIZED"}}));
  EXPECT_THAT(server->Health(), HasSubstr("ok connections=1 "));
}

TEST_F(ServerProcessTest, AnIdleConnectionIsClosed) {
  StartServer({{"server", {{"idleSeconds", 1}}}});
  RawClient idle;
  ASSERT_TRUE(idle.Connect(server->port()));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(idle.WaitClosed(std::chrono::seconds(5)));
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
}

TEST_F(ServerProcessTest, RefusesToListenInPlainTextBeyondLoopback) {
  WriteServerConfig(dir / "config.json", {{"server", {{"address", "0.0.0.0"}}}});
  ServerProcess public_plain(dir / "server", dir / "config.json");
  EXPECT_THAT(public_plain.Start(),
              HasSubstr("0.0.0.0 is not a loopback address; listening there needs a certificate"));
}

Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }

// A club of three books the three places of a relay on game day 1; the server is stopped and
// started again on the next day, whose first request runs the day end: each entrant finds his
// prize and salary in his mail and claims it, and the club shows what it won. `overrides` are
// laid over the shipped configuration (a shared database).
void ServerProcessTest::BookAClubEventAndLetTheDayEndPayIt(const Json& overrides) {
  // The shipped relay of day 1: event 2, trial 26, three legs, all three needed.
  constexpr const char* kDay1 = "2026-01-01T12:00:00Z";
  constexpr const char* kDay2 = "2026-01-02T12:00:00Z";
  WriteServerConfig(dir / "config.json", overrides);
  server.emplace(dir / "server", dir / "config.json");
  ASSERT_EQ(server->Start(0, {"--start-time", kDay1}), "");

  const std::vector<std::string> names{"Lea", "Bo", "Cy"};
  std::map<std::string, std::unique_ptr<RawClient>> players;
  for (const std::string& name : names) {
    players[name] = Player(name);
    RawClient& who = *players[name];
    BackendEvent reload(events::LoadExits);
    reload.SetString("Ver", "1.05").SetString("UserDev", "linux-" + name);
    ASSERT_FALSE(IsError(who.Send(wire::EventRequest(reload))));
    BackendEvent save(events::SaveExits);
    save.SetString("All", "{}")
        .SetString("Dll", R"({"playerNivel":"25"})")
        .SetString("Ill", "{}")
        .SetString("Sll", "{}");
    ASSERT_FALSE(IsError(who.Send(wire::EventRequest(save))));
  }
  RawClient& lea = *players["Lea"];
  const Json founded = lea.Send(wire::CreateTeamRequest("Club", "Eagles"));
  ASSERT_FALSE(IsError(founded)) << founded.dump();
  const std::string club = founded["team"].value("teamId", std::string());
  for (const char* name : {"Bo", "Cy"}) {
    const Json asked =
        players[name]->Send(wire::EventRequest(BackendEvent(events::RequestClubToJoin).SetString("ClubID", club)));
    ASSERT_FALSE(IsError(asked)) << asked.dump();
    const Json accepted = lea.Send(wire::EventRequest(BackendEvent(events::AcceptDeclineClub)
                                                          .SetString("type", "1")
                                                          .SetString("playerID", ids[name])
                                                          .SetString("ClubID", club)));
    ASSERT_EQ(Data(accepted).value("OK", std::string()), "0") << accepted.dump();
  }

  const std::int64_t day1_ms = ToUnixMillis(*ParseUtcInstant(kDay1));
  const int season = CalendarAt(day1_ms, 2026, 1).season;
  const std::int64_t times[] = {90'000, 150'000, 110'000};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Json booked =
        players[names[i]]->Send(wire::EventRequest(BackendEvent(events::ClubEvent)
                                                       .SetString("ClubID", club)
                                                       .SetLong("Time", times[i])
                                                       .SetString("Day", "1")
                                                       .SetString("Plaza", ToText(static_cast<std::int64_t>(i + 1)))
                                                       .SetString("Team", "0")
                                                       .SetString("IdTrial", "26")
                                                       .SetString("Atheletes", "3")
                                                       .SetString("Type", "3")
                                                       .SetString("Temp", ToText(season))
                                                       .SetString("IdClubEvent", "2")
                                                       .SetString("Need", "3")
                                                       .SetString("Full", "0")));
    ASSERT_FALSE(IsError(booked)) << names[i] << ": " << booked.dump();
    EXPECT_EQ(Data(booked)["OK"].size(), i + 1) << names[i];
  }
  // Booked and nothing paid yet.
  EXPECT_EQ(Data(lea.Send(wire::EventRequest(BackendEvent(events::LoadMail2))))["Mails"], Json::array());
  players.clear();
  EXPECT_EQ(server->Stop(), 0);

  ASSERT_EQ(server->Start(0, {"--start-time", kDay2}), "");
  const ClubEventPrizes first = ClubEventPlacePrizes(1.5, 1);
  for (const std::string& name : names) {
    auto again = Player(name, true);
    const Json mails = Data(again->Send(wire::EventRequest(BackendEvent(events::LoadMail2))))["Mails"];
    ASSERT_EQ(mails.size(), 1u) << name << ": " << mails.dump();
    EXPECT_EQ(mails[0]["IDMail"], "28") << name;
    EXPECT_EQ(mails[0]["FromID"], ToText(first.coins)) << name;
    EXPECT_EQ(mails[0]["PV1"], ToText(first.coins + 10'000)) << name << ": the prize and a level-1 club's salary";
    const std::string mail_id = mails[0]["_id"].value("$oid", std::string());
    const Json claimed = again->Send(wire::EventRequest(BackendEvent(events::ClaimMail2).SetString("IDMail", mail_id)));
    ASSERT_FALSE(IsError(claimed)) << name << ": " << claimed.dump();
    const Json after = Data(again->Send(wire::EventRequest(BackendEvent(events::LoadMail2))))["Mails"];
    ASSERT_EQ(after.size(), 1u) << name;
    EXPECT_EQ(after[0]["Status"], "1") << name << ": claimed";

    BackendEvent reload(events::LoadExits);
    reload.SetString("Ver", "1.05").SetString("UserDev", "linux-" + name);
    const Json club_data = Data(again->Send(wire::EventRequest(reload)))["ClubData"];
    EXPECT_EQ(club_data["LastPrize"], first.coins) << name << ": " << club_data.dump();
    EXPECT_EQ(club_data["LastSalary"], 10'000) << name;
  }
  EXPECT_EQ(server->Stop(), 0);
}

TEST_F(ServerProcessTest, AClubOfThreeBooksAClubEventAndTheDayEndPaysIt) {
  BookAClubEventAndLetTheDayEndPayIt(Json::object());
}

// The same server on a shared PostgreSQL database: no write-ahead log of SQLite's to keep, and
// the day end under its advisory lock.
TEST_F(ServerProcessTest, OnPostgreSQLAClubOfThreeBooksAClubEventAndTheDayEndPaysIt) {
  PostgresServer& postgres = PostgresServer::Shared();
  if (!postgres.running()) GTEST_SKIP() << "no PostgreSQL server could start: " << postgres.error();
  {
    auto admin = SqlDatabase::OpenPostgres(postgres.Connection());
    ASSERT_TRUE(admin.db) << admin.error;
    ASSERT_TRUE(admin.db->ExecuteScript("CREATE SCHEMA server_club_event")) << admin.db->failure();
  }
  BookAClubEventAndLetTheDayEndPayIt(Json{{"database", postgres.Connection("server_club_event")}});
  EXPECT_THAT(server->Log(), HasSubstr("shared database (PostgreSQL)"));
}

// One player mails another through the server: a friend request comes to the other's mailbox as
// a notice with a push, its acceptance comes back the same way, and the day's energy gift to
// all friends reaches the friend once, to be collected.
TEST_F(ServerProcessTest, OnePlayerMailsTheOther) {
  StartServer();
  auto ann = Player("Ann");
  auto bob = Player("Bob");
  auto mails_of = [](RawClient& who) {
    return Data(who.Send(wire::EventRequest(BackendEvent(events::LoadMail2))))["Mails"];
  };
  auto heard = [](RawClient& who, const std::string& code) {
    for (int i = 0; i < 10; ++i) {
      const std::optional<Json> message = who.Next(std::chrono::seconds(5));
      if (!message) return false;
      if (message->value("extCode", std::string()) == code) return true;
    }
    return false;
  };

  bob->pushes.clear();
  const Json asked = ann->Send(wire::EventRequest(
      BackendEvent(events::FriendRequest).SetString("player_id", ids["Bob"]).SetString("message", "hi Bob")));
  ASSERT_FALSE(IsError(asked)) << asked.dump();
  EXPECT_TRUE(heard(*bob, "friendRequestMessage"));
  const Json notice = mails_of(*bob);
  ASSERT_EQ(notice.size(), 1u) << notice.dump();
  EXPECT_EQ(notice[0]["IDMail"], "1");
  EXPECT_EQ(notice[0]["FromID"], "Ann");

  const Json received =
      Data(bob->Send(wire::EventRequest(BackendEvent(events::GetPlayerFriends).SetString("status", "1"))));
  ASSERT_EQ(received["friendsList"].size(), 1u) << received.dump();
  ann->pushes.clear();
  const Json accepted = bob->Send(wire::EventRequest(
      BackendEvent(events::AcceptFriendRequest).SetString("request_id", received["friendsList"][0]["requestid"])));
  ASSERT_FALSE(IsError(accepted)) << accepted.dump();
  EXPECT_TRUE(heard(*ann, "friendAcceptedMessage"));
  const Json answer = mails_of(*ann);
  ASSERT_EQ(answer.size(), 1u) << answer.dump();
  EXPECT_EQ(answer[0]["IDMail"], "2");
  EXPECT_EQ(answer[0]["FromID"], "Bob");

  // The gift twice on one day: one mail.
  for (int i = 0; i < 2; ++i) ASSERT_FALSE(IsError(ann->Send(wire::EventRequest(BackendEvent(events::Energy4all)))));
  const Json shipped = Json::parse(std::ifstream(std::filesystem::path(TRI_RESOURCES_DIR) / "backend" / "config.json"));
  const std::int64_t gift = shipped["friends"]["energyGift"];
  const Json gifts = mails_of(*bob);
  ASSERT_EQ(gifts.size(), 2u) << gifts.dump();
  const Json& energy = gifts[0]["IDMail"] == "3" ? gifts[0] : gifts[1];
  EXPECT_EQ(energy["IDMail"], "3");
  EXPECT_EQ(energy["FromID"], "Ann");
  EXPECT_EQ(energy["PV1"], ToText(gift));
  const Json collected = bob->Send(wire::EventRequest(BackendEvent(events::ClaimAllMail2)));
  EXPECT_EQ(Data(collected)["Energy"], gift) << collected.dump();
  EXPECT_EQ(Data(bob->Send(wire::EventRequest(BackendEvent(events::ClaimAllMail2))))["Energy"], 0) << "collected once";
}

// A guest who takes the alias `alias`, then the home screen.
std::filesystem::path GuestScript(const TempDir& dir, const std::string& alias) {
  const std::filesystem::path file = dir / (alias + ".script");
  std::ofstream(file) << "frames 5\nclick Guess\nframes 2\ntype MainNameField " << alias
                      << "\nclick AliasButton\nframes 2\nshow\n";
  return file;
}

// Real games, each in a process of its own, play against one server as they do against the
// embedded backend.
TEST_F(ServerProcessTest, GamesPlayAgainstTheServerAsAgainstTheEmbeddedBackend) {
  StartServer();
  const std::vector<std::string> aliases{"Kimberly", "Maximus", "Zoella"};
  std::vector<std::thread> players;
  std::vector<GameRun> embedded(aliases.size());
  std::vector<GameRun> served(aliases.size());
  for (std::size_t i = 0; i < aliases.size(); ++i) {
    players.emplace_back([&, i] {
      const std::filesystem::path script = GuestScript(dir, aliases[i]);
      embedded[i] = RunGame(script, dir / ("embedded" + std::to_string(i)), "local");
      served[i] = RunGame(script, dir / ("served" + std::to_string(i)), server->url());
    });
  }
  for (std::thread& player : players) player.join();
  for (std::size_t i = 0; i < aliases.size(); ++i) {
    ASSERT_EQ(embedded[i].exitCode, 0) << embedded[i].errors;
    EXPECT_EQ(served[i].exitCode, 0) << served[i].errors;
    // The alias was taken and the login panel closed; none of the players was refused it.
    EXPECT_THAT(served[i].output, ::testing::Not(HasSubstr("LoginPanel/"))) << aliases[i];
    EXPECT_EQ(served[i].output, embedded[i].output) << aliases[i];
  }
  EXPECT_THAT(server->Health(), HasSubstr("ok connections=0 players=0 "));
}

// A game whose server is not there shows the no-connection message, as the registration of a
// guest does without a network, and does not hang.
TEST_F(ServerProcessTest, AGameWithoutItsServerShowsTheNoConnectionMessage) {
  const std::filesystem::path script = dir / "offline.script";
  std::ofstream(script) << "frames 5\nclick Guess\nframes 2\nshow\n";
  const auto before = std::chrono::steady_clock::now();
  const GameRun run = RunGame(script, dir / "game", "ws://127.0.0.1:" + std::to_string(FreePort()));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.output, HasSubstr("No Internet connection. Check your connection and open the game again."));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

}  // namespace
}  // namespace tri::test
