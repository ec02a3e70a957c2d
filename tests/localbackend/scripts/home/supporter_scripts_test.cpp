#include "localbackend/scripts/home/supporter_scripts.h"

#include <string>

#include "localbackend/scripts/shared/player_document.h"
#include "protocol/events/home.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// The backend's clock stands at 2026-01-01 00:00:00 UTC.
class SupporterScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterSupporterScripts(scripts, season);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1", "Ann");
  }

  void Store(const Json& values) {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      return static_cast<bool>(WritePlayerDocument(server, player->playerId(), values));
    }));
  }
  Json Stored() {
    Json document;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      document = ReadPlayerDocument(server, player->playerId()).value();
      return true;
    }));
    return document;
  }
  Json Grant(const std::string& days) { return player->Event(BackendEvent(events::ASup).SetString(kDays, days)); }

  const std::string kDays{events::kASupAttributes[0].name};

  SeasonConfig season;
  std::unique_ptr<TestConnection> player;
};

// The configuration names a code gift of a week as a supporter.
class SupporterScriptsWithCodeGiftTest : public SupporterScriptsTest {
 protected:
  SupporterScriptsWithCodeGiftTest() {
    season.giftCode = Json{{"CodeM", "WEEK"}, {"CodeMP1", "2"}, {"CodeMV1", "300"}, {"CodeMP2", "40"}, {"CodeMV2", "7"}};
  }
};

TEST_F(SupporterScriptsTest, ACountThatIsNoPositiveWholeNumberUpToTheLargestGrantIsRefused) {
  const Json before{{"playerGold", "10"}, {"Supporter", "1"}, {"SupporterX", "01/05/2026 00:00:00"}};
  Store(before);
  for (const char* days : {"0", "-1", "-0", "+3", "abc", "", " 3", "3 ", "2.5", "1e1", "6", "100000000000000000000"}) {
    EXPECT_EQ(Errors(Grant(days)), (Json{{kDays, "INVALID"}})) << "\"" << days << "\"";
  }
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::ASup).SetInt(kDays, 3))));
  EXPECT_EQ(Stored(), before);
}

TEST_F(SupporterScriptsTest, DaysRunFromNowWithoutARunningPeriodAndFromItsEndWithOne) {
  struct Case {
    const char* label;
    Json stored;
    const char* days;
    const char* end;
  };
  const Case cases[] = {
      {"never a supporter", Json::object(), "3", "01/04/2026 00:00:00"},
      {"expired", {{"Supporter", "1"}, {"SupporterX", "12/30/2025 18:00:00"}}, "2", "01/03/2026 00:00:00"},
      {"switched off", {{"Supporter", "0"}, {"SupporterX", "01/20/2026 00:00:00"}}, "1", "01/02/2026 00:00:00"},
      {"damaged end", {{"Supporter", "1"}, {"SupporterX", "soon"}}, "1", "01/02/2026 00:00:00"},
      {"running", {{"Supporter", "1"}, {"SupporterX", "01/10/2026 12:30:00"}}, "5", "01/15/2026 12:30:00"},
      {"running, en-US with a 12-hour time", {{"Supporter", "1"}, {"SupporterX", "1/2/2026 2:05:00 PM"}}, "1",
       "01/03/2026 14:05:00"},
  };
  for (const Case& c : cases) {
    Json stored = c.stored;
    stored["playerGold"] = "10";
    Store(stored);
    const Json reply = Grant(c.days);
    ASSERT_FALSE(IsError(reply)) << c.label << ": " << reply.dump();
    EXPECT_EQ(reply["scriptData"]["player_Data"], (Json{{"Supporter", "1"}, {"SupporterX", c.end}})) << c.label;
    const Json after = Stored();
    EXPECT_EQ(after["SupporterX"], c.end) << c.label;
    EXPECT_EQ(after["Supporter"], "1") << c.label;
    EXPECT_EQ(after["playerGold"], "10") << c.label;  // the rest of the record stays
  }
}

TEST(SupporterGrantLimit, IsTheLargestGrantOfTheMissionsTheNewbieGiftAndTheConfiguredCodeGift) {
  struct Case {
    const char* label;
    Json gift;
    std::int64_t limit;
  };
  const Case cases[] = {
      {"no code gift: the missions' five days", Json::object(), 5},
      {"a code gift of a week", {{"CodeMP3", "40"}, {"CodeMV3", "7"}}, 7},
      {"a code gift of two days", {{"CodeMP1", "40"}, {"CodeMV1", "2"}}, 5},
      {"thirty of another code", {{"CodeMP1", "2"}, {"CodeMV1", "30"}}, 5},
      {"supporter days that are no number", {{"CodeMP2", "40"}, {"CodeMV2", "many"}}, 5},
      {"negative supporter days", {{"CodeMP2", "40"}, {"CodeMV2", "-9"}}, 5},
  };
  for (const Case& c : cases) {
    SeasonConfig season;
    season.giftCode = c.gift;
    EXPECT_EQ(SupporterGrantLimit(season), c.limit) << c.label;
  }
}

TEST_F(SupporterScriptsWithCodeGiftTest, TheConfiguredCodeGiftsDaysAreGrantedAndNoMore) {
  const Json reply = Grant("7");
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(reply["scriptData"]["player_Data"]["SupporterX"], "01/08/2026 00:00:00");
  EXPECT_EQ(Errors(Grant("8")), (Json{{kDays, "INVALID"}}));
  EXPECT_FALSE(IsError(Grant("5")));
}

TEST_F(SupporterScriptsTest, GrantsAddUpAcrossARestart) {
  ASSERT_FALSE(IsError(Grant("5")));
  clock.AdvanceSeconds(86400);
  Reopen();
  player = std::make_unique<TestConnection>(*backend);
  ASSERT_FALSE(IsError(player->Login("linux-dev1")));
  const Json reply = Grant("5");
  EXPECT_EQ(reply["scriptData"]["player_Data"]["SupporterX"], "01/11/2026 00:00:00");
}

}  // namespace
}  // namespace tri::test
