/*
 * Saves avatars through the SaveAvatar event and checks which parts the backend accepts for the
 * player's level, supporter date, ranks, attributes and club. Start registers the scripts with a
 * club chosen by the test, and Store then writes the document the conditions are read from. The
 * expected answers come from fixed cases or from the offer rules in avatar_offer.h, so the backend
 * and the editor are held to the same result.
 */
#include "localbackend/scripts/shop/avatar_scripts.h"

#include <map>
#include <string>

#include "platform/rules/avatar_offer.h"
#include "localbackend/scripts/shared/player_document.h"
#include "protocol/events/shop.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class AvatarScriptsTest : public BackendTest {
 protected:
  void Start(std::string club = "") {
    BackendConfig config;
    // The position in this list is the number in a CAvatarE part: E0 belongs to c9, E1 and E3 to
    // c7, and the empty entry makes E2 the shirt of players without a club.
    config.season.exclusiveClubs = Json::array({"c9", "c7", "", "c7"});
    // The lambda reads club_ through this when it runs, so the club set after registering still
    // counts.
    RegisterAvatarScripts(scripts, config, [this](ServerApi&, std::string_view) { return club_; });
    club_ = std::move(club);
    Open();
    player = std::make_unique<TestConnection>(*backend);
    player->SignUp("linux-dev1", "Ann");
  }

  void Store(const Json& document) {
    const std::string id = player->playerId();
    ASSERT_TRUE(backend->Transaction(
        [&](ServerApi& server) { return static_cast<bool>(WritePlayerDocument(server, id, document)); }));
  }
  Json Document() {
    Json document;
    const std::string id = player->playerId();
    backend->Transaction([&](ServerApi& server) {
      document = ReadPlayerDocument(server, id).value();
      return true;
    });
    return document;
  }

  // The seven parts, blank unless named.
  Json Save(std::map<std::string, std::string> parts) {
    BackendEvent event(events::SaveAvatar);
    // The event carries every part, so a save replaces the whole avatar: a layer the test does not
    // name goes back to its blank, such as FAvatar0. A layer named with an empty text is sent
    // empty, which is how the empty part is tested.
    for (const events::AttributeSpec& attribute : events::kSaveAvatarAttributes) {
      const auto found = parts.find(std::string(attribute.name));
      event.SetString(attribute.name, found != parts.end() ? found->second : std::string(attribute.name) + "0");
    }
    return player->Event(event);
  }

  // The lowest starting point: level 1, no supporter date and each layer at its 0 part. A test
  // raises just the values its conditions need.
  static Json Blank() {
    Json document = {{"playerNivel", "1"}, {"SupporterX", ""}};
    for (const AvatarFamily& family : kAvatarFamilies)
      document[std::string(family.layerKey)] = std::string(family.layerKey) + "0";
    return document;
  }

  std::string club_;
  std::unique_ptr<TestConnection> player;
};

TEST_F(AvatarScriptsTest, StoresOfferedPartsAndRefusesTheOthersChangingNothing) {
  Start("c7");
  Json document = Blank();
  document["playerNivel"] = "30";
  Store(document);
  struct Case {
    const char* layer;
    const char* part;
    bool accepted;
  };
  const Case cases[] = {
      {"Avatar", "AvatarS15", true},    // level 30 reaches 15
      {"Avatar", "AvatarS35", false},   // a threshold above the stored level
      {"PAvatar", "PAvatarP1", false},  // a supporter part without an end date
      {"CAvatar", "CAvatarE1", true},   // his club's shirt
      {"CAvatar", "CAvatarE0", false},  // another club's shirt
      {"CAvatar", "CAvatarE2", false},  // the club-less players' shirt
      {"BAvatar", "BAvatarF1", false},  // a ranking part without the flag
      {"FacAvatar", "FacAvatar45", true},
      {"FacAvatar", "FacAvatar46", false},  // no such face
      {"AccAvatar", "AccAvatar0; DROP", false},
      {"FAvatar", "", false},
  };
  for (const Case& c : cases) {
    // Read again for each case, because the accepted ones before it have changed the document.
    const Json before = Document();
    const Json reply = Save({{c.layer, c.part}});
    EXPECT_EQ(IsError(reply), !c.accepted) << c.layer << " " << c.part << ": " << reply.dump();
    const Json after = Document();
    if (c.accepted) {
      EXPECT_EQ(after[c.layer], c.part);
    } else {
      EXPECT_EQ(after, before) << c.part;
    }
  }
}

TEST_F(AvatarScriptsTest, AStoredPartStaysAfterItsConditionLapsed) {
  Start("");
  Json document = Blank();
  document["CAvatar"] = "CAvatarE1";  // a shirt of the club he left
  document["Avatar"] = "AvatarS40";   // a level he no longer has
  document["SupporterX"] = "";
  Store(document);
  // Both lapsed parts are sent again because Save would otherwise fill in CAvatar0 and Avatar0.
  // They pass as the parts already stored, although the player has level 1 and no club; FAvatar3
  // is the one real change.
  EXPECT_FALSE(IsError(Save({{"CAvatar", "CAvatarE1"}, {"Avatar", "AvatarS40"}, {"FAvatar", "FAvatar3"}})));
  EXPECT_EQ(Document()["FAvatar"], "FAvatar3");
  // Once changed, it is gone for good.
  EXPECT_FALSE(IsError(Save({{"CAvatar", "CAvatar1"}, {"Avatar", "AvatarS40"}})));
  // The save before put CAvatar1 in the shirt's place, so CAvatarE1 is now a new choice and fails
  // the club condition. AvatarS40 is still the stored part and cannot be what is refused.
  EXPECT_TRUE(IsError(Save({{"CAvatar", "CAvatarE1"}, {"Avatar", "AvatarS40"}})));
}

// The same texts go to the backend through the stored document and to the editor's rule through
// AvatarOfferTexts. The last row holds texts that are no plain numbers, such as "x", "nan" and an
// empty one, so both sides must also agree on how they read those.
TEST_F(AvatarScriptsTest, AgreesWithTheEditorOverATableOfInputs) {
  Start("c7");
  struct Inputs {
    const char* level;
    const char* supporter_end;
    const char* ranks[3];
    const char* attributes[3];
  };
  const Inputs table[] = {
      {"1", "", {"0", "0", "0"}, {"0", "0", "0"}},
      {"22", "1/2/2020 12:00:00 AM", {"1", "0", "1"}, {"1e9", "0", "1e12"}},
      {"50", "", {"0", "1", "0"}, {"0", "1e12", "0"}},
      {"x", "12/31/2099 12:00:00 AM", {"1", "1", "1"}, {"nan", "-5", ""}},
  };
  for (const Inputs& in : table) {
    Json document = Blank();
    document["playerNivel"] = in.level;
    document["SupporterX"] = in.supporter_end;
    AvatarOfferTexts texts;
    texts.level = in.level;
    texts.supporterEnd = in.supporter_end;
    for (int i = 0; i < 3; ++i) {
      document["FRank" + std::to_string(i + 1)] = in.ranks[i];
      document["playerAttr" + std::to_string(i + 1)] = in.attributes[i];
      texts.rankFlags[i] = in.ranks[i];
      texts.attributeExperience[i] = in.attributes[i];
    }
    // The club and the list repeat what Start was given; if they differed, the two sides would be
    // judged on different inputs.
    const AvatarOfferInputs editor = AvatarOfferFromTexts(texts, "c7", {"c9", "c7", "", "c7"});
    // Storing the blank document also clears the parts saved for the row before, which would
    // otherwise be accepted as parts already worn.
    Store(document);
    for (const AvatarFamily& family : kAvatarFamilies) {
      // Every part the editor offers is accepted, and a part one step past them is not.
      for (const AvatarPart& part : OfferedAvatarParts(family.type, editor)) {
        EXPECT_FALSE(IsError(Save({{std::string(family.layerKey), part.nombre}}))) << in.level << " " << part.nombre;
      }
      for (const char* suffix : {"S51", "P5", "F4", "E3", "N49"}) {
        const std::string name = std::string(family.layerKey) + suffix;
        // The rule itself gives the expected answer, as the same suffix can be offered for one row
        // and not for another.
        EXPECT_EQ(IsError(Save({{std::string(family.layerKey), name}})),
                  !IsOfferedAvatarPart(family.type, name, editor))
            << in.level << " " << name;
      }
    }
  }
}

TEST_F(AvatarScriptsTest, MissingAttributesOrRecordAreRefused) {
  Start();
  EXPECT_TRUE(IsError(Save({})));  // no record yet: nothing to check against
  EXPECT_TRUE(Document().empty());
  Store(Blank());
  // Avatar0 is the part already stored, so the refusal comes from the attributes left out and not
  // from the value sent.
  BackendEvent partial(events::SaveAvatar);
  partial.SetString("Avatar", "Avatar0");
  EXPECT_TRUE(IsError(player->Event(partial)));
  EXPECT_EQ(Document(), Blank());
}

}  // namespace
}  // namespace tri::test
