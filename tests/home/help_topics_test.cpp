/*
 * Checks the help box: which title and message a topic number gives, how the perk and supplement
 * topics build theirs from the server config, and which buttons open or close the box. The text
 * table maps a key to the key in angle brackets, so an expected string spells out the keys that
 * were looked up. Home() brings the shared home screen back to a known state before a case, and
 * openhelp() or a button press then fills the box.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

// Every text key reads as "<key>", so a title or message shows which keys made it.
std::string T(const std::string& key) { return "<" + key + ">"; }

class HelpTopics : public HomeFixture {
 protected:
  HelpTopics() {
    std::vector<std::string> keys{"Niveles",    "And",      "Puntos2",   "Lesion1",    "Lesion2",        "Lesion3",
                                  "Lesion4",    "Bonos",    "Liga",      "Cansancio",  "Suplementos",    "Oficina",
                                  "Pruebas",    "Maestria", "Maestria1", "Maestria2",  "Lider",          "Sublider",
                                  "Autorizado", "Events",   "Equipment", "Novedades",  "Agradecimiento", "ComprarBonus",
                                  "ProSerie",   "InfoPS",   "InfoB_36",  "InfoB_0345", "Info",           "Fans",
                                  "WTT",        "Supporter"};
    // Numbers without a topic, such as 24 and 40, get a text as well, so their box stays closed
    // for lack of a topic and not of a text.
    for (int i = 1; i <= 41; ++i) keys.push_back("Info" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) {
      keys.push_back("Item" + std::to_string(i));
      keys.push_back("InfoB" + std::to_string(i));
    }
    for (const std::string& key : keys) texts.Set(key, "English", T(key));
  }

  // Resets what a case can change: perks, box and texts. The marker text shows afterwards whether
  // openhelp() wrote anything.
  HomeUI& Home() {
    if (home_ == nullptr) home_ = &StartHome();
    home_->config = ServerConfig{};
    home_->player.lvFxSound = "1";
    home_->progression.HelpPanel->SetActive(false);
    home_->progression.HelpTitle->text = "untouched";
    home_->progression.HelpMsg->text = "untouched";
    return *home_;
  }
  // Counts over the whole audio history, so tests compare the count before with the one after
  // instead of expecting a fixed number.
  std::size_t Clicks() {
    std::size_t clicks = 0;
    for (const PlayedClip& clip : services.audio().history()) clicks += clip.name == "ClickSound" ? 1 : 0;
    return clicks;
  }

 private:
  HomeUI* home_ = nullptr;
};

TEST_F(HelpTopics, EveryTopicHasItsTitleAndMessageAndOtherNumbersOnlyClick) {
  struct Case {
    int topic;
    std::string title, message;  // an empty title: no topic
  };
  // The titles' word "Info" is a text of the table as well.
  auto info = [](const std::string& word) { return T("Info") + " " + T(word); };
  auto own = [](int topic) { return T("Info" + std::to_string(topic)); };
  // Some rows leave the pattern of title word plus own text: 14 and 15 have no message because the
  // default config carries no lists, 19 and 20 share a title, 33 and 34 lack the Info word, 35
  // ends in a space, and 41 takes InfoPS although Info41 exists.
  const std::vector<Case> cases{
      {0, "", ""},
      {1, info("Niveles"), own(1)},
      {2, info("Fans") + " " + T("And") + " " + T("Puntos2"), own(2)},
      {3, info("WTT"), own(3)},
      {4, info("Supporter"), own(4)},
      {5, info("Item3"), own(5)},
      {6, info("Item4"), own(6)},
      {7, info("Item5"), own(7)},
      {8, info("Lesion1"), own(8)},
      {9, info("Lesion2"), own(9)},
      {10, info("Lesion3"), own(10)},
      {11, info("Bonos"), own(11)},
      {12, info("Liga"), own(12)},
      {13, info("Cansancio"), own(13)},
      {14, info("Suplementos"), ""},
      {15, info("Suplementos"), ""},
      {16, info("Oficina"), own(16)},
      {17, info("Lesion4"), own(17)},
      {18, info("Pruebas"), own(18)},
      {19, info("Maestria"), T("Maestria1")},
      {20, info("Maestria"), T("Maestria2")},
      {21, info("Lider"), own(21)},
      {22, info("Sublider"), own(22)},
      {23, info("Autorizado"), own(23)},
      {24, "", ""},
      {25, "", ""},
      {26, "", ""},
      {27, info("Events"), own(27)},
      {28, info("Equipment"), own(28)},
      {29, info("Equipment"), own(29)},
      {30, info("Equipment"), own(30)},
      {31, info("Equipment"), own(31)},
      {32, info("Equipment"), own(32)},
      {33, T("Novedades"), own(33)},
      {34, T("Agradecimiento"), own(34)},
      {35, T("Info") + " ", own(35)},
      {36, info("Equipment"), own(36)},
      {37, info("Equipment"), own(37)},
      {38, info("Equipment"), own(38)},
      {39, info("ComprarBonus"), own(39)},
      {40, "", ""},
      {41, info("ProSerie"), T("InfoPS")},
      {42, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : cases) {
    HomeUI& home = Home();
    const std::size_t clicks = Clicks();
    home.openhelp(c.topic);
    EXPECT_EQ(Clicks(), clicks + 1) << c.topic;
    if (c.title.empty()) {
      EXPECT_FALSE(Shown("HelpPanel")) << c.topic;
      EXPECT_EQ(TextOf("HelpTitle"), "untouched") << c.topic;
      EXPECT_EQ(TextOf("HelpMsg"), "untouched") << c.topic;
      continue;
    }
    EXPECT_TRUE(Shown("HelpPanel")) << c.topic;
    EXPECT_EQ(TextOf("HelpTitle"), c.title) << c.topic;
    EXPECT_EQ(TextOf("HelpMsg"), c.message) << c.topic;
  }
}

TEST_F(HelpTopics, ThePerkTopicNamesTheLastPerkOnOrItsCombination) {
  struct Case {
    const char* label;
    std::vector<bool ServerConfig::*> on;
    std::string message;
  };
  // A perk's text number is one above its field: Bonus2 gives InfoB3. With several on, the last
  // names the text, unless a combination has its own; 0, 3, 4 and 5 win over 3 and 6. Without 5
  // that set is no combination, so Bonus4, the last one on, gives InfoB5.
  const std::vector<Case> cases{
      {"none", {}, T("Info11")},
      {"one", {&ServerConfig::Bonus2}, T("InfoB3")},
      {"the last on wins", {&ServerConfig::Bonus1, &ServerConfig::Bonus7}, T("InfoB8")},
      {"3 and 6", {&ServerConfig::Bonus3, &ServerConfig::Bonus6}, T("InfoB_36")},
      {"0, 3, 4 and 5 over 3 and 6",
       {&ServerConfig::Bonus, &ServerConfig::Bonus3, &ServerConfig::Bonus4, &ServerConfig::Bonus5,
        &ServerConfig::Bonus6},
       T("InfoB_0345")},
      {"0, 3 and 4 without 5", {&ServerConfig::Bonus, &ServerConfig::Bonus3, &ServerConfig::Bonus4}, T("InfoB5")},
  };
  for (const Case& c : cases) {
    HomeUI& home = Home();
    // Home() has cleared the perks of the row before; left on, they would add up to other
    // combinations.
    for (bool ServerConfig::*perk : c.on) home.config.*perk = true;
    home.openhelp(11);
    EXPECT_EQ(TextOf("HelpMsg"), c.message) << c.label;
  }
}

TEST_F(HelpTopics, TheSupplementTopicsListTheirPacksPercentagesItemByItem) {
  HomeUI& home = Home();
  // Topic 14 reads LInfo1 and topic 15 LInfo2. The position in the list picks the item name, so 10
  // goes with Item1 and 20 with Item2.
  home.config.LInfo1 = std::vector<int>{10, 20};
  home.config.LInfo2 = std::vector<int>{};
  home.openhelp(14);
  EXPECT_EQ(TextOf("HelpMsg"), "   - " + T("Item1") + ": 10 %\n\n   - " + T("Item2") + ": 20 %\n\n");
  home.openhelp(15);  // an empty list
  EXPECT_EQ(TextOf("HelpMsg"), "");
  EXPECT_TRUE(Shown("HelpPanel"));
  // A missing list must give the same empty message as an empty one, so the optional has to be
  // checked before it is read.
  home.config.LInfo1.reset();  // no list at all
  home.openhelp(14);
  EXPECT_EQ(TextOf("HelpMsg"), "");
}

TEST_F(HelpTopics, ClosingHidesTheBoxAndTheNewsButtonWhicheverOpenedIt) {
  HomeUI& home = Home();
  home.News();
  ASSERT_TRUE(Shown("NoNewsButton"));
  home.closehelp();
  EXPECT_FALSE(Shown("HelpPanel"));
  // This reads the button's own flag, so a hidden parent alone would not satisfy the check.
  EXPECT_FALSE(Find("NoNewsButton")->activeSelf());

  home.openhelp(13);
  const std::size_t clicks = Clicks();
  // The box's own button must close it too, with exactly one click sound.
  Find("HelpPanelCloseButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown("HelpPanel"));
  EXPECT_EQ(Clicks(), clicks + 1);
}

TEST_F(HelpTopics, TheInjuryTirednessPerkAndSupporterButtonsOpenTheirTopics) {
  auto own_title = [](const char* word) { return T("Info") + " " + T(word); };
  const std::pair<const char*, std::string> buttons[] = {
      {"LesionButton1", own_title("Lesion1")}, {"LesionButton2", own_title("Lesion2")},
      {"LesionButton3", own_title("Lesion3")}, {"LesionButton4", own_title("Lesion4")},
      {"TiredButton", own_title("Cansancio")}, {"BonusB", own_title("Bonos")},
      {"SupporterB", own_title("Supporter")},
  };
  for (const auto& [name, title] : buttons) {
    Home();
    // Switched on first, so the press does not depend on the player being injured or tired.
    Find(name)->SetActive(true);
    Find(name)->GetComponent<Button>()->Click();
    EXPECT_TRUE(Shown("HelpPanel")) << name;
    EXPECT_EQ(TextOf("HelpTitle"), title) << name;
  }
}

}  // namespace
}  // namespace tri::test
