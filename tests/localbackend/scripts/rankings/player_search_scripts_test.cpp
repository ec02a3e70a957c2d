/*
 * Signs up five players with awkward names on a test backend, then checks how they are found by
 * part of a name and how one player's card is read by id or name. Searches go through a helper
 * that turns the numbered keys of the reply into a list of names, or into a single error entry.
 * Tests that need a flag or message first store it through the player's own connection and then
 * read it from another player's. The pattern escaping behind plain wildcards is also checked by
 * itself, without a backend.
 */
#include "localbackend/scripts/rankings/player_search_scripts.h"

#include <memory>
#include <string>
#include <vector>

#include "localbackend/scripts/core/player_load_scripts.h"
#include "localbackend/scripts/home/profile_scripts.h"
#include "localbackend/scripts/shared/player_summary.h"
#include "localbackend/scripts/social/profile_card_scripts.h"
#include "protocol/events/home.h"
#include "protocol/events/rankings.h"
#include "protocol/events/social.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class PlayerSearchTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterPlayerSearchScripts(scripts);
    RegisterProfileCardScripts(scripts, BackendConfig{});
    RegisterProfileScripts(scripts, {"PT", "MX"});
    RegisterPlayerLoadScripts(scripts, BackendConfig{});
    Open();
    // The names cover mixed case and the characters special in a LIKE pattern: the percent sign,
    // the underscore and the backslash. Tests refer to them by position, so players[1] is Mariana
    // and a new name belongs at the end.
    for (const char* name : {"Anabel", "Mariana", "Bob", "100%_an", "ana\\x"}) {
      auto& connection = players.emplace_back(std::make_unique<TestConnection>(*backend));
      // The size already counts the new connection, so the device names run from linux-1 to
      // linux-5.
      connection->SignUp(std::string("linux-") + std::to_string(players.size()), name);
    }
  }

  // The names the search lists, in its order.
  std::vector<std::string> Found(const std::string& key) {
    const Json reply = players[0]->Event(BackendEvent(events::SeekMem).SetString("pname", key));
    std::vector<std::string> names;
    if (IsError(reply)) {
      names.push_back("error " + Errors(reply).dump());
      return names;
    }
    const Json& group = reply["scriptData"]["Grupo"];
    // Rows arrive as GrupoName0, GrupoName1 and so on, without a count, so the walk ends at the
    // first missing number.
    for (int i = 0; group.contains("GrupoName" + std::to_string(i)); ++i) {
      names.push_back(group["GrupoName" + std::to_string(i)].get<std::string>());
    }
    return names;
  }

  std::vector<std::unique_ptr<TestConnection>> players;
};

TEST_F(PlayerSearchTest, TheKeyMatchesAnywhereInTheNameWithoutCaseAndWildcardsArePlain) {
  struct Case {
    std::string key;
    std::vector<std::string> names;
  };
  // "__" would match any name of two characters or more if the underscore were a wildcard, yet
  // finds none. " bel " is trimmed before matching. The rows of "AN" are sorted without case:
  // ana\x precedes Anabel because the backslash sorts before b.
  const Case cases[] = {
      {"AN", {"100%_an", "ana\\x", "Anabel", "Mariana"}},
      {" bel ", {"Anabel"}},
      {"%_", {"100%_an"}},
      {"__", {}},
      {"a\\", {"ana\\x"}},
      {"zz", {}},
      {"' OR 1=1 --", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.key), c.names) << c.key;
}

TEST_F(PlayerSearchTest, KeysTooShortOrLongerThanAnyAliasAreRefused) {
  const std::string refused = "error " + Json{{"pname", "INVALID"}}.dump();
  // The length is measured after trimming: "  a  " has five characters but only one that counts.
  // Two are enough, as "AN" shows above.
  for (const std::string& key : {std::string(""), std::string("  a  "), std::string(31, 'a')}) {
    EXPECT_EQ(Found(key), std::vector<std::string>{refused}) << key;
  }
  // Thirty characters are the longest accepted key, so this one is searched and merely finds
  // nobody.
  EXPECT_EQ(Found(std::string(30, 'a')), std::vector<std::string>{});
}

TEST_F(PlayerSearchTest, RowsCarryLevelFlagAndLastActivityAndStopAtTwenty) {
  ASSERT_FALSE(IsError(players[1]->Event(BackendEvent(events::SavePlayer))));
  ASSERT_FALSE(IsError(players[1]->Event(BackendEvent(events::SaveFlag).SetString("IdFlag", "PT"))));
  // Each connection is a temporary that ends with its statement, so the search must list players
  // who are no longer connected. Of the 25 matches, 20 come back.
  for (int i = 0; i < 25; ++i)
    TestConnection(*backend).SignUp("linux-many" + std::to_string(i), "Zed" + std::to_string(i));
  EXPECT_EQ(Found("zed").size(), 20u);

  const Json reply = players[0]->Event(BackendEvent(events::SeekMem).SetString("pname", "mari"));
  const Json& group = reply["scriptData"]["Grupo"];
  EXPECT_EQ(group["GrupoName0"], "Mariana");
  EXPECT_EQ(group["GrupoFlag0"], "PT");
  // The level is sent as text while the time below is a number, and the comparison depends on that
  // difference.
  EXPECT_EQ(group["GrupoLv0"], "1");
  EXPECT_EQ(group["GrupoTime0"], 1'767'225'600'000LL);
  EXPECT_FALSE(group.contains("GrupoName1"));
}

TEST_F(PlayerSearchTest, TheCardIsFoundByIdOrByNameAndCarriesTheMessageAndFlag) {
  ASSERT_FALSE(IsError(players[1]->Event(BackendEvent(events::SavePlayer))));
  ASSERT_FALSE(IsError(players[1]->Event(BackendEvent(events::SaveFlag).SetString("IdFlag", "MX"))));
  ASSERT_FALSE(IsError(players[1]->Event(BackendEvent(events::ChangeOPMsg).SetString("Msg", "hi\nthere"))));
  ASSERT_FALSE(IsError(players[1]->Event(BackendEvent(events::ChangeOPClub).SetString("Msg", "1"))));
  // The lower-case name also shows that the card's lookup by name ignores case.
  for (const std::string& name : {players[1]->playerId(), std::string("mariana")}) {
    const Json reply = players[0]->Event(BackendEvent(events::Profile3).SetString("Name", name));
    const Json& card = reply["scriptData"]["ProfileData"];
    EXPECT_EQ(card["Name"], "Mariana") << name;
    EXPECT_EQ(card["ownMsg"], "hi\nthere");
    EXPECT_EQ(card["SeekClub"], "1");
    EXPECT_EQ(card["Flag"], "MX");
    EXPECT_EQ(card["playerID"], players[1]->playerId()) << "the card names the player by id, also when asked by name";
  }
  // An unknown name is answered without an error; the missing ProfileData is the only sign that
  // nobody was found.
  const Json unknown = players[0]->Event(BackendEvent(events::Profile3).SetString("Name", "nobody"));
  EXPECT_FALSE(IsError(unknown));
  EXPECT_FALSE(unknown["scriptData"].contains("ProfileData"));
}

// Written without C++ escapes, a%b_c\d becomes a\%b\_c\\d. The backslash must be doubled as well,
// or one typed in a key would escape the character after it.
TEST(LikePattern, EscapesTheWildcardsAndTheEscape) { EXPECT_EQ(EscapeLikePattern("a%b_c\\d"), "a\\%b\\_c\\\\d"); }

}  // namespace
}  // namespace tri::test
