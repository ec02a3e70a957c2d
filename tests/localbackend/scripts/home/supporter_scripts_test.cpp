/*
 * Sends supporter-day grants as a signed-up player and checks both the reply and the stored player
 * document. A grant names a source and a number of days; it is paid when the source is known and
 * earned, the days are exactly that source's and it has not paid this player before. A refusal has
 * the offending attribute as its key: INVALID for a wrong count or source, GRANTED for one already
 * spent. Mission sources need a tutorial mission ended first, so the tutorial scripts run here
 * too. The table of sources is also checked alone, built straight from a season configuration.
 */
#include "localbackend/scripts/home/supporter_scripts.h"

#include <string>

#include "localbackend/scripts/home/tutorial_scripts.h"
#include "protocol/gift_prizes.h"

#include "localbackend/scripts/shared/player_document.h"
#include "protocol/events/home.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// The backend's clock stands at 2026-01-01 00:00:00 UTC.
class SupporterScriptsTest : public BackendTest {
 protected:
  // The season goes in at registration, so a fixture that wants a code gift has to fill it in its
  // constructor, which runs before SetUp.
  void SetUp() override {
    RegisterSupporterScripts(scripts, season);
    RegisterTutorialScripts(scripts);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1", "Ann");
  }

  void Store(const Json& values) {
    ASSERT_TRUE(backend->Transaction(
        [&](ServerApi& server) { return static_cast<bool>(WritePlayerDocument(server, player->playerId(), values)); }));
  }
  Json Stored() {
    Json document;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      document = ReadPlayerDocument(server, player->playerId()).value();
      return true;
    }));
    return document;
  }
  Json Grant(const std::string& days, const std::string& source) {
    return player->Event(BackendEvent(events::ASup).SetString(kDays, days).SetString(kSource, source));
  }
  // Ends a tutorial mission as the game does, which mails its prize.
  void FinishMission(int id) {
    // The start has to come first: ending a mission that is not running is no error but records
    // nothing, and the mission's days would stay unearned.
    const std::string text = std::to_string(id);
    ASSERT_FALSE(IsError(player->Event(BackendEvent(events::TutoIni).SetString("IdTuto", text))));
    ASSERT_FALSE(IsError(player->Event(BackendEvent(events::TutoEnd).SetString("IdTuto", text))));
  }
  // Only for accepted grants, since the const subscripts need each key to be present.
  std::string End(const Json& reply) { return reply["scriptData"]["player_Data"]["SupporterX"].get<std::string>(); }

  // The names come from the event's attribute table by position, days first and source second.
  // They serve as request attributes and as the keys of the expected errors.
  const std::string kDays{events::kASupAttributes[0].name};
  const std::string kSource{events::kASupAttributes[1].name};

  SeasonConfig season;
  std::unique_ptr<TestConnection> player;
};

// The configuration names a code gift of a week as a supporter.
class SupporterScriptsWithCodeGiftTest : public SupporterScriptsTest {
 protected:
  // Only the second slot counts towards supporter days: type 40 with amount 7 makes the source
  // Code:WEEK worth seven days, while the type 2 slot adds nothing.
  SupporterScriptsWithCodeGiftTest() {
    season.giftCode =
        Json{{"CodeM", "WEEK"}, {"CodeMP1", "2"}, {"CodeMV1", "300"}, {"CodeMP2", "40"}, {"CodeMV2", "7"}};
  }
};

TEST_F(SupporterScriptsTest, ACountThatIsNotTheSourcesDaysIsRefused) {
  const Json before{{"playerGold", "10"}, {"Supporter", "1"}, {"SupporterX", "01/05/2026 00:00:00"}};
  Store(before);
  // The newbie gift pays three days.
  for (const char* days :
       {"0", "-1", "-0", "+3", "abc", "", " 3", "3 ", "2.5", "1e1", "2", "4", "5", "003", "100000000000000000000"}) {
    // "+3" and "003" would both parse as three and are refused all the same, and the last count is
    // too long for a 64-bit integer. The source is good throughout, so the error must name the
    // days.
    EXPECT_EQ(Errors(Grant(days, "Noob")), (Json{{kDays, "INVALID"}})) << "\"" << days << "\"";
  }
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::ASup).SetInt(kDays, 3).SetString(kSource, "Noob"))));
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::ASup).SetString(kDays, "3"))));
  EXPECT_EQ(Stored(), before);
  // None of the refusals spent the source.
  EXPECT_FALSE(IsError(Grant("3", "Noob")));
}

TEST_F(SupporterScriptsTest, ASourceTheBackendDoesNotKnowOrThatIsNotEarnedIsRefused) {
  const Json before{{"playerGold", "10"}};
  Store(before);
  // The days are plausible for each kind of source, so the refusal has to name the source.
  // Code:WEEK is unknown because this fixture configures no code gift, mission 1 pays no supporter
  // days, and Mission:020 shows that a leading zero is not dropped.
  const struct {
    const char* source;
    const char* days;
  } cases[] = {
      {"", "3"},
      {"noob", "3"},
      {"Noob ", "3"},
      {"Gift", "3"},
      {"Code:", "7"},
      {"Code:WEEK", "7"},
      {"Mission:1", "5"},
      {"Mission:99", "5"},
      {"Mission:", "5"},
      {"Mission:abc", "5"},
      {"Mission:-20", "5"},
      {"Mission:020", "5"},
      // A mission that pays days, but whose end the backend never recorded.
      {"Mission:20", "5"},
      {"Mission:23", "5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Errors(Grant(c.days, c.source)), (Json{{kSource, "INVALID"}})) << "\"" << c.source << "\"";
  }
  EXPECT_EQ(Stored(), before);
}

TEST_F(SupporterScriptsTest, DaysRunFromNowWithoutARunningPeriodAndFromItsEndWithOne) {
  struct Case {
    const char* label;
    Json stored;
    const char* end;
  };
  // A period runs only with the flag at 1 and a readable end after the clock. Then three days are
  // added to that end: 01/10 12:30 becomes 01/13 12:30. In the other cases they count from 01/01
  // and give 01/04. The 12-hour 2:05 PM is read as 14:05 and written back padded in 24-hour form.
  const Case cases[] = {
      {"never a supporter", Json::object(), "01/04/2026 00:00:00"},
      {"expired", {{"Supporter", "1"}, {"SupporterX", "12/30/2025 18:00:00"}}, "01/04/2026 00:00:00"},
      {"switched off", {{"Supporter", "0"}, {"SupporterX", "01/20/2026 00:00:00"}}, "01/04/2026 00:00:00"},
      {"damaged end", {{"Supporter", "1"}, {"SupporterX", "soon"}}, "01/04/2026 00:00:00"},
      {"running", {{"Supporter", "1"}, {"SupporterX", "01/10/2026 12:30:00"}}, "01/13/2026 12:30:00"},
      {"running, en-US with a 12-hour time",
       {{"Supporter", "1"}, {"SupporterX", "1/2/2026 2:05:00 PM"}},
       "01/05/2026 14:05:00"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case is a player of its own, whose newbie gift is still to be paid.
    player = std::make_unique<TestConnection>(*backend);
    ++n;
    player->SignUp("linux-case" + std::to_string(n), "Case" + std::to_string(n));
    Json stored = c.stored;
    stored["playerGold"] = "10";
    Store(stored);
    const Json reply = Grant("3", "Noob");
    ASSERT_FALSE(IsError(reply)) << c.label << ": " << reply.dump();
    EXPECT_EQ(reply["scriptData"]["player_Data"], (Json{{"Supporter", "1"}, {"SupporterX", c.end}})) << c.label;
    const Json after = Stored();
    EXPECT_EQ(after["SupporterX"], c.end) << c.label;
    EXPECT_EQ(after["Supporter"], "1") << c.label;
    EXPECT_EQ(after["playerGold"], "10") << c.label;  // the rest of the record stays
  }
}

TEST(SupporterGrantSources, AreTheNewbieGiftTheMissionsWithDaysAndTheConfiguredCodeGift) {
  struct Case {
    const char* label;
    Json gift;
    SupporterSources sources;
  };
  const SupporterSources fixed{{"Mission:20", 5}, {"Mission:23", 5}, {"Noob", 3}};
  auto with = [&](const char* source, std::int64_t days) {
    SupporterSources sources = fixed;
    sources.emplace(source, days);
    return sources;
  };
  // A slot counts when its type is 40, and the amounts of such slots are summed, 2 + 4 = 6.
  // Without a code, or without a positive readable amount, the code gift adds no source at all
  // rather than one of zero days.
  const Case cases[] = {
      {"no code gift", Json::object(), fixed},
      {"a code gift of a week", {{"CodeM", "WEEK"}, {"CodeMP3", "40"}, {"CodeMV3", "7"}}, with("Code:WEEK", 7)},
      {"days in two slots add up",
       {{"CodeM", "TWO"}, {"CodeMP1", "40"}, {"CodeMV1", "2"}, {"CodeMP2", "40"}, {"CodeMV2", "4"}},
       with("Code:TWO", 6)},
      {"days without a code", {{"CodeMP1", "40"}, {"CodeMV1", "2"}}, fixed},
      {"thirty of another code", {{"CodeM", "GOLD"}, {"CodeMP1", "2"}, {"CodeMV1", "30"}}, fixed},
      {"supporter days that are no number", {{"CodeM", "X"}, {"CodeMP2", "40"}, {"CodeMV2", "many"}}, fixed},
      {"negative supporter days", {{"CodeM", "X"}, {"CodeMP2", "40"}, {"CodeMV2", "-9"}}, fixed},
  };
  for (const Case& c : cases) {
    SeasonConfig season;
    season.giftCode = c.gift;
    EXPECT_EQ(SupporterGrantSources(season), c.sources) << c.label;
  }
}

TEST_F(SupporterScriptsWithCodeGiftTest, EachSourcePaysOnceForExactlyItsDays) {
  // The honest flows: the newbie gift, the code gift and a finished mission's prize.
  EXPECT_EQ(End(Grant("3", "Noob")), "01/04/2026 00:00:00");
  // Neither a larger count nor the five days a mission pays will do, and the failed tries leave
  // the source unspent for the right count below.
  EXPECT_EQ(Errors(Grant("8", "Code:WEEK")), (Json{{kDays, "INVALID"}}));
  EXPECT_EQ(Errors(Grant("5", "Code:WEEK")), (Json{{kDays, "INVALID"}}));
  // Each grant extends the running end: 01/04 plus seven days is 01/11, and the mission's five
  // make it 01/16.
  EXPECT_EQ(End(Grant("7", "Code:WEEK")), "01/11/2026 00:00:00");
  FinishMission(23);
  EXPECT_EQ(End(Grant("5", "Mission:23")), "01/16/2026 00:00:00");

  // Each again is refused as paid, and moves nothing.
  for (const auto& [days, source] :
       {std::pair{"3", "Noob"}, std::pair{"7", "Code:WEEK"}, std::pair{"5", "Mission:23"}}) {
    EXPECT_EQ(Errors(Grant(days, source)), (Json{{kSource, "GRANTED"}})) << source;
  }
  EXPECT_EQ(Stored()["SupporterX"], "01/16/2026 00:00:00");
}

TEST_F(SupporterScriptsWithCodeGiftTest, TwoHundredGrantsPayEachSourceOnce) {
  const std::pair<const char*, const char*> grants[] = {{"3", "Noob"}, {"7", "Code:WEEK"}, {"5", "Mission:20"}};
  int paid = 0;
  for (int round = 0; round < 200; ++round) {
    // Round 0 pays the newbie gift and round 1 the code gift; from round 2 on each try is refused.
    const auto& [days, source] = grants[round % 3];
    if (!IsError(Grant(days, source))) ++paid;
  }
  // Mission 20 was never finished: only the two gifts paid, ten days from the clock.
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(Stored()["SupporterX"], "01/11/2026 00:00:00");
}

TEST_F(SupporterScriptsTest, APaidSourceStaysPaidAcrossARestart) {
  ASSERT_FALSE(IsError(Grant("3", "Noob")));
  clock.AdvanceSeconds(86400);
  Reopen();
  player = std::make_unique<TestConnection>(*backend);
  ASSERT_FALSE(IsError(player->Login("linux-dev1")));
  EXPECT_EQ(Errors(Grant("3", "Noob")), (Json{{kSource, "GRANTED"}}));
  // A second payment would have moved the running end to 01/07.
  EXPECT_EQ(Stored()["SupporterX"], "01/04/2026 00:00:00");
}

}  // namespace
}  // namespace tri::test
