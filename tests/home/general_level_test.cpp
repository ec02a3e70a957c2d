/*
 * Checks how experience becomes levels and what a new level brings: gems, energy, items, the
 * panels and the events sent to the backend. Player() sets up an athlete at the exact start of a
 * level, GainTo() raises the total experience and has the level recalculated, and the tests
 * compare the player's text fields, the panels and the recorded requests. The last two tests look
 * at the display instead: the general level and the bars of the attributes.
 */
#include <gtest/gtest.h>

#include <utility>

#include "core/home_ui.h"
#include "home/level_curve.h"
#include "platform/text/numbers.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

// The general experience at which a level starts.
std::string ExperienceOfLevel(int level) {
  // Adds up what it takes to leave the levels below the wanted one, so level 1 starts at 0.
  double total = 0;
  for (int l = 1; l < level; ++l) total += ExperienceToLeave(l, kGeneralLevelCurve);
  return ToText(static_cast<std::int64_t>(total));
}

class LevelUp : public HomeFixture {
 protected:
  LevelUp() {
    texts.Set("Level Up", "English", "Level [Level]!");
    texts.Set("LvEnergyC", "English", "+[Energy] energy");
    texts.Set("LvEnergy", "English", "Energy full");
    texts.Set("Train5", "English", "Intervals");
  }

  // A loaded player at `level` with some energy, gems and a flag.
  HomeUI& Player(int level) {
    // There is one home screen per test, so a second call returns the same object with these
    // fields reset, and references from an earlier call see the change.
    if (HomeUI::instance == nullptr) StartHome();
    HomeUI& home = *HomeUI::instance;
    // Level prizes depend on this flag: with it off, as during a load, a new level pays nothing.
    home.flags.isStart = true;
    home.player.lvNivel = ToText(level);
    home.player.lvGen_xp = ExperienceOfLevel(level);
    home.player.lvEnergy = "5";
    home.player.lvMaxEnergy = "20";
    home.player.lvPCoins = "100";
    home.player.lvFlag = "ES";
    home.caches.itemdata = ScriptData(nlohmann::ordered_json{{"Item1", "0"}, {"Item2", "3"}, {"Item5", "1"}});
    return home;
  }

  void GainTo(HomeUI& home, int level) {
    home.player.lvGen_xp = ExperienceOfLevel(level);
    home.RecalculateGenLevel();
    Frame();
  }
};

TEST_F(LevelUp, SeveralLevelsAtOncePayTheLastLevelOnce) {
  // From 8 to 12 pays once: 100 + 10 gems, maximum energy 20 + 1, and energy 5 + 21 = 26. Paying
  // per level would show in the gems and in the number of Level events.
  HomeUI& home = Player(8);
  GainTo(home, 12);
  EXPECT_EQ(home.player.lvNivel, "12");
  EXPECT_EQ(home.player.lvMaxEnergy, "21");
  ASSERT_EQ(backend.Count(events::Level.key), 1);
  EXPECT_EQ(backend.LastRequest(events::Level.key)->Int("Lv"), 12);
  EXPECT_EQ(backend.LastRequest(events::Level.key)->Text("Flag"), "ES");
  EXPECT_EQ(home.player.lvPCoins, "110");
  EXPECT_EQ(TextOf("PCoins"), "110");
  EXPECT_EQ(home.player.lvEnergy, "26");  // below level 16 the whole maximum is added
  EXPECT_EQ(TextOf("Life"), "26 / 21");
  EXPECT_EQ(TextOf("LvUpText"), "Level 12!");
  EXPECT_EQ(TextOf("LvEnergyText"), "+21 energy");
  EXPECT_EQ(TextOf("LvGemText"), "x10");
  EXPECT_TRUE(Shown("LvlPanel"));
  EXPECT_TRUE(Shown("PrizePanel"));
  EXPECT_FALSE(Shown("BigPrizePanel"));
  EXPECT_FALSE(Shown("LvItem2Img"));
  EXPECT_TRUE(Shown("NotiHome"));
  ASSERT_EQ(backend.Count(events::LastAction2.key), 1);
  EXPECT_EQ(backend.LastRequest(events::LastAction2.key)->Text("Action"), "12");
  EXPECT_EQ(backend.LastRequest(events::LastAction2.key)->Text("Type"), "0");

  // The same experience again changes nothing.
  home.RecalculateGenLevel();
  Frame();
  EXPECT_EQ(backend.Count(events::Level.key), 1);
  EXPECT_EQ(home.player.lvPCoins, "110");
}

TEST_F(LevelUp, TheFixedPrizesOfLevelFiftyAndOfTheJumpFromOneToThree) {
  // Level 50 pays 100 gems and one Item5; the jump from 1 to 3 pays 20 gems and one Item2, so 3
  // becomes 4.
  HomeUI& home = Player(49);
  GainTo(home, 50);
  EXPECT_EQ(home.player.lvPCoins, "200");
  EXPECT_EQ(home.caches.itemdata->GetString("Item5"), "2");  // one more than the stored 1
  EXPECT_TRUE(Shown("LvItem2Img"));
  EXPECT_EQ(Find("LvItem2Img")->GetComponent<Image>()->sprite, "Kesu/Items/Item5");
  EXPECT_EQ(home.player.lvMaxEnergy, "20");  // above level 41 the maximum no longer grows

  HomeUI& fresh = Player(1);
  GainTo(fresh, 3);
  EXPECT_EQ(fresh.player.lvPCoins, "120");
  EXPECT_EQ(fresh.caches.itemdata->GetString("Item2"), "4");
}

// Gems are a 32-bit player value: the level's prize stops at the top of that range, as every
// other grant does, rather than write a count the rest of the game cannot read back.
TEST_F(LevelUp, TheGemPrizeStopsAtTheTopOfTheThirtyTwoBitRange) {
  // 2147483640 + 10 would pass the top, the second value already sits on it, and the third lies
  // far above and is brought down to it.
  for (const char* held : {"2147483640", "2147483647", "9223372036854775807"}) {
    SCOPED_TRACE(held);
    HomeUI& home = Player(8);
    home.player.lvPCoins = held;
    GainTo(home, 12);
    EXPECT_EQ(home.player.lvPCoins, "2147483647");
  }
}

TEST_F(LevelUp, EnergyIsAddedUpToLevelFifteenAndFilledFromSixteen) {
  HomeUI& home = Player(14);
  // At 15 the energy becomes 5 + 21 = 26. At 16 the text announces a full refill, and 26 stays,
  // because filling does not lower a count.
  GainTo(home, 15);
  EXPECT_EQ(home.player.lvEnergy, "26");
  GainTo(home, 16);
  EXPECT_EQ(TextOf("LvEnergyText"), "Energy full");
  EXPECT_EQ(home.player.lvEnergy, "26");
}

TEST_F(LevelUp, WithoutAFlagNoEventIsSentButThePrizesCome) {
  HomeUI& home = Player(6);
  // The empty flag holds back just the event; the panel and the 10 gems do not wait for it.
  home.player.lvFlag = "";
  GainTo(home, 7);
  EXPECT_EQ(backend.Count(events::Level.key), 0);
  EXPECT_TRUE(Shown("LvlPanel"));
  EXPECT_EQ(home.player.lvPCoins, "110");
}

TEST_F(LevelUp, LevelFiveReloadsTheStateAndTheLoadItselfPaysNothing) {
  HomeUI& home = Player(4);
  GainTo(home, 5);
  EXPECT_EQ(backend.Count(events::LoadExits.key), 1);

  backend.ClearRequests();
  HomeUI& loading = Player(4);
  // With the flag off the level number still follows the experience, but no gems or event come;
  // otherwise loading a player would pay for levels gained earlier.
  loading.flags.isStart = false;
  GainTo(loading, 9);
  EXPECT_EQ(loading.player.lvNivel, "9");
  EXPECT_EQ(loading.player.lvPCoins, "100");
  EXPECT_EQ(backend.Count(events::Level.key), 0);
}

TEST_F(LevelUp, ItemCountsThatAreNegativeOrNotNumbersAreNotGranted) {
  HomeUI& home = Player(49);
  // Level 50 would add one to Item5, but -1 is not a count to build on, so the document must stay
  // exactly as stored while the 100 gems still arrive.
  const nlohmann::ordered_json stored{{"Item5", "-1"}, {"Item2", "lots"}, {"Item3", "lots"}, {"Item4", "lots"}};
  home.caches.itemdata = ScriptData(stored);
  GainTo(home, 50);
  EXPECT_EQ(home.caches.itemdata->json(), stored);
  EXPECT_TRUE(log.Contains("is not a number"));
  EXPECT_EQ(home.player.lvPCoins, "200");
}

TEST_F(LevelUp, TheUnlockedTrainingsListIsShownBelowLevelTwentyFive) {
  HomeUI& home = Player(23);
  auto training = std::make_shared<TrainManager>();
  training->idTrain = 5;
  // The list names trainings whose level equals the one just reached. At 24 this one appears; at
  // 23 the panel opens with an empty list, although the catalogue still holds it.
  training->level = 24;
  home.catalogues.TrainListData.push_back(training);
  GainTo(home, 24);
  EXPECT_TRUE(Shown("LvNewTrainPanel"));
  EXPECT_EQ(TextOf("LvNewTrainText"), "- Intervals\n");
  GainTo(home, 25);
  EXPECT_FALSE(Shown("LvNewTrainPanel"));

  HomeUI& other = Player(22);
  GainTo(other, 23);
  EXPECT_TRUE(Shown("LvNewTrainPanel"));
  EXPECT_EQ(TextOf("LvNewTrainText"), "");
}

TEST_F(LevelUp, GeneralLevelDisplay) {
  HomeUI& home = Player(1);
  home.flags.isStart = false;
  // 192 lies 51 into a level that is 52 long, so level 9 starts at 141 and level 10 at 193.
  home.player.lvGen_xp = "192";
  home.RecalculateGenLevel();
  EXPECT_EQ(TextOf("Level"), "9");
  EXPECT_EQ(TextOf("ExpCPoints"), "51.0");
  EXPECT_EQ(TextOf("ExpPoints"), "52.0");
  EXPECT_FLOAT_EQ(Find("ExpSlider")->GetComponent<Slider>()->value(), 51.0f / 52.0f);

  // The experience is written back in single precision, in plain digits whatever its size.
  for (const auto& [read, written] : {std::pair{"100000", "100000"}, std::pair{"2e6", "2000000"},
                                      std::pair{"12.25", "12.25"}, std::pair{"16777217", "16777216"}}) {
    // Single precision holds whole numbers exactly up to 16777216, two to the 24th, so 16777217
    // comes back one lower; 2e6 comes back without its exponent.
    home.player.lvGen_xp = read;
    home.RecalculateGenLevel();
    EXPECT_EQ(home.player.lvGen_xp, written) << read;
  }

  // Unreadable text counts as level 1 and is kept rather than overwritten.
  home.player.lvGen_xp = "not a number";
  home.RecalculateGenLevel();
  EXPECT_EQ(home.player.lvNivel, "1");
  EXPECT_EQ(home.player.lvGen_xp, "not a number");
  EXPECT_TRUE(log.Contains("is not a number"));
}

TEST_F(LevelUp, AttributeBarsUseTheirSetsCurveAndTheSpecialities) {
  HomeUI& home = StartHome();
  home.OpenPanel("AthleteStats");
  // The same 100 experience is level 11 on one set's curve and level 12 on the other's. Level 11
  // starts at 87 here, since 13 of its 20 are done.
  home.player.lvAttr1_xp = "100";
  home.player.LlvAttr1_xp = "100";
  home.player.lvSpecial1 = "1";
  home.player.lvSpecial2 = "6";
  home.RecalculateLvls();
  EXPECT_EQ(TextOf("NatacionAttrPanel/LvlText"), "11");
  EXPECT_EQ(TextOf("NatacionAttrPanel/ExpCurrent"), "13.0");
  EXPECT_EQ(TextOf("NatacionAttrPanel/ExpLimit"), "20.0");
  EXPECT_EQ(TextOf("NatacionLigaAttrPanel/LvlText"), "12");
  EXPECT_EQ(TextOf("CiclismoAttrPanel/LvlText"), "1");  // no experience text at all

  const Color highlight{246 / 255.0f, 221 / 255.0f, 23 / 255.0f, 1};
  // Two speciality numbers colour the bars of three attributes; the check after the loop makes
  // sure that an unrelated bar keeps another colour.
  for (const char* bar : {"NatacionAttrPanel", "NatacionProAttrPanel", "FuerzaAttrPanel", "FuerzaLigaAttrPanel",
                          "FuerzaProAttrPanel", "VelocidadAttrPanel"}) {
    EXPECT_EQ(Find(std::string(bar) + "/LvlText")->GetComponent<Text>()->color, highlight) << bar;
  }
  EXPECT_NE(Find("AgilidadAttrPanel/LvlText")->GetComponent<Text>()->color, highlight);

  // The bar's button: the first press shows the whole experience, the second the part inside
  // the level.
  Find("NatacionAttrPanel")->GetComponent<Button>()->Click();
  EXPECT_TRUE(Shown("NatacionAttrPanel/ExpTotal"));
  EXPECT_FALSE(Shown("NatacionAttrPanel/ExpCurrent"));
  EXPECT_EQ(TextOf("NatacionAttrPanel/ExpTotal"), "100.0");
  Find("NatacionAttrPanel")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown("NatacionAttrPanel/ExpTotal"));
  EXPECT_TRUE(Shown("NatacionAttrPanel/ExpCurrent"));
}

}  // namespace
}  // namespace tri::test
