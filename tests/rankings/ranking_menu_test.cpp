/*
 * Checks the rank menu from its row data up to its taps: the rows BuildRows gives for a tab and
 * filter, what they draw, what LoadRank opens for a row and what LoadTable puts in the information
 * panel. ChangeRankTab ties these together: it sets the tab in home.rankings, rebuilds
 * Menu().results and shows the menu, and the tests then pick a row from results by its index. A
 * filter written to PListTypeF has to be in place before that call. MenuPrizeTableOf also finds
 * its table by tab, filter and row index, so the order of the rows is part of what is tested.
 */
#include "platform/text/replace.h"
#include "rankings/prize_tables.h"
#include "tests/rankings/pick_fixture.h"

namespace tri::test {
namespace {

class RankingMenu : public PickFixture {
 protected:
  // A row as the tables give it: title key, action code, argument, icons, prize table kind.
  struct Row {
    const char* key;
    // The code is compared with idTrial and the argument with trialtype; LoadRank chooses the
    // opener by tab and code.
    int code, arg;
    // Both icon names are given without the "Kesu/" folder, which ExpectRows puts in front.
    const char* image;
    // Empty for a row without a second icon; it is then compared as empty, with no folder in
    // front.
    const char* image2;
    // 0 stands for a row without a prize table.
    int table;
  };
  // Compares the built rows with the expected ones field by field, then looks up the prize table
  // of the same index. A row's isEvent flag and the lookup have to agree: a kind other than 0
  // needs both the flag and a table, 0 needs neither.
  void ExpectRows(int tab, int filter, const std::vector<Row>& expected) {
    SCOPED_TRACE(testing::Message() << "tab " << tab << " filter " << filter);
    const std::vector<PListManager> rows = Menu().BuildRows(tab, filter);
    // Stops this helper before the loop indexes expected with a row it does not have. The calls
    // after it in the test still run.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      const Row& e = expected[i];
      EXPECT_EQ(rows[i].titulo, T(e.key));
      EXPECT_EQ(rows[i].idTrial, e.code);
      EXPECT_EQ(rows[i].trialtype, e.arg);
      EXPECT_EQ(rows[i].Image, std::string("Kesu/") + e.image);
      EXPECT_EQ(rows[i].Image2, e.image2[0] == '\0' ? "" : std::string("Kesu/") + e.image2);
      EXPECT_EQ(rows[i].isEvent, e.table != 0);
      // Each row carries its own position in idEvent, so moving a row changes this field as well
      // as the prize table found for it.
      EXPECT_EQ(rows[i].idEvent, static_cast<int>(i));
      EXPECT_EQ(rows[i].Type, tab);
      EXPECT_EQ(rows[i].Day, "");
      const std::optional<MenuPrizeTable> table = MenuPrizeTableOf(tab, filter, static_cast<int>(i));
      EXPECT_EQ(table ? table->kind : 0, e.table);
    }
  }
};

// Pins titles, codes, arguments, icons and prize tables for the tabs 1 to 5. The expected lists
// are in display order, and the other tests of this fixture address rows by these same indices.
TEST_F(RankingMenu, EachTabAndFilterBuildsItsRows) {
  Loaded();
  const char* gold = "Botones/Oro-Trofeo-2";
  const char* silver = "Botones/Plata-Trofeo-2";
  const char* bronze = "Botones/Bronce-Trofeo 2";
  const char* club2 = "Ranks/Icono-Club2";
  const char* event = "Record_Icons/Event";
  const char* comb = "Combinadas-cuadro 2";
  const char* otr = "Flags/OTR";
  const char* times = "Ranks/Icono-Tiempos";
  const char* logros = "Botones/Menu/Logros";
  ExpectRows(1, 1,
             {{"PTemp", 1, 3, gold, otr, 4},
              {"PWTT", 1, 4, "Ranks/Icono-World-Tri-Tour", otr, 0},
              {"PClub", 1, 21, club2, otr, 6},
              {"PDClub", 3, 6, club2, otr, 0},
              {"PDEvent", 4, 50, event, otr, 0},
              {"PCat", 2, 0, comb, otr, 12},
              {"PHis", 1, 2, "Botones/Plata-Trofeo-2", otr, 0},
              {"PHisC", 1, 22, "Ranks/Icono-Club", otr, 0},
              {"PHisCat", 2, 2, comb, otr, 0},
              {"PEvent21", 5, 58, gold, otr, 13}});
  // Filters 2 to 5 of tab 1 share one shape of three rows and differ in the title key, the trophy
  // and the arguments. Filter 2, for example, gives Sub18 with argument 32, PCat with 11 and
  // PDEvent with 51.
  const struct {
    int filter;
    const char* key;
    const char* trophy;
    // The arguments of the first, second and third row. They follow no sequence from one filter to
    // the next, so each is listed.
    int a0, a1, a2;
  } classes[] = {{2, "Sub18", bronze, 32, 11, 51},
                 {3, "Sub23", silver, 33, 10, 52},
                 {4, "Sub35", gold, 46, 17, 53},
                 {5, "Sub20", silver, 54, 55, 56}};
  for (const auto& c : classes) {
    ExpectRows(1, c.filter,
               {{c.key, 1, c.a0, c.trophy, otr, 5},
                {"PCat", 2, c.a1, comb, c.trophy, 12},
                {"PDEvent", 4, c.a2, event, otr, 0}});
  }
  ExpectRows(2, 1,
             {{"TNac", 1, 1, times, times, 7},
              {"TGlob", 1, 2, times, "Ranks/Icono-Mundo", 8},
              {"TCoun", 5, 2, times, otr, 0},
              {"HNac", 2, 1, times, times, 0},
              {"HGlob", 2, 2, times, "Ranks/Icono-Mundo", 0},
              {"HCoun", 6, 2, times, otr, 0},
              {"ETemp", 3, 2, times, event, 0},
              {"ECTemp", 4, 2, times, "Ranks/Icono-Club", 0},
              {"E21Temp", 7, 59, times, gold, 0}});
  ExpectRows(3, 1,
             {{"Niveles", 1, 0, "Ranks/Icono-Lv2", "", 0},
              {"Fans", 1, 1, "icono-fans", "", 0},
              {"TrainC", 1, 8, "Record_Icons/Train", "", 0},
              {"TrialC", 1, 9, "Record_Icons/Trials", "", 0},
              {"TrainT", 1, 27, "Record_Icons/Train", "", 9},
              {"TrialT", 1, 28, "Record_Icons/Trials", "", 9}});
  // The five PCat rows have the same title and icons here and differ in the argument alone (5, 14,
  // 58, 15, 18). The age class is added when a row is drawn, as the next test shows.
  ExpectRows(4, 1,
             {{"Puntos2", 1, 0, gold, logros, 0},
              {"PClub", 1, 2, club2, logros, 0},
              {"Eventos", 1, 1, event, logros, 0},
              {"CEventos", 1, 25, club2, logros, 0},
              {"Sub23", 1, 24, silver, logros, 0},
              {"Sub20", 1, 57, silver, logros, 0},
              {"Sub18", 1, 23, bronze, logros, 0},
              {"Sub35", 1, 26, gold, logros, 0},
              {"PCat", 1, 5, comb, logros, 0},
              {"PCat", 1, 14, comb, logros, 0},
              {"PCat", 1, 58, comb, logros, 0},
              {"PCat", 1, 15, comb, logros, 0},
              {"PCat", 1, 18, comb, logros, 0},
              {"REventos2", 2, 1, event, gold, 0},
              {"REventos", 3, 1, event, gold, 0},
              {"PEvent21", 1, 60, gold, logros, 0}});
  ExpectRows(5, 1,
             {{"Actives", 1, 0, "Botones/ChatPM-sin-fondo-1", "", 0},
              {"ActivesWC", 2, 0, club2, "", 0},
              {"ActivesSC", 3, 0, club2, "", 0},
              {"ActivesClubs", 4, 0, club2, "", 0}});
  // Numbers on either side of the tabs 1 to 5 give an empty list.
  ExpectRows(0, 1, {});
  ExpectRows(6, 1, {});
}

// The row data and the drawn row differ on purpose in two places: the second icon depends on the
// tab, and some titles get an age class. Both are therefore read from the row objects, not from
// results alone.
TEST_F(RankingMenu, RowsDrawTheSecondIconByTabAndTheSeasonCategoriesTheirAgeClass) {
  HomeUI& home = Loaded();
  home.ChangeRankTab(2);
  EXPECT_EQ(Menu().totalitems, 9);
  // The data of row 0 names the times icon as its second image, yet the player's flag is drawn.
  // Row 1 keeps the icon of its data, and row 3 is national like row 0.
  EXPECT_EQ(ImageAt(MenuRowObject(0), "Button/TrialImage2")->sprite, "Kesu/Flags/ES");
  EXPECT_TRUE(ShownAt(MenuRowObject(0), "Button/TrialImage2"));
  EXPECT_EQ(ImageAt(MenuRowObject(1), "Button/TrialImage2")->sprite, "Kesu/Ranks/Icono-Mundo");
  EXPECT_EQ(ImageAt(MenuRowObject(3), "Button/TrialImage2")->sprite, "Kesu/Flags/ES");
  EXPECT_TRUE(ShownAt(MenuRowObject(0), "Table"));
  EXPECT_FALSE(ShownAt(MenuRowObject(3), "Table"));
  // A new country shows at the next draw.
  home.player.lvFlag = "FR";
  home.ChangeRankTab(2);
  EXPECT_EQ(ImageAt(MenuRowObject(3), "Button/TrialImage2")->sprite, "Kesu/Flags/FR");

  home.ChangeRankTab(4);
  // Tab 4 has 16 rows; the list is scrolled to row 9 and given a frame before the objects of rows
  // 8 to 13 are read.
  Menu().view().ScrollTo(9);
  Frame();
  // In row order from 9 to 12. Row 9 has argument 14 and draws PCat followed by Sub23, while row
  // 8, with argument 5, draws PCat alone.
  const char* suffixes[] = {"Sub23", "Sub20", "Sub18", "Sub35"};
  for (int i = 9; i <= 12; ++i) {
    EXPECT_EQ(TextAt(MenuRowObject(i), "Button/TrialNameText"), T("PCat") + " " + T(suffixes[i - 9])) << i;
  }
  EXPECT_EQ(TextAt(MenuRowObject(8), "Button/TrialNameText"), T("PCat"));
  // The suffix goes to the drawn text only; the title in results stays as built.
  EXPECT_EQ(Menu().results[9]->titulo, T("PCat"));
  EXPECT_TRUE(ShownAt(MenuRowObject(13), "Button/TrialImage2"));

  // Tab 1 is the telling one: its rows do carry a second image, and it is still hidden.
  for (int tab : {1, 3, 5}) {
    home.ChangeRankTab(tab);
    EXPECT_FALSE(ShownAt(MenuRowObject(0), "Button/TrialImage2")) << tab;
  }
  home.ChangeRankTab(3);
  EXPECT_FALSE(ShownAt(MenuRowObject(3), "Table"));
  EXPECT_TRUE(ShownAt(MenuRowObject(4), "Table"));
  EXPECT_TRUE(ShownAt(MenuRowObject(5), "Table"));

  // The filter replaces the ten rows with the class's three.
  home.ChangeRankTab(1);
  EXPECT_EQ(Menu().totalitems, 10);
  home.ChangeRankTabF(5);
  EXPECT_EQ(Menu().totalitems, 3);
  EXPECT_EQ(TextAt(MenuRowObject(0), "Button/TrialNameText"), T("Sub20"));
  // No rows belong to tab 0, so the refresh empties the menu. The count comes from PListType and
  // PListTypeF, not from the argument of the request.
  home.rankings.PListType = 0;
  Menu().OnItemCountChangeRequested(0);
  EXPECT_EQ(Menu().totalitems, 0);
}

// Follows a tap on a row into the fields its opener leaves in home.rankings. For most rows the
// row's argument ends up in RankType or PrevType: row 3 of tab 1 has code 3 and argument 6, so it
// opens the day list with PrevType 6. Rows 13 and 14 of tab 4 both have argument 1 and store 16
// instead.
TEST_F(RankingMenu, ARowsButtonCallsItsOpenerAndClosesTheMenuButForTheActivePlayers) {
  struct Case {
    int tab, filter, row;
    int list_type;  // the pick list opened, or 0
    int rank_type;  // the ranking opened, or 0
    // 99 is the value written before the tap, so a case that expects 99 says that the opener
    // leaves PrevType alone; -1 is a value the opener writes.
    int prev_type;
    bool menu_open;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 3, -1, false},
      {1, 1, 3, kDaysList, 0, 6, false},
      {1, 1, 4, kEventTypeList, 0, 50, false},
      {1, 1, 5, kCategoriesList, 0, 0, false},
      {1, 1, 9, 0, 58, -1, false},
      {1, 3, 0, 0, 33, -1, false},
      {1, 3, 1, kCategoriesList, 0, 10, false},
      {1, 3, 2, kEventTypeList, 0, 52, false},
      {1, 5, 1, kCategoriesList, 0, 55, false},
      {2, 1, 0, kTrialsList, 0, -1, false},
      {2, 1, 2, kCountriesList, 0, -1, false},
      {2, 1, 6, kEventsList, 0, -1, false},
      {2, 1, 7, kClubEventsList, 0, -1, false},
      {2, 1, 8, kSpecialEventsList, 0, 59, false},
      {3, 1, 4, 0, 27, -1, false},
      {4, 1, 5, kSeasonsList, 0, 57, false},
      {4, 1, 13, kEventsList, 0, 16, false},
      {4, 1, 14, kEventsList, 0, 16, false},
      {5, 1, 0, 0, 17, 99, true},
      {5, 1, 3, 0, 43, 99, true},
  };
  HomeUI& home = Loaded();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab << " filter " << c.filter << " row " << c.row);
    // The filter goes first because ChangeRankTab builds the rows from it. That call also reopens
    // the menu panel the case before closed and sets Ranklevel back to 0, without which a guarded
    // opener would not run.
    home.rankings.PListTypeF = c.filter;
    home.ChangeRankTab(c.tab);
    home.rankings.ListType = 0;
    home.rankings.RankType = 0;
    home.rankings.PrevType = 99;
    Menu().LoadRank(*Menu().results[static_cast<std::size_t>(c.row)]);
    EXPECT_EQ(Find("IniRankListPanel")->activeSelf(), c.menu_open);
    EXPECT_EQ(home.rankings.ListType, c.list_type);
    EXPECT_EQ(home.rankings.RankType, c.rank_type);
    EXPECT_EQ(home.rankings.PrevType, c.prev_type);
  }
  // The national rows of tab 2 pick the player's country; the all-time trials are of no season.
  home.ChangeRankTab(2);
  Menu().LoadRank(*Menu().results[3]);
  EXPECT_TRUE(home.rankings.isNational);
  EXPECT_FALSE(home.rankings.isTemp);
  // A code without an entry calls nothing and still closes the menu.
  home.ChangeRankTab(3);
  // A copy, so that the changed code does not reach the menu's own row. The rows of tab 3 all have
  // code 1, which leaves 4 without an entry; Ranklevel staying 0 shows that no opener ran.
  PListManager odd = *Menu().results[0];
  odd.idTrial = 4;
  Menu().LoadRank(odd);
  EXPECT_FALSE(Find("IniRankListPanel")->activeSelf());
  EXPECT_EQ(home.rankings.Ranklevel, 0);
}

// LoadTable fills title, day line, caption and picture from the row and its table kind. The PCat
// rows (kind 12) take the caption by category, TGlob (kind 8) the one by trial, and the other
// kinds listed the plain one. With an age class filter, the PCat title gets the class: filter 3
// gives PCat followed by Sub23.
TEST_F(RankingMenu, APrizeTableFillsTheInformationPanel) {
  struct Case {
    int tab, filter, row;
    std::string title, day, caption;
  };
  HomeUI& home = Loaded();
  const std::string day28 = ReplaceAll(T("Recibeel"), "[Day]", "28");
  const Case cases[] = {
      {1, 1, 0, T("PTemp"), day28, T("Premio")},
      {1, 1, 5, T("PCat"), day28, T("PremiobyCat")},
      {1, 1, 9, T("PEvent21"), day28, T("Premio")},
      {1, 3, 0, T("Sub23"), day28, T("Premio")},
      {1, 3, 1, T("PCat") + " " + T("Sub23"), day28, T("PremiobyCat")},
      {1, 5, 1, T("PCat") + " " + T("Sub20"), day28, T("PremiobyCat")},
      {2, 1, 1, T("TGlob"), day28, T("PrizebyTrial")},
      {3, 1, 5, T("TrialT"), ReplaceAll(T("Recibeend"), "[Day]", "1"), T("Premio")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab << " filter " << c.filter << " row " << c.row);
    home.rankings.PListTypeF = c.filter;
    home.ChangeRankTab(c.tab);
    // Closed here, and the position text filled on the next line, so that the checks below prove
    // that LoadTable opens the one and clears the other.
    home.ClosePanel("ImproveInfoPanel");
    SetText(home, "PosTextII", "Nivel");
    Menu().LoadTable(*Menu().results[static_cast<std::size_t>(c.row)]);
    EXPECT_TRUE(Find("ImproveInfoPanel")->activeSelf());
    EXPECT_EQ(TextOf("ImproveInfoTitle"), c.title);
    EXPECT_EQ(TextOf("NyRTextII"), c.day);
    EXPECT_EQ(TextOf("PosTextII"), "");
    EXPECT_EQ(TextOf("PosTextII1"), c.caption);
    EXPECT_EQ(home.training.ImproveInfoImg->sprite, Menu().results[static_cast<std::size_t>(c.row)]->Image);
    // The table of the row's kind, one frame later.
    Frame();
    const OneInfoScroll& table = *home.training.improveInfo;
    // Has to hold before front() is called, which is undefined on an empty list.
    ASSERT_FALSE(table.results.empty());
    EXPECT_EQ(table.results.front()->type, MenuPrizeTableOf(c.tab, c.filter, c.row)->kind);
  }
  // Makes sure the text really has the [Day] mark. Without it the expected and the shown line
  // would be equal with no day in either.
  EXPECT_TRUE(ReplaceAll(T("Recibeel"), "[Day]", "28").find("28") != std::string::npos);
  // A row without a table opens nothing.
  home.ChangeRankTab(1);
  // The filter is still 1 from the last case, so row 1 is PWTT, whose table kind is 0.
  home.ClosePanel("ImproveInfoPanel");
  Menu().LoadTable(*Menu().results[1]);
  EXPECT_FALSE(Find("ImproveInfoPanel")->activeSelf());
}

// Unlike the rankings of the other tabs, these leave the menu open behind the popup. Row 1 has
// code 2 and argument 0, so RankType 40 comes from the code and not from the argument.
TEST_F(RankingMenu, ActivePlayersOpenThePopupOverTheMenu) {
  HomeUI& home = Loaded();
  home.ChangeRankTab(5);
  Menu().LoadRank(*Menu().results[1]);
  EXPECT_TRUE(Find("IniRankListPanel")->activeSelf());
  EXPECT_TRUE(Find("EventHelpPanel")->activeSelf());
  EXPECT_EQ(home.rankings.RankType, 40);
}

}  // namespace
}  // namespace tri::test
