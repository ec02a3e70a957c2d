/*
 * Checks how a player names a sponsor by alias, how the reload returns the stored code and what
 * list the sponsor receives. All scripts are registered, because the tests also log in, save and
 * reload. SetLevel comes before Name, since naming is refused outside a window of levels; Code and
 * Sponsored then show the result from the player's and the sponsor's side.
 */
#include "localbackend/scripts/social/sponsor_scripts.h"

#include <memory>
#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/core/recovery_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "platform/text/numbers.h"
#include "protocol/events/rankings.h"
#include "protocol/events/social.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class SponsorScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterAllScripts(scripts, BackendConfig{});
    Open();
    ann = std::make_unique<TestConnection>(*backend);
    annId = ann->SignUp("ann-sp", "Anna");
    bob = std::make_unique<TestConnection>(*backend);
    bobId = bob->SignUp("bob-sp", "Bobby");
  }

  // Writes the level straight into the player document, as text, without going through a save
  // event.
  void SetLevel(const std::string& player, int level) {
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      return UpdatePlayerDocument(server, player,
                                  [&](BackendJson& values) -> ApiStatus {
                                    values["playerNivel"] = ToText(level);
                                    return Done{};
                                  })
          .ok();
    }));
  }
  static Json Name(TestConnection& by, const std::string& alias, const std::string& flag = "ES") {
    return by.Event(BackendEvent(events::SetSponsor).SetString("Alias", alias).SetString("Flag", flag));
  }
  // The fallback "absent" tells a missing key from an empty code, so a test expecting "" also
  // proves that the key was sent.
  static std::string Code(TestConnection& of) {
    const Json reply = of.Event(ReloadEvent());
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    return reply["scriptData"]["player_Data"].value("Padrino", std::string("absent"));
  }
  // A missing list would come back as null, which differs from the empty object the tests expect
  // for a player who sponsors nobody.
  static Json Sponsored(TestConnection& of) {
    const Json reply = of.Event(BackendEvent(events::ListSponsor));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    return reply["scriptData"].value("Padrino", Json());
  }

  std::unique_ptr<TestConnection> ann, bob;
  std::string annId, bobId;
};

TEST_F(SponsorScriptsTest, ACodeIsRefusedOutsideTheLevelWindowOrWhenItNamesNoOtherPlayer) {
  std::string movedId;
  TestConnection moved(*backend);
  movedId = moved.SignUp("moe-sp", "Moses");
  // Moses's account is retired with Bob's id given alongside. His name must then count as unknown
  // and not lead to Bob.
  ASSERT_TRUE(backend->Transaction(
      [&](ServerApi& server) { return RetireAccount(server.db(), movedId, bobId, server.NowMillis()); }));
  const struct {
    int level;
    std::string alias;
    std::string refused;  // the error field's code; empty: accepted
  } cases[] = {
      {19, "Bobby", "LEVEL"},     {61, "Bobby", "LEVEL"},
      {20, "  Bo \t", "INVALID"}, {20, std::string(31, 'x'), "INVALID"},
      {20, "Nobody", "UNKNOWN"},  {20, " Anna ", "UNKNOWN"},
      {20, "Moses ", "UNKNOWN"},
  };
  // Levels 19 and 61 lie just outside the window. At level 20 the alias decides: trimmed, "Bo" has
  // two characters and the row of x has 31, so both are INVALID, while " Anna " is Ann's own name
  // and counts as UNKNOWN.
  for (const auto& c : cases) {
    SetLevel(annId, c.level);
    const Json reply = Name(*ann, c.alias);
    EXPECT_EQ(Errors(reply), (Json{{"Alias", c.refused}})) << c.level << " '" << c.alias << "'";
  }
  // None of the refused tries left a trace, either with Ann or in Bob's list.
  EXPECT_EQ(Code(*ann), "");
  EXPECT_EQ(Sponsored(*bob), Json::object());
}

TEST_F(SponsorScriptsTest, ANamedSponsorIsKeptForGoodReloadedAsTheCodeAndListedForTheSponsor) {
  // 60 is the highest level let in. The alias below differs from "Bobby" in case and blanks and
  // still finds him.
  SetLevel(annId, 60);
  EXPECT_FALSE(IsError(Name(*ann, "  bobby ", "MX")));
  EXPECT_EQ(Code(*ann), "bobby") << "the trimmed code as typed";
  EXPECT_EQ(Code(*bob), "");
  // A second connection to the same account shows that the code is stored with the player, not
  // with the connection.
  TestConnection other_device(*backend);
  ASSERT_FALSE(IsError(other_device.Login("ann-sp")));
  EXPECT_EQ(Code(other_device), "bobby");
  // Once named, the sponsor stays, whatever a later try or a save says.
  EXPECT_EQ(Errors(Name(other_device, "Bobby")), (Json{{"Alias", "ALREADY_SET"}}));
  // The save itself succeeds, but the Padrino it carries must not replace the stored code.
  ASSERT_FALSE(IsError(ann->Event(SaveValuesEvent(Json{{"Padrino", "Someone"}, {"playerNivel", "60"}}))));
  EXPECT_EQ(Code(*ann), "bobby");
  // The flag is the one sent when the sponsor was named, here "MX".
  EXPECT_EQ(Sponsored(*bob), (Json{{"ApadrinadoName0", "Anna"}, {"ApadrinadoFlag0", "MX"}}));
  EXPECT_EQ(Sponsored(*ann), Json::object());
}

TEST_F(SponsorScriptsTest, TheSponsorsListShowsHisTwentyNewestSponsored) {
  for (int i = 0; i < 21; ++i) {
    TestConnection player(*backend);
    const std::string id = player.SignUp("p" + std::to_string(i) + "-sp", "Player" + std::to_string(i));
    SetLevel(id, 30);
    ASSERT_FALSE(IsError(Name(player, "Bobby", "F" + std::to_string(i))));
    // Gives each sponsorship its own time, so that newest first is a definite order.
    clock.Advance(std::chrono::seconds(1));
  }
  const Json list = Sponsored(*bob);
  // Twenty players with a name and a flag each make 40 keys. Index n holds Player(20 - n), so 0 is
  // Player20, 19 is Player1, and Player0, the oldest, has dropped out.
  EXPECT_EQ(list.size(), 40u);
  EXPECT_EQ(list["ApadrinadoName0"], "Player20");
  EXPECT_EQ(list["ApadrinadoFlag0"], "F20");
  EXPECT_EQ(list["ApadrinadoName19"], "Player1");
  EXPECT_FALSE(list.contains("ApadrinadoName20"));
}

}  // namespace
}  // namespace tri::test
