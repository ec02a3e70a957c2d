#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/events/social.h"
#include "support/dates.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

const UtcTime kCardNow = Date(2026, 3, 29, 3, 0);  // the night European clocks go forward

class ProfileCardTest : public HomeFixture {
 protected:
  ProfileCardTest() {
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{{"minutes", "minutes"},
                                                                                              {"hours", "hours"},
                                                                                              {"days", "days"},
                                                                                              {"hace", "ago"},
                                                                                              {"Ahora", "Now"},
                                                                                              {"Edad", "Age"},
                                                                                              {"Liga", "League"},
                                                                                              {"Grupo", "Group"}}) {
      texts.Set(key, "English", text);
    }
    texts.Set("hace", "Spanish", "hace");
    texts.Set("hours", "Spanish", "horas");
  }

  HomeUI& Card(Json reply) {
    HomeUI& home = HomeUI::instance != nullptr ? *HomeUI::instance : StartHome();
    LoadPlayer(home, kCardNow);
    backend.Reply(events::Profile3.key, std::move(reply));
    home.LoadProfile("Ana");
    Frames(5);
    return home;
  }
  static Json Profile(Json fields) {
    Json profile{{"Name", "Ana"}, {"Lvl", "7"}, {"Flag", "es"}, {"playerID", "p-ana"}};
    for (auto& [key, value] : fields.items()) profile[key] = value;
    return Json{{"ProfileData", profile}};
  }
};

TEST_F(ProfileCardTest, TheLastSeenLineCountsTheSpanBetweenTwoInstants) {
  struct Case {
    std::chrono::minutes ago;
    const char* text;
  };
  for (const Case& c : {Case{std::chrono::minutes(60), "60 minutes ago"}, Case{std::chrono::minutes(61), "1 hour ago"},
                        Case{std::chrono::minutes(90), "1 hour ago"},
                        Case{std::chrono::hours(24) + std::chrono::minutes(1), "1 day ago"},
                        Case{std::chrono::hours(50), "2 days ago"}}) {
    SCOPED_TRACE(c.text);
    HomeUI& home = Card(Profile({{"LastSeen", ToUnixMillis(kCardNow - c.ago)}}));
    EXPECT_EQ(TextOf("OPLastOnline"), c.text);
    EXPECT_EQ(home.FindObject("OPLastOnline", true)->GetComponent<Text>()->color, kWhite);
  }
  HomeUI& online = Card(Profile({{"Online", true}, {"LastSeen", ToUnixMillis(kCardNow)}}));
  EXPECT_EQ(TextOf("OPLastOnline"), "Now");
  EXPECT_EQ(online.FindObject("OPLastOnline", true)->GetComponent<Text>()->color, Rgb(0, 255, 0));

  ASSERT_TRUE(texts.SetCurrentLanguage("Spanish"));
  Card(Profile({{"LastSeen", ToUnixMillis(kCardNow - std::chrono::hours(3))}}));
  EXPECT_EQ(TextOf("OPLastOnline"), "hace 3 horas");
}

TEST_F(ProfileCardTest, AgeLeagueGroupSeasonPlaceAndWttLines) {
  struct Case {
    const char* name;
    Json fields;
    const char *age, *league, *group, *tpos, *wtt;
  };
  for (const Case& c : {
           Case{"age above 35",
                {{"Age", 40}, {"Group", 0}},
                "Age: +35",
                "League: ",
                "Group: N/A",
                "Pos Temp: N/A",
                "WTT: N/A"},
           Case{"age 35",
                {{"Age", 35}, {"Liga", 2}, {"Group", 4}, {"TPos", 12}, {"WTT", 3}},
                "Age: 35",
                "League: 2",
                "Group: 4",
                "Pos Temp: 12",
                "WTT: 3"},
           Case{"no age leaves the line", Json::object(), "Age: 35", "League: ", "Group: ", "Pos Temp: N/A",
                "WTT: N/A"},
       }) {
    SCOPED_TRACE(c.name);
    Card(Profile(c.fields));
    EXPECT_EQ(TextOf("OPAgeText"), c.age);
    EXPECT_EQ(TextOf("OPLigaText"), c.league);
    EXPECT_EQ(TextOf("OPGroupText"), c.group);
    EXPECT_EQ(TextOf("OPTempPosText"), c.tpos);
    EXPECT_EQ(TextOf("OPWTTText"), c.wtt);
  }
}

TEST_F(ProfileCardTest, ACardWithoutAClubKeepsTheClubOfTheCardBeforeAndAnEmptyReplyClearsTheId) {
  HomeUI& home = Card(Profile({{"Club", "Orcas"}, {"ClubID", "c-1"}}));
  EXPECT_EQ(home.social.OPID, "p-ana");
  Card(Profile({{"playerID", "p-bo"}}));
  EXPECT_EQ(home.social.TempClubID, "c-1");
  EXPECT_EQ(home.social.TempClubName, "Orcas");
  EXPECT_EQ(home.social.OPID, "p-bo");
  Card(Json::object());
  EXPECT_EQ(home.social.OPID, "");
  EXPECT_EQ(TextOf("OPLastOnline"), "");
  EXPECT_TRUE(home.progression.profile.ProfilePanel->activeSelf());
}

}  // namespace
}  // namespace tri::test
