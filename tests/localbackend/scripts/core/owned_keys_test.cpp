/*
 * Checks which saved values a client may change through a save and which the backend keeps. Store
 * puts a known state into the database without the save rules, SaveOf sends one changed key as the
 * game's save request, and Stored reads back what was kept. The first test walks the table of
 * owned keys with bad values for each rule, the second shows the changes that must still pass, and
 * the last sends whole requests for claims, videos and ranks. A refused value does not make the
 * save fail, so the stored document has to be compared and not just the reply.
 */
#include "localbackend/scripts/core/owned_keys.h"

#include <string>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/core/state_store.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// Used both in the season configuration and in the expected values, so the code counted as current
// is the one the tests send.
constexpr const char* kGiftCode = "WELCOME";

class OwnedKeysTest : public BackendTest {
 protected:
  void SetUp() override {
    config.season.giftCode = Json{{"CodeM", kGiftCode}};
    RegisterAllScripts(scripts, config);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1");
    // Creates the saved record. Stored unwraps its result without a check and so relies on a
    // record being there.
    ASSERT_FALSE(IsError(player->Event(BackendEvent(events::SavePlayer))));
  }

  // The key a test writes for a table entry: a family's first member.
  static std::string KeyOf(const OwnedKey& owned) { return std::string(owned.key) + (owned.family ? "3" : ""); }

  // Parses the saved texts in the order of SavedDocument, so the result can be indexed with an
  // entry's document.
  std::array<Json, kSavedDocumentCount> Stored() {
    std::array<Json, kSavedDocumentCount> documents;
    backend->Transaction([&](ServerApi& server) {
      const auto texts = ReadSavedState(server.db(), player->playerId());
      for (std::size_t i = 0; i < kSavedDocumentCount; ++i) documents[i] = Json::parse(texts.value().value()[i]);
      return true;
    });
    return documents;
  }
  // Replaces all the documents at once through the store, bypassing the save event. This is how a
  // test can set a held value that no client could have sent.
  void Store(const std::array<Json, kSavedDocumentCount>& documents) {
    SavedStateTexts texts;
    for (std::size_t i = 0; i < kSavedDocumentCount; ++i) texts[i] = documents[i].dump();
    ASSERT_TRUE(backend->Transaction(
        [&](ServerApi& server) { return WriteSavedState(server.db(), player->playerId(), texts, 0); }));
  }
  // Sends every document, all empty but the one under test. The attribute at index i must belong
  // to the SavedDocument with the same value, or the key would reach the wrong document.
  Json SaveOf(SavedDocument document, const std::string& key, const Json& value) {
    std::array<Json, kSavedDocumentCount> docs{Json::object(), Json::object(), Json::object(), Json::object()};
    docs[document][key] = value;
    BackendEvent event(events::SaveExits);
    for (std::size_t i = 0; i < kSavedDocumentCount; ++i)
      event.SetString(std::string(events::kSaveExitsAttributes[i].name), docs[i].dump());
    return player->Event(event);
  }

  BackendConfig config;
  std::unique_ptr<TestConnection> player;
};

// The value the backend holds for an entry, and what a modified client saves over it.
struct Forgery {
  // Written with Store before the save, and expected back unchanged after it.
  Json held;
  Json saved;
};

// Gives each rule the values its keys must refuse. A new rule needs its own case here: an empty
// list would let its keys pass the test without one save being tried.
std::vector<Forgery> ForgeriesOf(OwnedKeyRule rule) {
  switch (rule) {
    case OwnedKeyRule::BackendOnly:
      return {{"1", "0"}, {"06/30/2026 00:00:00", "01/01/2028 00:00:00"}};
    case OwnedKeyRule::RisesOnly:
      // Covers a fall as number and as text, a negative value, a value one above the largest
      // 32-bit integer, and text that is no number. The large one does rise, so rising alone is
      // not enough to be accepted.
      return {{2, 0}, {"1", "0"}, {0, -951}, {0, 2147483648LL}, {1, "x"}};
    case OwnedKeyRule::CurrentGiftCode:
      return {{kGiftCode, "0"}, {kGiftCode, "OTHER"}};
    case OwnedKeyRule::GeneralLevel:
      // From level 12, a jump to 100 is refused as well as the extremes, while the next test
      // accepts the single step to 13.
      return {{"12", "2147483647"}, {"12", "0"}, {"12", "100"}};
  }
  return {};
}

TEST_F(OwnedKeysTest, NoSaveChangesAValueTheBackendKeeps) {
  for (const OwnedKey& owned : kOwnedKeys) {
    const std::string key = KeyOf(owned);
    for (const Forgery& forgery : ForgeriesOf(owned.rule)) {
      // Built afresh for each forgery, so nothing from the save before it can affect the result.
      std::array<Json, kSavedDocumentCount> held{Json::object(), Json::object(), Json::object(), Json::object()};
      held[owned.document][key] = forgery.held;
      held[owned.document]["playerGold"] = "10";
      Store(held);
      const Json reply = SaveOf(owned.document, key, forgery.saved);
      // The save itself goes through: an honest game sends these keys too.
      EXPECT_FALSE(IsError(reply)) << key << ": " << reply.dump();
      EXPECT_EQ(Stored()[owned.document][key], forgery.held) << key << " saved as " << forgery.saved.dump();
    }
  }
}

// Claims go from 0 to claimed, counters and the level go up by one, and the gift marker takes the
// current code. The gold balance may even become -5. lvlLogroX falls from 3 to 0 and is stored, so
// a letter where lvlLogro7 has a digit keeps it out of the rising counters.
TEST_F(OwnedKeysTest, ASaveMovesThemOnlyAsHonestPlayDoesAndBalancesStayTheDevices) {
  const struct {
    SavedDocument document;
    const char* key;
    Json held;
    Json saved;
  } moves[] = {
      {kSavedPlayerValues, "ClaimNoob", "0", "1"},    {kSavedPlayerValues, "ClaimM", "0", kGiftCode},
      {kSavedPlayerValues, "DTask4", 1, 2},           {kSavedTimers, "lvlLogro7", 3, 4},
      {kSavedPlayerValues, "TodayVideo1", 2, 3},      {kSavedPlayerValues, "playerNivel", "12", "13"},
      {kSavedPlayerValues, "playerGold", "10", "-5"}, {kSavedTimers, "lvlLogroX", 3, 0},
  };
  for (const auto& move : moves) {
    std::array<Json, kSavedDocumentCount> held{Json::object(), Json::object(), Json::object(), Json::object()};
    held[move.document][move.key] = move.held;
    Store(held);
    ASSERT_FALSE(IsError(SaveOf(move.document, move.key, move.saved)));
    EXPECT_EQ(Stored()[move.document][move.key], move.saved) << move.key;
  }
}

// The requests of a modified client: each is refused or changes nothing.
TEST_F(OwnedKeysTest, AModifiedClientCannotResetAClaimOrCountsOrPostARankItDidNotEarn) {
  // The code gift claimed, then its marker reset by a save: the marker stays.
  ASSERT_FALSE(IsError(SaveOf(kSavedPlayerValues, "ClaimM", kGiftCode)));
  // The reply reports success although the marker is not reset, so the stored value is checked as
  // well.
  ASSERT_FALSE(IsError(SaveOf(kSavedPlayerValues, "ClaimM", "0")));
  EXPECT_EQ(Stored()[kSavedPlayerValues]["ClaimM"], kGiftCode);

  // The day's videos end at the cap, and a reset counter does not open them again.
  BackendEvent video(events::SeeVideo2);
  video.SetString("Type", "1");
  // The reply counts the videos from 1 up to the configured cap, and the request after that must
  // fail.
  for (int n = 1; n <= config.dailyVideos; ++n) {
    const Json reply = player->Event(video);
    ASSERT_FALSE(IsError(reply)) << reply.dump();
    EXPECT_EQ(reply["scriptData"]["Video"], n);
  }
  EXPECT_TRUE(IsError(player->Event(video)));
  // The save is accepted as a request, but the next video is still refused: the day's count does
  // not follow the value the client sent.
  ASSERT_FALSE(IsError(SaveOf(kSavedPlayerValues, "TodayVideo", -951)));
  const Json after_reset = player->Event(video);
  EXPECT_TRUE(IsError(after_reset)) << after_reset.dump();

  // Rank 1 by a posted level or fans count.
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::Level).SetInt("Lv", 2147483647).SetString("Flag", "ES"))));
  // Tests both sides of the limit: one above the highest level is refused, and the highest level
  // itself is accepted.
  EXPECT_TRUE(
      IsError(player->Event(BackendEvent(events::Level).SetInt("Lv", config.maxLevel + 1).SetString("Flag", "ES"))));
  EXPECT_FALSE(
      IsError(player->Event(BackendEvent(events::Level).SetInt("Lv", config.maxLevel).SetString("Flag", "ES"))));
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::Fans).SetInt("Fans", 2147483647).SetString("Flag", "ES"))));
  // Saving a huge fans count first must not make the same count acceptable as a rank. A count of 0
  // still passes, so the event itself works for this player.
  ASSERT_FALSE(IsError(SaveOf(kSavedPlayerValues, "playerFans", "2147483647")));
  EXPECT_TRUE(IsError(player->Event(BackendEvent(events::Fans).SetInt("Fans", 2147483647).SetString("Flag", "ES"))));
  EXPECT_FALSE(IsError(player->Event(BackendEvent(events::Fans).SetInt("Fans", 0).SetString("Flag", "ES"))));
}

}  // namespace
}  // namespace tri::test
