#include "localbackend/scripts/social/mail_store.h"

#include <string>
#include <vector>

#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class MailStoreTest : public BackendTest {
 protected:
  void SetUp() override {
    Open();
    connection = std::make_unique<TestConnection>(*backend);
    ann = connection->SignUp("ann-mails");
    bob = connection->SignUp("bob-mails");
  }

  // Sends one mail of each template, in order, in one request.
  void Send(const std::string& player, const std::vector<std::string>& templates) {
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
  const std::vector<std::string> first = {"5", "1", "9", "3", "7", "2", "8", "4", "6", "10"};
  Send(ann, first);
  Send(bob, {"b1"});
  const std::vector<Mail> mails = MailsOfPlayer(ann);
  EXPECT_EQ(Templates(mails), first);
  for (std::size_t i = 0; i < mails.size(); ++i) {
    EXPECT_EQ(mails[i].sentMillis, now + static_cast<std::int64_t>(i)) << "one millisecond after the one before";
  }
  const std::vector<Mail> bobs = MailsOfPlayer(bob);
  ASSERT_EQ(bobs.size(), 1u);
  EXPECT_EQ(bobs[0].sentMillis, now) << "another player's mails take the time as it is";

  clock.Advance(std::chrono::seconds(-5));
  Send(ann, {"after the clock went back"});
  clock.Advance(std::chrono::seconds(60));
  Send(ann, {"a minute later"});
  const std::vector<Mail> later = MailsOfPlayer(ann);
  ASSERT_EQ(later.size(), first.size() + 2);
  EXPECT_EQ(later[first.size()].templateId, "after the clock went back");
  EXPECT_EQ(later[first.size()].sentMillis, now + static_cast<std::int64_t>(first.size()));
  EXPECT_EQ(later.back().templateId, "a minute later");
  EXPECT_EQ(later.back().sentMillis, now + 55'000);
}

}  // namespace
}  // namespace tri::test
