#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

#include "localbackend/password_hash.h"
#include "localbackend/sql_database.h"
#include "support/temp_dir.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class AccountsTest : public BackendTest {
 protected:
  void SetUp() override { Open(); }
};

TEST_F(AccountsTest, RegistrationCreatesANewPlayerAndAuthenticatesTheSession) {
  TestConnection client(*backend);
  const Json reply = client.Register("linux-device-1");
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(reply["newPlayer"], true);
  EXPECT_EQ(reply["displayName"], "");
  const std::string id = reply["userId"];
  EXPECT_EQ(id.size(), 24u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(client.playerId(), id);

  const Json details = client.Send(wire::AccountDetailsRequest());
  EXPECT_EQ(details["userId"], id);
}

TEST_F(AccountsTest, AuthenticationComparesUserNamesLowerCased) {
  TestConnection first(*backend);
  const std::string id = first.SignUp("Linux-GC-Player7");

  TestConnection second(*backend);
  const Json reply = second.Login("linux-gc-player7");
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(reply["userId"], id);
  EXPECT_EQ(reply["newPlayer"], false);
  EXPECT_FALSE(reply.contains("scriptData")) << "no login hook, no script data";
  EXPECT_EQ(second.playerId(), id);
}

TEST_F(AccountsTest, WrongPasswordAndUnknownUserAreRefusedAlike) {
  TestConnection owner(*backend);
  owner.SignUp("linux-abc");

  TestConnection client(*backend);
  for (const Json& reply : {client.Login("linux-abc", "not-the-password"), client.Login("linux-nobody")}) {
    EXPECT_EQ(Errors(reply), (Json{{"DETAILS", "UNRECOGNISED"}})) << reply.dump();
  }
  EXPECT_EQ(client.playerId(), "") << "a refused login leaves the session unauthenticated";
  EXPECT_EQ(Errors(client.Send(wire::AccountDetailsRequest())), (Json{{"authentication", "NOTAUTHORIZED"}}));
}

TEST_F(AccountsTest, DuplicateUserNameIsTakenWhateverItsCase) {
  TestConnection first(*backend);
  first.SignUp("linux-dup");

  TestConnection second(*backend);
  const Json reply = second.Register("LINUX-DUP", "", "another-password");
  EXPECT_EQ(Errors(reply), (Json{{"USERNAME", "TAKEN"}}));
  EXPECT_EQ(second.playerId(), "");

  SqlStatement count = backend->database().Query("SELECT COUNT(*) FROM players");
  ASSERT_TRUE(count.Next());
  EXPECT_EQ(count.Int(0), 1);
}

TEST_F(AccountsTest, RegisteringAnExistingAccountWithItsPasswordLogsInAsNotNew) {
  TestConnection first(*backend);
  const std::string id = first.SignUp("linux-again");

  TestConnection second(*backend);
  const Json reply = second.Register("linux-again");
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(reply["newPlayer"], false);
  EXPECT_EQ(reply["userId"], id);
}

TEST_F(AccountsTest, RegistrationRefusesMissingAndEmptyFields) {
  TestConnection client(*backend);
  const struct {
    Json request;
    Json errors;
  } cases[] = {
      {wire::RegistrationRequest("", "", kTestPassword), {{"USERNAME", "REQUIRED"}}},
      {wire::RegistrationRequest("", "linux-x", ""), {{"PASSWORD", "REQUIRED"}}},
      {{{"@class", "RegistrationRequest"}, {"password", kTestPassword}}, {{"userName", "REQUIRED"}}},
      {{{"@class", "RegistrationRequest"}, {"userName", 42}, {"password", kTestPassword}}, {{"userName", "INVALID"}}},
      {wire::RegistrationRequest("", std::string(129, 'u'), kTestPassword), {{"USERNAME", "INVALID"}}},
      {wire::RegistrationRequest("", "linux-x", std::string(129, 'p')), {{"PASSWORD", "INVALID"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Errors(client.Send(c.request)), c.errors) << c.request.dump();
  SqlStatement count = backend->database().Query("SELECT COUNT(*) FROM players");
  ASSERT_TRUE(count.Next());
  EXPECT_EQ(count.Int(0), 0);
}

TEST_F(AccountsTest, ChangeOfDetailsRenamesAndMovesTheLogin) {
  TestConnection client(*backend);
  const std::string id = client.SignUp("linux-device-9");

  BackendClient::UserDetails alias;
  alias.displayName = "Marta";
  ASSERT_FALSE(IsError(client.Send(wire::ChangeUserDetailsRequest(alias))));
  EXPECT_EQ(client.Send(wire::AccountDetailsRequest())["displayName"], "Marta");

  // The game-services migration: the account takes the new login name and password.
  BackendClient::UserDetails login;
  login.userName = "Linux-GC-42";
  login.newPassword = "new-password-2";
  ASSERT_FALSE(IsError(client.Send(wire::ChangeUserDetailsRequest(login))));

  TestConnection later(*backend);
  EXPECT_TRUE(IsError(later.Login("linux-device-9", "new-password-2"))) << "the old name is gone";
  EXPECT_TRUE(IsError(later.Login("linux-gc-42"))) << "the old password is gone";
  const Json reply = later.Login("linux-gc-42", "new-password-2");
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(reply["userId"], id);
  EXPECT_EQ(reply["displayName"], "Marta");
}

TEST_F(AccountsTest, ChangeOfUserNameToOneTakenChangesNothing) {
  TestConnection other(*backend);
  other.SignUp("linux-taken");
  TestConnection client(*backend);
  client.SignUp("linux-mine");

  // Both fields in one request: the refused user name keeps the display name unchanged too.
  BackendClient::UserDetails details;
  details.displayName = "Renamed";
  details.userName = "LINUX-TAKEN";
  EXPECT_EQ(Errors(client.Send(wire::ChangeUserDetailsRequest(details))), (Json{{"USERNAME", "TAKEN"}}));
  EXPECT_EQ(client.Send(wire::AccountDetailsRequest())["displayName"], "");
  EXPECT_FALSE(IsError(TestConnection(*backend).Login("linux-mine")));
}

// Nobody may write in chat under another player's name: a display name another player holds is
// refused whatever its case and the white space around it, at a change and at registration. A
// player may change the case of their own name, and players without a name do not collide.
TEST_F(AccountsTest, ADisplayNameAnotherPlayerHoldsIsRefused) {
  TestConnection ann(*backend);
  ann.SignUp("linux-ann", "Ann Marie");
  TestConnection bob(*backend);
  bob.SignUp("linux-bob");
  TestConnection nameless(*backend);
  nameless.SignUp("linux-nameless");

  const Json taken{{"DISPLAYNAME", "TAKEN"}};
  for (const char* name : {"Ann Marie", "ann marie", "ANN MARIE", "  Ann Marie\t",
                           "\xc2\xa0"
                           "ann MARIE"}) {
    BackendClient::UserDetails details;
    details.displayName = name;
    EXPECT_EQ(Errors(bob.Send(wire::ChangeUserDetailsRequest(details))), taken) << name;
  }
  EXPECT_EQ(bob.Send(wire::AccountDetailsRequest())["displayName"], "");
  EXPECT_EQ(Errors(TestConnection(*backend).Register("linux-carl", "aNN mARIE")), taken);
  EXPECT_TRUE(IsError(TestConnection(*backend).Login("linux-carl"))) << "the refused registration made no account";

  BackendClient::UserDetails own;
  own.displayName = "ANN MARIE";
  EXPECT_FALSE(IsError(ann.Send(wire::ChangeUserDetailsRequest(own))));
  BackendClient::UserDetails other;
  other.displayName = "Bob";
  EXPECT_FALSE(IsError(bob.Send(wire::ChangeUserDetailsRequest(other))));
  EXPECT_FALSE(IsError(TestConnection(*backend).Register("linux-dora"))) << "empty names do not collide";
}

// Names compare by what a reader sees: a look-alike of a held name is taken, and a name with
// characters nobody sees (or none at all) is no name, at a change and at registration.
TEST_F(AccountsTest, LookAlikesOfAHeldNameAndInvisibleNamesAreRefused) {
  TestConnection admin(*backend);
  admin.SignUp("linux-admin", "Admin");
  TestConnection bob(*backend);
  bob.SignUp("linux-bob");

  const Json taken{{"DISPLAYNAME", "TAKEN"}};
  const Json invalid{{"DISPLAYNAME", "INVALID"}};
  const std::pair<const char*, Json> cases[] = {
      {"\u0391dmin", taken},       // Greek capital alpha
      {"\u0410dmin", taken},       // Cyrillic capital a
      {"\uFF21dmin", taken},       // full-width A
      {"\u0430DM\u0456N", taken},  // Cyrillic a and i, capitals
      {"Ad\u200Bmin", invalid},    // zero-width space
      {"Admin\u200D", invalid},    // zero-width joiner
      {"Ad\u00ADmin", invalid},    // soft hyphen
      {"\u202EnimdA", invalid},    // right-to-left override
      {"Ad\u2067min", invalid},    // right-to-left isolate
      {"Ad\u001Bmin", invalid},    // control character
      {"", invalid},
      {"   ", invalid},
  };
  int registrations = 0;
  for (const auto& [name, error] : cases) {
    BackendClient::UserDetails details;
    details.displayName = name;
    EXPECT_EQ(Errors(bob.Send(wire::ChangeUserDetailsRequest(details))), error) << name;
    // An account may be registered without a name, and is asked for one afterwards.
    const std::string user_name = "linux-carl-" + std::to_string(++registrations);
    EXPECT_EQ(Errors(TestConnection(*backend).Register(user_name, name)), name[0] == '\0' ? Json() : error) << name;
  }
  EXPECT_EQ(bob.Send(wire::AccountDetailsRequest())["displayName"], "");
}

// The keys names are compared by are made by the program: rows an earlier program stored with
// its own keys get today's at the next start, so a look-alike of an old name is taken too.
TEST_F(AccountsTest, StoredNameKeysAreRemadeWhenTheBackendOpens) {
  TestConnection admin(*backend);
  admin.SignUp("linux-admin", "Admin");
  ASSERT_TRUE(backend->database().Execute("UPDATE players SET display_name_key = 'admin'"));
  Reopen();
  TestConnection bob(*backend);
  bob.SignUp("linux-bob");
  BackendClient::UserDetails details;
  details.displayName = "\u0410dmin";
  EXPECT_EQ(Errors(bob.Send(wire::ChangeUserDetailsRequest(details))), (Json{{"DISPLAYNAME", "TAKEN"}}));
}

// A password is hashed thousands of times at every login, so one past the limit is refused
// before any hashing: at registration, as a new password, and at login.
TEST_F(AccountsTest, OverlongPasswordsAreRefused) {
  const std::string longest(128, 'p');
  const std::string too_long(129, 'p');
  TestConnection client(*backend);
  ASSERT_FALSE(IsError(client.Register("linux-long", "", longest)));
  ASSERT_FALSE(IsError(TestConnection(*backend).Login("linux-long", longest)));

  BackendClient::UserDetails details;
  details.newPassword = too_long;
  EXPECT_EQ(Errors(client.Send(wire::ChangeUserDetailsRequest(details))), (Json{{"PASSWORD", "INVALID"}}));
  EXPECT_FALSE(IsError(TestConnection(*backend).Login("linux-long", longest))) << "the password stayed";

  // An account whose stored password is longer (no request can store one) cannot be logged into.
  const PasswordHash hash = HashPassword(too_long, 50);
  ASSERT_TRUE(
      backend->database().Execute("UPDATE players SET password_salt = $1, password_hash = $2, password_rounds = $3",
                                  hash.saltHex, hash.hashHex, hash.iterations));
  EXPECT_EQ(Errors(TestConnection(*backend).Login("linux-long", too_long)), (Json{{"DETAILS", "UNRECOGNISED"}}));
}

TEST_F(AccountsTest, ADamagedRoundsCountRefusesTheLoginAtOnce) {
  ASSERT_FALSE(IsError(TestConnection(*backend).Register("linux-damaged", "", "secret-1")));
  for (std::int64_t rounds : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{1} << 40}) {
    SCOPED_TRACE(rounds);
    ASSERT_TRUE(backend->database().Execute("UPDATE players SET password_rounds = $1", rounds));
    EXPECT_EQ(Errors(TestConnection(*backend).Login("linux-damaged", "secret-1")), (Json{{"DETAILS", "UNRECOGNISED"}}));
  }
}

TEST_F(AccountsTest, PasswordsAreStoredOnlyAsSaltedHashes) {
  TestConnection a(*backend);
  a.SignUp("linux-one");
  TestConnection b(*backend);
  b.SignUp("linux-two");

  std::vector<std::pair<std::string, std::string>> stored;
  {
    SqlStatement rows = backend->database().Query("SELECT password_salt, password_hash FROM players");
    while (rows.Next()) stored.emplace_back(rows.Text(0), rows.Text(1));
  }
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_NE(stored[0].first, stored[1].first) << "every account has its own salt";
  EXPECT_NE(stored[0].second, stored[1].second) << "the same password hashes differently";

  backend.reset();  // the file holds everything now
  for (const char* suffix : {"", "-wal"}) {
    const std::string bytes = ReadBytes(databaseFile().string() + suffix);
    EXPECT_EQ(bytes.find(kTestPassword), std::string::npos) << "the password is in the file " << suffix;
  }
}

TEST_F(AccountsTest, RequestsBeforeAuthenticationAreNotAuthorized) {
  TestConnection client(*backend);
  const Json requests[] = {
      wire::AccountDetailsRequest(),
      wire::EventRequest(BackendEvent("Anything")),
      wire::LeaderboardDataRequest("Level", 10),
      wire::CreateTeamRequest("Club", "Name"),
      wire::SendTeamChatMessageRequest("5f3a9c1e7b2d4a6f8e0c1b3d", "hello"),
  };
  for (const Json& request : requests) {
    EXPECT_EQ(Errors(client.Send(request)), (Json{{"authentication", "NOTAUTHORIZED"}})) << request.dump();
  }
}

TEST_F(AccountsTest, SessionsOfOneBackendAreSeparate) {
  TestConnection a(*backend);
  TestConnection b(*backend);
  const std::string id_a = a.SignUp("linux-a", "Ann");
  const std::string id_b = b.SignUp("linux-b", "Bob");
  EXPECT_NE(id_a, id_b);
  EXPECT_EQ(a.Send(wire::AccountDetailsRequest())["displayName"], "Ann");
  EXPECT_EQ(b.Send(wire::AccountDetailsRequest())["displayName"], "Bob");
}

TEST_F(AccountsTest, AccountsSurviveAReopen) {
  std::string id;
  {
    TestConnection client(*backend);
    id = client.SignUp("linux-keep", "Kept");
  }
  Reopen();
  TestConnection client(*backend);
  const Json reply = client.Login("linux-keep");
  EXPECT_EQ(reply["userId"], id);
  EXPECT_EQ(reply["displayName"], "Kept");
}

TEST_F(AccountsTest, ConnectionThatOutlivesItsBackendAnswersAnError) {
  TestConnection client(*backend);
  client.SignUp("linux-late");
  backend.reset();
  EXPECT_EQ(Errors(client.Send(wire::AccountDetailsRequest())), (Json{{"error", "backend closed"}}));
}

// Each assignment leaves the role with exactly the accounts it names that exist, whatever held
// it before; an account named twice holds it once, and an unknown one is passed over.
TEST_F(AccountsTest, AssigningARoleLeavesItWithExactlyTheNamedAccounts) {
  std::vector<std::string> ids;
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    for (const char* name : {"linux-a", "linux-b", "linux-c"}) {
      auto account = server.CreateAccount(name, name, kTestPassword);
      if (!account) return false;
      ids.push_back(account->playerId);
    }
    return true;
  }));
  const std::string &a = ids[0], &b = ids[1], &c = ids[2];
  const struct {
    std::vector<std::string> named;
    std::vector<std::string> holders;
  } steps[] = {
      {{a, b}, {a, b}}, {{b, b}, {b}}, {{c, "no-such-account"}, {c}}, {{}, {}}, {{a, c}, {a, c}},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) { return server.AssignRole("4817", step.named).ok(); }));
    std::vector<std::string> holders;
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      for (const std::string& id : ids) {
        if (server.PlayerRole(id) == "4817") holders.push_back(id);
      }
      return true;
    }));
    EXPECT_EQ(holders, step.holders) << ::testing::PrintToString(step.named);
  }
}

// A login's password is checked before its transaction, and the transaction reads the account
// again: the check counts only while the account still holds the record it was made against.
TEST_F(AccountsTest, APasswordCheckedBeforeTheTransactionCountsOnlyForTheRecordItChecked) {
  const std::string id = TestConnection(*backend).SignUp("linux-early");
  struct Step {
    const char* prepared;   // the password checked before the transaction
    const char* changedTo;  // the password the account takes inside it, before the login ("" none)
    const char* login;
    bool accepted;
  };
  for (const Step& step :
       {Step{kTestPassword, "", kTestPassword, true}, Step{"wrong", "", "wrong", false},
        Step{"wrong", "", kTestPassword, true}, Step{kTestPassword, "other-pass", kTestPassword, false},
        Step{"other-pass", "other-pass", "other-pass", true}, Step{"other-pass", "third-pass", "third-pass", true}}) {
    SCOPED_TRACE(std::string(step.prepared) + " / " + step.changedTo + " / " + step.login);
    ASSERT_TRUE(backend->Transaction([](ServerApi& server) {
      return server.SetPassword(server.FindPlayerByUserName("linux-early")->playerId, kTestPassword).ok();
    }));
    bool accepted = false;
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      server.PreparePassword("linux-early", step.prepared, false);
      if (*step.changedTo != '\0' && !server.SetPassword(id, step.changedTo).ok()) return false;
      accepted = server.CheckLogin("linux-early", step.login).ok();
      server.DropPreparedPassword();
      return true;
    }));
    EXPECT_EQ(accepted, step.accepted);
  }
}

// A registration's hash is made before its transaction; it may serve one account only, and only
// for the password it was made of.
TEST_F(AccountsTest, AHashMadeBeforeTheTransactionServesOneAccountOfItsPassword) {
  ASSERT_TRUE(backend->Transaction([](ServerApi& server) {
    server.PreparePassword("linux-new-1", kTestPassword, true);
    const bool made = server.CreateAccount("", "linux-new-1", kTestPassword).ok() &&
                      server.CreateAccount("", "linux-new-2", kTestPassword).ok() &&
                      server.CreateAccount("", "linux-new-3", "another-pass").ok();
    server.DropPreparedPassword();
    return made;
  }));
  std::vector<std::string> salts;
  {
    SqlStatement rows = backend->database().Query("SELECT password_salt FROM players ORDER BY user_name_key");
    while (rows.Next()) salts.push_back(rows.Text(0));
  }
  ASSERT_EQ(salts.size(), 3u);
  EXPECT_NE(salts[0], salts[1]) << "two accounts share one salt";
  EXPECT_NE(salts[1], salts[2]);
  for (const auto& [user, password] : {std::pair{"linux-new-1", kTestPassword}, std::pair{"linux-new-2", kTestPassword},
                                       std::pair{"linux-new-3", "another-pass"}}) {
    SCOPED_TRACE(user);
    EXPECT_FALSE(IsError(TestConnection(*backend).Login(user, password)));
    EXPECT_TRUE(IsError(TestConnection(*backend).Login(user, kTestPassword + std::string("x"))));
  }
}

// Workers of one server, each with its own backend on the one file and taking turns to write,
// log in and register at once: every right password is let in as its own account, every wrong
// one and every unknown name refused, and every new name is made once.
TEST_F(AccountsTest, ConcurrentLoginsAndRegistrationsOnSeveralWorkers) {
  constexpr int kWorkers = 4;
  constexpr int kRounds = 6;
  std::vector<std::string> ids;
  for (int w = 0; w < kWorkers; ++w) ids.push_back(TestConnection(*backend).SignUp("linux-w" + std::to_string(w)));
  const std::vector<std::unique_ptr<LocalBackend>> workers = OpenWorkers(kWorkers);
  ASSERT_EQ(workers.size(), static_cast<std::size_t>(kWorkers));
  std::vector<std::vector<std::string>> faults(kWorkers);
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkers; ++w) {
    threads.emplace_back([&, w] {
      auto fault = [&](const std::string& what, const Json& reply) { faults[w].push_back(what + ": " + reply.dump()); };
      for (int round = 0; round < kRounds; ++round) {
        const std::string mine = "linux-w" + std::to_string(w);
        const std::string other = "linux-w" + std::to_string((w + 1) % kWorkers);
        std::string player;
        Json reply = workers[w]->AnswerAs(player, wire::AuthenticationRequest(mine, kTestPassword));
        if (IsError(reply) || player != ids[w]) fault("right password", reply);
        player.clear();
        reply = workers[w]->AnswerAs(player, wire::AuthenticationRequest(other, "not-it"));
        if (Errors(reply) != Json{{"DETAILS", "UNRECOGNISED"}} || !player.empty()) fault("wrong password", reply);
        reply = workers[w]->AnswerAs(player, wire::AuthenticationRequest("linux-nobody", kTestPassword));
        if (Errors(reply) != Json{{"DETAILS", "UNRECOGNISED"}} || !player.empty()) fault("unknown name", reply);
        // The same new name from two workers at once: one makes it, the other logs into it.
        const std::string fresh = "linux-new-" + std::to_string(round) + "-" + std::to_string(w / 2);
        reply = workers[w]->AnswerAs(player, wire::RegistrationRequest("", fresh, kTestPassword));
        if (IsError(reply) || player.empty()) fault("registration of " + fresh, reply);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int w = 0; w < kWorkers; ++w) {
    for (const std::string& fault : faults[w]) ADD_FAILURE() << "worker " << w << ", " << fault;
  }
  SqlStatement count = backend->database().Query("SELECT COUNT(*) FROM players");
  ASSERT_TRUE(count.Next());
  EXPECT_EQ(count.Int(0), kWorkers + kRounds * kWorkers / 2);
}

}  // namespace
}  // namespace tri::test
