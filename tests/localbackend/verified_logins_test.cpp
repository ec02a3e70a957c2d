#include "localbackend/verified_logins.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>

#include "localbackend/backend_config.h"
#include "localbackend/password_hash.h"
#include "localbackend/sql_database.h"
#include "support/temp_dir.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// The full password hashes the code under test ran since the counter was made.
class Derivations {
 public:
  std::uint64_t Taken() {
    const std::uint64_t now = PasswordDerivations();
    return now - std::exchange(start_, now);
  }

 private:
  std::uint64_t start_ = PasswordDerivations();
};

class VerifiedLoginsTest : public BackendTest {
 protected:
  void SetUp() override { Open(); }
  // A write of the account's record by something other than this backend (another server on
  // the same database): this backend's own verified logins are not told of it.
  void StoreRecord(const std::string& user_name, const PasswordHash& record) {
    ASSERT_TRUE(backend->database().Execute(
        "UPDATE players SET password_salt = $2, password_hash = $3, password_rounds = $4 WHERE user_name_key = $1",
        user_name, record.saltHex, record.hashHex, record.iterations));
  }
};

TEST_F(VerifiedLoginsTest, AReturningLoginIsAcceptedWithoutASecondHash) {
  const std::string id = TestConnection(*backend).SignUp("linux-back");
  Derivations derivations;
  TestConnection first(*backend);
  ASSERT_FALSE(IsError(first.Login("linux-back")));
  EXPECT_EQ(derivations.Taken(), 1u) << "a first login checks its password in full";
  // Later starts of the game, on new connections, with the name in another case too.
  for (const char* name : {"linux-back", "Linux-Back", "linux-back"}) {
    TestConnection later(*backend);
    const Json reply = later.Login(name);
    ASSERT_FALSE(IsError(reply)) << reply.dump();
    EXPECT_EQ(later.playerId(), id);
    EXPECT_EQ(derivations.Taken(), 0u) << name;
  }
}

// A wrong password never meets a shortcut, whatever was verified before it: each guess costs the
// full hash, and the right password's entry stays.
TEST_F(VerifiedLoginsTest, AWrongPasswordAfterAVerifiedOneIsRefusedAndCostsTheFullHash) {
  TestConnection(*backend).SignUp("linux-guess");
  ASSERT_FALSE(IsError(TestConnection(*backend).Login("linux-guess")));
  Derivations derivations;
  for (const std::string guess : {"test-password-2", "test-password-", "TEST-PASSWORD-1"}) {
    SCOPED_TRACE(guess);
    TestConnection guesser(*backend);
    EXPECT_EQ(Errors(guesser.Login("linux-guess", guess)), (Json{{"DETAILS", "UNRECOGNISED"}}));
    EXPECT_EQ(guesser.playerId(), "");
    EXPECT_EQ(derivations.Taken(), 1u);
  }
  EXPECT_FALSE(IsError(TestConnection(*backend).Login("linux-guess")));
  EXPECT_EQ(derivations.Taken(), 0u);
}

// Whatever changes an account's stored record, its old password stops at once, also when the
// change came from elsewhere and nothing told this backend.
TEST_F(VerifiedLoginsTest, AChangedRecordRefusesTheOldPasswordAtOnce) {
  enum class Change { OwnNewPassword, NewPasswordFromElsewhere, SamePasswordNewSalt, AccountRemoved };
  struct Case {
    const char* name;
    Change change;
    const char* newPassword;  // nullptr: the account is gone
  };
  const Case cases[] = {
      {"the player's own change of password", Change::OwnNewPassword, "new-password-2"},
      {"another server's write of a new password", Change::NewPasswordFromElsewhere, "new-password-3"},
      {"the same password hashed again with another salt", Change::SamePasswordNewSalt, kTestPassword},
      {"the account removed", Change::AccountRemoved, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string user = "linux-change-" + std::to_string(++n);
    TestConnection owner(*backend);
    owner.SignUp(user);
    ASSERT_FALSE(IsError(TestConnection(*backend).Login(user)));
    Derivations derivations;
    ASSERT_FALSE(IsError(TestConnection(*backend).Login(user)));
    ASSERT_EQ(derivations.Taken(), 0u) << "verified before the change";
    switch (c.change) {
      case Change::OwnNewPassword: {
        BackendClient::UserDetails details;
        details.newPassword = c.newPassword;
        ASSERT_FALSE(IsError(owner.Send(wire::ChangeUserDetailsRequest(details))));
        break;
      }
      case Change::NewPasswordFromElsewhere:
      case Change::SamePasswordNewSalt:
        StoreRecord(user, HashPassword(c.newPassword, 50));
        break;
      case Change::AccountRemoved:
        ASSERT_TRUE(backend->database().Execute("DELETE FROM players WHERE user_name_key = $1", user));
        ASSERT_EQ(backend->database().Changes(), 1);
        break;
    }
    derivations.Taken();

    const bool old_still_right = c.newPassword != nullptr && std::string(c.newPassword) == kTestPassword;
    EXPECT_EQ(IsError(TestConnection(*backend).Login(user)), !old_still_right);
    if (c.newPassword == nullptr) continue;
    EXPECT_EQ(derivations.Taken(), 1u) << "the old password against the new record is checked in full";
    if (!old_still_right) {
      EXPECT_FALSE(IsError(TestConnection(*backend).Login(user, c.newPassword)));
      EXPECT_EQ(derivations.Taken(), 1u);
    }
    // The new record's password is verified once, then spared.
    EXPECT_FALSE(IsError(TestConnection(*backend).Login(user, c.newPassword)));
    EXPECT_EQ(derivations.Taken(), 0u);
  }
}

TEST_F(VerifiedLoginsTest, BeyondItsBoundTheLeastRecentlyLoggedInGoesFirst) {
  limits.verifiedLoginCacheEntries = 2;
  Reopen();
  for (const char* name : {"linux-a", "linux-b", "linux-c"}) TestConnection(*backend).SignUp(name);
  Derivations derivations;
  struct Step {
    const char* name;
    std::uint64_t hashes;
  };
  // a and b verified; a used again, so c's entry pushes out b, not a.
  for (const Step& step : {Step{"linux-a", 1}, Step{"linux-b", 1}, Step{"linux-a", 0}, Step{"linux-c", 1},
                           Step{"linux-a", 0}, Step{"linux-c", 0}, Step{"linux-b", 1}, Step{"linux-a", 1}}) {
    EXPECT_FALSE(IsError(TestConnection(*backend).Login(step.name)));
    EXPECT_EQ(derivations.Taken(), step.hashes) << step.name;
  }
  EXPECT_EQ(backend->verifiedLogins()->size(), 2u);
}

TEST_F(VerifiedLoginsTest, NoEntriesChecksEveryLoginInFull) {
  limits.verifiedLoginCacheEntries = 0;
  Reopen();
  TestConnection(*backend).SignUp("linux-off");
  Derivations derivations;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(IsError(TestConnection(*backend).Login("linux-off")));
  EXPECT_EQ(derivations.Taken(), 3u);
  EXPECT_EQ(backend->verifiedLogins()->size(), 0u);
}

// Workers of one server share the verified logins: every right password is let in, every wrong
// one refused at the full cost, and an account is hashed in full at most once per worker (only
// while its first logins race each other).
TEST_F(VerifiedLoginsTest, WorkersShareTheVerifiedLoginsSafely) {
  constexpr int kWorkers = 4;
  constexpr int kAccounts = 6;
  constexpr int kRounds = 20;
  std::vector<std::string> ids;
  for (int a = 0; a < kAccounts; ++a) ids.push_back(TestConnection(*backend).SignUp("linux-s" + std::to_string(a)));
  const std::vector<std::unique_ptr<LocalBackend>> workers = OpenWorkers(kWorkers);
  ASSERT_EQ(workers.size(), static_cast<std::size_t>(kWorkers));
  Derivations derivations;
  std::vector<std::vector<std::string>> faults(kWorkers);
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkers; ++w) {
    threads.emplace_back([&, w] {
      for (int round = 0; round < kRounds; ++round) {
        const int a = (w + round) % kAccounts;
        const std::string name = "linux-s" + std::to_string(a);
        std::string player;
        Json reply = workers[w]->AnswerAs(player, wire::AuthenticationRequest(name, kTestPassword));
        if (IsError(reply) || player != ids[a]) faults[w].push_back("right password: " + reply.dump());
        player.clear();
        reply = workers[w]->AnswerAs(player, wire::AuthenticationRequest(name, "not-it"));
        if (Errors(reply) != Json{{"DETAILS", "UNRECOGNISED"}} || !player.empty()) {
          faults[w].push_back("wrong password: " + reply.dump());
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int w = 0; w < kWorkers; ++w) {
    for (const std::string& fault : faults[w]) ADD_FAILURE() << "worker " << w << ", " << fault;
  }
  // Handed none, a backend keeps the set it has.
  workers[0]->ShareVerifiedLogins(nullptr);
  EXPECT_EQ(workers[0]->verifiedLogins(), backend->verifiedLogins());
  const std::uint64_t wrong = kWorkers * kRounds;
  const std::uint64_t taken = derivations.Taken();
  EXPECT_GE(taken, wrong + kAccounts);
  EXPECT_LE(taken, wrong + kAccounts * kWorkers);
  EXPECT_EQ(backend->verifiedLogins()->size(), static_cast<std::size_t>(kAccounts));
}

// The cache on its own: an entry answers only its account, its password and its very record.
TEST(VerifiedLoginCache, AnEntryAnswersOnlyItsAccountPasswordAndRecord) {
  const PasswordHash record = HashPassword("secret-1", 2);
  struct Case {
    const char* what;
    const char* player;
    PasswordHash record;
    const char* password;
    bool accepted;
  };
  PasswordHash other_salt = record;
  other_salt.saltHex[0] = other_salt.saltHex[0] == 'a' ? 'b' : 'a';
  PasswordHash other_hash = record;
  other_hash.hashHex[5] = other_hash.hashHex[5] == 'a' ? 'b' : 'a';
  PasswordHash other_rounds = record;
  other_rounds.iterations = 3;
  PasswordHash shifted = record;  // the same characters, split otherwise between salt and hash
  shifted.saltHex += shifted.hashHex.substr(0, 2);
  shifted.hashHex.erase(0, 2);
  for (const Case& c :
       {Case{"the same", "p1", record, "secret-1", true}, Case{"another password", "p1", record, "secret-2", false},
        Case{"a longer password", "p1", record, "secret-1x", false},
        Case{"another account", "p2", record, "secret-1", false},
        Case{"another salt", "p1", other_salt, "secret-1", false},
        Case{"another hash", "p1", other_hash, "secret-1", false},
        Case{"other rounds", "p1", other_rounds, "secret-1", false},
        Case{"salt and hash split otherwise", "p1", shifted, "secret-1", false}}) {
    VerifiedLoginCache cache(4);
    cache.Remember("p1", record, "secret-1");
    EXPECT_EQ(cache.Accepts(c.player, c.record, c.password), c.accepted) << c.what;
    // An entry of a record the account no longer holds is of no use any more.
    const bool record_changed =
        std::string(c.player) == "p1" && (c.record.saltHex != record.saltHex || c.record.hashHex != record.hashHex ||
                                          c.record.iterations != record.iterations);
    EXPECT_EQ(cache.size(), record_changed ? 0u : 1u) << c.what;
  }
  VerifiedLoginCache cache(4);
  cache.Remember("p1", record, "secret-1");
  cache.Forget("p1");
  EXPECT_FALSE(cache.Accepts("p1", record, "secret-1"));
  VerifiedLoginCache none(0);
  none.Remember("p1", record, "secret-1");
  EXPECT_FALSE(none.Accepts("p1", record, "secret-1"));
  EXPECT_EQ(none.size(), 0u);
}

TEST(VerifiedLoginCacheLimit, ReadsZeroAsOffAndRefusesWhatIsNoCount) {
  struct Case {
    const char* limits;
    std::int64_t entries;  // -1: refused
  };
  for (const Case& c :
       {Case{R"({})", BackendLimits{}.verifiedLoginCacheEntries}, Case{R"({"verifiedLoginCacheEntries": 0})", 0},
        Case{R"({"verifiedLoginCacheEntries": 1})", 1}, Case{R"({"verifiedLoginCacheEntries": 10000000})", 10'000'000},
        Case{R"({"verifiedLoginCacheEntries": 10000001})", -1}, Case{R"({"verifiedLoginCacheEntries": -1})", -1},
        Case{R"({"verifiedLoginCacheEntries": 18446744073709551615})", -1},
        Case{R"({"verifiedLoginCacheEntries": 2.5})", -1}, Case{R"({"verifiedLoginCacheEntries": "5000"})", -1},
        Case{R"({"verifiedLoginCacheEntries": true})", -1}, Case{R"({"verifiedLoginCacheEntries": null})", -1}}) {
    SCOPED_TRACE(c.limits);
    BackendLimits limits;
    const std::string error =
        ReadBackendLimits(BackendJson{{"limits", BackendJson::parse(c.limits)}}, "config.json", limits);
    if (c.entries < 0) {
      EXPECT_EQ(error,
                "config.json: \"limits\": \"verifiedLoginCacheEntries\" is not a whole number from 0 to "
                "10000000");
      EXPECT_EQ(limits.verifiedLoginCacheEntries, BackendLimits{}.verifiedLoginCacheEntries);
    } else {
      EXPECT_EQ(error, "");
      EXPECT_EQ(limits.verifiedLoginCacheEntries, c.entries);
    }
  }
  const auto shipped = LoadBackendConfig(SourceDir() / "data" / "backend" / "config.json");
  ASSERT_TRUE(shipped.ok()) << shipped.error;
  EXPECT_EQ(shipped.config.limits.verifiedLoginCacheEntries, BackendLimits{}.verifiedLoginCacheEntries)
      << "the shipped file states the value the backend assumes without it";
}

}  // namespace
}  // namespace tri::test
