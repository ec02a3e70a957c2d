#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

std::shared_ptr<TrainManager> Training(int id, int discipline, int kind, int apos) {
  auto t = std::make_shared<TrainManager>();
  t->idTrain = id;
  t->traintype = discipline;
  t->TipoEntreno = kind;
  t->apos = apos;
  t->seconds = 100;
  t->energia = 4;
  t->cost = kind == 2 ? -1001 : 50;
  t->typereward1 = kind == 3 ? 8 : 1;
  t->pointreward1 = kind == 3 ? 0.5 : 10;
  t->level = 1;
  t->CheckPen = true;
  return t;
}

class TrainList : public HomeFixture {
 protected:
  // A loaded player and trainings of the given (id, discipline, kind).
  HomeUI& Ready(const std::vector<std::array<int, 3>>& trainings) {
    // One scene serves every case of a test.
    if (home_ == nullptr) home_ = &StartHome();
    HomeUI& home = *home_;
    home.config.Bonus4 = false;
    home.training.typetrain = 0;
    home.training.activetrains = 0;
    LoadPlayer(home, TestStart());
    home.player.lvCoins = "1000";
    home.player.lvNivel = "30";
    home.player.lvTired = "0";
    home.player.lvGen_xp = "0";
    home.player.lvTickets = "0";
    home.flags.loadfinish = true;
    home.catalogues.TrainAData.clear();
    for (const auto& [id, discipline, kind] : trainings) {
      home.catalogues.TrainAData.push_back(
          Training(id, discipline, kind, static_cast<int>(home.catalogues.TrainAData.size())));
    }
    home.catalogues.trainCounter = static_cast<int>(trainings.size());
    return home;
  }
  static TrainScroll& List(HomeUI& home) { return *home.training.trainScroll; }
  std::vector<int> Rows(HomeUI& home) {
    List(home).OnItemCountChangeRequested(0);
    Frame();
    std::vector<int> ids;
    for (const auto& r : List(home).results) ids.push_back(r->idTrain);
    return ids;
  }

 private:
  HomeUI* home_ = nullptr;
};

// A code or discipline outside the tables names no sprite instead of reading past them.
TEST(TrainListSprites, OnlyCodesWithinTheTablesNameASprite) {
  struct Case {
    int code;
    const char* attr;
    const char* background;
  };
  const Case cases[] = {{1, "Natacion2", "TrainNat"},
                        {4, "Fuerza2", "TrainGym"},
                        {8, "Cansancio", ""},
                        {0, "", ""},
                        {5, "Agilidad2", ""},
                        {9, "", ""},
                        {-1, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(TrainScroll::AttrSprite(c.code), c.attr) << c.code;
    EXPECT_EQ(TrainScroll::BackgroundSprite(c.code), c.background) << c.code;
  }
  EXPECT_EQ(TrainScroll::IconSprite(4), "Icono GYm");
}

TEST_F(TrainList, MasteryReadsTheTrainingsCounter) {
  HomeUI& home = Ready({});
  WriteKey(prefs, keys::FTrain(34), 20);
  WriteKey(prefs, keys::FPSTrain(7), 500);
  EXPECT_EQ(List(home).CalMasLvl(34), 3.0f);
  EXPECT_EQ(List(home).masnow, 2);
  EXPECT_EQ(List(home).masmax, 18);
  // A Pro Series count gives no level.
  EXPECT_EQ(List(home).CalMasLvl(7), 1.0f);
  EXPECT_EQ(List(home).masnow, 0);
}

TEST_F(TrainList, TabsFavouritesSpecialitiesAndTheProSeriesView) {
  HomeUI& home = Ready({{1, 1, 1}, {49, 1, 1}, {12, 2, 1}, {52, 4, 1}, {34, 4, 1}});
  home.catalogues.Train21AData = {Training(101, 1, 1, 0), Training(102, 2, 1, 1)};
  home.player.lvSpecial1 = "2";
  home.player.lvSpecial2 = "6";
  home.training.TrainType = 1;
  EXPECT_EQ(Rows(home), std::vector<int>{1});  // 49 needs speciality 1
  home.training.TrainType = 4;
  EXPECT_EQ(Rows(home), (std::vector<int>{52, 34}));
  // Favourites in the order added; an id no training has is passed over.
  WriteKey(prefs, keys::TotalFav, 3);
  WriteKey(prefs, keys::Fav(1), 34);
  WriteKey(prefs, keys::Fav(2), 999);
  WriteKey(prefs, keys::Fav(3), 12);
  home.training.TrainType = 5;
  EXPECT_EQ(Rows(home), (std::vector<int>{34, 12}));
  EXPECT_TRUE(Shown("TFavButton") || !Shown("TrainPanel"));
  // The Pro Series view's favourites tab lists its swimming trainings and hides the tab button.
  home.training.typetrain = 1;
  EXPECT_EQ(Rows(home), std::vector<int>{101});
  EXPECT_FALSE(Find("TFavButton")->activeSelf());
}

TEST_F(TrainList, RemovingAFavouriteMovesTheLaterOnesDown) {
  HomeUI& home = Ready({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});
  for (int id : {1, 2, 3}) List(home).ActiveFav(*home.catalogues.TrainAData[id - 1]);
  List(home).DesactiveFav(*home.catalogues.TrainAData[1]);
  EXPECT_EQ(ReadKey(prefs, keys::TotalFav), 2);
  EXPECT_EQ(ReadKey(prefs, keys::Fav(1)), 1);
  EXPECT_EQ(ReadKey(prefs, keys::Fav(2)), 3);
  EXPECT_EQ(ReadKey(prefs, keys::Fav(3)), 3);  // left beyond the count
}

TEST_F(TrainList, AStartIsRefusedWithoutCoinsUnlessTheCoinPerkIsOn) {
  for (const bool bonus4 : {false, true}) {
    HomeUI& home = Ready({{1, 1, 1}});
    home.catalogues.TrainAData[0]->cost = 0;
    home.player.lvCoins = "0";
    home.config.Bonus4 = bonus4;
    List(home).StartTraining(*home.catalogues.TrainAData[0]);
    EXPECT_EQ(home.catalogues.TrainAData[0]->isStart, bonus4) << bonus4;
    EXPECT_EQ(home.player.lvEnergy, bonus4 ? "6" : "10") << bonus4;
    // A start at full energy restarts the refill.
    if (bonus4) {
      EXPECT_EQ(home.vitals.TimeLifeFin, home.STime + std::chrono::seconds(600));
    }
  }
}

TEST_F(TrainList, FinishesCountAndPayByKind) {
  struct Case {
    int kind;
    const char* coins;  // after the start's price and the finish's pay
    std::int64_t endLogros;
  };
  // Kind 2 pays its price's opposite once (no pay improvement), doubled under the coin perk.
  const Case cases[] = {{1, "950", 1}, {2, "2001", 1}, {3, "950", 1}};
  for (const Case& c : cases) {
    HomeUI& home = Ready({{7, 1, c.kind}});
    DeleteKey(prefs, keys::FTrain(7));
    DeleteKey(prefs, keys::EndLogros(1));
    DeleteKey(prefs, keys::EndLogros(11));
    home.player.lvTired = "500";
    List(home).StartTraining(*home.catalogues.TrainAData[0]);
    ASSERT_TRUE(home.catalogues.TrainAData[0]->isStart) << c.kind;
    Frames(1000);
    EXPECT_FALSE(home.catalogues.TrainAData[0]->isStart) << c.kind;
    EXPECT_EQ(home.player.lvCoins, c.coins) << c.kind;
    EXPECT_EQ(ReadKey(prefs, keys::FTrain(7)), 1) << c.kind;
    EXPECT_EQ(ReadKey(prefs, keys::EndLogros(1)), c.endLogros) << c.kind;
    EXPECT_EQ(ReadKey(prefs, keys::EndLogros(11)), c.endLogros) << c.kind;
    EXPECT_EQ(home.player.lvGen_xp, "4") << c.kind;
    EXPECT_EQ(home.training.activetrains, 0) << c.kind;
    if (c.kind == 3) {
      // A rest lowers tiredness (0.5 points: 3000 s of rest) and adds none.
      EXPECT_LT(ParseInt(home.player.lvTired), 500);
    } else {
      EXPECT_GE(ParseInt(home.player.lvTired), 500) << c.kind;
    }
  }
}

TEST_F(TrainList, AProSeriesStartGrantsAtOnceAndCountsOnlyItsOwnCompletions) {
  HomeUI& home = Ready({});
  home.catalogues.Train21AData = {Training(101, 1, 1, 0)};
  home.training.typetrain = 1;
  home.player.lvPEnergy = "10";
  home.player.lvPAttr1_xp = "0";
  DeleteKey(prefs, keys::EndLogros(1));
  List(home).StartTraining(*home.catalogues.Train21AData[0]);
  EXPECT_EQ(home.player.lvPEnergy, "6");
  EXPECT_EQ(ReadKey(prefs, keys::FPSTrain(101)), 1);
  EXPECT_EQ(ReadKey(prefs, keys::EndLogros(1)), 0);
  EXPECT_GT(ParseDouble(home.player.lvPAttr1_xp), 0);
}

TEST_F(TrainList, ATirednessRewardOfAPlainTrainingLowersTirednessTwice) {
  HomeUI& home = Ready({{7, 1, 1}});
  home.player.lvTired = "1000";
  // One call per set, each lowering by 100 times its gain.
  const double youth = List(home).AddAttr(8, 1, 1, 7, 1, 1);
  const double general = List(home).AddAttr(8, 1, 0, 7, 1, 1);
  EXPECT_EQ(ParseInt(home.player.lvTired), static_cast<int>(std::lround(1000 - 100 * youth - 100 * general)));
  home.player.lvTired = "10";
  List(home).AddAttr(8, 5, 0, 7, 1, 1);
  EXPECT_EQ(home.player.lvTired, "0");  // never below none
}

TEST_F(TrainList, TheScenesEndLeavesOneNotificationPerRun) {
  HomeUI& home = Ready({{7, 1, 1}});
  home.player.lvNotications = "1";
  List(home).StartTraining(*home.catalogues.TrainAData[0]);
  ASSERT_TRUE(home.catalogues.TrainAData[0]->isStart);
  engine.LoadScene(kHomeSceneName);  // the old scene ends
  EXPECT_EQ(services.notifications().scheduled().size(), 1u);
  EXPECT_EQ(ReadKey(prefs, keys::NotTrain(7)), "Train0");
}

// The start button, the price texts and the lock overlay of a row in the normal view, for each
// kind under the energy perk (Bonus1) and the coin perk (Bonus4), short of energy, tickets or
// coins, injured, at the run limit and below the training's level. Training 7 asks 4 energy (or
// 4 tickets) and 50 coins; a paid one pays 1,001. The player has 10 energy, 1,000 coins, no
// tickets and level 30.
TEST_F(TrainList, RowButtonsAndPricesFollowTheKindThePerksAndThePlayersMeans) {
  enum Injury { kNone, kLight, kHard };
  struct Case {
    const char* what;
    int kind;
    bool bonus1, bonus4;
    const char *energy, *tickets, *coins;
    Injury injury;
    bool atLimit;
    int level;  // the training's
    bool shown, interactable;
    const char* energia;
    bool energiaRed;
    const char* cost;
    bool costRed;
  };
  const Case cases[] = {
      {"plain", 1, false, false, "10", "0", "1000", kNone, false, 1, true, true, "4", false, "50", false},
      {"plain, coins short", 1, false, false, "10", "0", "40", kNone, false, 1, true, false, "4", false, "50", true},
      {"plain, energy short", 1, false, false, "3", "0", "1000", kNone, false, 1, true, false, "4", true, "50", false},
      {"plain, half energy", 1, true, false, "3", "0", "1000", kNone, false, 1, true, true, "2", false, "50", false},
      {"plain, half energy, coins short", 1, true, false, "3", "0", "40", kNone, false, 1, true, false, "2", false,
       "50", true},
      {"plain, free", 1, false, true, "10", "0", "0", kNone, false, 1, true, true, "4", false, "0", false},
      {"paid, no coins", 2, false, false, "10", "0", "0", kNone, false, 1, true, true, "4", false, "+1,001", false},
      {"paid, double pay", 2, false, true, "10", "0", "1000", kNone, false, 1, true, true, "4", false, "+2,002", false},
      {"paid, energy short", 2, false, false, "3", "0", "1000", kNone, false, 1, true, false, "4", true, "+1,001",
       false},
      {"rest", 3, false, false, "10", "0", "1000", kNone, false, 1, true, true, "4", false, "50", false},
      {"tickets short", 4, false, false, "10", "3", "1000", kNone, false, 1, true, false, "4", true, "50", false},
      {"tickets, full count under half energy", 4, true, false, "0", "4", "1000", kNone, false, 1, true, true, "4",
       false, "50", false},
      {"tickets, coins short", 4, false, false, "10", "4", "40", kNone, false, 1, true, false, "4", false, "50", true},
      {"light injury", 1, false, false, "10", "0", "1000", kLight, false, 1, true, true, "4", false, "50", false},
      {"hard injury", 1, false, false, "10", "0", "1000", kHard, false, 1, false, false, "4", false, "50", false},
      {"at the run limit", 1, false, false, "10", "0", "1000", kNone, true, 1, false, false, "4", false, "50", false},
      // The lock is the overlay alone: the button follows the same rules.
      {"locked", 1, false, false, "10", "0", "1000", kNone, false, 31, true, true, "4", false, "50", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HomeUI& home = Ready({{7, 1, c.kind}});
    TrainManager& t = *home.catalogues.TrainAData[0];
    t.energia = 4;
    t.level = c.level;
    home.config.Bonus1 = c.bonus1;
    home.config.Bonus4 = c.bonus4;
    home.player.lvEnergy = c.energy;
    home.player.lvTickets = c.tickets;
    home.player.lvCoins = c.coins;
    home.ClearLesion();
    if (c.injury == kLight) home.ActivateLesion(1, 1);
    if (c.injury == kHard) home.ActivateLesion(4, 4);
    home.training.SimTrain = 2;
    home.training.activetrains = c.atLimit ? 2 : 0;
    home.training.TrainType = 1;
    ASSERT_EQ(Rows(home), std::vector<int>{7});
    GameObject* start = Find("TrainRow[0]/StartButton");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->activeSelf(), c.shown);
    EXPECT_EQ(start->GetComponent<Button>()->interactable, c.interactable);
    EXPECT_EQ(TextOf("TrainRow[0]/EnergiaText"), c.energia);
    EXPECT_EQ(Find("TrainRow[0]/EnergiaText")->GetComponent<Text>()->color == Rgb(255, 0, 0), c.energiaRed);
    EXPECT_EQ(TextOf("TrainRow[0]/CostText"), c.cost);
    const Color cost_colour = Find("TrainRow[0]/CostText")->GetComponent<Text>()->color;
    EXPECT_EQ(cost_colour == Rgb(255, 0, 0), c.costRed);
    // The pay of a paid training is green; every other price white unless short.
    EXPECT_EQ(cost_colour == Rgb(0, 255, 0), c.kind == 2);
    EXPECT_EQ(Find("TrainRow[0]/BlockLevel")->activeSelf(), c.level > 30);
    EXPECT_EQ(Find("TrainRow[0]/EnergiaButton")->GetComponent<Image>()->sprite,
              c.kind == 4 ? "Kesu/Botones/Tickets" : "Kesu/Botones/Energia");
  }
}

// The skip video of a running row: shown up to ten videos of the day; at ten a press is refused
// with the message of "AllAds" before any video is sought (no save for it is sent), the run goes
// on and the button is back with the refresh; past ten the row offers none. Below ten the press
// seeks a video, saving first (the fixture has no advert, so that ends with the same message).
TEST_F(TrainList, TheSkipVideoIsOfferedUpToTheDaysLimitWhichRefusesWithAMessage) {
  texts.Set("AllAds", "English", "No more videos today");
  struct Case {
    int videosToday;
    bool offered;
    bool refused;  // when pressed, before a video is sought
  };
  const Case cases[] = {{11, false, false}, {10, true, true}, {9, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.videosToday);
    HomeUI& home = Ready({{7, 1, 1}});
    home.daily.TodayVideo3 = c.videosToday;
    home.flags.AdinCurse = false;
    home.training.TempSTrain = -1;
    home.scene.BackPanel->SetActive(false);
    home.training.TrainType = 1;
    ASSERT_EQ(Rows(home), std::vector<int>{7});
    List(home).StartTraining(*home.catalogues.TrainAData[0]);
    Frame();
    ASSERT_TRUE(home.catalogues.TrainAData[0]->isStart);
    GameObject* skip = Find("TrainRow[0]/SkipButton");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->activeSelf(), c.offered);
    if (!c.offered) continue;
    const std::int32_t left = home.catalogues.TrainAData[0]->timeRemaining;
    const int saves = backend.Count(events::SaveExits.key);
    skip->GetComponent<Button>()->Click();
    EXPECT_EQ(backend.Count(events::SaveExits.key), saves + (c.refused ? 0 : 1));
    EXPECT_EQ(home.training.TempSTrain, 0);
    EXPECT_TRUE(Shown("BackPanel"));
    EXPECT_EQ(home.scene.BackMsg->text, "No more videos today");
    if (c.refused) {
      EXPECT_TRUE(home.catalogues.TrainAData[0]->isStart);
      EXPECT_EQ(home.catalogues.TrainAData[0]->timeRemaining, left);
      EXPECT_EQ(home.daily.TodayVideo3, 10);
      EXPECT_TRUE(skip->activeSelf()) << "the refresh brings the button back";
    }
  }
}

// The finish's own injury roll comes before its gains: a training that injures the athlete (level
// 40 or above, tiredness at the limit that makes the injury certain, which the injury then rests
// away) already gains by the injury's factor, after the worsening roll. Below level 40 nothing
// rolls and the tiredness takes its share (2 x 1200 / 10000); a rest rolls for no injury. The
// gain of 10 points on a plain attribute is 0.9 of it, in either set.
TEST_F(TrainList, TheFinishsOwnInjuryRollReducesItsOwnGains) {
  struct Case {
    const char* what;
    int kind;
    const char* experience;  // general experience: a level of 40 or more, or of 1
    bool injured;
  };
  const Case cases[] = {{"rolls and hits", 1, "100000000", true},
                        {"too young to roll", 1, "0", false},
                        {"a rest rolls not", 3, "100000000", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HomeUI& home = Ready({{7, 1, c.kind}});
    home.ClearLesion();
    home.player.lvGen_xp = c.experience;
    home.RecalculateGenLevel();
    ASSERT_EQ(ParseInt(home.player.lvNivel) >= 40, c.experience != std::string("0"))
        << home.player.lvNivel.value_or("");
    home.player.lvTired = "1200";
    home.player.lvAttr1_xp = "0";
    home.player.LlvAttr1_xp = "0";
    List(home).StartTraining(*home.catalogues.TrainAData[0]);
    Frames(1000);
    ASSERT_FALSE(home.catalogues.TrainAData[0]->isStart);
    EXPECT_EQ(home.haveLesion(), c.injured);
    if (c.kind == 3) continue;
    double expected = 10 * 0.9f * (1 - 2 * 1200.0 / 10000);
    if (c.injured) {
      const double factor = Shown("LesionButton3") ? 0.5 : Shown("LesionButton2") ? 0.6f : 0.7f;
      expected = 10 * 0.9f * factor;
    }
    EXPECT_NEAR(ParseDouble(home.player.lvAttr1_xp), expected, 1e-4);
    EXPECT_NEAR(ParseDouble(home.player.LlvAttr1_xp), expected, 1e-4);
  }
}

// What the result popup of each finish holds. Training 7 ("Crawl") and Pro Series training 101
// ("Sprint") reward 10 points of swimming and 5 of endurance (a rest: 2 points of tiredness);
// untired, without supplements, improvements or specialities each gains 0.9 of its points. The
// levels before and after are the attribute bars' own; a row without a code has level "0", which
// hides it.
TEST_F(TrainList, EachFinishFillsItsPopupByKind) {
  texts.Set("TrainEnd", "English", "[Train] done");
  texts.Set("Train7", "English", "Crawl");
  texts.Set("Train101", "English", "Sprint");
  texts.Set("ProSerie", "English", "PS");
  struct Row {
    const char *img, *before, *gain, *after;
  };
  struct Case {
    const char* what;
    int kind;
    bool proSeries;
    std::array<Row, 3> attr;
    Row youth;  // the youth set's first row
    std::int32_t type, id;
    const char* title;
  };
  constexpr Row kNoRow{"", "0.0", "+0.0", "0.0"};
  const Case cases[] = {
      {"plain",
       1,
       false,
       {{{"Kesu/Attr/Natacion2", "2.5", "+9.0", "11.5"}, {"Kesu/Attr/Resistencia2", "1.0", "+4.5", "5.5"}, kNoRow}},
       {"Kesu/Attr/Natacion2", "0.5", "+9.0", "9.5"},
       1,
       7,
       "Crawl done"},
      {"tickets",
       4,
       false,
       {{{"Kesu/Attr/Natacion2", "2.5", "+9.0", "11.5"}, {"Kesu/Attr/Resistencia2", "1.0", "+4.5", "5.5"}, kNoRow}},
       {"Kesu/Attr/Natacion2", "0.5", "+9.0", "9.5"},
       1,
       7,
       "Crawl done"},
      {"paid: the pay on the first row alone",
       2,
       false,
       {{{"Kesu/Money", "", "+1,001.0", ""}, {"", "", "", ""}, {"", "", "", ""}}},
       {"Kesu/Attr/Natacion2", "0.5", "+9.0", "9.5"},
       1,
       7,
       "Crawl done"},
      {"rest: the points taken off",
       3,
       false,
       {{{"Kesu/Attr/Cansancio", "", "-2", ""}, {"", "", "", ""}, {"", "", "", ""}}},
       {"Kesu/Attr/Cansancio", "0.0", "+0.0", "0.0"},
       2,
       7,
       "Crawl done"},
      {"Pro Series",
       1,
       true,
       {{{"Kesu/Attr/Natacion2", "3.0", "+9.0", "12.0"}, {"Kesu/Attr/Resistencia2", "0.0", "+4.5", "4.5"}, kNoRow}},
       {"Kesu/Attr/Natacion2", "", "", ""},
       0,
       0,
       "PS Sprint done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HomeUI& home = Ready({{7, 1, c.kind}});
    auto reward = [&c](TrainManager& t) {
      t.typereward1 = c.kind == 3 ? 8 : 1;
      t.pointreward1 = c.kind == 3 ? 2 : 10;
      t.typereward2 = c.kind == 3 ? 0 : 7;
      t.pointreward2 = c.kind == 3 ? 0 : 5;
    };
    reward(*home.catalogues.TrainAData[0]);
    home.catalogues.Train21AData = {Training(101, 1, 1, 0)};
    reward(*home.catalogues.Train21AData[0]);
    home.training.typetrain = c.proSeries ? 1 : 0;
    home.player.lvTickets = "10";
    home.player.lvPEnergy = "10";
    home.player.lvAttr1_xp = "2.5";
    home.player.lvAttr7_xp = "1";
    home.player.LlvAttr1_xp = "0.5";
    home.player.LlvAttr7_xp = "0";
    home.player.lvPAttr1_xp = "3";
    home.player.lvPAttr7_xp = "0";
    const int set = c.proSeries ? 20 : 0;
    const std::string level_before = List(home).GetLevelAttr(1 + set);
    const std::string youth_before = List(home).GetLevelAttr(11);
    List(home).StartTraining(c.proSeries ? *home.catalogues.Train21AData[0] : *home.catalogues.TrainAData[0]);
    Frames(1000);
    GameObject* canvas = Find("HomeCanvas");
    ASSERT_TRUE(canvas != nullptr && canvas->childCount() > 0) << "no popup";
    // The newest popup is the canvas's first child.
    const ResultManager& r = *canvas->children()[0]->GetComponent<ResultManager>();
    for (std::size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k + 1);
      EXPECT_EQ(r.Attr[k].AttrImg, c.attr[k].img);
      EXPECT_EQ(r.Attr[k].AttrB, c.attr[k].before);
      EXPECT_EQ(r.Attr[k].AttrU, c.attr[k].gain);
      EXPECT_EQ(r.Attr[k].AttrA, c.attr[k].after);
    }
    EXPECT_EQ(r.JAttr[0].AttrImg, c.youth.img);
    EXPECT_EQ(r.JAttr[0].AttrB, c.youth.before);
    EXPECT_EQ(r.JAttr[0].AttrU, c.youth.gain);
    EXPECT_EQ(r.JAttr[0].AttrA, c.youth.after);
    const bool experience_rows = c.kind == 1 || c.kind == 4;
    EXPECT_EQ(r.Attr[0].AttrLB, experience_rows ? level_before : "");
    EXPECT_EQ(r.Attr[0].AttrL, experience_rows ? List(home).GetLevelAttr(1 + set) : "");
    EXPECT_EQ(r.Attr[2].AttrL, "0");
    if (c.proSeries) {
      for (const ResultRow& youth : r.JAttr) EXPECT_EQ(youth.AttrL, "0");
    } else {
      EXPECT_EQ(r.JAttr[0].AttrLB, c.kind == 3 ? "0" : youth_before);
      EXPECT_EQ(r.JAttr[0].AttrL, List(home).GetLevelAttr(c.kind == 3 ? 18 : 11));
    }
    EXPECT_EQ(r.Type, c.type);
    EXPECT_EQ(r.id, c.id);
    EXPECT_EQ(r.Title, c.title);
    EXPECT_EQ(r.Total, "Total Exp");
    EXPECT_EQ(r.JExp, "+4");
  }
}

// A start, in either view, does the daily task of training; each finish counts in the other tasks
// of any training (kind 1) and of its own discipline (kinds 2-5 for disciplines 1-4), a Pro
// Series grant at its start as well. The slots here: any training, cycling, swimming.
TEST_F(TrainList, StartsDoTheDailyTaskAndFinishesCountInTheOtherTasksByDiscipline) {
  HomeUI& home = Ready({{7, 1, 1}});
  home.catalogues.Train21AData = {Training(101, 2, 1, 0)};
  const std::int64_t kinds[] = {1, 3, 2};
  for (int slot = 0; slot < 3; ++slot) {
    WriteKey(prefs, keys::Task(slot), kinds[slot]);
    WriteKey(prefs, keys::CTask(slot), std::int64_t{0});
  }
  DeleteKey(prefs, keys::DTask(8));
  auto counts = [this] {
    return std::vector<std::int64_t>{ReadKey(prefs, keys::CTask(0)), ReadKey(prefs, keys::CTask(1)),
                                     ReadKey(prefs, keys::CTask(2))};
  };

  List(home).StartTraining(*home.catalogues.TrainAData[0]);
  EXPECT_EQ(ReadKey(prefs, keys::DTask(8)), 1);
  EXPECT_EQ(counts(), (std::vector<std::int64_t>{0, 0, 0})) << "counted at the start";
  Frames(1000);
  EXPECT_EQ(counts(), (std::vector<std::int64_t>{1, 0, 1}));

  DeleteKey(prefs, keys::DTask(8));
  home.training.typetrain = 1;
  home.player.lvPEnergy = "10";
  List(home).StartTraining(*home.catalogues.Train21AData[0]);
  EXPECT_EQ(ReadKey(prefs, keys::DTask(8)), 1);
  EXPECT_EQ(counts(), (std::vector<std::int64_t>{2, 1, 1}));
}

// A rest of half a point takes off its 3,000 seconds' worth of tiredness with the rest's bonus of
// two fifths (4,200 / 60 = 70); the improved rest, training 60, multiplies its points by the
// level of the twentieth improvement (3: 210; 0, not bought: nothing, as its row says), and by
// nothing when the levels do not reach that far.
TEST_F(TrainList, ARestLowersTirednessByItsPointsAndTheRestImprovement) {
  struct Case {
    const char* what;
    int id;
    std::optional<int> level;  // of the twentieth improvement; none: the list has 19
    int lowered;
    const char* row;  // the points the row shows, rounded to whole ones
  };
  const Case cases[] = {{"a rest", 7, std::nullopt, 70, "- 1 Pt. "},
                        {"the improved rest", 60, 3, 210, "- 2 Pt. "},
                        {"the improved rest, not bought", 60, 0, 0, "- 0 Pt. "},
                        {"the improved rest, no such level", 60, std::nullopt, 70, "- 1 Pt. "},
                        {"another rest beside the improvement", 7, 3, 70, "- 1 Pt. "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HomeUI& home = Ready({{c.id, 4, 3}});
    nlohmann::ordered_json improves = nlohmann::ordered_json::array();
    for (int i = 1; i < 20; ++i) improves.push_back({{"Level", 0}});
    if (c.level) improves.push_back({{"Level", *c.level}});
    home.caches.ImproveUnlock = ScriptData(nlohmann::ordered_json{{"Improves", improves}});
    home.player.lvTired = "1000";
    home.training.TrainType = 4;
    ASSERT_EQ(Rows(home), std::vector<int>{c.id});
    EXPECT_TRUE(TextOf("TrainRow[0]/PremioPanel/GainPanel1/PremioText1").starts_with(c.row))
        << TextOf("TrainRow[0]/PremioPanel/GainPanel1/PremioText1");
    List(home).StartTraining(*home.catalogues.TrainAData[0]);
    Frames(1000);
    ASSERT_FALSE(home.catalogues.TrainAData[0]->isStart);
    EXPECT_EQ(ParseInt(home.player.lvTired), 1000 - c.lowered);
  }
}

// A Pro Series row: locked below player level 25 whatever the training's own level, startable
// whenever the Pro Series energy covers its price, and free of coins.
TEST_F(TrainList, AProSeriesRowLocksBelowLevel25AndAsksProSeriesEnergyAlone) {
  struct Case {
    const char* level;
    const char* proEnergy;
    bool locked, interactable;
  };
  const Case cases[] = {
      {"24", "10", true, true}, {"25", "3", false, false}, {"25", "4", false, true}, {"30", "4", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + c.proEnergy);
    HomeUI& home = Ready({});
    home.catalogues.Train21AData = {Training(101, 1, 1, 0)};
    home.catalogues.Train21AData[0]->level = 40;
    home.training.typetrain = 1;
    home.training.TrainType = 1;
    home.player.lvNivel = c.level;
    home.player.lvPEnergy = c.proEnergy;
    home.player.lvCoins = "0";
    ASSERT_EQ(Rows(home), std::vector<int>{101});
    EXPECT_EQ(Find("TrainRow[0]/BlockLevel")->activeSelf(), c.locked);
    EXPECT_EQ(Find("TrainRow[0]/StartButton")->GetComponent<Button>()->interactable, c.interactable);
    EXPECT_TRUE(Find("TrainRow[0]/StartButton")->activeSelf());
    EXPECT_EQ(TextOf("TrainRow[0]/CostText"), "0");
    EXPECT_EQ(Find("TrainRow[0]/EnergiaButton")->GetComponent<Image>()->sprite, "Kesu/Botones/Energia-PRO");
  }
}

}  // namespace
}  // namespace tri::test
