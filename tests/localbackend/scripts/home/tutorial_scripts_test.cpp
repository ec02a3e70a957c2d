/*
 * Starts and ends tutorial missions by event and checks the mission document in the replies and
 * the prize mails in the store. A start writes a TutoIni mark; the end of a running mission
 * replaces it with a TutoEnd mark and mails the prize, while an end without a running mission
 * changes nothing. That replacement is what keeps repeated ends from mailing twice. Main missions
 * also depend on their predecessor in a chain that does not follow the numbers, and the document
 * is read once more through the player load.
 */
#include "localbackend/scripts/home/tutorial_scripts.h"

#include <string>
#include <vector>

#include "localbackend/scripts/core/player_load_scripts.h"
#include "localbackend/scripts/social/mail_store.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

const std::string kMissionId(events::kTutorialMissionAttributes[0].name);

class TutorialScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterTutorialScripts(scripts);
    RegisterPlayerLoadScripts(scripts, config);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    playerId = player->SignUp("linux-dev1");
  }

  static BackendEvent Mission(const events::EventSpec& spec, const std::string& id) {
    return BackendEvent(spec).SetString(kMissionId, id);
  }
  // Gives null when the reply has no mission document, so a comparison with an empty object also
  // proves that the document was sent.
  static Json Tutorial(const Json& reply) {
    return reply.value("scriptData", Json::object()).value("Tutorial", Json());
  }
  // Without a connection the fixture's own player acts; passing one lets a second device of the
  // same account send the event.
  Json Start(const std::string& id, TestConnection* connection = nullptr) {
    return (connection ? *connection : *player).Event(Mission(events::TutoIni, id));
  }
  Json End(const std::string& id, TestConnection* connection = nullptr) {
    return (connection ? *connection : *player).Event(Mission(events::TutoEnd, id));
  }
  // A failed check here leaves only this helper; the calling test goes on.
  void Finish(const std::string& id) {
    ASSERT_FALSE(IsError(Start(id))) << "start " << id;
    ASSERT_FALSE(IsError(End(id))) << "end " << id;
  }
  std::vector<Mail> Mails() {
    std::vector<Mail> mails;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      mails = MailsOf(server, playerId);
      return true;
    }));
    return mails;
  }

  BackendConfig config;
  std::unique_ptr<TestConnection> player;
  std::string playerId;
};

TEST_F(TutorialScriptsTest, AStartedMissionRunsAndItsEndRecordsItAndMailsItsPrize) {
  EXPECT_EQ(Tutorial(player->Event(BackendEvent(events::LoadTuto))), Json::object());

  const Json started = Tutorial(Start("1"));
  EXPECT_EQ(started, (Json{{"TutoIni1", "1"}}));

  const Json ended = Tutorial(End("1"));
  // Only the end's mark: with the start's mark beside it the mission panel would show both.
  EXPECT_EQ(ended, (Json{{"TutoEnd1", "1"}}));

  Reopen();
  TestConnection again(*backend);
  ASSERT_FALSE(IsError(again.Login("linux-dev1")));
  EXPECT_EQ(Tutorial(again.Event(BackendEvent(events::LoadTuto))), ended);

  const std::vector<Mail> mails = Mails();
  ASSERT_EQ(mails.size(), 1u);
  const Json doc = MailDocument(mails[0]);
  EXPECT_EQ(doc["IDMail"], "16");
  EXPECT_EQ(doc["Type"], "2");
  EXPECT_EQ(doc["Status"], "0");
  EXPECT_EQ(doc["Open"], "0");
  EXPECT_EQ(doc["Info"], "1");
  // The backend's clock in milliseconds, 2026-01-01 00:00 UTC, as a number where the fields
  // checked above are strings.
  EXPECT_EQ(doc["Time"], 1'767'225'600'000);
  EXPECT_EQ(doc["_id"]["$oid"].get<std::string>().size(), 24u);
  // The mail has eight numbered slots; this prize fills three and the rest must be present as
  // zeros.
  const std::vector<std::pair<std::string, std::string>> slots{{"2", "5000"}, {"5", "10"}, {"18", "2"}, {"0", "0"},
                                                               {"0", "0"},    {"0", "0"},  {"0", "0"},  {"0", "0"}};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(doc["PT" + std::to_string(i + 1)], slots[i].first) << "slot " << i + 1;
    EXPECT_EQ(doc["PV" + std::to_string(i + 1)], slots[i].second) << "slot " << i + 1;
  }
}

TEST_F(TutorialScriptsTest, AMissionEndedTwiceOrFromTwoDevicesMailsOnePrize) {
  TestConnection second(*backend);
  ASSERT_FALSE(IsError(second.Login("linux-dev1")));
  ASSERT_FALSE(IsError(Start("23")));
  // Both devices saw the mission running and both report its end.
  const Json first_end = End("23");
  // The first end took the running mark away, so this one finds nothing to end: it succeeds, shows
  // the finished mission and mails nothing.
  const Json second_end = End("23", &second);
  const Json repeated = End("23");
  for (const Json& reply : {first_end, second_end, repeated}) {
    ASSERT_FALSE(IsError(reply)) << reply.dump();
    EXPECT_TRUE(Tutorial(reply).contains("TutoEnd23"));
  }
  ASSERT_EQ(Mails().size(), 1u);
  EXPECT_EQ(Mails()[0].prizes[0].type, "5");
  EXPECT_EQ(Mails()[0].prizes[0].amount, "100");
  EXPECT_EQ(Mails()[0].prizes[1].type, "40");

  // A finished mission cannot be started again, so it can never be mailed twice that way.
  EXPECT_EQ(Errors(Start("23")), (Json{{kMissionId, "FINISHED"}}));
  ASSERT_EQ(Mails().size(), 1u);
}

TEST_F(TutorialScriptsTest, AMissionNotRunningEndsWithoutAPrize) {
  const Json reply = End("12");
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(Tutorial(reply), Json::object());
  EXPECT_TRUE(Mails().empty());
}

TEST_F(TutorialScriptsTest, MissionIdsOutsideTheTutorialAreRefused) {
  // Valid ids are 1 to 23 in plain digits, so 0 and 24 test the borders. Signs, blanks and
  // trailing letters are refused, and the last id overflows a 32-bit integer.
  for (const std::string id : {"0", "24", "-1", "", "1a", " 1", "+1", "99999999999"}) {
    EXPECT_EQ(Errors(Start(id)), (Json{{kMissionId, "INVALID"}})) << "start '" << id << "'";
    EXPECT_EQ(Errors(End(id)), (Json{{kMissionId, "INVALID"}})) << "end '" << id << "'";
  }
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::TutoIni))));
  EXPECT_EQ(Tutorial(player->Event(BackendEvent(events::LoadTuto))), Json::object());
  EXPECT_TRUE(Mails().empty());
}

TEST_F(TutorialScriptsTest, MainMissionsOpenAlongTheChain) {
  // Open from the start: mission 1, the recommended mission and the optional ones.
  for (const std::string id : {"1", "11", "12", "19", "23"}) EXPECT_FALSE(IsError(Start(id))) << id;
  // Locked until the mission before them in the chain is finished.
  for (const std::string id : {"2", "9", "10", "20", "21", "22"}) {
    EXPECT_EQ(Errors(Start(id)), (Json{{kMissionId, "LOCKED"}})) << id;
  }
  // Mission 1 is already running from the first loop, so this also shows that starting a running
  // mission again is no error.
  for (const std::string id : {"1", "2", "3", "4", "5", "6", "7"}) Finish(id);
  // The optional mission 19 comes before 20 by number but does not open it.
  ASSERT_FALSE(IsError(End("19")));
  EXPECT_EQ(Errors(Start("20")), (Json{{kMissionId, "LOCKED"}}));
  Finish("8");
  Finish("20");
  Finish("21");
  // Mission 9 follows 22, not 8.
  EXPECT_EQ(Errors(Start("9")), (Json{{kMissionId, "LOCKED"}}));
  Finish("22");
  Finish("9");
  Finish("10");
  const Json doc = Tutorial(player->Event(BackendEvent(events::LoadTuto)));
  for (const std::string id : {"1", "8", "20", "22", "9", "10", "19"}) EXPECT_TRUE(doc.contains("TutoEnd" + id)) << id;
  EXPECT_EQ(doc["TutoIni23"], "1");
  // The chain is 1 to 8, then 20, 21 and 22, then 9 and 10, which makes thirteen. Missions 11, 12
  // and 23 were started but not ended and mail nothing.
  EXPECT_EQ(Mails().size(), 14u);  // thirteen main missions and mission 19
}

// The game reads the missions with the player, before any tutorial event.
TEST_F(TutorialScriptsTest, ThePlayerLoadCarriesTheMissionDocument) {
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  const auto loaded = [this] {
    return player->Event(BackendEvent(events::LoadPlayer2))
        .value("scriptData", Json::object())
        .value("Tutorial", Json());
  };
  EXPECT_EQ(loaded(), Json::object());
  Finish("1");
  ASSERT_FALSE(IsError(Start("12")));
  // A finished mission shows only its end mark and a running one only its start mark, just as in
  // the tutorial's own replies.
  EXPECT_EQ(loaded(), (Json{{"TutoEnd1", "1"}, {"TutoIni12", "1"}}));
}

}  // namespace
}  // namespace tri::test
