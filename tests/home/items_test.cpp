/*
 * Exercises the item store and the gift claims of HomeUI through what they leave behind: the count
 * record in caches.itemdata, the player's fields, the stored keys, the panel texts and the
 * requests that reach the scripted backend. A test sets its scene with Player(), calls an entry
 * point such as UseItem, OkUse or ClaimPromo, and runs Frame() where a reply has to come in. Using
 * an item either takes effect at once or parks the action in handover.cusew and TempItem until
 * OkUse or CancelUse. A gift claim asks for its supporter days first, then saves, and applies the
 * gift after the save's reply.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "home/rewards.h"
#include "platform/text/numbers.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "protocol/events/social.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

class Items : public HomeFixture {
 protected:
  Items() {
    // These messages differ from one another, so the text on a panel tells which branch opened it:
    // ConfirmCure and ConfirmNoCure, for instance, part by whether an injury is active.
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"ConfirmUse", "Use it?"},
                                                                    {"ConfirmUpLimit", "Past the maximum?"},
                                                                    {"ConfirmCure", "Treat the injury?"},
                                                                    {"ConfirmNoCure", "No injury, use anyway?"},
                                                                    {"LimitOut", "Storage full"},
                                                                    {"Mail19", "Your gift!"}}) {
      texts.Set(key, "English", text);
    }
  }

  // Reuses the running HomeUI when there is one, so a second call in a test gives the same object
  // with these fields and the item record overwritten. Other state a scene depends on has to be
  // reset by the test itself. The default record leaves out Items 4, 5 and 7; a test that needs
  // them stocks them through SaveItem.
  HomeUI& Player(nlohmann::ordered_json items = {
                     {"Item1", "2"}, {"Item2", "1"}, {"Item3", "1"}, {"Item6", "1"}, {"Item8", "1"}}) {
    HomeUI& home = HomeUI::instance != nullptr ? *HomeUI::instance : StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 12));
    // Player numbers are kept as text. The values leave room for the tests: energy 10 of 50 can
    // take the 20 of item 2, and level 12 lies under the newbie gift's limit of 40.
    home.player.lvNivel = "12";
    home.player.lvEnergy = "10";
    home.player.lvMaxEnergy = "50";
    home.player.lvPCoins = "0";
    home.player.lvTired = "500";
    home.player.lvIPro = "0";
    home.caches.itemdata = ScriptData(std::move(items));
    return home;
  }

  // The backend's answer to a grant of supporter days: the period ends at `end`.
  static nlohmann::ordered_json SupporterReply(const std::string& end) {
    return {{"player_Data", {{"Supporter", "1"}, {"SupporterX", end}}}};
  }

  // Returns the stored text rather than a number, so "0", an empty entry and a missing one stay
  // apart. A record must be loaded, since itemdata is dereferenced without a check.
  std::string Item(HomeUI& home, int n) {
    return home.caches.itemdata->GetString("Item" + std::to_string(n)).value_or("<absent>");
  }
  Button& UseButton(int n) { return *Find("UseItem" + std::to_string(n))->GetComponent<Button>(); }
};

TEST_F(Items, AnEnergyItemIsUsedAtOnceAndCounted) {
  HomeUI& home = Player();
  // Puts the item mission under way; its 5 comes back below as the mission named in the TutoEnd
  // request.
  home.caches.TutoList = ScriptData(nlohmann::ordered_json{{"TutoIni5", "1"}});
  home.UseItem(2);
  // 10 + 20 = 30 stays under the maximum of 50, so no question is asked.
  EXPECT_EQ(home.player.lvEnergy, "30");
  EXPECT_EQ(Item(home, 2), "0");
  EXPECT_EQ(TextOf("CantidadText2"), "0");
  // Player() fills the record without touching the labels, so a 2 here means the use rewrote the
  // labels of the other items as well.
  EXPECT_EQ(TextOf("CantidadText1"), "2");
  EXPECT_FALSE(Shown("ConfirmUse"));
  EXPECT_EQ(ReadKey(prefs, keys::FinTItem1), 1);
  EXPECT_EQ(ReadKey(prefs, keys::EndLogros(6)), 1);
  // The running item mission ends.
  ASSERT_EQ(backend.Count(events::TutoEnd.key), 1);
  EXPECT_EQ(backend.LastRequest(events::TutoEnd.key)->Text(events::kTutorialMissionAttributes[0].name), "5");
}

TEST_F(Items, AnItemAtZeroStockIsNotUsedAndItsButtonWaitsForTheNextChange) {
  HomeUI& home = Player({{"Item1", "0"}, {"Item2", ""}});
  home.UseItem(1);
  EXPECT_EQ(home.player.lvEnergy, "10");
  EXPECT_EQ(Item(home, 1), "0");
  // An empty stock is answered by disabling the button, not by a message.
  EXPECT_FALSE(UseButton(1).interactable);
  EXPECT_EQ(ReadKey(prefs, keys::FinTItem1), 0);

  // An empty entry is written as 0 first.
  home.UseItem(2);
  EXPECT_EQ(Item(home, 2), "0");
  EXPECT_FALSE(UseButton(2).interactable);

  // Any change of the record makes every button usable again.
  home.SaveItem(5, 4);
  // Items 1 and 2 still stand at 0, so interactable does not mirror the stock: a button goes dead
  // through a press on an empty item and comes back with the next SaveItem.
  EXPECT_TRUE(UseButton(1).interactable);
  EXPECT_TRUE(UseButton(2).interactable);

  // Without a record nothing is used at all.
  home.caches.itemdata.reset();
  home.UseItem(1);
  // The press must not create a record either, or a later save could take it for the player's real
  // stock.
  EXPECT_FALSE(home.caches.itemdata.has_value());
}

// One item 3 adds 64800 and the maximum is 518400. From 453600 the sum is exactly 518400, which
// still passes without a question.
TEST_F(Items, ASupplementPastItsMaximumAsksFirstAndIsThenCapped) {
  HomeUI& home = Player({{"Item3", "2"}});
  home.player.lvIPro = "453600";  // exactly up to the maximum with one more
  home.UseItem(3);
  EXPECT_FALSE(Shown("ConfirmUse"));
  EXPECT_EQ(home.player.lvIPro, "518400");
  EXPECT_EQ(Item(home, 3), "1");

  // 453601 + 64800 = 518401 is one past the maximum, so this use has to be confirmed.
  home.player.lvIPro = "453601";
  home.UseItem(3);
  EXPECT_TRUE(Shown("ConfirmUse"));
  EXPECT_EQ(TextOf("ConfirmItemUseText"), "Past the maximum?");
  // UseItem returns while the question is open, so cusew keeps which action waits and TempItem
  // which item it is for. The stock is not touched until OkUse.
  EXPECT_EQ(home.handover.cusew, kConfirmItemUse);
  EXPECT_EQ(home.handover.TempItem, 3);
  EXPECT_EQ(Item(home, 3), "1");
  home.OkUse();
  EXPECT_FALSE(Shown("ConfirmUse"));
  // The surplus of 1 is dropped and the item is still spent.
  EXPECT_EQ(home.player.lvIPro, "518400");
  EXPECT_EQ(Item(home, 3), "0");
  // Both fields go back to their idle values, so another OK finds no action to repeat.
  EXPECT_EQ(home.handover.cusew, kConfirmNone);
  EXPECT_EQ(home.handover.TempItem, 0);
}

TEST_F(Items, TheTirednessCureAndTheInjuryTreatmentsAskWithTheirTexts) {
  HomeUI& home = Player();
  home.UseItem(8);  // tired: used at once
  // One item 8 takes 200 off: 500 - 200 = 300.
  EXPECT_EQ(home.player.lvTired, "300");
  EXPECT_FALSE(Shown("ConfirmUse"));

  // The first use spent the single item 8, so it is stocked again for the untired case.
  home.SaveItem(8, 1);
  home.player.lvTired = "0";
  home.UseItem(8);
  EXPECT_EQ(TextOf("ConfirmItemUseText"), "Use it?");
  home.OkUse();
  EXPECT_EQ(Item(home, 8), "0");
  // Confirming without any tiredness spends the item, and the value stays at 0 instead of falling
  // to -200.
  EXPECT_EQ(home.player.lvTired, "0");

  home.UseItem(6);
  EXPECT_EQ(TextOf("ConfirmItemUseText"), "No injury, use anyway?");
  home.OkUse();
  // The treatment is spent even though there was no injury to shorten.
  EXPECT_EQ(Item(home, 6), "0");

  // On an 8-hour injury two hours in, the treatment takes four hours off.
  home.SaveItem(6, 1);
  // The key holds the injury's start in seconds, and the treatment works by moving that start
  // back. Now - 7200 becomes now - 21600, so six of the eight hours count as served and two
  // remain.
  const std::int64_t start = home.Current() - 2 * 3600;
  WriteKey(prefs, keys::ActivateLesion(2), start);
  home.UseItem(6);
  home.OkUse();
  EXPECT_EQ(ReadKey(prefs, keys::ActivateLesion(2)), start - 4 * 3600);
  // 0 stands for no injury. Clearing this one leaves injury 4 as the reason for the next question.
  WriteKey(prefs, keys::ActivateLesion(2), std::int64_t{0});

  home.SaveItem(7, 1);
  // A start of 1 is enough for the injury to count as active when the text is chosen.
  WriteKey(prefs, keys::ActivateLesion(4), 1);
  home.UseItem(7);
  EXPECT_EQ(TextOf("ConfirmItemUseText"), "Treat the injury?");
}

TEST_F(Items, TheConfirmationPanelRunsTheActionItWasOpenedForAndCancelDropsIt) {
  struct Case {
    int cusew;
    const char* logged;
  };
  // Action 2, the reset of the other tasks, is followed on the task screen's own tests.
  for (const Case& c : {Case{5, "ChangeEquip"}}) {
    SCOPED_TRACE(c.cusew);
    // A fresh capture per case ties the log line to this run of OkUse.
    ScopedLogCapture capture;
    HomeUI& home = Player();
    // The action is set by hand, which runs it without going through the screen that would open
    // the question.
    home.handover.cusew = c.cusew;
    home.OpenPanel("ConfirmUse");
    home.OkUse();
    EXPECT_TRUE(capture.Contains(c.logged));
    EXPECT_FALSE(Shown("ConfirmUse"));
    EXPECT_EQ(home.handover.cusew, 0);
  }
  {
    // Action 4 claims every mail: with a mailbox loaded, its request leaves.
    HomeUI& home = Player();
    // The list is empty but present: the request depends on a loaded mailbox, not on mails being
    // in it.
    home.social.MailData = DocumentList{};
    home.handover.cusew = kConfirmClaimAllMails;
    home.OpenPanel("ConfirmUse");
    home.OkUse();
    EXPECT_EQ(backend.Count(events::ClaimAllMails.key), 1);
    EXPECT_FALSE(Shown("ConfirmUse"));
    EXPECT_EQ(home.handover.cusew, 0);
  }

  {
    // Action 3 hands the club's lead to the chosen sub-leader.
    HomeUI& home = Player();
    // The request is put together from two places: the club comes from the stored key, the new
    // leader from competitions.IDCL.
    WriteKey(prefs, keys::ClubID, std::string("c-1"));
    home.competitions.NameCL = "Ana";
    home.competitions.IDCL = "p-7";
    home.handover.cusew = 3;
    home.OpenPanel("ConfirmUse");
    home.OkUse();
    const RecordedRequest* sent = backend.LastRequest("ChangeLeader");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->Text("playerID"), "p-7");
    EXPECT_EQ(sent->Text("ClubID"), "c-1");
    EXPECT_FALSE(Shown("ConfirmUse"));
    EXPECT_EQ(home.handover.cusew, 0);
  }

  HomeUI& home = Player();
  home.UseItem(6);
  // The leader fields do not belong to the pending item. They are filled here to show that a
  // cancel clears what any of the actions may have left waiting.
  home.competitions.NameCL = "Ana";
  home.competitions.IDCL = "p-7";
  home.CancelUse();
  EXPECT_FALSE(Shown("ConfirmUse"));
  // The stock was not reduced when the question opened, so a cancel has nothing to give back.
  EXPECT_EQ(Item(home, 6), "1");
  EXPECT_EQ(home.handover.cusew, 0);
  EXPECT_EQ(home.handover.TempItem, 0);
  EXPECT_EQ(home.competitions.NameCL, "");
  EXPECT_EQ(home.competitions.IDCL, "");
  // OK after a cancel does nothing.
  home.OkUse();
  EXPECT_EQ(Item(home, 6), "1");
}

TEST_F(Items, TheStorageCheckPassesWhileOnePlaceIsFree) {
  // The unreadable "bad" counts as 0, which gives 100 + 49 + 0 = 149 of 150 places.
  HomeUI& home = Player({{"Item1", "100"}, {"Item2", "49"}, {"Item3", "bad"}});
  EXPECT_EQ(home.getinvtotal(), 149);
  EXPECT_TRUE(home.CheckUse());
  EXPECT_FALSE(Shown("BackPanel"));
  home.SaveItem(8, 1);
  // One item 8 brings the total to 150 and no place is free. CheckUse opens the message itself, so
  // a caller just has to stop on false.
  EXPECT_FALSE(home.CheckUse());
  EXPECT_TRUE(Shown("BackPanel"));
  EXPECT_EQ(TextOf("BackMsg"), "Storage full");

  // The counter is written only while it is in sight, so its panel has to be open first.
  home.OpenPanel("ItemsPanel");
  home.RefreshInvCounter("InvItemStock", 0);
  EXPECT_EQ(TextOf("InvItemStock"), "150/150");
  // Exactly full is still white; the red below starts at 151, one past the limit.
  EXPECT_EQ(Find("InvItemStock")->GetComponent<Text>()->color, (Color{1, 1, 1, 1}));
  home.SaveItem(8, 2);
  home.RefreshInvCounter("InvItemStock", 0);
  EXPECT_EQ(TextOf("InvItemStock"), "151/150");
  EXPECT_EQ(Find("InvItemStock")->GetComponent<Text>()->color, (Color{1, 0, 0, 1}));
}

TEST_F(Items, SaveItemRewritesOneCountAndKeepsTheOthers) {
  HomeUI& home = Player({{"Item1", "2"}, {"Item3", 4}, {"Other", "x"}});
  home.SaveItem(2, 7);
  // SaveItem writes the record anew with the keys Item1 to Item8: the number 4 turns into text,
  // missing counts become "0" and the foreign key Other is dropped. An ordered_json comparison
  // also looks at the order of the keys.
  EXPECT_EQ(home.caches.itemdata->json(), (nlohmann::ordered_json{{"Item1", "2"},
                                                                  {"Item2", "7"},
                                                                  {"Item3", "4"},
                                                                  {"Item4", "0"},
                                                                  {"Item5", "0"},
                                                                  {"Item6", "0"},
                                                                  {"Item7", "0"},
                                                                  {"Item8", "0"}}));
  // A number outside 1 to 8 is logged and not stored.
  home.SaveItem(9, 1);
  EXPECT_TRUE(log.Contains("there is no item 9"));

  // With no record at all, InitialItemsPack has to build one, as Item() could not read a count
  // otherwise.
  home.caches.itemdata.reset();
  home.InitialItemsPack();
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(Item(home, n), "0");
}

TEST_F(Items, LoadedRecordsFillTheCountLabels) {
  HomeUI& home = Player();
  // An empty entry (Item2) and a missing one (Item8) are both shown as 0 when the record is handed
  // over directly.
  home.LoadItemsW(ScriptData(nlohmann::ordered_json{{"Item1", "5"}, {"Item2", ""}}));
  EXPECT_EQ(TextOf("CantidadText1"), "5");
  EXPECT_EQ(TextOf("CantidadText2"), "0");
  EXPECT_EQ(TextOf("CantidadText8"), "0");

  // On this path the reply replaces the whole record. Item2 is not in it, and its label ends up
  // empty rather than 0.
  backend.Reply(events::LoadItems.key, {{"player_ItemsData", {{"Item1", "9"}, {"Item4", "3"}}}});
  home.LoadItems();
  Frame();
  EXPECT_EQ(Item(home, 1), "9");
  EXPECT_EQ(TextOf("CantidadText4"), "3");
  EXPECT_EQ(TextOf("CantidadText2"), "");

  // A failed load reports the lost connection and leaves the earlier record in place, so Item1 is
  // still 9.
  backend.ReplyError(events::LoadItems.key);
  home.LoadItems();
  Frame();
  EXPECT_EQ(TextOf("BackMsg"), "No connection");
  EXPECT_EQ(Item(home, 1), "9");
}

TEST_F(Items, TheNewbieGiftIsForLevelFortyAndBelowAndOnce) {
  HomeUI& home = Player();
  // 40 is the last level that qualifies; 41 is tried at the end.
  home.player.lvNivel = "40";
  home.CheckNotiGift();
  EXPECT_TRUE(Shown("NotiGift"));
  home.OpenPanel("PromoPanel");
  ASSERT_TRUE(Shown("WGiftButton"));
  backend.Reply(events::ASup.key, SupporterReply("03/13/2026 12:00:00"));
  backend.Reply(events::SaveExits.key);
  Find("WGiftButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Shown("PromoPanel"));
  // The request carries the number of days and the name of the gift that grants them. The newbie
  // gift goes by Noob, a code gift by "Code:" and its code.
  EXPECT_EQ(backend.LastRequest(events::ASup.key)->Text(events::kASupAttributes[0].name), "3");
  EXPECT_EQ(backend.LastRequest(events::ASup.key)->Text(events::kASupAttributes[1].name), "Noob");
  // Nothing is granted or marked before the backend granted the supporter days.
  EXPECT_EQ(ReadKey(prefs, keys::ClaimNoob), "0");
  EXPECT_EQ(home.player.lvPCoins, "0");

  // This frame brings the reply to the supporter days, which sets off the save. The second frame
  // below brings the save's own reply.
  Frame();
  // The gift and its marker go to the backend in one save; the panel waits for its reply.
  const RecordedRequest* save = backend.LastRequest(events::SaveExits.key);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(Json::parse(*save->Text("Dll"))["ClaimNoob"], "1");
  // The save carries the new totals, not the differences: 0 + 100 gems and 1 + 3 of item 2. The
  // local fields take these values after the reply.
  EXPECT_EQ(Json::parse(*save->Text("Dll"))["playerPremium"], "100");
  EXPECT_EQ(Json::parse(*save->Text("Ill"))["Item2"], "4");
  EXPECT_FALSE(Shown("LvlPanel"));

  Frame();
  EXPECT_EQ(ReadKey(prefs, keys::ClaimNoob), "1");
  EXPECT_EQ(home.player.lvPCoins, "100");
  EXPECT_EQ(Item(home, 2), "4");
  EXPECT_EQ(home.player.IsSup, "1");
  EXPECT_TRUE(Shown("LvlPanel"));
  EXPECT_EQ(TextOf("LvUpText"), "Your gift!");
  EXPECT_EQ(home.progression.BPrizeList[0], (PrizeRow{"Kesu/Tienda/Supporter", "3"}));
  EXPECT_FALSE(Shown("NotiGift"));  // no code gift is announced

  // The marker is now 1, so a second claim sends no request, even after two frames.
  home.ClaimPromoIni();
  Frames(2);
  EXPECT_EQ(backend.Count(events::ASup.key), 1);
  EXPECT_EQ(home.player.lvPCoins, "100");

  // With the marker back at 0, the level of 41 is the one thing that holds the claim back.
  WriteKey(prefs, keys::ClaimNoob, std::string("0"));
  home.player.lvNivel = "41";
  home.CheckNotiGift();
  EXPECT_FALSE(Shown("NotiGift"));
  home.ClaimPromoIni();
  EXPECT_EQ(backend.Count(events::ASup.key), 1);
}

// A gift the backend did not keep is neither shown as won nor marked as claimed, so the player
// can claim it again.
TEST_F(Items, AGiftTheBackendDidNotKeepStaysOpen) {
  struct Case {
    const char* label;
    bool item_record;
    bool supporter_granted;  // else the grant fails; a granted one is followed by a failed save
  };
  const Case cases[] = {
      {"no connection for the supporter days", true, false},
      {"no connection for the save", true, true},
      {"no item record loaded yet", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    HomeUI& home = Player();
    // Without a record the new item count could not be worked out, so the claim has to stop before
    // it asks for supporter days.
    if (!c.item_record) home.caches.itemdata.reset();
    // The round before ended with a successful claim, so the marker and the request counts have to
    // start over.
    WriteKey(prefs, keys::ClaimNoob, std::string("0"));
    backend.ClearRequests();
    if (c.item_record && c.supporter_granted) {
      backend.Reply(events::ASup.key, SupporterReply("03/13/2026 12:00:00"));
      backend.ReplyError(events::SaveExits.key);
    } else if (c.item_record) {
      backend.ReplyError(events::ASup.key);
    }
    home.OpenPanel("PromoPanel");
    home.ClaimPromoIni();
    // One frame for the supporter days and one for the save, where the claim gets that far.
    Frames(2);
    EXPECT_EQ(ReadKey(prefs, keys::ClaimNoob), "0");
    EXPECT_FALSE(Shown("LvlPanel"));
    if (c.item_record) {
      EXPECT_EQ(TextOf("BackMsg"), "No connection");
      // A refused grant must not lead to a save; a granted one leads to the one that fails here.
      EXPECT_EQ(backend.Count(events::SaveExits.key), c.supporter_granted ? 1 : 0);
    } else {
      EXPECT_EQ(backend.Count(events::ASup.key), 0);
      // No request was sent, so the panel stays open for another try.
      EXPECT_TRUE(Shown("PromoPanel"));
    }

    // Once the connection is back (a new run) the same gift is claimed.
    home.caches.itemdata = ScriptData(nlohmann::ordered_json{{"Item2", "1"}});
    // The flag and the message panel are put back by hand to stand for that new run. The record
    // set above holds 1 of item 2, so 1 + 3 = 4 in every round.
    home.flags.dontsave = false;
    home.ClosePanel("BackPanel");
    backend.Reply(events::ASup.key, SupporterReply("03/13/2026 12:00:00"));
    backend.Reply(events::SaveExits.key);
    home.ClaimPromoIni();
    Frames(2);
    EXPECT_EQ(ReadKey(prefs, keys::ClaimNoob), "1");
    EXPECT_TRUE(Shown("LvlPanel"));
    EXPECT_EQ(Item(home, 2), "4");
    // Closed again, because the next round expects the prize panel to stay hidden after its
    // failure.
    home.ClosePanel("LvlPanel");
  }
}

TEST_F(Items, TheCodeGiftIsClaimedOncePerCodeAndNotWithoutOne) {
  // Saves are not scripted one by one in this test, so an unscripted request is answered with an
  // empty success.
  backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
  HomeUI& home = Player();
  // Level 41 rules out the newbie gift, so NotiGift can stand for the code gift alone.
  home.player.lvNivel = "41";
  home.ClaimPromo();
  home.CheckNotiGift();
  EXPECT_FALSE(Shown("NotiGift"));
  EXPECT_EQ(ReadKey(prefs, keys::ClaimM), "0");
  EXPECT_TRUE(log.Contains("names no code gift"));

  home.config.CodeM = "SPRING";
  // A slot is a pair of kind and amount: kind 2 pays into lvCoins and kind 5 into lvPCoins. Kind
  // 40, used further down, grants supporter days.
  home.config.CodeMP1 = "2";
  home.config.CodeMV1 = "300";
  home.config.CodeMP2 = "5";
  home.config.CodeMV2 = "20";
  home.player.lvCoins = "0";
  home.CheckNotiGift();
  EXPECT_TRUE(Shown("NotiGift"));
  home.ClaimPromo();
  // No supporter days are in this gift, so a single frame for the save is enough.
  Frame();
  EXPECT_EQ(home.player.lvCoins, "300");
  EXPECT_EQ(home.player.lvPCoins, "20");
  // The marker keeps the code itself instead of a flag. That blocks a second claim of SPRING and
  // lets SUMMER through without any reset: 300 + 300 = 600.
  EXPECT_EQ(ReadKey(prefs, keys::ClaimM), "SPRING");
  EXPECT_FALSE(Shown("NotiGift"));
  home.ClaimPromo();
  Frame();
  EXPECT_EQ(home.player.lvCoins, "300");

  // A new code opens a new gift.
  home.config.CodeM = "SUMMER";
  home.CheckNotiGift();
  EXPECT_TRUE(Shown("NotiGift"));
  home.ClaimPromo();
  Frame();
  EXPECT_EQ(home.player.lvCoins, "600");
}

TEST_F(Items, TheCodeGiftsSupporterDaysComeFirstAndItsMarkerOnlyWithTheRest) {
  HomeUI& home = Player();
  home.player.lvNivel = "41";
  home.player.lvCoins = "0";
  home.config.CodeM = "WEEK";
  home.config.CodeMP1 = "2";
  home.config.CodeMV1 = "300";
  // The supporter days sit in the second slot but are still requested first, while the coins of
  // the first slot wait for the save.
  home.config.CodeMP2 = "40";
  home.config.CodeMV2 = "7";
  backend.Reply(events::ASup.key, SupporterReply("03/17/2026 12:00:00"));
  backend.Reply(events::SaveExits.key);
  home.ClaimPromo();
  EXPECT_EQ(backend.LastRequest(events::ASup.key)->Text(events::kASupAttributes[0].name), "7");
  EXPECT_EQ(backend.LastRequest(events::ASup.key)->Text(events::kASupAttributes[1].name), "Code:WEEK");
  EXPECT_EQ(ReadKey(prefs, keys::ClaimM), "0");
  EXPECT_EQ(home.player.lvCoins, "0");
  // A second press while the claim is on its way claims nothing more.
  home.ClaimPromo();
  EXPECT_EQ(backend.Count(events::ASup.key), 1);
  Frames(2);
  EXPECT_EQ(ReadKey(prefs, keys::ClaimM), "WEEK");
  EXPECT_EQ(home.player.lvCoins, "300");
  // The prize rows follow the slots of the gift, not the order of the requests, so the days are in
  // row 1.
  EXPECT_EQ(home.progression.BPrizeList[1], (PrizeRow{"Kesu/Tienda/Supporter", "7"}));
  EXPECT_EQ(backend.Count(events::ASup.key), 1);
}

// The backend pays each gift's supporter days once. A claim whose save was lost after the
// backend had paid them finds them paid: the gift goes on as granted, with no message.
TEST_F(Items, AGiftWhoseSupporterDaysWerePaidBeforeIsKeptWithoutAMessage) {
  HomeUI& home = Player();
  // The player already has the days from the earlier claim; the end date must come out unchanged.
  home.player.IsSup = "1";
  home.player.IsSupX = "03/13/2026 12:00:00";
  // The reply is an error, but its Source of GRANTED marks the days as already paid. The claim
  // goes on to the save instead of stopping with "No connection".
  backend.ReplyError(events::ASup.key, Json{{"Source", "GRANTED"}});
  backend.Reply(events::SaveExits.key);
  home.OpenPanel("PromoPanel");
  home.ClaimPromoIni();
  Frames(2);
  EXPECT_FALSE(Shown("BackPanel"));
  EXPECT_EQ(ReadKey(prefs, keys::ClaimNoob), "1");
  EXPECT_EQ(Item(home, 2), "4");
  EXPECT_TRUE(Shown("LvlPanel"));
  EXPECT_EQ(home.player.IsSupX, "03/13/2026 12:00:00");
  EXPECT_TRUE(log.Contains("supporter days of Noob were granted before"));
  EXPECT_EQ(backend.Count(events::ASup.key), 1);
}

// Days spread over two slots of the code gift go as one grant of the gift.
TEST_F(Items, ACodeGiftsSupporterDaysGoAsOneGrant) {
  HomeUI& home = Player();
  home.player.lvNivel = "41";
  home.config.CodeM = "TWO";
  // Both slots are of kind 40, and their days are added up: 2 + 4 = 6. As the backend pays a
  // gift's days once, a second request under the same name would not bring the rest.
  home.config.CodeMP1 = "40";
  home.config.CodeMV1 = "2";
  home.config.CodeMP2 = "40";
  home.config.CodeMV2 = "4";
  backend.Reply(events::ASup.key, SupporterReply("03/17/2026 12:00:00"));
  backend.Reply(events::SaveExits.key);
  home.ClaimPromo();
  Frames(2);
  ASSERT_EQ(backend.Count(events::ASup.key), 1);
  EXPECT_EQ(backend.LastRequest(events::ASup.key)->Text(events::kASupAttributes[0].name), "6");
  EXPECT_EQ(backend.LastRequest(events::ASup.key)->Text(events::kASupAttributes[1].name), "Code:TWO");
  EXPECT_EQ(ReadKey(prefs, keys::ClaimM), "TWO");
}

TEST_F(Items, TheInventoryButtonTogglesThePanelAndWritesItsCounterOnlyWhenItOpens) {
  HomeUI& home = Player({{"Item1", "3"}, {"Item5", "2"}});
  // The badge is shown first, so that opening the inventory has something to clear.
  home.OpenPanel("NotiItem");
  Find("InvButton")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(Shown("ItemsPanel"));
  EXPECT_FALSE(Shown("NotiItem"));
  EXPECT_EQ(TextOf("InvItemStock"), "5/150");

  // A second press hides it and leaves the counter as it was, even though the count changed.
  home.SaveItem(1, 9);
  // Item1 went from 3 to 9, which makes 9 + 2 = 11 with Item5. The label keeps its old 5 until the
  // panel opens again.
  home.openinven();
  EXPECT_FALSE(Shown("ItemsPanel"));
  EXPECT_EQ(TextOf("InvItemStock"), "5/150");
  // While hidden its counter is no shown text: a refresh finds nothing to write.
  home.RefreshInvCounter("InvItemStock", 0);
  EXPECT_EQ(TextOf("InvItemStock"), "5/150");

  home.openinven();
  EXPECT_EQ(TextOf("InvItemStock"), "11/150");
  Find("ItemsPanelCloseButton")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(Shown("ItemsPanel"));
  home.openinven();
  home.openstore(0);
  EXPECT_FALSE(Shown("ItemsPanel")) << "the shop closes the inventory";
}

TEST_F(Items, ASlotPressedStandsOutAndShowsItsDescriptionFromTheTop) {
  texts.Set("ItemD6", "English", "Four hours off an injury");
  HomeUI& home = Player();
  home.openinven();
  ScrollView& description = *Find("ScrollbarDescItem")->GetComponent<ScrollView>();
  // Scrolled down on purpose: 1 is the top, so the check below proves that the press moved the
  // view.
  description.normalizedPosition = 0.2f;
  Find("ItemSlot6")->GetComponent<Button>()->onClick.Invoke();
  for (int n = 1; n <= kItemKinds; ++n) {
    const float alpha = Find("ItemSlot" + std::to_string(n))->GetComponent<Image>()->color.a;
    // The pressed slot gets an alpha of 60/255 and the others fall back to 1/255, so walking all
    // kinds also shows that no second slot stands out.
    EXPECT_FLOAT_EQ(alpha, n == 6 ? 60.0f / 255 : 1.0f / 255) << n;
  }
  EXPECT_EQ(TextOf("InvDescripPanelText"), "Four hours off an injury");
  EXPECT_FLOAT_EQ(description.normalizedPosition, 1);
  EXPECT_EQ(Find("ItemSlot6")->GetComponent<ItemManager>()->itemid, 6);
}

}  // namespace
}  // namespace tri::test
