/*
 * Sends save and reload events to a backend that holds the state scripts, and checks the replies
 * and the stored rows. Save builds the event with its four documents, Reload asks for them back,
 * and Data takes the payload out of the reply. Tests that swap the scripts, change the limits or
 * damage stored documents open the backend again and log the same device in on a new connection,
 * so what they read has come through the database.
 */
#include "localbackend/scripts/core/state_scripts.h"

#include <array>
#include <string>
#include <vector>

#include "localbackend/season_config.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "protocol/events/core.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// The reload's player values of a player who saved none, is in no club, has bought nothing in the
// shop today, below the league's level, is in no league group and has named no sponsor.
const Json kNoClubValues{{"ClaimShare", "0"}, {"psuple0", 0},      {"pequip0", 0},      {"pequip1", 0},
                         {"ClubBlock", 0},    {"ShowStats", "0"},  {"Club", ""},        {"ClubID", ""},
                         {"ClubLider", ""},   {"ClubLiderID", ""}, {"LigaLevel", 0},    {"LigaGroup", 0},
                         {"PreLigaLevel", 0}, {"PreLigaGroup", 0}, {"LigaCost", 0},     {"FinPLiga", 0},
                         {"FinALiga", 0},     {"PreLigaDay", 0},   {"PreLigaTrial", 0}, {"PreLigaCicle", 0},
                         {"PreLigaTemp", 0},  {"E21Cost", -3},     {"Padrino", ""}};

class StateScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterStateScripts(scripts, BackendConfig{});
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1");
  }

  // Each document travels as JSON text inside a string attribute, not as a nested object. All four
  // are set even when empty, because a save that lacks one is refused.
  static BackendEvent Save(const Json& all, const Json& dll, const Json& ill, const Json& sll) {
    BackendEvent event(events::SaveExits);
    event.SetString("All", all.dump())
        .SetString("Dll", dll.dump())
        .SetString("Ill", ill.dump())
        .SetString("Sll", sll.dump());
    return event;
  }
  // The state scripts over `config`, on the same database.
  void Reconfigure(const BackendConfig& config) {
    // The running backend goes before its script table is replaced. Connections made from it are
    // not used afterwards: callers log in again on a new TestConnection.
    backend.reset();
    // Starting from an empty table drops the scripts bound to the former config instead of
    // registering a second set beside them.
    scripts = ScriptTable{};
    RegisterStateScripts(scripts, config);
    Open();
  }
  Json Reload(TestConnection& connection) {
    return connection.Event(BackendEvent(events::LoadExits).SetString("Ver", "1.05").SetString("UserDev", "dev1"));
  }
  // A reply without scriptData, such as a refusal, gives an empty object here instead of an
  // exception.
  static Json Data(const Json& reply) { return reply.value("scriptData", Json::object()); }
  // The player's history as stored: type, action and value of each entry, oldest first.
  std::vector<std::array<std::string, 3>> StoredHistory(const std::string& player_id) {
    std::vector<std::array<std::string, 3>> rows;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. The
    // callback returns true so that Transaction reports success.
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      SqlStatement row = server.db().Query(
          "SELECT entry_type, action, entry_value FROM player_history WHERE player_id = $1 ORDER BY entry_id",
          player_id);
      while (row.Next()) rows.push_back({row.Text(0), row.Text(1), row.Text(2)});
      return true;
    }));
    return rows;
  }

  // Signed up in SetUp against the backend opened there; a test that reopens the backend makes its
  // own connection.
  std::unique_ptr<TestConnection> player;
};

TEST_F(StateScriptsTest, AReloadHandsBackWhatTheLastSaveStoredInTheShapeTheGameReads) {
  const Json before = Data(Reload(*player));
  // A player without a club reads empty club keys, so a club left on another device is left here.
  EXPECT_EQ(before["player_Data"], kNoClubValues);
  // A player who never held an item holds none of each, so a grant before the first save has a
  // record to go into.
  EXPECT_EQ(before["player_ItemsData"], (Json{{"Item1", "0"},
                                              {"Item2", "0"},
                                              {"Item3", "0"},
                                              {"Item4", "0"},
                                              {"Item5", "0"},
                                              {"Item6", "0"},
                                              {"Item7", "0"},
                                              {"Item8", "0"}}));

  const Json saved =
      player->Event(Save({{"TrainStart1", 1767225000}, {"OnExit", 1767225500}, {"RemainSeconds", 200}},
                         {{"playerGold", "1500"}, {"playerEnergy", "7"}, {"ActiveLog", "4711"}, {"Terms", 1}},
                         {{"Item1", "3"}, {"Item2", ""}}, {{"Train1", 2}, {"TrainC", 9}}));
  ASSERT_FALSE(IsError(saved)) << saved.dump();

  // Reopening and logging in again proves that the values come from the database and not from the
  // memory of the backend or the connection.
  Reopen();
  TestConnection again(*backend);
  ASSERT_FALSE(IsError(again.Login("linux-dev1")));
  // Each document comes back under its own key: All as player_Active, Dll as player_Data, Ill as
  // player_ItemsData and Sll as Stats.
  const Json data = Data(Reload(again));
  EXPECT_EQ(data["player_Data"]["playerGold"], "1500");
  EXPECT_EQ(data["player_Data"]["ActiveLog"], "4711");
  EXPECT_TRUE(data["TriData"].contains("STime")) << "the reload resets the game's server clock";
  EXPECT_EQ(data["player_Active"]["TrainStart1"], 1767225000);
  EXPECT_EQ(data["player_Active"]["RemainSeconds"], 200);
  EXPECT_EQ(data["player_ItemsData"]["Item1"], "3");
  EXPECT_EQ(data["Stats"]["TrainC"], 9);
  EXPECT_EQ(data["Stats"]["Train1"], 2);
  // The accepted terms and the share reward's state travel with the player's values alone.
  EXPECT_EQ(data["player_Data"]["Terms"], 1);
  // The save sent no ClaimShare, so the reload fills in the same "0" that a player without a save
  // reads.
  EXPECT_EQ(data["player_Data"]["ClaimShare"], "0");
  EXPECT_FALSE(data.contains("Terms"));
  EXPECT_FALSE(data.contains("ClaimShare"));
  EXPECT_EQ(data["Compras"], 0);
  EXPECT_EQ(data["Success"], "0") << "not a supporter";
}

TEST_F(StateScriptsTest, AReloadCarriesTheSupporterMarkTheBackendGranted) {
  // The mark is written straight into the stored values, standing for a grant by the backend, so
  // no client event takes part in it.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    return server.db().Execute(
        "INSERT INTO player_state (player_id, timers, player_values, items, completions, saved_ms) VALUES "
        "($1, '{}', '{\"Supporter\":\"1\",\"SupporterX\":\"01/04/2026 00:00:00\"}', '{}', '{}', 0)",
        player->playerId());
  }));
  // A save carries no supporter mark, so the one the backend granted stays.
  ASSERT_FALSE(IsError(player->Event(Save(Json::object(), {{"playerGold", "10"}}, Json::object(), Json::object()))));
  // The save merged playerGold into the stored values instead of replacing them; otherwise both
  // supporter keys would be gone. Success is "1" because of the mark, where a player without it
  // reads "0".
  const Json data = Data(Reload(*player));
  EXPECT_EQ(data["Success"], "1");
  EXPECT_EQ(data["player_Data"]["SupporterX"], "01/04/2026 00:00:00");
}

TEST_F(StateScriptsTest, EachPlayerKeepsTheImprovementLevelsHeStartedWith) {
  BackendConfig config;
  // Positions 10 and 20 get levels of their own among zeros, so a list that came back shifted or
  // reordered would not match.
  config.season.improvementStart.assign(kImprovementCount, 0);
  config.season.improvementStart[10] = 1;
  config.season.improvementStart[20] = 2;
  // The player signed up under the default config and has not reloaded yet. His first reload,
  // under this config, is what fixes his levels.
  Reconfigure(config);
  TestConnection first(*backend);
  ASSERT_FALSE(IsError(first.Login("linux-dev1")));
  Json improves = Data(Reload(first))["Improve"]["Improves"];
  ASSERT_EQ(improves.size(), kImprovementCount);
  for (std::size_t i = 0; i < kImprovementCount; ++i) {
    EXPECT_EQ(improves[i], Json({{"Level", config.season.improvementStart[i]}})) << "position " << i;
  }

  // A level raised since stays; start levels configured later are only for players who come
  // after.
  ASSERT_TRUE(backend->database().Execute(
      "UPDATE player_improvements SET level = 5 WHERE player_id = $1 AND position = 20", first.playerId()));
  // With 3 everywhere, a reload that took its levels from the config again would show 3 at
  // positions 0, 10 and 20 instead of the stored 0, 1 and 5.
  config.season.improvementStart.assign(kImprovementCount, 3);
  Reconfigure(config);
  TestConnection again(*backend);
  ASSERT_FALSE(IsError(again.Login("linux-dev1")));
  improves = Data(Reload(again))["Improve"]["Improves"];
  EXPECT_EQ(improves[20]["Level"], 5);
  EXPECT_EQ(improves[10]["Level"], 1);
  EXPECT_EQ(improves[0]["Level"], 0);
  TestConnection newcomer(*backend);
  newcomer.SignUp("linux-dev2");
  improves = Data(Reload(newcomer))["Improve"]["Improves"];
  ASSERT_EQ(improves.size(), kImprovementCount);
  EXPECT_EQ(improves[0]["Level"], 3);
  EXPECT_EQ(improves[22]["Level"], 3);
}

TEST_F(StateScriptsTest, ASaveWithoutTheItemRecordKeepsTheItemsSavedBefore) {
  // Two timers are saved here and only the first is sent again below, which tells a merge by key
  // from a replacement of the whole document.
  ASSERT_FALSE(IsError(player->Event(
      Save({{"TrainStart1", 5}, {"TrainStart2", 6}}, {{"playerGold", "10"}}, {{"Item1", "4"}}, {{"TrainC", 1}}))));
  ASSERT_FALSE(
      IsError(player->Event(Save({{"TrainStart1", 0}}, {{"playerGold", "20"}}, Json::object(), {{"TrainC", 2}}))));
  const Json data = Data(Reload(*player));
  EXPECT_EQ(data["player_ItemsData"]["Item1"], "4");
  // A zero that is sent overwrites the stored 5, while TrainStart2, which is not sent, keeps its
  // 6: only an absent key means no change.
  EXPECT_EQ(data["player_Active"]["TrainStart1"], 0);
  EXPECT_EQ(data["player_Active"]["TrainStart2"], 6);
  EXPECT_EQ(data["player_Data"]["playerGold"], "20");
}

// The trainings finished between two saves add to the player's finished trainings once, whatever
// the game sends itself; a repeated save or a total that fell adds nothing.
TEST_F(StateScriptsTest, EachSaveAddsTheGrowthOfTheFinishedTrainings) {
  // Each pair is the TrainC sent and the FinTrainT expected after it. 3 adds 3, the repeat adds 0,
  // and 5 adds 2. The fall to 2 adds nothing but becomes the new base, so 4 adds 2 and gives 7.
  // The -1 stands for a total sent as text, which adds nothing.
  const std::pair<int, int> saves[] = {{3, 3}, {3, 3}, {5, 5}, {2, 5}, {4, 7}, {-1, 7}};
  for (const auto& [total, finished] : saves) {
    // FinTrainT is sent as 100 each time, so a backend that took the game's own figure would fail
    // at the first step.
    ASSERT_FALSE(IsError(player->Event(Save(Json::object(), {{"FinTrainT", 100}}, Json::object(),
                                            total >= 0 ? Json{{"TrainC", total}} : Json{{"TrainC", "x"}}))));
    EXPECT_EQ(Data(Reload(*player))["player_Data"]["FinTrainT"], finished) << total;
  }
}

TEST_F(StateScriptsTest, ASaveWithADocumentThatIsNotAnObjectStoresNothing) {
  ASSERT_FALSE(IsError(player->Event(Save(Json::object(), {{"playerGold", "10"}}, Json::object(), Json::object()))));
  // The bad text goes into Sll, the last document, while Dll is valid and carries 99. If the
  // documents were stored one by one, the gold would already have changed before the refusal.
  for (const char* bad : {"not json", "[1,2]", "\"text\"", "{\"open\":"}) {
    SCOPED_TRACE(bad);
    BackendEvent event(events::SaveExits);
    event.SetString("All", "{}")
        .SetString("Dll", R"({"playerGold":"99"})")
        .SetString("Ill", "{}")
        .SetString("Sll", bad);
    EXPECT_TRUE(IsError(player->Event(event)));
  }
  // Ill and Sll are not set at all here, which is refused as well; an empty object is the way to
  // send nothing.
  BackendEvent missing(events::SaveExits);
  missing.SetString("All", "{}").SetString("Dll", R"({"playerGold":"99"})");
  EXPECT_TRUE(IsError(player->Event(missing)));
  EXPECT_EQ(Data(Reload(*player))["player_Data"]["playerGold"], "10");
}

// Saved documents come back in every reload, so one the game's client would refuse (deeper than
// it reads) or one that fills the backend is refused at the save, and nothing of it is kept.
TEST_F(StateScriptsTest, ADocumentTooDeepOrTooLargeIsRefusedAndTheBackendGoesOn) {
  ASSERT_FALSE(IsError(player->Event(Save(Json::object(), {{"playerGold", "10"}}, Json::object(), Json::object()))));
  // Wraps an object in depth - 1 arrays, so nested(3) is [[{"a":1}]], three levels in all.
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth - 1), '[') + R"({"a":1})" +
           std::string(static_cast<std::size_t>(depth - 1), ']');
  };
  // The outer object counts as one level, so only depth - 1 is left for the value: in_object(3)
  // holds [{"a":1}] under x.
  const auto in_object = [&](int depth) { return R"({"playerGold":"99","x":)" + nested(depth - 1) + "}"; };
  const int limit = limits.jsonDepth;
  // The filler alone is as long as a document may be, so the keys and quotes around it push the
  // text past the limit.
  const std::string huge =
      R"({"playerGold":"99","x":")" + std::string(static_cast<std::size_t>(limits.documentBytes), 'a') + R"("})";
  struct Case {
    const char* what;
    std::string text;
    // The exact refusal expected, or empty when the save must be accepted.
    std::string error;
  };
  for (const Case& c :
       {Case{"55,000 deep", in_object(55'000), "the Dll document is nested too deeply"},
        Case{"one past the limit", in_object(limit + 1), "the Dll document is nested too deeply"},
        Case{"past the limit in a text", R"({"playerGold":"99","x":")" + std::string(100, '[') + R"("})", ""},
        Case{"larger than a document may be", huge, "the Dll document is too large"}}) {
    SCOPED_TRACE(c.what);
    BackendEvent event(events::SaveExits);
    event.SetString("All", "{}").SetString("Dll", c.text).SetString("Ill", "{}").SetString("Sll", "{}");
    const Json reply = player->Event(event);
    if (c.error.empty()) {
      EXPECT_FALSE(IsError(reply)) << "brackets inside a text are no nesting";
    } else {
      EXPECT_EQ(reply["error"], Json({{"error", c.error}}));
      EXPECT_EQ(Data(Reload(*player))["player_Data"]["playerGold"], "10") << "nothing of the refused save is kept";
    }
    // Every case ends with a save that must succeed. It shows that the backend still answers after
    // a refusal, and it sets the gold back to 10 after the accepted case stored 99.
    ASSERT_FALSE(IsError(player->Event(Save(Json::object(), {{"playerGold", "10"}}, Json::object(), Json::object()))));
  }
  // At the limit the save is stored, and the reload carrying it is one the client reads.
  BackendEvent deepest(events::SaveExits);
  deepest.SetString("All", "{}").SetString("Dll", in_object(limit)).SetString("Ill", "{}").SetString("Sll", "{}");
  ASSERT_FALSE(IsError(player->Event(deepest)));
  const Json reload = Reload(*player);
  EXPECT_FALSE(IsError(reload));
  // The whole reply is measured because the reload puts the document two objects deeper, under
  // scriptData and player_Data. The limit on a saved document has to leave room for those levels.
  EXPECT_TRUE(wire::WithinDepth(reload)) << "the client would refuse this reload";
}

// A document grows by the keys each save adds; the merged one is held to the same size.
TEST_F(StateScriptsTest, ADocumentThatWouldOutgrowItsLimitOverSavesIsRefused) {
  // One entry such as "k1" with its 60 letters takes 67 bytes. Two of them make an object of 137
  // bytes, which fits, and three make 205, which does not, although each save on its own is small.
  limits.documentBytes = 200;
  // The changed limit is set before the backend is opened again, so the new one runs with it.
  Reopen();
  TestConnection again(*backend);
  ASSERT_FALSE(IsError(again.Login("linux-dev1")));
  const std::string part(60, 'a');
  ASSERT_FALSE(IsError(again.Event(Save(Json::object(), {{"k1", part}}, Json::object(), Json::object()))));
  ASSERT_FALSE(IsError(again.Event(Save(Json::object(), {{"k2", part}}, Json::object(), Json::object()))));
  const Json refused = again.Event(Save(Json::object(), {{"k3", part}}, Json::object(), Json::object()));
  EXPECT_EQ(refused["error"], Json({{"error", "the Dll document is too large"}}));
  EXPECT_FALSE(Data(Reload(again))["player_Data"].contains("k3"));
}

// A request larger than the limit is refused before anything reads it, and the next is answered.
TEST_F(StateScriptsTest, ARequestLargerThanTheLimitIsRefused) {
  limits.requestBytes = 4096;
  Reopen();
  TestConnection again(*backend);
  ASSERT_FALSE(IsError(again.Login("linux-dev1")));
  const Json refused =
      again.Event(Save(Json::object(), {{"playerGold", std::string(5000, '1')}}, Json::object(), Json::object()));
  // The message names the request and not the Dll document, which tells this limit from the one on
  // a single document.
  EXPECT_EQ(refused["error"], Json({{"error", "the request is larger than 4096 bytes"}}));
  // Sent on the same connection without a new login, so the refusal has cost the player neither
  // the connection nor his session.
  EXPECT_FALSE(IsError(again.Event(Save(Json::object(), {{"playerGold", "5"}}, Json::object(), Json::object()))));
  EXPECT_EQ(Data(Reload(again))["player_Data"]["playerGold"], "5");
}

TEST_F(StateScriptsTest, ADamagedStoredDocumentReadsEmptyAndTheNextSaveReplacesIt) {
  ASSERT_FALSE(IsError(player->Event(Save({{"OnExit", 1}}, {{"playerGold", "10"}}, Json::object(), Json::object()))));
  // The backend is closed before the test opens the database file itself, and the block below
  // closes that handle again before Open.
  backend.reset();
  {
    auto db = OpenTestDatabase(databaseFile());
    ASSERT_TRUE(db.db) << db.error;
    // Only two of the four documents are damaged. The timers in the same row stay readable, and
    // OnExit must still come back below.
    ASSERT_TRUE(db.db->Execute("UPDATE player_state SET player_values = '{broken', items = '[3'"));
  }
  Open();
  TestConnection again(*backend);
  ASSERT_FALSE(IsError(again.Login("linux-dev1")));
  const Json data = Data(Reload(again));
  EXPECT_EQ(data["player_Data"], kNoClubValues) << "nothing of the damaged values";
  // A damaged item record is left out rather than answered as none: the game keeps its counts.
  EXPECT_FALSE(data.contains("player_ItemsData"));
  EXPECT_EQ(data["player_Active"]["OnExit"], 1);
  // The new values are merged onto an empty document, so one damaged text does not block later
  // saves.
  ASSERT_FALSE(IsError(again.Event(Save(Json::object(), {{"playerGold", "30"}}, Json::object(), Json::object()))));
  EXPECT_EQ(Data(Reload(again))["player_Data"]["playerGold"], "30");
}

TEST_F(StateScriptsTest, EachTrainingCountASaveRaisesIsNotedInTheHistoryOnce) {
  using Rows = std::vector<std::array<std::string, 3>>;
  // The rows expected below read type, action, value. For a training the type is "9", the action
  // is the new count and the value is the key, so {"9", "4", "Train2"} means that Train2 now
  // stands at 4.
  struct Case {
    const char* what;
    Json sll;
    Rows added;
  };
  // Entries follow the training number, so Train2 comes before Train10, which text order would
  // reverse. In the third case Train2 goes from 4 to 6 and is noted as 6, not as the growth of 2.
  // Nothing is noted for an unchanged count, a zero, a count sent as text, a number with a leading
  // zero, or a key without a number such as TrainC.
  const Case cases[] = {
      {"the first counts, by training id",
       {{"Train10", 1}, {"Train2", 4}, {"TrainC", 5}},
       {{"9", "4", "Train2"}, {"9", "1", "Train10"}}},
      {"the same save again", {{"Train10", 1}, {"Train2", 4}, {"TrainC", 5}}, {}},
      {"one rise among others kept, odd keys and values",
       {{"Train2", 6}, {"Train10", 1}, {"Train3", 0}, {"Train4", "7"}, {"Train04", 9}, {"TrainX", 3}, {"TrainC", 7}},
       {{"9", "6", "Train2"}}},
      {"a count that fell", {{"Train2", 1}, {"TrainC", 1}}, {}},
      {"a key left out keeps its count", {{"TrainC", 1}}, {}},
  };
  // Grows from case to case and is compared with the whole history, so an entry noted twice or
  // changed later shows up at the case that caused it.
  Rows expected;
  for (const Case& c : cases) {
    ASSERT_FALSE(IsError(player->Event(Save(Json::object(), Json::object(), Json::object(), c.sll)))) << c.what;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(StoredHistory(player->playerId()), expected) << c.what;
  }
}

TEST_F(StateScriptsTest, ADamagedCompletionsRecordNotesNoTrainingRise) {
  ASSERT_FALSE(IsError(player->Event(Save(Json::object(), Json::object(), Json::object(), {{"Train1", 5}}))));
  backend.reset();
  {
    auto db = OpenTestDatabase(databaseFile());
    ASSERT_TRUE(db.db) << db.error;
    ASSERT_TRUE(db.db->Execute("UPDATE player_state SET completions = '{broken'"));
  }
  Open();
  TestConnection again(*backend);
  ASSERT_FALSE(IsError(again.Login("linux-dev1")));
  // With the stored counts unreadable there is nothing to compare 5 with. Taking the base as zero
  // would note the same five trainings a second time.
  ASSERT_FALSE(IsError(again.Event(Save(Json::object(), Json::object(), Json::object(), {{"Train1", 5}}))));
  EXPECT_EQ(StoredHistory(again.playerId()).size(), 1u) << "only the first save's rise";
  // The save before this one was still stored and is the new base, so the step from 5 to 6 is
  // noted as usual.
  ASSERT_FALSE(IsError(again.Event(Save(Json::object(), Json::object(), Json::object(), {{"Train1", 6}}))));
  EXPECT_EQ(StoredHistory(again.playerId()).back(), (std::array<std::string, 3>{"9", "6", "Train1"}));
}

TEST_F(StateScriptsTest, TheMailRepairIsAnswered) {
  // Only an error would fail this; the content of the reply is left open.
  EXPECT_FALSE(IsError(player->Event(BackendEvent(events::FixMail))));
}

}  // namespace
}  // namespace tri::test
