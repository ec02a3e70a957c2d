#include "localbackend/scripts/core/account_scripts.h"

#include "protocol/events/core.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class AccountScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    config.version = "1.07";
    config.open = "0";
    config.closeTime = "03:00";
    config.closeEnd = "05:00";
    RegisterAccountScripts(scripts, config);
    Open();
  }

  // A player with a display name, signed in on a connection of its own.
  std::unique_ptr<TestConnection> Player(const std::string& user_name, const std::string& alias) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp(user_name);
    if (!alias.empty()) Rename(*connection, alias);
    return connection;
  }
  static void Rename(TestConnection& connection, const std::string& alias) {
    BackendClient::UserDetails details;
    details.displayName = alias;
    const Json reply = connection.Send(wire::ChangeUserDetailsRequest(details));
    ASSERT_FALSE(IsError(reply)) << reply.dump();
  }
  static Json CheckName(TestConnection& connection, const std::string& alias) {
    return connection.Event(BackendEvent(events::Checkname).SetString("NameToCheck", alias));
  }

  BackendConfig config;
};

TEST_F(AccountScriptsTest, TheLoginReplyCarriesTheClockAndTheConfiguration) {
  TestConnection client(*backend);
  client.SignUp("linux-dev42");
  clock.AdvanceSeconds(90);
  const Json reply = client.Login("linux-dev42");
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  const Json& data = reply["scriptData"];
  EXPECT_EQ(data["STime"], (1'767'225'600 + 90) * 1000LL);
  EXPECT_EQ(data["Version"], "1.07");
  EXPECT_EQ(data["Open"], "0");
  EXPECT_EQ(data["CloseTime"], "03:00");
  EXPECT_EQ(data["CloseEnd"], "05:00");
  EXPECT_EQ(data["Happy"], "") << "an ordinary player has no role";
}

// The role comes from the backend's own records, so only an account it names is privileged.
TEST_F(AccountScriptsTest, TheLoginReplyCarriesTheAccountsRole) {
  TestConnection admin(*backend);
  const std::string id = admin.SignUp("linux-admin");
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) { return server.AssignRole("4817", {id}).ok(); }));
  EXPECT_EQ(admin.Login("linux-admin")["scriptData"]["Happy"], "4817");
}

// The backend refuses what the name input and the game's own checks would refuse, and a name
// another player holds whatever its case; it trims as the game does before it measures.
TEST_F(AccountScriptsTest, CheckNameRefusesTakenEmptyForbiddenAndOverlongNames) {
  auto ana = Player("linux-a", "Ana Lu");
  auto other = Player("linux-b", "Zoé");
  struct Case {
    std::string alias;
    bool free;
  };
  const Case cases[] = {
      {"Bruno", true},
      {"Ana Lu", false},
      {"ana lu", false},
      {"  ANA LU ", false},
      {"ZOÉ", false},
      {"Ana Luz", true},
      {"", false},
      {"   ", false},
      {"Ana!", false},
      {"Caf\u00E9\u20AC", false},
      {std::string(31, 'x'), false},
      {"  " + std::string(30, 'x') + "  ", true},
      {"\u592A", true},  // the shortest length depends on the language; only the game knows it
  };
  TestConnection asker(*backend);
  asker.SignUp("linux-c");
  for (const Case& c : cases) {
    const Json reply = CheckName(asker, c.alias);
    ASSERT_FALSE(IsError(reply)) << c.alias << ": " << reply.dump();
    EXPECT_EQ(reply["scriptData"]["Success"], c.free) << "\"" << c.alias << "\"";
  }
  // A player's own name is no other player's.
  EXPECT_EQ(CheckName(*ana, "ANA LU")["scriptData"]["Success"], true);
}

// A name that looks like another player's is that player's: the check compares what a reader
// sees, and refuses names with characters no reader sees.
TEST_F(AccountScriptsTest, CheckNameRefusesLookAlikesOfAName) {
  auto admin = Player("linux-a", "Admin");
  TestConnection asker(*backend);
  asker.SignUp("linux-c");
  for (const char* look_alike : {"Ad\u200Bmin", "Admin\u200D", "Ad\u00ADmin", "\u0391dmin", "\u0410dmin", "\uFF21dmin",
                                 "\u202EAdmin", "Admin\u200E", "Ad\u0007min", "\u0430dm\u0456n"}) {
    EXPECT_EQ(CheckName(asker, look_alike)["scriptData"]["Success"], false) << look_alike;
  }
  EXPECT_EQ(CheckName(asker, "Admins")["scriptData"]["Success"], true);
  EXPECT_EQ(CheckName(*admin, "\u0410DMIN")["scriptData"]["Success"], true) << "a player's own name";
}

TEST_F(AccountScriptsTest, CheckNameWithoutItsTextIsAnError) {
  TestConnection client(*backend);
  client.SignUp("linux-a");
  EXPECT_TRUE(IsError(client.Event(BackendEvent(events::Checkname))));
  EXPECT_TRUE(IsError(client.Event(BackendEvent(events::Checkname).SetInt("NameToCheck", 7))));
}

// The old name comes from the backend's own record of the player, never from the request.
TEST_F(AccountScriptsTest, ChangeRecordsTakesTheOldNameFromThePlayersRecord) {
  auto ana = Player("linux-a", "Ana Lu");
  auto victim = Player("linux-b", "Bruno");
  Rename(*ana, "Ana Maria");
  const Json reply =
      ana->Event(BackendEvent(events::ChangeRecords).SetString("OldName", "Bruno").SetString("NewName", "Bruno"));
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(reply["scriptData"]["OldName"], "Ana Lu");
  EXPECT_EQ(reply["scriptData"]["NewName"], "Ana Maria");
  EXPECT_EQ(victim->Send(wire::AccountDetailsRequest())["displayName"], "Bruno");

  // Setting the same name again keeps the name the player had before it.
  Rename(*ana, "Ana Maria");
  const Json again =
      ana->Event(BackendEvent(events::ChangeRecords).SetString("OldName", "Ana Lu").SetString("NewName", "Ana Maria"));
  EXPECT_EQ(again["scriptData"]["OldName"], "Ana Lu");
}

TEST_F(AccountScriptsTest, NamesAreFoundWithoutCaseAfterAReopen) {
  Player("linux-a", "Ana Lu");
  Reopen();
  TestConnection asker(*backend);
  asker.SignUp("linux-c");
  EXPECT_EQ(CheckName(asker, "ANA lu")["scriptData"]["Success"], false);
}

}  // namespace
}  // namespace tri::test
