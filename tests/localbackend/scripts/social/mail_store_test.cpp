/*
 * Tests the mail store below the events, calling its functions inside backend transactions. The
 * first fixture checks the order of mails: a player's mails get strictly rising send times even
 * when sent in one millisecond or after the clock went back. The second builds a database at an
 * earlier migration step, writes mail rows by hand, then lets the backend open it and checks that
 * the values survive and the mails can still be settled and deleted.
 */
#include "localbackend/scripts/social/mail_store.h"

#include <span>
#include <string>
#include <vector>

#include "localbackend/migrations.h"
#include "localbackend/sql_database.h"
#include "tests/localbackend/backend_fixture.h"
#include "tests/localbackend/test_database.h"

namespace tri::test {
namespace {

class MailStoreTest : public BackendTest {
 protected:
  // No scripts are registered, since the tests call the store directly. The connection is needed
  // just to create the two accounts.
  void SetUp() override {
    Open();
    connection = std::make_unique<TestConnection>(*backend);
    ann = connection->SignUp("ann-mails");
    bob = connection->SignUp("bob-mails");
  }

  // Sends one mail of each template, in order, in one request.
  void Send(const std::string& player, const std::vector<std::string>& templates) {
    // The batch shares one transaction, so its mails meet the same clock reading and the store
    // itself has to keep them apart. One failed send undoes the whole batch.
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      for (const std::string& id : templates) {
        Mail mail;
        mail.playerId = player;
        mail.templateId = id;
        if (SendMail(server, std::move(mail)).empty()) return false;
      }
      return true;
    }));
  }
  std::vector<Mail> MailsOfPlayer(const std::string& player) {
    std::vector<Mail> mails;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      mails = MailsOf(server, player);
      return true;
    }));
    return mails;
  }
  static std::vector<std::string> Templates(const std::vector<Mail>& mails) {
    std::vector<std::string> ids;
    for (const Mail& mail : mails) ids.push_back(mail.templateId);
    return ids;
  }

  std::unique_ptr<TestConnection> connection;
  std::string ann;
  std::string bob;
};

// The mails of one millisecond keep the order they were sent in, whatever their random ids, on
// either engine; and a clock set back puts no mail before one sent already.
TEST_F(MailStoreTest, MailsAreListedInTheOrderTheyWereSentAlsoWithinOneMillisecond) {
  const std::int64_t now = ToUnixMillis(clock.Now());
  // Shuffled on purpose: sorting by template id, as text or as number, would not give this order
  // back.
  const std::vector<std::string> first = {"5", "1", "9", "3", "7", "2", "8", "4", "6", "10"};
  Send(ann, first);
  Send(bob, {"b1"});
  const std::vector<Mail> mails = MailsOfPlayer(ann);
  EXPECT_EQ(Templates(mails), first);
  // The ten mails run from now to now + 9, because each takes the larger of the clock's time and
  // one millisecond after the player's latest mail.
  for (std::size_t i = 0; i < mails.size(); ++i) {
    EXPECT_EQ(mails[i].sentMillis, now + static_cast<std::int64_t>(i)) << "one millisecond after the one before";
  }
  // Sent after Ann's ten, yet stamped with now itself, so the push forward is counted per player.
  const std::vector<Mail> bobs = MailsOfPlayer(bob);
  ASSERT_EQ(bobs.size(), 1u);
  EXPECT_EQ(bobs[0].sentMillis, now) << "another player's mails take the time as it is";

  // The clock now reads now - 5000 while Ann's latest mail stands at now + 9, so the next one is
  // stored at now + 10.
  clock.Advance(std::chrono::seconds(-5));
  Send(ann, {"after the clock went back"});
  clock.Advance(std::chrono::seconds(60));
  Send(ann, {"a minute later"});
  const std::vector<Mail> later = MailsOfPlayer(ann);
  ASSERT_EQ(later.size(), first.size() + 2);
  EXPECT_EQ(later[first.size()].templateId, "after the clock went back");
  EXPECT_EQ(later[first.size()].sentMillis, now + static_cast<std::int64_t>(first.size()));
  EXPECT_EQ(later.back().templateId, "a minute later");
  // From five seconds behind, sixty forward gives now + 55000. That is past now + 10, so the
  // clock's time is used unchanged.
  EXPECT_EQ(later.back().sentMillis, now + 55'000);
}

// Mails stored before the mail documents grew their code and pieces: the database stands at
// the step before, with rows written in that step's columns, and the backend's opening brings
// it up to date.
class OldMailRowsTest : public BackendTest {
 protected:
  // Both the number of steps applied and, counting from zero, the index of the next one. A step
  // inserted earlier in the list would shift it, and the description check in SetUp then fails.
  static constexpr int kStepBeforeMailDocuments = 19;

  void SetUp() override {
    const std::span<const Migration> steps = BackendMigrations();
    // Has to come before the access below, which would otherwise read past the end of the list.
    ASSERT_GT(steps.size(), static_cast<std::size_t>(kStepBeforeMailDocuments));
    ASSERT_NE(steps[kStepBeforeMailDocuments].description.find("mail document"), std::string_view::npos)
        << "the next step is the mail documents'";
    auto opened = OpenTestDatabase(databaseFile());
    ASSERT_TRUE(opened.db) << opened.error;
    SqlDatabase& db = *opened.db;
    // Applies the first 19 steps and no more, so the tables have the columns that the rows below
    // are written in.
    ASSERT_TRUE(Migrate(db, steps.first(kStepBeforeMailDocuments)).ok);
    // The player is inserted by hand because the backend is not open yet; $1 fills the id, the
    // name and its key alike.
    ASSERT_TRUE(
        db.Execute("INSERT INTO players (player_id, user_name, user_name_key, password_salt, password_hash,"
                   " password_rounds, created_ms) VALUES ($1, $1, $1, '', '', 1, 0)",
                   std::string("ann")));
    const std::int64_t now = ToUnixMillis(clock.Now());
    struct Row {
      const char *id, *kind, *status, *opened, *from, *temp;
      std::int64_t sent;
    };
    // One unsettled reward sent an hour ago and one opened notice sent a minute ago, both well
    // within the seven days a mail lives.
    for (const Row& row : {Row{"00000000000000000000000a", "2", "0", "0", "3", "7", now - 3'600'000},
                           Row{"00000000000000000000000b", "1", "0", "1", "", "", now - 60'000}}) {
      ASSERT_TRUE(
          db.Execute("INSERT INTO mails (mail_id, player_id, template, kind, status, opened,"
                     " pt1, pt2, pt3, pt4, pt5, pt6, pt7, pt8, pv1, pv2, pv3, pv4, pv5, pv6, pv7, pv8,"
                     " info, msg, sent_ms, from_id, temp)"
                     " VALUES ($1, 'ann', '5', $2, $3, $4, '2', '1', '0', '0', '0', '0', '0', '0',"
                     " '1000', '50', '0', '0', '0', '0', '0', '0', '12', 'line', $5, $6, $7)",
                     std::string(row.id), std::string(row.kind), std::string(row.status), std::string(row.opened),
                     row.sent, std::string(row.from), std::string(row.temp)))
          << db.failure();
    }
    // Closes this connection before the backend opens the same database and applies the remaining
    // steps. `db` refers to the closed object and must not be used after this.
    opened.db.reset();
    Open();
  }
};

TEST_F(OldMailRowsTest, KeepEveryValueAndCanStillBeClaimedAndDeleted) {
  std::vector<Mail> mails;
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    mails = LiveMailsOf(server, "ann");
    return true;
  }));
  ASSERT_EQ(mails.size(), 2u);
  // The reward is an hour old and the notice a minute, so newest first puts the reward second. The
  // reference points into `mails` and holds only while that vector is unchanged.
  const Mail& reward = mails[1];
  EXPECT_EQ(mails[0].mailId, "00000000000000000000000b") << "newest first";
  EXPECT_EQ(reward.mailId, "00000000000000000000000a");
  EXPECT_EQ(reward.templateId, "5");
  EXPECT_EQ(reward.kind, "2");
  EXPECT_EQ(reward.prizes[0].type, "2");
  EXPECT_EQ(reward.prizes[0].amount, "1000");
  EXPECT_EQ(reward.prizes[1].amount, "50");
  EXPECT_EQ(reward.info, "12");
  EXPECT_EQ(reward.msg, "line");
  EXPECT_EQ(reward.fromId, "3");
  EXPECT_EQ(reward.temp, "7");
  EXPECT_EQ(reward.codeTemp, "") << "a mail from before has no code";
  EXPECT_EQ(MailDocument(reward)["CodeTemp"], "");

  // The reward must be settled before it can be deleted, and && stops at the first refusal, so the
  // order is part of the check. The notice is deleted without being settled.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    return SettleReward(server, "ann", reward.mailId) == MailChange::Done &&
           DeleteSettledMail(server, "ann", reward.mailId) == MailChange::Done &&
           DeleteSettledMail(server, "ann", mails[0].mailId) == MailChange::Done;
  }));
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    // Replaces the contents that `reward` refers to, so the reference must not be read from here
    // on.
    mails = MailsOf(server, "ann");
    return true;
  }));
  EXPECT_TRUE(mails.empty());
}

}  // namespace
}  // namespace tri::test
