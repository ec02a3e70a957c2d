/*
 * Drives the training list through a started home scene and checks what a player would find
 * afterwards: rows listed, coins, energy, tiredness, saved counters and notifications. A test asks
 * the fixture for a home with chosen trainings, acts through the scroll list, then reads the
 * player record, the saved keys or the scene objects. The saved keys outlive a pass of a loop
 * within a test, so the finish test deletes its counters before each case. The sprite tables are
 * tested apart, without a scene.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

// Builds a training that lasts 100 s and takes 4 energy. Kind 2 has a negative cost, so finishing
// it pays coins, and kind 3 rewards code 8, tiredness, with half a point; other kinds cost 50 and
// reward code 1 with 10 points.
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

// Googletest makes a new fixture for each test, so the cached home lives for one test and is
// shared only by the passes of its loop.
class TrainList : public HomeFixture {
 protected:
  // A loaded player and trainings of the given (id, discipline, kind).
  HomeUI& Ready(const std::vector<std::array<int, 3>>& trainings) {
    // One scene serves every case of a test.
    if (home_ == nullptr) home_ = &StartHome();
    // A later pass gets the same home back, so whatever the previous one may have changed is reset
    // here. LoadPlayer must come before the lv fields are set, since it loads a whole player and
    // these values are meant to replace its own. A test that wants Bonus4 or typetrain on must set
    // it after this call.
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
      // The size before the push becomes apos, so a record's apos equals its index: 0, 1, 2 and so
      // on.
      home.catalogues.TrainAData.push_back(
          Training(id, discipline, kind, static_cast<int>(home.catalogues.TrainAData.size())));
    }
    home.catalogues.trainCounter = static_cast<int>(trainings.size());
    return home;
  }
  static TrainScroll& List(HomeUI& home) { return *home.training.trainScroll; }
  // Asks the list to rebuild, lets one frame pass and returns the training ids in row order, so
  // tests can check sorting as well as filtering.
  std::vector<int> Rows(HomeUI& home) {
    List(home).OnItemCountChangeRequested(0);
    Frame();
    std::vector<int> ids;
    for (const auto& r : List(home).results) ids.push_back(r->idTrain);
    return ids;
  }

 private:
  // Null until the first Ready call of a test; the fixture does not own it.
  HomeUI* home_ = nullptr;
};

// A code or discipline outside the tables names no sprite instead of reading past them.
TEST(TrainListSprites, OnlyCodesWithinTheTablesNameASprite) {
  struct Case {
    int code;
    const char* attr;
    const char* background;
  };
  // The two lookups cover different codes: 5 has an attribute sprite but no background, so a code
  // valid for one cannot be taken as valid for the other.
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
  // A large count under the Pro Series key of another id, which must not leak into that id's
  // mastery below.
  WriteKey(prefs, keys::FPSTrain(7), 500);
  // CalMasLvl also fills masnow and masmax, so they are read after it. Twenty finishes give level
  // 3 with 2 of 18 toward the next, meaning 18 were used up on the way.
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
  // Catalogue order, not id order: 52 was added before 34.
  EXPECT_EQ(Rows(home), (std::vector<int>{52, 34}));
  // Favourites in the order added; an id no training has is passed over.
  WriteKey(prefs, keys::TotalFav, 3);
  // Slots count from 1. Slot order decides the rows, so 34 comes before 12 although 12 stands
  // earlier in the catalogue.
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
  // Only the count marks the end of the list. After removing id 2 the slots hold 1, 3, 3 with a
  // count of 2, so a reader that ignores TotalFav would list 3 twice.
  EXPECT_EQ(ReadKey(prefs, keys::Fav(3)), 3);  // left beyond the count
}

TEST_F(TrainList, AStartIsRefusedWithoutCoinsUnlessTheCoinPerkIsOn) {
  for (const bool bonus4 : {false, true}) {
    HomeUI& home = Ready({{1, 1, 1}});
    // Even a free training is refused at 0 coins, so the refusal does not come from comparing the
    // price with the purse.
    home.catalogues.TrainAData[0]->cost = 0;
    home.player.lvCoins = "0";
    home.config.Bonus4 = bonus4;
    List(home).StartTraining(*home.catalogues.TrainAData[0]);
    EXPECT_EQ(home.catalogues.TrainAData[0]->isStart, bonus4) << bonus4;
    // A start takes the training's 4 energy, 10 to 6; a refused one takes none.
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
  // Coins start at 1000. Kinds 1 and 3 pay 50 and end at 950; kind 2 ends at 1000 + 1001 = 2001,
  // so its negative cost must be applied once over start and finish together.
  for (const Case& c : cases) {
    HomeUI& home = Ready({{7, 1, c.kind}});
    DeleteKey(prefs, keys::FTrain(7));
    DeleteKey(prefs, keys::EndLogros(1));
    DeleteKey(prefs, keys::EndLogros(11));
    // Tiredness starts well above 0 so that a rest has something to lower.
    home.player.lvTired = "500";
    List(home).StartTraining(*home.catalogues.TrainAData[0]);
    ASSERT_TRUE(home.catalogues.TrainAData[0]->isStart) << c.kind;
    // No finish is called by hand: the frames must carry the 100 s run to its end.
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
  // No frame runs after this call, so the energy, the count and the experience checked below must
  // be settled inside StartTraining.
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
  // AddAttr returns the gain, and the expected tiredness is built from the two results: gains of 1
  // and 1 would leave 1000 - 100 - 100 = 800.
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
  // The checks after this read the services and saved keys, not home, which belongs to the scene
  // that just ended.
  engine.LoadScene(kHomeSceneName);  // the old scene ends
  EXPECT_EQ(services.notifications().scheduled().size(), 1u);
  EXPECT_EQ(ReadKey(prefs, keys::NotTrain(7)), "Train0");
}

}  // namespace
}  // namespace tri::test
