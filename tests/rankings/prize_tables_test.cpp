/*
 * Checks the prize tables of the event info panel against fixed numbers: the texts, icons, cups
 * and row counts that belong to a kind and a position. A test opens the panel, requests a kind,
 * lets frames pass, scrolls to the position and reads texts and sprites off the row then in view.
 * The results also depend on the league level and the culture held by the home scene, so a test
 * sets these before it draws. Several tables are drawn on one scene, so a row may carry content
 * from the table before.
 */
#include <string>
#include <vector>

#include "rankings/prize_tables.h"

#include "tests/rankings/rank_fixture.h"

namespace tri::test {
namespace {

class PrizeTables : public RankFixture {
 protected:
  OneInfoScroll& Table() { return *home().rankings.eventInfo; }

  // Opens the table of `kind` and brings `pos` (1-based) into sight.
  void Open(int kind, float prestige = 0, float reputation = 0) {
    home().OpenPanel("InfoEPanel");
    // The first argument is 0 for all kinds, yet kind 1 ends up with 1000 rows: the row count
    // follows from the kind.
    Table().OnItemCountChangeRequested(0, prestige, reputation, kind);
    Frames(2);
  }
  MyItemViewsHolderOInfo& Drawn(int kind, int pos, float prestige = 0, float reputation = 0) {
    Open(kind, prestige, reputation);
    // The list counts from 0, so position 1000 is index 999. The scroll and a frame come before
    // the lookup because a row needs to be in sight to have a view.
    Table().view().ScrollTo(pos - 1);
    Frames(1);
    auto* row = static_cast<MyItemViewsHolderOInfo*>(Table().view().RowViewAt(pos - 1));
    EXPECT_NE(row, nullptr) << "kind " << kind << " position " << pos;
    return *row;
  }
  static std::vector<std::string> Stats(const MyItemViewsHolderOInfo& row) {
    std::vector<std::string> out;
    // Empty columns are skipped, so the result holds the filled texts in column order and does not
    // tell which column was blank.
    for (const Text* text : row.Stat) {
      if (text != nullptr && !text->text.empty()) out.push_back(text->text);
    }
    return out;
  }
  static std::vector<std::string> Icons(const MyItemViewsHolderOInfo& row) {
    std::vector<std::string> out;
    // The active flag decides, so a hidden image does not count, whatever sprite name it still
    // holds.
    for (const Image* image : row.ImgStat) {
      if (image != nullptr && image->gameObject().activeSelf()) out.push_back(image->sprite);
    }
    return out;
  }
};

TEST_F(PrizeTables, EachKindShowsThePrizesOfAPositionInItsArithmetic) {
  HomeUI& home = Loaded();
  home.handover.Culture = "en-US";
  const std::string star = "* \u2605";
  struct Case {
    int kind, pos, league;
    float p, r;
    std::vector<std::string> stats;
  };
  // Positions sit on both sides of a step in the prizes. Kind 14 falls by 3 a place up to position
  // 20 (120 - 19 * 3 = 63), then by 2 from 60 at position 21 down to 60 - 29 * 2 = 2 at position
  // 50.
  const Case cases[] = {
      {1, 4, 0, 3, 2, {"128,665", "100", "136", "69"}},
      {1, 5, 0, 0, 0, {"50,000", "60", "80", "40"}},
      {1, 1, 0, 2, 3, {"225,913", "163", "222", "116"}},
      {2, 3, 0, 2.5f, 0, {"213,549", "86"}},
      {2, 1, 0, 1, 0, {"136,549", "50"}},
      {4, 1, 0, 0, 0, {"400", "5,000,000"}},
      {4, 1000, 0, 0, 0, {"7", "24,900"}},
      {5, 1, 0, 0, 0, {"200", "1,800,000"}},
      {6, 1, 0, 0, 0, {"200", "5,400,000"}},
      {7, 1, 0, 0, 0, {"3"}},
      {8, 3, 0, 0, 0, {"5"}},
      {9, 1, 0, 0, 0, {"1,200,000", "10,000"}},
      {9, 2, 0, 0, 0, {"960,000", "8,572"}},
      {10, 5, 3, 0, 0, {"11", "30", "240,000"}},
      {10, 6, 3, 0, 0, {"9", "15", "225,000"}},
      {10, 1, 4, 0, 0, {"25", "200", "400,000"}},
      {10, 6, 4, 0, 0, {"9", "100", "300,000"}},
      {10, 11, 4, 0, 0, {"2", "20", "200,000"}},
      {10, 6, 2, 0, 0, {"9", "10", "150,000"}},
      {10, 13, 2, 0, 0, {"0", "10", "80,000"}},
      {11, 1, 4, 0, 0, {"1,600,000", "600"}},
      {11, 5, 4, 0, 0, {"1,280,000", "360"}},
      {11, 12, 4, 0, 0, {"720,000", "60"}},
      {12, 1, 0, 0, 0, {"66" + star, "600,000" + star}},
      {13, 4, 0, 0, 0, {"2,000", "12", "5,000,000"}},
      {13, 5, 0, 0, 0, {"2,000", "12", "5,000,000"}},
      {13, 51, 0, 0, 0, {"100", "2", "50,000"}},
      {13, 1000, 0, 0, 0, {"100", "2", "50,000"}},
      {14, 1, 0, 0, 0, {"120"}},
      {14, 20, 0, 0, 0, {"63"}},
      {14, 21, 0, 0, 0, {"60"}},
      {14, 50, 0, 0, 0, {"2"}},
  };
  for (const Case& c : cases) {
    // Set before the draw because some prizes scale with it: position 6 of kind 10 pays 150,000,
    // 225,000 and 300,000 in leagues 2, 3 and 4.
    home.config.LigaLevel = c.league;
    MyItemViewsHolderOInfo& row = Drawn(c.kind, c.pos, c.p, c.r);
    EXPECT_EQ(Stats(row), c.stats) << "kind " << c.kind << " position " << c.pos;
    EXPECT_EQ(Icons(row).size(), c.stats.size()) << "kind " << c.kind << ": only the filled columns show icons";
    EXPECT_EQ(row.Pos->text, ToText(c.pos));
  }
}

TEST_F(PrizeTables, RowCountsCupsAndIconsFollowTheKind) {
  HomeUI& home = Loaded();
  struct Case {
    int kind, rows;
  };
  // Kinds 0, 15 and -2 stand for numbers outside the known tables and must give an empty list.
  for (const Case c : {Case{1, 1000}, Case{6, 100}, Case{7, 1}, Case{8, 3}, Case{10, 20}, Case{14, 50}, Case{0, 0},
                       Case{15, 0}, Case{-2, 0}}) {
    Open(c.kind);
    EXPECT_EQ(Table().totalitems, c.rows) << "kind " << c.kind;
  }
  // The cups of the first three places, and none below them.
  const char* cups[] = {"Kesu/Copa-Con-Numero", "Kesu/Botones/Copa-Con-Numero2", "Kesu/Botones/Copa-Con-Numero3"};
  for (int pos = 1; pos <= 3; ++pos) {
    MyItemViewsHolderOInfo& row = Drawn(8, pos);
    EXPECT_TRUE(row.PosImg->gameObject().activeSelf());
    EXPECT_EQ(row.PosImg->sprite, cups[pos - 1]);
  }
  EXPECT_FALSE(Drawn(4, 4).PosImg->gameObject().activeSelf());
  EXPECT_EQ(Icons(Drawn(1, 1)), (std::vector<std::string>{home.GetRoute("2"), home.GetRoute("3"), "Kesu/icono-fans",
                                                           "Kesu/Copa"}));
  EXPECT_EQ(Icons(Drawn(13, 1)), (std::vector<std::string>{home.GetRoute("5"), home.GetRoute("41"), home.GetRoute("2")}));
  EXPECT_EQ(Icons(Drawn(2, 1))[0], home.GetRoute("35"));
  EXPECT_EQ(Icons(Drawn(9, 1))[1], home.GetRoute("36"));
}

TEST_F(PrizeTables, ARecycledRowShowsOnlyTheNewTable) {
  HomeUI& home = Loaded();
  home.config.LigaLevel = 4;
  // Fills four columns and a cup first; without this draw there would be nothing left over for the
  // next table to clear.
  Drawn(1, 1, 5, 5);
  // Reopened with a table of one column: the former columns, cup and position stay empty.
  MyItemViewsHolderOInfo& row = Drawn(7, 1);
  EXPECT_EQ(Stats(row), std::vector<std::string>{"3"});
  EXPECT_EQ(Icons(row).size(), 1u);
  EXPECT_EQ(Table().view().firstVisible(), 0);
  // A kind that does not exist leaves every text empty.
  home.training.ImproveMan.reset();
  Table().OnItemCountChangeRequested(0, 0, 0, kImprovementLevelsTable);
  Frames(2);
  EXPECT_EQ(Table().totalitems, 0) << "the level table without an improvement is empty";
}

TEST_F(PrizeTables, GroupSeparatorsFollowTheCulture) {
  HomeUI& home = Loaded();
  home.handover.Culture = "de-DE";
  EXPECT_EQ(Stats(Drawn(5, 1))[1], "1.800.000");
  // Changed on the running scene: the same prize must be formatted anew at the next draw, not kept
  // from the first.
  home.handover.Culture = "en-US";
  EXPECT_EQ(Stats(Drawn(5, 1))[1], "1,800,000");
}

}  // namespace
}  // namespace tri::test
