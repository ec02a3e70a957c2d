/*
 * Drives the reward side of a HomeUI with a prepared test player and checks what ends up in the
 * player record, the item record, the header texts, the prize panel and the saved counters. A
 * grant enters as a code and an amount in text form, singly through getTypeVal or as the pairs of
 * GivePrize. The tests share the home that Player() hands out and then change just the fields
 * their case needs. Backend replies are queued before the call that asks for them, and Frame() has
 * to run before their effects, or the cells of the prize grid, can be read.
 */
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/rewards.h"
#include "protocol/events/home.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

class Rewards : public HomeFixture {
 protected:
  // The prize panel takes its title from the text named Mail plus the number passed to GivePrize,
  // so "19" puts "Your gift!" in LvUpText.
  Rewards() {
    texts.Set("Mail19", "English", "Your gift!");
    texts.Set("Mail27", "English", "Thanks for sharing!");
  }

  // A loaded player with some of everything and an item record.
  HomeUI& Player() {
    // Loops call Player() once per case, so a running home is reused and whatever the cases
    // compare has to be put back below.
    HomeUI& home = HomeUI::instance != nullptr ? *HomeUI::instance : StartHome();
    // Item grants leave this flag true. On a reused home it would otherwise carry over into the
    // next case's checks.
    home.feature.isItem = false;
    LoadPlayer(home, Date(2026, 3, 10, 12));
    PlayerRecord& p = home.player;
    p.lvNivel = "1";
    p.lvGen_xp = "0";
    p.lvEnergy = "10";
    p.lvMaxEnergy = "30";
    p.lvCoins = "1000";
    p.lvPCoins = "50";
    p.lvRCoins = "7";
    p.lvBCoins = "8";
    p.lvTickets = "2";
    p.lvPEnergy = "4";
    // Items 2, 3, 5, 6 and 7 have no entry, while Item8 is stored as "0". A grant of 3 must end at
    // "3" from either start.
    home.caches.itemdata = ScriptData(nlohmann::ordered_json{{"Item1", "1"}, {"Item4", "2"}, {"Item8", "0"}});
    return home;
  }

  // Returns "<absent>" for a missing entry, so that it can be told from a stored "0". The item
  // record must be loaded, since it is dereferenced here.
  std::string Item(HomeUI& home, int n) {
    return home.caches.itemdata->GetString("Item" + std::to_string(n)).value_or("<absent>");
  }
};

// One grant code with its target: a field of the player record reached through a member pointer,
// or an item number when that pointer is null. The before value repeats what Player() sets up and
// is asserted first, so a changed setup is not mistaken for a wrong grant.
struct CodeCase {
  const char* code;
  MaybeText PlayerRecord::*field;  // null for items
  int item;
  const char* before;
  const char* after;  // after a grant of 3
  const char* shown;  // the header text that shows it, or null
  // The header's form of the new value can differ from the stored digits: 1003 coins read "1,003",
  // and 13 energy reads "13 / 30" with the maximum beside it.
  const char* display;
  const char* icon;
};

TEST_F(Rewards, EveryCodeGrantsItsTargetAndHasItsIcon) {
  // Codes 37 and 41 add to the same tickets field, but 37 has no icon. For items the number is the
  // code minus 17, so code 21 goes to Item4.
  const CodeCase cases[] = {
      {"1", &PlayerRecord::lvEnergy, 0, "10", "13", "Life", "13 / 30", "Kesu/Botones/Energia"},
      {"2", &PlayerRecord::lvCoins, 0, "1000", "1003", "Coins", "1,003", "Kesu/Money"},
      {"5", &PlayerRecord::lvPCoins, 0, "50", "53", "PCoins", "53", "Kesu/Botones/Billete"},
      {"35", &PlayerRecord::lvRCoins, 0, "7", "10", "RCoins", "10", "Kesu/Moneda-clubes"},
      {"36", &PlayerRecord::lvBCoins, 0, "8", "11", "BCoins", "11", "Kesu/Moneda-azul"},
      {"37", &PlayerRecord::lvTickets, 0, "2", "5", "Tickets", "5", ""},
      {"41", &PlayerRecord::lvTickets, 0, "2", "5", "Tickets", "5", "Kesu/Botones/Tickets"},
      {"42", &PlayerRecord::lvPEnergy, 0, "4", "7", nullptr, nullptr, "Kesu/Botones/Energia-PRO"},
      {"18", nullptr, 1, "1", "4", nullptr, nullptr, "Kesu/Items/Item1"},
      {"19", nullptr, 2, "<absent>", "3", nullptr, nullptr, "Kesu/Items/Item2"},
      {"20", nullptr, 3, "<absent>", "3", nullptr, nullptr, "Kesu/Items/Item3"},
      {"21", nullptr, 4, "2", "5", nullptr, nullptr, "Kesu/Items/Item4"},
      {"22", nullptr, 5, "<absent>", "3", nullptr, nullptr, "Kesu/Items/Item5"},
      {"23", nullptr, 6, "<absent>", "3", nullptr, nullptr, "Kesu/Items/Item6"},
      {"24", nullptr, 7, "<absent>", "3", nullptr, nullptr, "Kesu/Items/Item7"},
      {"25", nullptr, 8, "0", "3", nullptr, nullptr, "Kesu/Items/Item8"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    HomeUI& home = Player();
    if (c.field != nullptr) {
      ASSERT_EQ(home.player.*(c.field), c.before);
    } else {
      ASSERT_EQ(Item(home, c.item), c.before);
    }
    home.getTypeVal(c.code, "3");
    if (c.field != nullptr) {
      EXPECT_EQ(home.player.*(c.field), c.after);
      EXPECT_FALSE(home.feature.isItem);
    } else {
      // The new count has to reach both the record and the item's own text, CantidadText1 to
      // CantidadText8.
      EXPECT_EQ(Item(home, c.item), c.after);
      EXPECT_EQ(TextOf("CantidadText" + std::to_string(c.item)), c.after);
      EXPECT_TRUE(home.feature.isItem);
    }
    if (c.shown != nullptr) {
      EXPECT_EQ(TextOf(c.shown), c.display);
    }
    EXPECT_EQ(home.GetRoute(c.code), c.icon);
    EXPECT_EQ(home.GetItemImg(c.code, "3"), c.icon);
    // The amount matters as well as the code: "0" yields no icon even where the code has one.
    EXPECT_EQ(home.GetItemImg(c.code, "0"), "");
  }
}

// The header's currencies have one writer: whichever grant, level-up or language change runs, all
// five are drawn again from the player record in the display culture.
TEST_F(Rewards, EveryWriterOfABalanceRedrawsAllFiveFromThePlayerInTheDisplayCulture) {
  const struct {
    const char* what;
    std::function<void(HomeUI&)> write;
    // Coins need a result per case, because the first writer adds 3 to 1234567 and the others
    // leave it alone.
    const char* coins;
  } cases[] = {
      {"a coins grant", [](HomeUI& home) { home.getTypeVal("2", "3"); }, "1.234.570"},
      {"a tickets grant", [](HomeUI& home) { home.getTypeVal("41", "1"); }, "1.234.567"},
      {"a direct redraw", [](HomeUI& home) { home.ShowBalances(); }, "1.234.567"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HomeUI& home = Player();
    // This culture groups digits with points, so a redraw that ignored it would show "1,234,567"
    // and fail.
    home.handover.Culture = "es-ES";
    home.player.lvCoins = "1234567";
    home.player.lvPCoins = "lots";  // no whole number: shown as 0, kept as it is
    home.player.lvBCoins = "25000";
    // Each text starts out wrong, so a writer that redrew just its own currency would leave
    // "stale" in the others.
    for (const char* name : {"Coins", "PCoins", "RCoins", "BCoins", "Tickets"}) SetText(home, name, "stale");
    c.write(home);
    EXPECT_EQ(TextOf("Coins"), c.coins);
    EXPECT_EQ(TextOf("PCoins"), "0");
    EXPECT_EQ(home.player.lvPCoins, "lots");
    EXPECT_EQ(TextOf("RCoins"), "7");
    EXPECT_EQ(TextOf("BCoins"), "25.000");
    // The tickets are 3 after the tickets grant and 2 otherwise. Such small numbers have no group
    // marks, so the stored text can serve as the expected one.
    EXPECT_EQ(TextOf("Tickets"), home.player.lvTickets);
  }
}

TEST_F(Rewards, ExperienceRaisesTheLevelAndSupporterDaysGoToTheBackend) {
  HomeUI& home = Player();
  EXPECT_EQ(home.GetRoute("3"), "Kesu/Exp");
  // Experience is a running total: the level-ups take nothing from it, so 0 plus 100000 is stored
  // whole. The check asks for a level above 1 and not for an exact one.
  home.getTypeVal("3", "100000");
  EXPECT_GT(ParseInt(home.player.lvNivel), 1);
  EXPECT_EQ(home.player.lvGen_xp, "100000");  // plain digits, as the backend and the next load read them

  EXPECT_EQ(home.GetRoute("40"), "Kesu/Tienda/Supporter");
  home.getTypeVal("40", "3");
  // The last request is dereferenced below, so the test has to stop here if none was sent. The
  // days travel as text in the first attribute.
  ASSERT_EQ(backend.Count(events::ASup.key), 1);
  EXPECT_EQ(backend.LastRequest(events::ASup.key)->Text(events::kASupAttributes[0].name), "3");
}

TEST_F(Rewards, ProSeriesEnergyIsShownOnlyWhileItsDisplayIsOpen) {
  HomeUI& home = Player();
  // The component is held by reference, so its text can still be read after its object is switched
  // off.
  Text& shown = *Find("EProText")->GetComponent<Text>();
  home.getTypeVal("42", "1500");
  EXPECT_EQ(home.player.lvPEnergy, "1504");
  EXPECT_EQ(shown.text, "1,504");
  // With the display closed the record still moves on to 1505, while the text keeps the last value
  // drawn, "1,504".
  shown.gameObject().SetActive(false);
  home.getTypeVal("42", "1");
  EXPECT_EQ(home.player.lvPEnergy, "1505");
  EXPECT_EQ(shown.text, "1,504");
}

TEST_F(Rewards, ZeroUnknownAndMalformedGrantsChangeNothing) {
  HomeUI& home = Player();
  // A copy, not a reference, so the grants below cannot change the values they are compared with.
  const PlayerRecord before = home.player;
  // Six grants without effect: a zero amount, the codes 0 and 4 that have no target, a malformed
  // number, an empty amount, and zero supporter days, which must not even send a request.
  home.getTypeVal("2", "0");
  home.getTypeVal("0", "500");
  home.getTypeVal("4", "500");
  home.getTypeVal("2", "12abc");
  home.getTypeVal("2", "");
  home.getTypeVal("40", "0");
  EXPECT_EQ(home.player.lvCoins, before.lvCoins);
  EXPECT_EQ(backend.Count(events::ASup.key), 0);
  // The amount is refused as a whole. Reading it as its leading 12 would raise the coins to 1012.
  EXPECT_TRUE(log.Contains("\"12abc\" of code 2 is not a whole number"));
  EXPECT_EQ(home.GetRoute("0"), "");
  EXPECT_EQ(home.GetRoute("4"), "");

  // A stored value that is not a number is kept, not overwritten by the grant.
  home.player.lvPCoins = "lots";
  home.getTypeVal("5", "10");
  EXPECT_EQ(home.player.lvPCoins, "lots");
  EXPECT_TRUE(log.Contains("the value \"lots\" granted by code 5 is not a number"));
}

TEST_F(Rewards, GrantsStopAtTheLargestCountInsteadOfOverflowing) {
  HomeUI& home = Player();
  const std::string most = std::to_string(std::numeric_limits<std::int32_t>::max());
  // Adding 1000 gives 2147484000, which is 353 above the 32-bit maximum of 2147483647, so the
  // count is held at that maximum.
  home.player.lvCoins = "2147483000";
  home.getTypeVal("2", "1000");
  EXPECT_EQ(home.player.lvCoins, most);
  // Here the amount alone is beyond 32 bits; it must not wrap around and lower a count that is
  // already full.
  home.getTypeVal("2", "99999999999999");
  EXPECT_EQ(home.player.lvCoins, most);
  // Item counts have the same ceiling: 2147483600 plus 100 would pass it by 53.
  home.caches.itemdata = ScriptData(nlohmann::ordered_json{{"Item1", "2147483600"}});
  home.getTypeVal("18", "100");
  EXPECT_EQ(Item(home, 1), most);
}

TEST_F(Rewards, AnItemGrantIsBlockedByANegativeCountOrAMissingRecord) {
  HomeUI& home = Player();
  // An absent entry counts as zero and takes a grant, but a negative or unreadable one blocks it:
  // the stored text stays and isItem is not raised.
  home.caches.itemdata = ScriptData(nlohmann::ordered_json{{"Item3", "-1"}, {"Item4", "x"}});
  home.getTypeVal("20", "2");
  home.getTypeVal("21", "2");
  EXPECT_EQ(Item(home, 3), "-1");
  EXPECT_EQ(Item(home, 4), "x");
  EXPECT_FALSE(home.feature.isItem);

  // A grant never creates the record itself. With none loaded it is dropped with a log line.
  home.caches.itemdata.reset();
  home.getTypeVal("18", "2");
  EXPECT_FALSE(home.caches.itemdata.has_value());
  EXPECT_FALSE(home.feature.isItem);
  EXPECT_TRUE(log.Contains("no item record is loaded"));
}

TEST_F(Rewards, ThePrizePanelShowsTheRowsOfThePairsWithAnAmount) {
  HomeUI& home = Player();
  // The zero pair in the middle gets no row and leaves no gap: the third pair becomes the second
  // row.
  home.GivePrize({{"2", "500"}, {"0", "0"}, {"5", "3"}}, "19");
  EXPECT_EQ(home.player.lvCoins, "1500");
  EXPECT_EQ(home.player.lvPCoins, "53");
  EXPECT_EQ(TextOf("LvUpText"), "Your gift!");
  EXPECT_TRUE(Shown("LvlPanel"));
  EXPECT_TRUE(Shown("BigPrizePanel"));
  EXPECT_FALSE(Shown("PrizePanel"));
  EXPECT_FALSE(Shown("LvNewTrainPanel"));
  EXPECT_TRUE(Shown("NotiItem"));
  const PrizeRows& rows = home.progression.BPrizeList;
  // The list has 20 slots with the filled ones in front, so a slot must be tested before it is
  // dereferenced.
  ASSERT_EQ(rows.size(), 20u);
  ASSERT_TRUE(rows[0] && rows[1]);
  EXPECT_EQ(*rows[0], (PrizeRow{"Kesu/Money", "500"}));
  EXPECT_EQ(*rows[1], (PrizeRow{"Kesu/Botones/Billete", "3"}));
  EXPECT_FALSE(rows[2]);

  // The cover hides the grid until its cells are built, one frame later.
  EXPECT_TRUE(Shown("LvlHiderPanel"));
  Frame();
  EXPECT_FALSE(Shown("LvlHiderPanel"));
  ItemScroll& grid = *home.progression.itemScroll;
  // The grid counts the two filled rows, not the 20 slots.
  ASSERT_EQ(grid.totalitems, 2);
  auto* first = static_cast<MyItemViewsHolderIS*>(grid.view().RowViewAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ItemImg->sprite, "Kesu/Money");
  EXPECT_EQ(first->ItemText->text, "500");
  // An ordinary prize leaves the cell's background fully transparent; an equipment prize makes it
  // opaque.
  EXPECT_EQ(first->Background->color.a, 0);
}

TEST_F(Rewards, ACodeWithoutEffectShowsItsAmountWithoutAnIconAndEquipmentShowsItsLevel) {
  HomeUI& home = Player();
  // Code 4 changes no balance, yet the pair is listed: a row depends on the amount and not on
  // whether the code has an effect.
  home.GivePrize({{"4", "10"}}, "27");
  Frame();
  EXPECT_EQ(home.player.lvCoins, "1000");
  ItemScroll& grid = *home.progression.itemScroll;
  ASSERT_EQ(grid.totalitems, 1);
  auto* cell = static_cast<MyItemViewsHolderIS*>(grid.view().RowViewAt(0));
  EXPECT_EQ(cell->ItemImg->sprite, "");
  EXPECT_EQ(cell->ItemText->text, "10");

  // A mail's equipment prize: the amount is the piece's level, shown on the background.
  home.progression.BPrizeList = {PrizeRow{"Kesu/Equip/E12", "3"}};
  // This flag changes how a row is read: "3" now selects the background EquipBg3, and the cell's
  // text becomes "1" instead of the amount.
  home.progression.isEquips = true;
  // The list was assigned directly, so the grid has to be told to refresh. The 0 passed here does
  // not empty it: the one row is still built from BPrizeList.
  grid.OnItemCountChangeRequested(0);
  Frame();
  cell = static_cast<MyItemViewsHolderIS*>(grid.view().RowViewAt(0));
  EXPECT_EQ(cell->Background->sprite, "Kesu/Equip/EquipBg3");
  EXPECT_EQ(cell->Background->color.a, 1);
  EXPECT_EQ(cell->ItemText->text, "1");
}

TEST_F(Rewards, SpendingIsCountedForTheCodesOfTheTable) {
  HomeUI& home = Player();
  // Ties a spending code to the saved statistic and the achievement counter that grow together
  // with it.
  struct Spend {
    int code;
    StoreKey<std::int64_t> statistic;
    int achievement;
  };
  for (const Spend& s : {Spend{2, keys::FinCoins, 4}, Spend{5, keys::FinPCoins, 5}, Spend{19, keys::FinTItem1, 6},
                         Spend{22, keys::FinTItem2, 7}, Spend{23, keys::FinTItem3, 8}, Spend{35, keys::FinRCoins, 9},
                         Spend{36, keys::FinBCoins, 16}}) {
    SCOPED_TRACE(s.code);
    // Amounts are added with their sign, so 120 and then -50 leave 70 in both counters.
    home.spendMoney(120, s.code);
    home.spendMoney(-50, s.code);
    EXPECT_EQ(ReadKey(prefs, s.statistic), 70);
    EXPECT_EQ(ReadKey(prefs, keys::EndLogros(s.achievement)), 70);
  }
  // Items 20 to 22 share one statistic.
  home.spendMoney(1, 20);
  EXPECT_EQ(ReadKey(prefs, keys::FinTItem2), 71);

  // Codes 37 and 1 are not in the table, so these calls must leave the achievement counters as
  // they are; the loop below walks through them all.
  home.spendMoney(10, 37);
  home.spendMoney(10, 1);
  for (int achievement = 0; achievement < keys::kAchievements; ++achievement) {
    // Achievement 7 has the 70 of code 22 plus the 1 spent under code 20.
    const std::int64_t expected = achievement == 7                                              ? 71
                                  : (achievement >= 4 && achievement <= 9) || achievement == 16 ? 70
                                                                                                : 0;
    EXPECT_EQ(ReadKey(prefs, keys::EndLogros(achievement)), expected) << achievement;
  }
}

TEST_F(Rewards, TheSupporterReplyShowsTheDaysLeftAndAnErrorLeavesThemAsTheyWere) {
  HomeUI& home = Player();
  // Ten hours after the game date (the server clock plus two hours) is part of a first day.
  backend.Reply(events::ASup.key, {{"player_Data", {{"Supporter", "1"}, {"SupporterX", "03/11/2026 00:00:00"}}}});
  // The reply's end date has the month first. From 14:00 game time on March 10 to midnight is ten
  // hours, and the part day is shown as 1.
  home.getTypeVal("40", "1");
  Frame();
  EXPECT_EQ(home.player.IsSup, "1");
  EXPECT_TRUE(Shown("Supporter"));
  EXPECT_TRUE(Shown("SupporterB"));
  EXPECT_EQ(TextOf("Supporter"), "1 days ");

  // The failure comes after a success, so there is a shown widget and a stored end date that it
  // could wrongly clear.
  backend.ReplyError(events::ASup.key);
  home.getTypeVal("40", "1");
  Frame();
  EXPECT_TRUE(Shown("BackPanel"));
  EXPECT_EQ(TextOf("BackMsg"), "No connection");
  EXPECT_TRUE(Shown("Supporter"));
  EXPECT_EQ(home.player.IsSupX, "03/11/2026 00:00:00");

  // Unlike the error, a valid reply that says "0" does hide both widgets.
  backend.Reply(events::ASup.key, {{"player_Data", {{"Supporter", "0"}, {"SupporterX", ""}}}});
  home.getTypeVal("40", "1");
  Frame();
  EXPECT_FALSE(Shown("Supporter"));
  EXPECT_FALSE(Shown("SupporterB"));
}

TEST_F(Rewards, TheShareRewardIsPaidOnlyWhenTheBackendAcceptsTheClaim) {
  HomeUI& home = Player();
  // A claim is open while this field is "0".
  home.player.CanClaim = "0";
  backend.ReplyError(events::SaveClaim.key);
  home.ClaimShare();
  Frame();
  EXPECT_EQ(home.player.lvCoins, "1000");
  EXPECT_FALSE(Shown("LvlPanel"));

  // Set again so that the second claim is open whatever the refused one left in the field.
  home.player.CanClaim = "0";
  backend.Reply(events::SaveClaim.key);
  home.ClaimShare();
  Frame();
  // The share reward is 50000 coins, 5 PCoins and 3 energy on top of the 1000, 50 and 10 the
  // player starts with.
  EXPECT_EQ(home.player.lvCoins, "51000");
  EXPECT_EQ(home.player.lvPCoins, "55");
  EXPECT_EQ(home.player.lvEnergy, "13");
  EXPECT_EQ(TextOf("LvUpText"), "Thanks for sharing!");
  EXPECT_TRUE(Shown("BigPrizePanel"));
}

}  // namespace
}  // namespace tri::test
