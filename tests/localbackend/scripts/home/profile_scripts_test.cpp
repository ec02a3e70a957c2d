/*
 * Covers the player's flag, fans, history, shared records, profile message and club mark, checking
 * the stored rows beside the replies. The load and state scripts are registered too, because the
 * flag lives in the document that SavePlayer creates, SaveExits merges into and LoadPlayer2
 * returns. Profile, Document and Rows read the database through the running backend, so they work
 * only while it is open. Refusals are followed by a read that shows the earlier value still in
 * place.
 */
#include "localbackend/scripts/home/profile_scripts.h"

#include <string>
#include <vector>

#include "localbackend/scripts/core/player_load_scripts.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/sql_database.h"
#include "protocol/events/home.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class ProfileScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    // These codes are the only flags a player can choose in these tests.
    RegisterProfileScripts(scripts, {"ES", "FR", "PT", "MX"});
    RegisterPlayerLoadScripts(scripts, BackendConfig{});
    RegisterStateScripts(scripts, BackendConfig{});
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1", "Ann");
  }

  // One column of the player's profile row, or nothing when the player has none.
  std::optional<std::string> Profile(const std::string& column) {
    std::optional<std::string> value;
    const std::string id = player->playerId();
    backend->Transaction([&](ServerApi& server) {
      // The column name is joined into the SQL text because a parameter can stand only for a
      // value; the player's id is bound as one.
      SqlStatement row = server.db().Query("SELECT " + column + " FROM player_profiles WHERE player_id = $1", id);
      if (row.Next()) value = row.Text(0);
      return true;
    });
    return value;
  }

  // The player's document as stored; an empty object while the player has none.
  Json Document() {
    Json document;
    const std::string id = player->playerId();
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      document = ReadPlayerDocument(server, id).value();
      return true;
    }));
    return document;
  }

  // The rows of a history table, each as its columns joined by '|', oldest first.
  std::vector<std::string> Rows(const std::string& sql) {
    std::vector<std::string> rows;
    backend->Transaction([&](ServerApi& server) {
      SqlStatement row = server.db().Query(sql);
      while (row.Next()) rows.push_back(row.Text(0));
      return true;
    });
    return rows;
  }

  std::unique_ptr<TestConnection> player;
};

TEST_F(ProfileScriptsTest, AFlagIsStoredOnlyWhenItIsAPlainShortCode) {
  // SavePlayer comes first because a flag is refused while the player has no record to hold it.
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SaveFlag).SetString("IdFlag", "ES"))));
  EXPECT_EQ(Document()["playerFlag"], "ES");
  // Empty, with a space, with quote and dashes, nine letters long, and outside ASCII. The player
  // already has ES and none of these is in the list, yet the answer is INVALID, so the form is
  // checked before the list and before the lock.
  for (const char* bad : {"", "E S", "ES'--", "ABCDEFGHI", "\xC3\x91"}) {
    const Json reply = player->Event(BackendEvent(events::SaveFlag).SetString("IdFlag", bad));
    EXPECT_EQ(Errors(reply), (Json{{"IdFlag", "INVALID"}})) << bad;
  }
  EXPECT_EQ(Document()["playerFlag"], "ES");
}

// The flag is chosen once: only a code of the game's flags, and once he has one no other. Each
// refusal leaves the stored flag as it was.
TEST_F(ProfileScriptsTest, AFlagIsOneOfTheGamesAndChosenOnce) {
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  // The steps run in order on one player, each starting from the flag the last one left. The final
  // XX is sent when FR is already chosen and still gets UNRECOGNISED, so the list is checked
  // before the lock.
  const struct {
    const char* flag;
    const char* refusal;  // null when accepted
    const char* stored;   // the flag stored afterwards, empty for none
  } steps[] = {
      {"XX", "UNRECOGNISED", ""},                         // well formed, but no flag of the game
      {"es", "UNRECOGNISED", ""},                         // codes are compared as written
      {"FR", nullptr, "FR"},      {"FR", nullptr, "FR"},  // his own again
      {"PT", "LOCKED", "FR"},     {"XX", "UNRECOGNISED", "FR"},
  };
  for (const auto& step : steps) {
    const Json reply = player->Event(BackendEvent(events::SaveFlag).SetString("IdFlag", step.flag));
    if (step.refusal == nullptr) {
      EXPECT_FALSE(IsError(reply)) << step.flag << ": " << reply.dump();
    } else {
      EXPECT_EQ(Errors(reply), (Json{{"IdFlag", step.refusal}})) << step.flag;
    }
    // The key is absent until a flag is accepted, so the default stands for none.
    EXPECT_EQ(Document().value("playerFlag", std::string()), step.stored) << step.flag;
  }
}

// The flag lives in the document the player load reads, so a restart finds it chosen; a state
// save, which does not carry it, keeps it.
TEST_F(ProfileScriptsTest, TheChosenFlagComesBackWithEveryLoad) {
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SaveFlag).SetString("IdFlag", "PT"))));
  // Holds no playerFlag, as in a save from the game, so the flag survives only if the save merges
  // into the document.
  const Json values{{"playerGold", "900"}, {"playerNivel", "2"}};
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SaveExits)
                                         .SetString("All", "{}")
                                         .SetString("Dll", values.dump())
                                         .SetString("Ill", "{}")
                                         .SetString("Sll", "{}"))));
  Reopen();
  player = std::make_unique<TestConnection>(*backend);
  ASSERT_FALSE(IsError(player->Login("linux-dev1")));
  const Json loaded = player->Event(BackendEvent(events::LoadPlayer2));
  ASSERT_FALSE(IsError(loaded)) << loaded.dump();
  EXPECT_EQ(loaded["scriptData"]["player_Data"]["playerFlag"], "PT");
  EXPECT_EQ(loaded["scriptData"]["player_Data"]["playerGold"], "900");
}

// Earlier builds kept the chosen flag on the player's card only. The load carries it into the
// document once, so the player is not asked again, and a flag the document holds wins.
TEST_F(ProfileScriptsTest, AFlagEarlierBuildsKeptOnTheCardIsCarriedIntoTheDocument) {
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  const std::string id = player->playerId();
  // Writes the card directly, without the checks of SaveFlag, and updates the row if there is one,
  // so it can be called twice. A failed ASSERT in here leaves only this lambda, not the test.
  const auto card_flag = [&](const std::string& flag) {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      return server.db().Execute(
          "INSERT INTO player_profiles (player_id, flag) VALUES ($1, $2) "
          "ON CONFLICT (player_id) DO UPDATE SET flag = excluded.flag",
          id, flag);
    }));
  };
  const auto loaded_flag = [&] {
    return player->Event(BackendEvent(events::LoadPlayer2))["scriptData"]["player_Data"]["playerFlag"];
  };
  card_flag("FR");
  EXPECT_EQ(loaded_flag(), "FR");
  // The stored document is checked as well as the reply: the load must write the flag down, not
  // just show it.
  EXPECT_EQ(Document()["playerFlag"], "FR");

  // The card now differs from the document, so a load that copied the card each time would answer
  // DE.
  card_flag("DE");
  EXPECT_EQ(loaded_flag(), "FR") << "the document's flag is the one that counts";
}

TEST_F(ProfileScriptsTest, AFlagBeforeThePlayersRecordIsRefusedAndMakesNone) {
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::SaveFlag).SetString("IdFlag", "ES"))));
  // The refusal may not leave behind a document that holds nothing but a flag.
  EXPECT_EQ(Document(), Json::object());
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  // The starting gold shows that SavePlayer wrote the full record instead of finding a partial
  // one.
  EXPECT_EQ(Document()["playerGold"], "500") << "the record is created whole";
}

TEST_F(ProfileScriptsTest, FansArePostedWithTheFlagToTheirLeaderboard) {
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::Fans).SetInt("Fans", 0).SetString("Flag", "FR"))));
  // Only the fans of the backend's record are posted; the player's record holds none yet.
  EXPECT_EQ(Errors(player->Event(BackendEvent(events::Fans).SetInt("Fans", 25).SetString("Flag", "FR"))),
            (Json{{"Fans", "INVALID"}}));
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::Fans).SetInt("Fans", 0).SetString("Flag", "FR"))));
  const std::string id = player->playerId();
  std::optional<BackendJson> fans;
  backend->Transaction([&](ServerApi& server) {
    // Reads the entry by the event's key and the player's id, which gives the stored post itself.
    fans = server.LeaderboardEntry(events::Fans.key, id);
    return true;
  });
  ASSERT_TRUE(fans);
  EXPECT_EQ((*fans)["Fans"], 0);
  EXPECT_EQ((*fans)["Flag"], "FR");

  EXPECT_EQ(Errors(player->Event(BackendEvent(events::Fans).SetInt("Fans", -1).SetString("Flag", "FR"))),
            (Json{{"Fans", "INVALID"}}));
  // 8 does not match the record either, but the only error named is the flag's, so the flag's form
  // is checked before the fans are compared.
  EXPECT_EQ(Errors(player->Event(BackendEvent(events::Fans).SetInt("Fans", 8).SetString("Flag", "<b>"))),
            (Json{{"Flag", "INVALID"}}));
  // A number sent as text is refused as well; the attribute has to be an integer.
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::Fans).SetString("Fans", "8").SetString("Flag", "FR"))));
}

TEST_F(ProfileScriptsTest, HistoryEntriesKeepTheSnapshotAsSentWithTheBackendsTime) {
  // The escaped quotes and the backslash would change if the snapshot were parsed and written
  // again or escaped twice, so the comparison below is of the exact text.
  const std::string snapshot = R"({"Alias":"An\"n\\","Level":"3"})";
  auto entry = [&](const std::string& type, const std::string& dll) {
    return player->Event(BackendEvent(events::LastAction2)
                             .SetString("Type", type)
                             .SetString("Action", "Race")
                             .SetString("Value", "1")
                             .SetString("Dll", dll));
  };
  ASSERT_FALSE(IsError(entry("0", snapshot)));
  // The first entry is stored at 1767225600000 and the next two 90,000 ms later, at 1767225690000,
  // so the time comes from the backend's clock when the event arrives.
  clock.AdvanceSeconds(90);
  ASSERT_FALSE(IsError(entry("8", "{}")));
  ASSERT_FALSE(IsError(entry("10", "{}")));
  EXPECT_EQ(
      Rows("SELECT entry_type || '|' || snapshot || '|' || received_ms FROM player_history ORDER BY entry_id"),
      (std::vector<std::string>{"0|" + snapshot + "|1767225600000", "8|{}|1767225690000", "10|{}|1767225690000"}));

  // One byte more than 16 KiB.
  EXPECT_EQ(Errors(entry("0", std::string(16385, 'x'))), (Json{{"Dll", "INVALID"}}));
  EXPECT_EQ(Errors(entry(std::string(1025, 't'), "{}")), (Json{{"Type", "INVALID"}}));
  // Runs and records are the backend's own entries: a client cannot place one in the feeds.
  for (const char* type : {"1", "2", "3", "4", "5", "6", "7", "9", "11", "", "Trial"}) {
    EXPECT_EQ(Errors(entry(type, "{}")), (Json{{"Type", "INVALID"}})) << type;
  }
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::LastAction2).SetString("Type", "0"))));
  // Just the three accepted entries, of types 0, 8 and 10, are there; none of the refused ones
  // left a row.
  EXPECT_EQ(Rows("SELECT entry_type FROM player_history").size(), 3u);
}

// However long a player plays, the history and the shared records hold the newest entries only.
TEST_F(ProfileScriptsTest, HistoryAndSharedRecordsKeepTheNewestEntriesUpToTheLimit) {
  // Set before Reopen, so that the backend runs with it.
  limits.historyEntries = 3;
  Reopen();
  TestConnection again(*backend);
  ASSERT_FALSE(IsError(again.Login("linux-dev1")));
  // Both tables get five entries in turn, ten in all. Each must keep its own last three, so 1 and
  // 2 are gone from both and neither table uses up the other's share.
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_FALSE(IsError(again.Event(BackendEvent(events::LastAction2)
                                         .SetString("Type", "0")
                                         .SetString("Action", "A")
                                         .SetString("Value", n)
                                         .SetString("Dll", "{}"))));
    ASSERT_FALSE(IsError(again.Event(BackendEvent(events::ShareRecord)
                                         .SetString("Type", "T")
                                         .SetString("Action", "A")
                                         .SetString("Value", n)
                                         .SetString("Info", "Ann")
                                         .SetString("Flag", "ES"))));
  }
  const std::vector<std::string> newest{"3", "4", "5"};
  EXPECT_EQ(Rows("SELECT entry_value FROM player_history ORDER BY entry_id"), newest);
  EXPECT_EQ(Rows("SELECT entry_value FROM shared_records ORDER BY entry_id"), newest);
}

TEST_F(ProfileScriptsTest, ASharedRecordIsKeptWithItsAliasAndFlag) {
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::ShareRecord)
                                         .SetString("Type", "Trial")
                                         .SetString("Action", "3")
                                         .SetString("Value", "01:02:03")
                                         .SetString("Info", "Ann")
                                         .SetString("Flag", "ES"))));
  EXPECT_EQ(
      Rows(
          "SELECT entry_type || '|' || action || '|' || entry_value || '|' || info || '|' || flag FROM shared_records"),
      (std::vector<std::string>{"Trial|3|01:02:03|Ann|ES"}));
  // A record with only its type is refused; the other attributes are required.
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::ShareRecord).SetString("Type", "Trial"))));
}

TEST_F(ProfileScriptsTest, TheProfileMessageIsStoredAsTypedAndARefusalKeepsTheOldOne) {
  // The line break, quotes, percent sign and underscore have a meaning in JSON, SQL or LIKE
  // patterns, and all must come back as plain text.
  const std::string typed = "Line one\nit's 100% _mine_ \"ok\"";
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::ChangeOPMsg).SetString("Msg", typed))));
  EXPECT_EQ(Profile("message"), typed);

  std::string longest;
  // Two bytes for each letter show that the limit counts code points: 1024 bytes pass, while one
  // more letter, the 513th, is refused.
  for (int i = 0; i < 512; ++i) longest += "\xC3\xB1";  // 512 code points, 1024 bytes
  ASSERT_FALSE(IsError(player->Event(BackendEvent(events::ChangeOPMsg).SetString("Msg", longest))));
  EXPECT_EQ(Profile("message"), longest);
  EXPECT_EQ(Errors(player->Event(BackendEvent(events::ChangeOPMsg).SetString("Msg", longest + "x"))),
            (Json{{"Msg", "INVALID"}}));
  // 0xFF cannot occur in UTF-8, so the text is refused whole and not stored with the byte replaced
  // or cut out.
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::ChangeOPMsg).SetString("Msg", "bad \xFF byte"))));
  EXPECT_EQ(Profile("message"), longest);
  EXPECT_FALSE(Document().contains("playerFlag")) << "a message alone leaves the flag unchosen";
}

TEST_F(ProfileScriptsTest, TheClubSeekingMarkTakesOnlyOneOrZero) {
  // There is no profile row before the first mark, which differs from a stored "0".
  EXPECT_EQ(Profile("seeks_club"), std::nullopt);
  // Setting, clearing and setting again shows that the mark works both ways. It ends at "1", the
  // value that the refused "yes" must leave in place.
  for (const char* mark : {"1", "0", "1"}) {
    ASSERT_FALSE(IsError(player->Event(BackendEvent(events::ChangeOPClub).SetString("Msg", mark))));
    EXPECT_EQ(Profile("seeks_club"), mark);
  }
  EXPECT_EQ(Errors(player->Event(BackendEvent(events::ChangeOPClub).SetString("Msg", "yes"))),
            (Json{{"Msg", "INVALID"}}));
  EXPECT_EQ(Profile("seeks_club"), "1");
}

}  // namespace
}  // namespace tri::test
