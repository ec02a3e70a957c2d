#include "localbackend/scripts/core/recovery_scripts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "localbackend/scripts/shared/mail_outbox.h"
#include "localbackend/sql_database.h"
#include "protocol/events/core.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class RecoveryTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterRecoveryScripts(scripts, BackendConfig{});
    Open();
    old_device = std::make_unique<TestConnection>(*backend);
    account = old_device->SignUp("linux-old", "Ana");
    new_device = std::make_unique<TestConnection>(*backend);
    placeholder = new_device->SignUp("linux-new", "");
  }

  static int Success(const Json& reply) { return reply["scriptData"].value("Success", -1); }

  int SetAddress(TestConnection& who, const std::string& address) {
    return Success(who.Event(BackendEvent(events::ChangeMail).SetString("Mail", address)));
  }
  int AskCode(const std::string& address) {
    return Success(new_device->Event(BackendEvent(events::SendMail).SetString("Email", address)));
  }
  int Move(const std::string& address, const std::string& code) {
    return Success(
        new_device->Event(BackendEvent(events::ChangeDevices).SetString("Mail", address).SetString("Num", code)));
  }

  // The code of the newest mail in the outbox.
  std::string LastCode() {
    std::string code;
    backend->Transaction([&](ServerApi& server) {
      const auto mails = ReadOutbox(server, account);
      if (!mails.empty()) code = mails.back().body.substr(mails.back().body.size() - 6);
      return true;
    });
    return code;
  }

  // The code never stands in the database outside the outbox's mail.
  bool CodeStoredInClear(const std::string& code) {
    bool found = false;
    backend->Transaction([&](ServerApi& server) {
      SqlStatement row =
          server.db().Query("SELECT COUNT(*) FROM recovery_codes WHERE code_hash = $1 OR code_salt = $1", code);
      found = row.Next() && row.Int(0) > 0;
      return true;
    });
    return found;
  }

  std::unique_ptr<TestConnection> old_device, new_device;
  std::string account, placeholder;
};

TEST_F(RecoveryTest, TheAddressIsKeptTrimmedAndHeldByOneAccountOnly) {
  EXPECT_EQ(old_device->Event(BackendEvent(events::GetEmail))["scriptData"]["Success"], "");
  EXPECT_EQ(SetAddress(*old_device, "  ana@example.com "), 1);
  EXPECT_EQ(old_device->Event(BackendEvent(events::GetEmail))["scriptData"]["Success"], "ana@example.com");
  EXPECT_EQ(SetAddress(*new_device, "ANA@example.com"), 0);  // another account holds it
  EXPECT_EQ(SetAddress(*old_device, "a@b.c"), 0);            // one character before the at sign
  EXPECT_EQ(old_device->Event(BackendEvent(events::GetEmail))["scriptData"]["Success"], "ana@example.com");
}

TEST_F(RecoveryTest, ACodeIsRefusedForAnUnknownAddressAndAfterThreeWithinTheWindow) {
  ASSERT_EQ(SetAddress(*old_device, "ana@example.com"), 1);
  EXPECT_EQ(AskCode("nobody@example.com"), 2);
  EXPECT_EQ(AskCode("Ana@Example.com"), 1);
  EXPECT_EQ(AskCode("ana@example.com"), 1);
  EXPECT_EQ(AskCode("ana@example.com"), 1);
  EXPECT_EQ(AskCode("ana@example.com"), 3);
  clock.AdvanceSeconds(15 * 60 + 1);
  EXPECT_EQ(AskCode("ana@example.com"), 1);
  EXPECT_FALSE(CodeStoredInClear(LastCode()));
}

// Past the short window, a day allows only a few codes for an address; the day's last code then
// starts a cool-down, so guessing gets only so many live codes and the holder so many mails.
TEST_F(RecoveryTest, AFewCodesADayForAnAddressThenACoolDown) {
  ASSERT_EQ(limits.recoveryCodesPerDay, 5);
  ASSERT_EQ(SetAddress(*old_device, "ana@example.com"), 1);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(AskCode("ana@example.com"), 1);
  clock.AdvanceSeconds(16 * 60);
  const std::int64_t fifth_at = 16 * 60;
  for (int i = 0; i < 2; ++i) ASSERT_EQ(AskCode("ana@example.com"), 1);
  clock.AdvanceSeconds(16 * 60);
  EXPECT_EQ(AskCode("Ana@Example.com"), 3) << "five codes within a day";
  clock.AdvanceSeconds(24 * 3600 - 32 * 60 + 60);  // the first three are over a day old
  EXPECT_EQ(AskCode("ana@example.com"), 3) << "the cool-down after the fifth is running";
  clock.AdvanceSeconds(fifth_at);
  EXPECT_EQ(AskCode("ana@example.com"), 1);
}

// One device asking for many addresses is held to the same few codes a day.
TEST_F(RecoveryTest, AFewCodesADayForOneAskingAccountWhateverTheAddresses) {
  std::vector<std::unique_ptr<TestConnection>> holders;
  for (int i = 0; i < 6; ++i) {
    holders.push_back(std::make_unique<TestConnection>(*backend));
    holders.back()->SignUp("linux-holder" + std::to_string(i), "");
    ASSERT_EQ(SetAddress(*holders.back(), "holder" + std::to_string(i) + "@example.com"), 1);
  }
  for (int i = 0; i < 5; ++i) ASSERT_EQ(AskCode("holder" + std::to_string(i) + "@example.com"), 1);
  EXPECT_EQ(AskCode("holder5@example.com"), 3);
  // Another device still asks for that address.
  TestConnection other(*backend);
  other.SignUp("linux-other", "");
  EXPECT_EQ(Success(other.Event(BackendEvent(events::SendMail).SetString("Email", "holder5@example.com"))), 1);
}

// The outbox lists an account only the mails sent for it or at its asking.
TEST_F(RecoveryTest, TheOutboxListsOnlyTheMailsOfTheAccount) {
  ASSERT_EQ(SetAddress(*old_device, "ana@example.com"), 1);
  ASSERT_EQ(AskCode("ana@example.com"), 1);
  TestConnection stranger(*backend);
  const std::string stranger_id = stranger.SignUp("linux-stranger", "");
  backend->Transaction([&](ServerApi& server) {
    EXPECT_EQ(ReadOutbox(server, account).size(), 1u);
    EXPECT_EQ(ReadOutbox(server, placeholder).size(), 1u);
    EXPECT_TRUE(ReadOutbox(server, stranger_id).empty());
    return true;
  });
}

TEST_F(RecoveryTest, ACodeMovesTheAccountOnceAndRetiresThePlaceholder) {
  ASSERT_EQ(SetAddress(*old_device, "ana@example.com"), 1);
  ASSERT_EQ(AskCode("ana@example.com"), 1);
  const std::string code = LastCode();
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(Move("ana@example.com", code), 1);
  EXPECT_EQ(Move("ana@example.com", code), 0);  // a code serves once

  // The new device's login name now opens the account; the old device's no longer does.
  TestConnection again(*backend);
  EXPECT_EQ(again.Login("linux-new").value("userId", std::string()), account);
  EXPECT_TRUE(IsError(TestConnection(*backend).Login("linux-old")));
  backend->Transaction([&](ServerApi& server) {
    SqlStatement row = server.db().Query("SELECT replaced_by FROM retired_accounts WHERE player_id = $1", placeholder);
    EXPECT_TRUE(row.Next());
    EXPECT_EQ(row.Text(0), account);
    return true;
  });
}

TEST_F(RecoveryTest, ACodeExpiresAfterFifteenMinutesAndDiesAfterFiveWrongTries) {
  ASSERT_EQ(SetAddress(*old_device, "ana@example.com"), 1);
  ASSERT_EQ(AskCode("ana@example.com"), 1);
  std::string code = LastCode();
  clock.AdvanceSeconds(15 * 60);
  EXPECT_EQ(Move("ana@example.com", code), 0);

  ASSERT_EQ(AskCode("ana@example.com"), 1);
  code = LastCode();
  const std::string wrong = code == "000000" ? "111111" : "000000";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Move("ana@example.com", wrong), 0);
  EXPECT_EQ(Move("ana@example.com", code), 0);  // right, but too late

  ASSERT_EQ(AskCode("ana@example.com"), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Move("ana@example.com", wrong), 0);
  EXPECT_EQ(Move(" ana@example.com ", " " + LastCode() + " "), 1);
}

TEST_F(RecoveryTest, OnlineCountsThePlayersWhoSavedLatelyAndTheCaller) {
  const Json reply = new_device->Event(BackendEvent(events::Online));
  EXPECT_EQ(reply["scriptData"][std::string(events::Online.key)], 1);
}

}  // namespace
}  // namespace tri::test
