/*
 * Runs OpenGameBackend on temporary data folders and checks both what it returns and what it
 * leaves stored. The fixture holds the layout, clock, settings and configuration path that are
 * passed to each opening; a test changes these, opens the backend, then looks at the error text,
 * the database file or the rows. Several tests open the backend more than once, and the first one
 * is usually closed by the end of a scope or loop pass, so the next opening starts from stored
 * data alone. StoredTeams reads the rooms back through a separate LocalBackend. Failure cases also
 * check that the data folder or an existing file was left untouched.
 */
#include "app/game_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/sql_database.h"
#include "platform/backend/protocol_client.h"
#include "platform/engine/engine_core.h"
#include "support/postgres_server.h"
#include "support/temp_dir.h"

namespace tri::test {
namespace {

using ::testing::HasSubstr;

// The three ids differ in their last digit alone (d, e, f), so ordering by team_id puts the global
// room first. Tests that look at teams[0] rely on that.
constexpr const char* kGlobalRoom = "5f3a9c1e7b2d4a6f8e0c1b3d";
constexpr const char* kAdminRoomA = "5f3a9c1e7b2d4a6f8e0c1b3e";
constexpr const char* kAdminRoomB = "5f3a9c1e7b2d4a6f8e0c1b3f";

// GoogleTest builds a new fixture for each test, so each one starts with an empty folder, the
// valid configuration below and three room ids: one global and two for administrators.
class GameBackendTest : public ::testing::Test {
 protected:
  GameBackendTest() {
    settings.globalChatRoomId = kGlobalRoom;
    settings.adminChatRoomIds = {kAdminRoomA, kAdminRoomB};
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before an opening can read it. Tests that write their own configuration use the same
    // form, and it replaces this text because ofstream truncates by default.
    std::ofstream(config) << R"({"version": "1.05", "open": "1"})";
  }

  // The teams of a database as the backend keeps them, read through a plain opening of it (no
  // scripts, no rooms made), so a test sees what an earlier opening left behind.
  std::vector<TeamInfo> StoredTeams() {
    LocalBackendOptions options;
    options.databaseFile = layout.backendDatabase();
    auto opened = LocalBackend::Open(options, clock, ScriptTable{});
    // EXPECT is used because ASSERT macros return without a value and so do not compile in a
    // function that returns a vector. The check after it returns an empty list instead of using a
    // null backend.
    EXPECT_TRUE(opened.backend) << opened.error;
    std::vector<TeamInfo> teams;
    if (!opened.backend) return teams;
    std::vector<std::string> ids;
    {
      // The ids are collected first and the statement is destroyed at the end of this block, so
      // the query is finished before the transaction begins on the same backend.
      SqlStatement rows = opened.backend->database().Query("SELECT team_id FROM teams ORDER BY team_id");
      while (rows.Next()) ids.push_back(rows.Text(0));
    }
    opened.backend->Transaction([&](ServerApi& server) {
      for (const std::string& id : ids) {
        if (auto team = server.FindTeam(id)) teams.push_back(*team);
      }
      return true;
    });
    return teams;
  }

  // Must stay the first member: layout and config are initialised from its path, and members are
  // built in order of declaration. Destruction runs in reverse, so the folder outlives them.
  TempDir temp;
  DataDirLayout layout{temp.path()};
  ManualClock clock;
  Settings settings;
  std::filesystem::path config = temp / "config.json";
};

// The value "maybe" for "open" is refused, where the fixture's "1" is accepted. The error has to
// contain the configuration's path, and the database must not have been created by the time the
// opening gives up.
TEST_F(GameBackendTest, AConfigurationThatCannotBeReadStopsTheOpening) {
  std::ofstream(config) << R"({"open": "maybe"})";
  GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
  EXPECT_FALSE(opened.backend);
  EXPECT_NE(opened.error.find(config.string()), std::string::npos) << opened.error;
  EXPECT_FALSE(std::filesystem::exists(layout.backendDatabase())) << "nothing was made in the data folder";
}

TEST_F(GameBackendTest, MakesEveryChatRoomOnceAndKeepsThemAcrossRuns) {
  // The result is local to the loop body, so the first backend is destroyed before the second run
  // opens the same file. The second run therefore finds the three rooms already stored.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
    ASSERT_TRUE(opened.backend) << opened.error;
    EXPECT_TRUE(opened.error.empty());
  }
  const std::vector<TeamInfo> teams = StoredTeams();
  ASSERT_EQ(teams.size(), 3u) << "each room exists once, whatever the number of runs";
  for (const TeamInfo& team : teams) {
    SCOPED_TRACE(team.teamId);
    EXPECT_EQ(team.teamType, "ALL");
    EXPECT_EQ(team.teamName, "ALL");
    EXPECT_EQ(team.ownerId, "") << "a room belongs to no player";
  }
  // Holds because StoredTeams sorts by id and the global room's id is the lowest of the three.
  EXPECT_EQ(teams[0].teamId, kGlobalRoom);
}

// The game joins the global room with its own client and later finds it among its teams by the
// type and the name "ALL"; a chat message sent there comes back to the sender as a push.
TEST_F(GameBackendTest, TheGamesClientJoinsTheGlobalRoomAndHearsItsChat) {
  GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
  ASSERT_TRUE(opened.backend) << opened.error;
  RandomSource random{3};
  Engine engine{clock, random};
  // The client is built on a reference to this connection, so the connection is declared first and
  // is destroyed after the client.
  auto connection = opened.backend->Connect();
  ProtocolClient client{*connection, engine, "Linux", "device-1"};
  // Replies reach their callbacks while frames run, so each batch of requests is followed by a
  // call to this. Three frames of 1/16 second advance the engine by 0.1875 seconds.
  auto run_frames = [&engine] {
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 16);
  };

  // Stays empty until the callback runs, which lets the test tell a reply that did not arrive from
  // one that arrived with errors. The replies below are held the same way.
  std::optional<RegistrationReply> registered;
  client.Register("Ann", "linux-device-1", "secret-of-the-test", [&](const RegistrationReply& r) { registered = r; });
  run_frames();
  ASSERT_TRUE(registered);
  ASSERT_FALSE(registered->hasErrors) << registered->errors.JSON();

  std::optional<TeamReply> joined;
  client.JoinTeam("ALL", kGlobalRoom, [&](const TeamReply& r) { joined = r; });
  run_frames();
  ASSERT_TRUE(joined);
  ASSERT_FALSE(joined->hasErrors) << joined->errors.JSON();

  std::optional<TeamsReply> own;
  client.ListOwnTeams("ALL", [&](const TeamsReply& r) { own = r; });
  std::vector<std::string> heard;
  // The handler is added before the message is sent, so the push cannot arrive unheard. The final
  // comparison is with a whole one-element list, so a message delivered twice would fail too.
  client.onTeamChatMessage.Add([&](const TeamChatMessage& m) { heard.push_back(m.entry.message); });
  client.SendTeamChat(kGlobalRoom, "Hola a todos", [](const BackendReply&) {});
  run_frames();
  ASSERT_TRUE(own);
  ASSERT_FALSE(own->hasErrors) << own->errors.JSON();
  ASSERT_EQ(own->teams.size(), 1u);
  EXPECT_EQ(own->teams[0].teamId, kGlobalRoom);
  EXPECT_EQ(own->teams[0].teamName, "ALL");
  EXPECT_EQ(heard, std::vector<std::string>{"Hola a todos"});
}

// The administrators' rooms admit only the accounts the backend's configuration names; the
// global room admits everyone.
TEST_F(GameBackendTest, OnlyTheConfiguredAdministratorsEnterTheAdministratorsRooms) {
  // The id is known once the account has been created, so a first opening makes both accounts and
  // the configuration naming the administrator is written afterwards for a second opening.
  std::string admin_id;
  {
    GameBackendOpenResult first = OpenGameBackend(layout, settings, clock, config);
    ASSERT_TRUE(first.backend) << first.error;
    first.backend->Transaction([&admin_id](ServerApi& server) {
      auto account = server.CreateAccount("Staff", "linux-staff", "secret-of-the-test");
      if (account) admin_id = account->playerId;
      return account.ok() && server.CreateAccount("Player", "linux-player", "secret-of-the-test").ok();
    });
  }
  ASSERT_FALSE(admin_id.empty());
  // The pieces join into {"privilegedRole": "4817", "administrators": ["<admin_id>"]}. The room
  // settings come from the fixture's settings, not from this text.
  std::ofstream(config) << R"({"privilegedRole": "4817", "administrators": [")" << admin_id << R"("]})";
  GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
  ASSERT_TRUE(opened.backend) << opened.error;
  opened.backend->Transaction([&](ServerApi& server) {
    const std::string player_id = server.FindPlayerByUserName("linux-player")->playerId;
    EXPECT_EQ(server.PlayerRole(admin_id), "4817");
    EXPECT_EQ(server.PlayerRole(player_id), "");
    for (const char* room : {kAdminRoomA, kAdminRoomB}) {
      EXPECT_TRUE(server.MayEnterTeam(room, admin_id)) << room;
      EXPECT_FALSE(server.MayEnterTeam(room, player_id)) << room;
      // The refusal is checked as a whole object, so an additional error key would fail the
      // comparison. It shows that JoinTeam applies the same rule as MayEnterTeam.
      EXPECT_EQ(server.JoinTeam(player_id, "ALL", room).errors(), (nlohmann::ordered_json{{"teamId", "NOT_ALLOWED"}}));
    }
    EXPECT_TRUE(server.JoinTeam(player_id, "ALL", kGlobalRoom).ok());
    return true;
  });
}

// A configuration that names a PostgreSQL database puts the backend's data there and makes no
// file in the data folder; one that cannot be reached stops the opening with the reason.
TEST_F(GameBackendTest, TheDatabaseOfTheConfigurationHoldsTheDataInsteadOfTheDataFolder) {
  // The host is a path under the temporary folder where nothing exists. libpq takes a host
  // starting with a slash as a socket directory, so the connection fails locally, without any name
  // lookup.
  std::ofstream(config) << R"({"database": "host=)" << (temp / "no-server").string() << R"( user=tri"})";
  GameBackendOpenResult unreachable = OpenGameBackend(layout, settings, clock, config);
  EXPECT_FALSE(unreachable.backend);
  EXPECT_THAT(unreachable.error, HasSubstr("cannot connect to the backend database"));
  EXPECT_FALSE(std::filesystem::exists(layout.backendDatabase()));

  PostgresServer& server = PostgresServer::Shared();
  // The unreachable case above needs no server and has been checked by now; the rest of the test
  // is skipped where PostgreSQL cannot run.
  if (!server.running()) GTEST_SKIP() << "PostgreSQL cannot start here: " << server.error();
  {
    auto admin = SqlDatabase::OpenPostgres(server.Connection());
    ASSERT_TRUE(admin.db) << admin.error;
    // CREATE SCHEMA without IF NOT EXISTS fails when the schema is already there, so on this
    // shared server the name must not be used by another test.
    ASSERT_TRUE(admin.db->ExecuteScript("CREATE SCHEMA game_backend")) << admin.db->failure();
  }
  // Built with the JSON library so that quotes or backslashes in the connection string are
  // escaped.
  std::ofstream(config) << nlohmann::json{{"database", server.Connection("game_backend")}}.dump();
  for (int run = 1; run <= 2; ++run) {
    GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
    ASSERT_TRUE(opened.backend) << opened.error;
  }
  EXPECT_FALSE(std::filesystem::exists(layout.backendDatabase())) << "nothing in the data folder";
  // StoredTeams would open the file in the data folder, so the rooms are counted through a direct
  // connection to the schema instead.
  auto stored = SqlDatabase::OpenPostgres(server.Connection("game_backend"));
  ASSERT_TRUE(stored.db) << stored.error;
  SqlStatement rooms = stored.db->Query("SELECT COUNT(*) FROM teams");
  ASSERT_TRUE(rooms.Next());
  EXPECT_EQ(rooms.Int(0), 3) << "each chat room once, in the shared database";
}

// The kind must match exactly: an empty string, a capital letter or a trailing space is refused.
// The error also has to name "local", the kind that is accepted.
TEST_F(GameBackendTest, RefusesEveryBackendKindButLocalWithoutTouchingTheDataFolder) {
  struct Case {
    std::string kind;
    std::string shown;  // how the error line quotes it
  };
  // Each case pairs a kind with its quoted form. A quote and a line break inside the kind appear
  // as the escapes \" and \n, which keeps the error on one line; the kind of 1,048,576 letters is
  // cut to its first 40, followed by "..." after the closing quote.
  for (const Case& c : {Case{"", "\"\""}, Case{"remote", "\"remote\""}, Case{"Local", "\"Local\""},
                        Case{"local ", "\"local \""}, Case{"lo\"cal\nx", "\"lo\\\"cal\\nx\""},
                        Case{std::string(1 << 20, 'x'), "\"" + std::string(40, 'x') + "\"..."}}) {
    SCOPED_TRACE(c.shown);
    settings.backend = c.kind;
    GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
    EXPECT_FALSE(opened.backend);
    EXPECT_THAT(opened.error, HasSubstr("unknown backend " + c.shown));
    EXPECT_THAT(opened.error, HasSubstr("\"local\""));
    EXPECT_EQ(opened.error.find('\n'), std::string::npos) << "the error stays one line";
    EXPECT_FALSE(std::filesystem::exists(layout.backendDatabase()));
  }
}

TEST_F(GameBackendTest, ADatabaseThatCannotBeOpenedIsAnErrorAndIsLeftAsItWas) {
  {
    SCOPED_TRACE("a folder in the database's place");
    // Creates the parent folders too, which the second block needs in order to write its file at
    // the same path.
    std::filesystem::create_directories(layout.backendDatabase());
    GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
    EXPECT_FALSE(opened.backend);
    EXPECT_THAT(opened.error, HasSubstr(layout.backendDatabase().string()));
    EXPECT_TRUE(std::filesystem::is_directory(layout.backendDatabase()));
    // Removes the empty folder so that a file can take its place. std::filesystem::remove fails on
    // a folder with contents, so this also relies on the failed opening having put nothing inside.
    std::filesystem::remove(layout.backendDatabase());
  }
  {
    SCOPED_TRACE("a file that is no database");
    const std::string text = "these are somebody's notes, not a database\n";
    std::ofstream(layout.backendDatabase(), std::ios::binary) << text;
    GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
    EXPECT_FALSE(opened.backend);
    EXPECT_THAT(opened.error, HasSubstr(layout.backendDatabase().string()));
    // Comparing the full bytes shows that the refused file was neither replaced nor given a
    // database header.
    EXPECT_EQ(ReadBytes(layout.backendDatabase()), text);
  }
}

// A database file there already is opened while the configuration is read, so whatever the
// configuration says must still decide: a faulty configuration is the error reported, and one
// that names another database leaves the file as it was, also a file that is no database.
TEST_F(GameBackendTest, TheConfigurationDecidesOverADatabaseFileThereAlready) {
  {
    GameBackendOpenResult first = OpenGameBackend(layout, settings, clock, config);
    ASSERT_TRUE(first.backend) << first.error;
  }
  // Read after the scope above has closed the backend, so these bytes are the finished database.
  // They serve as the expected content in the loop and are put back at the end.
  const std::string stored = ReadBytes(layout.backendDatabase());
  const std::string no_database = "these are somebody's notes, not a database\n";
  struct Case {
    const char* what;
    std::string configuration;
    std::string error;
  };
  const Case cases[] = {
      {"a faulty configuration", R"({"open": "maybe"})", config.string()},
      {"another database", R"({"database": "host=)" + (temp / "no-server").string() + R"( user=tri"})",
       "cannot connect to the backend database"},
  };
  // Two files and two configurations give four openings, all of which must fail. Each file is
  // written once for both configurations, so the second case also depends on the first having left
  // it unchanged.
  for (const std::string& file : {stored, no_database}) {
    std::ofstream(layout.backendDatabase(), std::ios::binary | std::ios::trunc) << file;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (file == stored ? " over the stored database" : " over another file"));
      std::ofstream(config, std::ios::trunc) << c.configuration;
      GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
      EXPECT_FALSE(opened.backend);
      EXPECT_THAT(opened.error, HasSubstr(c.error));
      EXPECT_EQ(ReadBytes(layout.backendDatabase()), file);
    }
  }
  // The loop ends with the notes text in the database's place, so the stored bytes and a valid
  // configuration are restored before the opening that should succeed.
  std::ofstream(layout.backendDatabase(), std::ios::binary | std::ios::trunc) << stored;
  std::ofstream(config, std::ios::trunc) << R"({"version": "1.05", "open": "1"})";
  GameBackendOpenResult again = OpenGameBackend(layout, settings, clock, config);
  ASSERT_TRUE(again.backend) << again.error;
  EXPECT_EQ(StoredTeams().size(), 3u) << "the rooms of the first opening, read from the file opened early";
}

TEST_F(GameBackendTest, ARoomThatCannotBeMadeIsAnErrorNamingItAndNoRoomIsMade) {
  struct Case {
    const char* what;
    std::string global;
    std::vector<std::string> admins;
    std::string named;  // the room the error names
  };
  // A huge id is named by its start alone, so the error stays a line to read.
  const std::string too_long(1 << 20, 'a');
  // In the second case two valid ids stand before the empty one, so an empty StoredTeams
  // afterwards shows that those rooms were not kept either. The expected name is "" for an empty
  // id and the first 40 letters plus "..." for the long one.
  for (const Case& c : {Case{"no global room", "", {kAdminRoomA}, "\"\""},
                        Case{"an empty administrators' room", kGlobalRoom, {kAdminRoomA, ""}, "\"\""},
                        Case{"an id too long", kGlobalRoom, {too_long}, "\"" + std::string(40, 'a') + "\"..."}}) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps one case's database from affecting the next. StoredTeams
    // follows because it reads layout, while config stays in the fixture's own folder.
    TempDir folder;
    layout.root = folder.path();
    settings.globalChatRoomId = c.global;
    settings.adminChatRoomIds = c.admins;
    GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
    EXPECT_FALSE(opened.backend);
    EXPECT_THAT(opened.error, HasSubstr("chat room " + c.named));
    // A limit far below the 1,048,576 letters of the long id, so the error cannot contain it in
    // full.
    EXPECT_LT(opened.error.size(), 300u);
    EXPECT_TRUE(StoredTeams().empty()) << "the rooms are made all together or not at all";
  }
}

// An administrators' room id that some other team of the backend already has (a club, say)
// cannot become a chat room; the club is left alone.
TEST_F(GameBackendTest, ARoomIdTakenByAnotherKindOfTeamIsAnError) {
  {
    LocalBackendOptions options;
    options.databaseFile = layout.backendDatabase();
    auto opened = LocalBackend::Open(options, clock, ScriptTable{});
    ASSERT_TRUE(opened.backend) << opened.error;
    // The club takes the last of the three configured ids. The single team found at the end
    // therefore shows that the other two rooms, whose ids were free, were not made.
    ASSERT_TRUE(opened.backend->Transaction(
        [](ServerApi& server) { return server.EnsureTeam(kAdminRoomB, "Club", "Los Rápidos").ok(); }));
  }
  GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, config);
  EXPECT_FALSE(opened.backend);
  EXPECT_THAT(opened.error, HasSubstr(std::string("chat room \"") + kAdminRoomB + "\""));
  const std::vector<TeamInfo> teams = StoredTeams();
  ASSERT_EQ(teams.size(), 1u);
  EXPECT_EQ(teams[0].teamType, "Club");
  EXPECT_EQ(teams[0].teamName, "Los Rápidos");
}

// A start over a database that holds the configuration's roles, the scripts' leaderboards and
// every chat room already writes nothing: each start would otherwise rewrite the same rows. A
// configuration that changes the role still reaches the accounts and the rooms.
TEST_F(GameBackendTest, AStartOverStoredRowsThatMatchWritesNothingAndAChangeIsStillStored) {
  std::string admin_id;
  std::string blocked_id;
  {
    GameBackendOpenResult first = OpenGameBackend(layout, settings, clock, config);
    ASSERT_TRUE(first.backend) << first.error;
    first.backend->Transaction([&](ServerApi& server) {
      auto admin = server.CreateAccount("Staff", "linux-staff", "secret-of-the-test");
      auto blocked = server.CreateAccount("Cheat", "linux-cheat", "secret-of-the-test");
      if (admin) admin_id = admin->playerId;
      if (blocked) blocked_id = blocked->playerId;
      return admin.ok() && blocked.ok();
    });
  }
  ASSERT_FALSE(admin_id.empty());
  // Writes both roles with one account each and varies the privileged role alone. It captures the
  // ids by reference, so it must be called after the first opening has filled them in.
  auto configure = [&](const std::string& role) {
    std::ofstream(config) << R"({"privilegedRole": ")" << role << R"(", "administrators": [")" << admin_id
                          << R"("], "blockedRole": "9352", "blockedAccounts": [")" << blocked_id << R"("]})";
  };
  configure("4817");
  // This opening stores the roles for the two accounts. The result is a temporary, so the backend
  // is closed again at the end of the statement and the rows are settled before the baseline is
  // taken.
  ASSERT_TRUE(OpenGameBackend(layout, settings, clock, config).backend);

  // Another connection's data version moves with every commit that changed the file.
  auto watcher = SqlDatabase::Open(layout.backendDatabase(), std::chrono::milliseconds(1000));
  ASSERT_TRUE(watcher.db) << watcher.error;
  // The statement is destroyed on return, so the watcher holds no read open while the backend
  // starts. A missing row gives -1.
  auto data_version = [&] {
    SqlStatement row = watcher.db->Query("PRAGMA data_version");
    return row.Next() ? row.Int(0) : -1;
  };
  const std::int64_t before = data_version();
  {
    GameBackendOpenResult again = OpenGameBackend(layout, settings, clock, config);
    ASSERT_TRUE(again.backend) << again.error;
  }
  EXPECT_EQ(data_version(), before) << "the start rewrote rows that were already as stored";

  configure("5000");
  GameBackendOpenResult changed = OpenGameBackend(layout, settings, clock, config);
  ASSERT_TRUE(changed.backend) << changed.error;
  // Proves that the watcher does notice a commit; without this, the equality above could pass with
  // a counter that does not move.
  EXPECT_NE(data_version(), before);
  changed.backend->Transaction([&](ServerApi& server) {
    EXPECT_EQ(server.PlayerRole(admin_id), "5000");
    EXPECT_EQ(server.PlayerRole(blocked_id), "9352");
    // Entry must follow the new role: the administrator, now with "5000", still gets in, so the
    // rooms cannot have kept the former "4817" as their condition. The blocked account's role is
    // unchanged and it stays out.
    for (const char* room : {kAdminRoomA, kAdminRoomB}) {
      EXPECT_TRUE(server.MayEnterTeam(room, admin_id)) << room;
      EXPECT_FALSE(server.MayEnterTeam(room, blocked_id)) << room;
    }
    return true;
  });
}

}  // namespace
}  // namespace tri::test
