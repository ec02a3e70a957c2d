/*
 * Checks who may change a club's logo, which logos are offered, and that the club store decides
 * both the logo shown on reload and the club shirts of the avatar. The fixture founds the clubs
 * through the same events and requests a player would send, then registers the scripts anew with
 * the clubs' ids and reopens the backend. Each player's connection is kept by name, and the
 * helpers act through it.
 */
#include "localbackend/scripts/shop/logo_scripts.h"

#include <map>
#include <memory>
#include <string>

#include "localbackend/scripts/competitions/club_scripts.h"
#include "localbackend/scripts/competitions/club_store.h"
#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shop/avatar_scripts.h"
#include "localbackend/sql_database.h"
#include "platform/rules/avatar_offer.h"
#include "protocol/events/competitions.h"
#include "protocol/events/shop.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// Two clubs on a real database file: Lea leads "Eagles" with the sub-leader Sam and the member
// Mo; Dan leads "Hawks"; Ida has no club. The configuration reserves position 0 to Hawks,
// 1 and 3 to Eagles and 2 to the club-less players.
class LogoScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    // The clubs' ids do not exist until they are founded, so the first round runs with no reserved
    // positions.
    Register(Json::array());
    Open();
    for (const char* name : {"lea", "sam", "mo", "dan", "ida"}) Player(name);
    eagles = Found("lea", "Eagles");
    hawks = Found("dan", "Hawks");
    for (const char* name : {"sam", "mo"}) Join(name);
    // Two accepted calls bring Sam from new member to rank "1", which the next line makes sure of,
    // as the sub-leader's case depends on it.
    for (int i = 0; i < 2; ++i) ASSERT_FALSE(IsError(Status("sam")));
    ASSERT_EQ(Rank("sam"), "1");
    // The positions name the clubs' ids, known once founded.
    scripts = ScriptTable{};
    // The position is the number in a ClubE logo or a CAvatarE shirt: 0 for Hawks, 1 and 3 for
    // Eagles, 2 for players without a club. The order of this list therefore decides the expected
    // results of the tests.
    Register(Json::array({hawks, eagles, "", eagles}));
    Reopen();
    // The connections were made on the backend before it was reopened, so every player signs in
    // again on the new one.
    for (auto& [name, connection] : players) connection = SignIn(name);
  }

  void Register(const Json& exclusive) {
    BackendConfig config;
    config.season.exclusiveClubs = exclusive;
    RegisterClubScripts(scripts, config.clubs);
    RegisterStateScripts(scripts, config);
    // No club lookup is passed here, so the scripts use their own; the last test relies on that to
    // see the clubs founded above.
    RegisterAvatarScripts(scripts, config);
    RegisterLogoScripts(scripts, config);
  }
  void Player(const std::string& name) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp("dev-" + name, name);
    // The avatar scripts refuse a player without a document, so each one gets a level and the
    // blank parts. No club shirt is stored, and none can pass as already worn.
    Json document = {{"playerNivel", "25"}, {"SupporterX", ""}};
    for (const AvatarFamily& family : kAvatarFamilies)
      document[std::string(family.layerKey)] = std::string(family.layerKey) + "0";
    const std::string id = connection->playerId();
    ASSERT_TRUE(backend->Transaction(
        [&](ServerApi& server) { return static_cast<bool>(WritePlayerDocument(server, id, document)); }));
    players[name] = std::move(connection);
  }
  // Signing up with the same device id gives the same player back, which is why clubs, ranks and
  // documents are still theirs after Reopen.
  std::unique_ptr<TestConnection> SignIn(const std::string& name) {
    auto connection = std::make_unique<TestConnection>(*backend);
    connection->SignUp("dev-" + name, name);
    return connection;
  }
  TestConnection& Of(const std::string& name) { return *players.at(name); }
  // Returns the new club's id, or an empty string when the reply names no team.
  std::string Found(const std::string& founder, const std::string& club) {
    const Json reply = Of(founder).Send(wire::CreateTeamRequest("Club", club));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    return reply["team"].value("teamId", std::string());
  }
  // Joining takes two steps: the player asks, then Lea accepts as the leader, with "1" as the
  // accepting answer. The id in eagles must be set before this is called.
  void Join(const std::string& name) {
    BackendEvent request(events::RequestClubToJoin);
    request.SetString("ClubID", eagles);
    ASSERT_FALSE(IsError(Of(name).Event(request)));
    BackendEvent accept(events::AcceptDeclineClub);
    accept.SetString("type", "1").SetString("playerID", Of(name).playerId()).SetString("ClubID", eagles);
    ASSERT_FALSE(IsError(Of("lea").Event(accept)));
  }
  // Sent by Lea about the named player, because it is the leader who raises a member.
  Json Status(const std::string& name) {
    BackendEvent event(events::UpStatus);
    event.SetString("Who", Of(name).playerId()).SetString("ClubID", eagles);
    return Of("lea").Event(event);
  }
  std::optional<std::string> Rank(const std::string& name) {
    std::optional<std::string> rank;
    backend->Transaction([&](ServerApi& server) {
      rank = MemberRank(server.db(), eagles, Of(name).playerId());
      return true;
    });
    return rank;
  }
  std::string Logo(const std::string& club) {
    std::string logo;
    backend->Transaction([&](ServerApi& server) {
      logo = FindClub(server.db(), club).value_or(ClubRecord{}).logo;
      return true;
    });
    return logo;
  }
  Json SaveLogo(const std::string& name, const std::string& logo) {
    BackendEvent event(events::SaveLogo);
    event.SetString("Logo", logo);
    return Of(name).Event(event);
  }

  std::map<std::string, std::unique_ptr<TestConnection>> players;
  std::string eagles, hawks;
};

// The refusal tells the cases apart: an empty name is INVALID, a name outside the offer is
// NOT_OFFERED, even if just its case or a path in front differs, a plain member gets NOT_ALLOWED
// and a player without a club NOT_MEMBER. Ida gets the last one even for ClubE2, the position of
// the club-less players.
TEST_F(LogoScriptsTest, TheLeadersTakeTheirClubsLogosAndEveryRefusalKeepsTheLogo) {
  const struct {
    const char* who;
    const char* logo;
    const char* refusal;  // null when accepted
  } cases[] = {
      {"lea", "Club7", nullptr},
      {"lea", "Club18", nullptr},
      {"lea", "ClubE1", nullptr},  // reserved to his club, at both its positions
      {"lea", "ClubE3", nullptr},
      {"sam", "Club3", nullptr},  // a sub-leader
      {"lea", "Club19", "NOT_OFFERED"},
      {"lea", "ClubE0", "NOT_OFFERED"},  // another club's
      {"lea", "ClubE2", "NOT_OFFERED"},  // the club-less players'
      {"lea", "ClubE11", "NOT_OFFERED"},
      {"lea", "club7", "NOT_OFFERED"},
      {"lea", "Kesu/Club/Club7", "NOT_OFFERED"},
      {"lea", "", "INVALID"},
      {"mo", "Club4", "NOT_ALLOWED"},  // a member
      {"ida", "Club4", "NOT_MEMBER"},
      {"ida", "ClubE2", "NOT_MEMBER"},  // the club-less shirt is no club's logo
  };
  std::string logo = Logo(eagles);
  EXPECT_EQ(logo, "Club0") << "a club starts with the first logo";
  for (const auto& c : cases) {
    const Json reply = SaveLogo(c.who, c.logo);
    if (c.refusal == nullptr) {
      EXPECT_FALSE(IsError(reply)) << c.who << " " << c.logo << ": " << reply.dump();
      // The expected logo moves with accepted saves alone. After Sam's Club3 the remaining cases
      // are all refused, so Club3 must still be there at the end.
      logo = c.logo;
    } else {
      EXPECT_EQ(Errors(reply), (Json{{"Logo", c.refusal}})) << c.who << " " << c.logo;
    }
    EXPECT_EQ(Logo(eagles), logo) << c.who << " " << c.logo;
  }
  EXPECT_EQ(Logo(hawks), "Club0") << "another club's logo never moves";
}

TEST_F(LogoScriptsTest, TheLogoIsTheReloadsClubImageForEveryMemberAfterARestart) {
  ASSERT_FALSE(IsError(SaveLogo("lea", "ClubE3")));
  // Reopening first means the logo has to come from the database file and not from anything the
  // earlier backend held in memory.
  Reopen();
  for (const char* name : {"lea", "mo"}) {
    // Mo did not save the logo, so finding it in his reload shows that it belongs to the club and
    // not to the player who chose it.
    const Json reply = SignIn(name)->Event(ReloadEvent());
    EXPECT_EQ(reply["scriptData"]["ClubImg"], "ClubE3") << name;
  }
}

// Each player tries a shirt that fits his club, or his having none, and then one that does not. Mo
// gets CAvatarE3 as a plain member: the shirts ask for membership, not for the rank that a logo
// needs.
TEST_F(LogoScriptsTest, TheAvatarsClubShirtsFollowTheClubStore) {
  const struct {
    const char* who;
    const char* shirt;
    bool accepted;
  } cases[] = {
      {"dan", "CAvatarE0", true}, {"dan", "CAvatarE1", false}, {"mo", "CAvatarE3", true},
      {"mo", "CAvatarE0", false}, {"ida", "CAvatarE2", true},  {"ida", "CAvatarE1", false},
  };
  for (const auto& c : cases) {
    BackendEvent event(events::SaveAvatar);
    // All parts must be sent, so the others go out as their blanks and the shirt alone decides the
    // answer.
    for (const events::AttributeSpec& attribute : events::kSaveAvatarAttributes) {
      event.SetString(attribute.name, attribute.name == std::string_view("CAvatar")
                                          ? std::string(c.shirt)
                                          : std::string(attribute.name) + "0");
    }
    EXPECT_EQ(!IsError(Of(c.who).Event(event)), c.accepted) << c.who << " " << c.shirt;
  }
}

}  // namespace
}  // namespace tri::test
