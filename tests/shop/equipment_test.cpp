/*
 * Exercises the equipment screens: the five slots, the chooser that swaps a worn piece for a
 * stored one, the catalogue, the cards and the effect help. Worn pieces live in LEquipData and
 * stored ones in EquipsCData and EquipsCDataList, while EquipAData supplies kind, picture and
 * effects by id. A swap runs from SlotRows through OpenChanger to a picked cell, then a request
 * whose reply replaces the lists. Replies are scripted before the action that sends the request,
 * and a frame is run before their effect is checked.
 */
#include "shop/equipment.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "protocol/events/shop.h"
#include "rankings/pick_list.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

// An owned piece as the backend sends it; `use` 0 leaves "Use" out (a stored piece).
Json Piece(int id, int level, int days, const std::string& oid, int use = 0) {
  // "IDEquip" names the catalogue entry and may occur in several pieces. The nested "$oid" names
  // this one owned copy, and swap requests use it for "Prev" and "Next".
  Json piece{{"IDEquip", id}, {"Level", level}, {"Time", days}, {"_id", {{"$oid", oid}}}};
  if (use != 0) piece["Use"] = use;
  return piece;
}

// Keeps the given order, which matters where two pieces claim the same slot.
DocumentList Pieces(std::initializer_list<Json> pieces) {
  DocumentList list;
  for (const Json& piece : pieces) list.emplace_back(piece);
  return list;
}

class Equipment : public HomeFixture {
 protected:
  Equipment() {
    settings.bannerAdUnitId = "banner-unit";
    // Names are looked up by number: "Equip" plus the piece's id, with "Equip0" for an empty slot,
    // and "EffectType" plus the effect code.
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Equip0", "Empty"},
                                                                    {"Equip1", "Swimsuit"},
                                                                    {"Equip12", "Watch"},
                                                                    {"Equip13", "Band"},
                                                                    {"Nivel", "Level"},
                                                                    {"Duracion", "Left"},
                                                                    {"EffectType1", "Swim trainings"},
                                                                    {"EffectType5", "Swim races"},
                                                                    {"EffectType19", "Strength"},
                                                                    {"ConfirmEquip", "Swap it?"},
                                                                    {"LimitEOut", "Equipment full"},
                                                                    {"Mejoras", "Upgrades"},
                                                                    {"CambiarEquip", "Change"},
                                                                    {"ListEquip", "Catalogue"}}) {
      texts.Set(key, "English", text);
    }
  }

  // The catalogue of the cases: a swimsuit (kind 1) and two accessories (kind 4) with their
  // effects, and pieces that only the catalogue view reads.
  HomeUI& Ready() {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    // `min` and `max` bound the levels the catalogue lists for a piece. The third effect is not
    // set here.
    auto item = [&home](int id, int kind, int type1, float point1, int type2, float point2, int min, int max) {
      auto record = std::make_shared<EquipManager>();
      record->idEquip = id;
      record->EquipType = kind;
      record->EquipImg = "Img" + std::to_string(id);
      record->typereward1 = type1;
      record->pointreward1 = point1;
      record->typereward2 = type2;
      record->pointreward2 = point2;
      record->EquipMin = min;
      record->EquipMax = max;
      // The position is taken before the record is appended, so it equals the record's own index:
      // the first piece gets 0.
      record->apos = static_cast<int>(home.catalogues.EquipAData.size());
      home.catalogues.EquipAData.push_back(record);
    };
    // Emptied first, so that the positions start at 0 and the cases see these six pieces alone.
    home.catalogues.EquipAData.clear();
    item(1, 1, 1, 2, 5, 1.5f, 1, 1);
    item(12, 4, 19, 1, 0, 0, 2, 4);
    item(13, 4, 5, 3, 0, 0, 5, 5);
    // These come at levels 1 to 5, so each would add five cells to the catalogue if its id were
    // not left out there.
    for (int hidden : {20, 21, 37}) item(hidden, 4, 1, 1, 0, 0, 1, 5);
    return home;
  }

  // Runs one frame so that the scroll fills its cells. The result refers to the scroll's own list
  // and changes when that list is refilled.
  const std::vector<std::shared_ptr<EquipCElemManager>>& Cells(HomeUI& home) {
    Frame();
    return home.shop.equipCScroll->results;
  }
  // Current() counts seconds, while the stored load time is kept in milliseconds.
  std::int64_t NowMs(HomeUI& home) { return home.Current() * 1000; }
};

TEST_F(Equipment, EachSlotShowsTheFirstPieceWornThereAndAnEmptySlotItsKind) {
  HomeUI& home = Ready();
  // Covers the edge cases of "Use": 6 lies past the last slot, two pieces claim slot 2, and the
  // last piece has no "Use" at all.
  home.caches.LEquipData = Pieces({Piece(1, 2, 9, "a", 6), Piece(13, 3, 4, "b", 2), Piece(12, 1, 7, "c", 2),
                                   Piece(12, 4, 5, "d", 5), Piece(1, 1, 1, "e", 0)});
  const std::vector<EquipmentManager> rows = SlotRows(home);
  // The rows are indexed below, so the test stops here if their number is wrong.
  ASSERT_EQ(rows.size(), 5u);
  std::vector<int> ids, kinds;
  for (const EquipmentManager& row : rows) {
    ids.push_back(row.idEquip);
    kinds.push_back(row.EquipType);
  }
  EXPECT_EQ(ids, (std::vector<int>{0, 13, 0, 0, 12})) << "a slot outside 1-5 fills none; the first of two wins";
  // A filled slot shows its piece's kind: slot 2 shows 4 because it holds the band. The empty
  // slots 1, 3 and 4 show their own kinds, 1, 3 and 4.
  EXPECT_EQ(kinds, (std::vector<int>{1, 4, 3, 4, 4}));
  EXPECT_EQ(rows[1].oid, "b");
  EXPECT_EQ(rows[4].Level, 4);
  EXPECT_EQ(rows[4].duracion, 5);
  // An empty slot has no owned copy behind it, so its id is absent rather than an empty text.
  EXPECT_FALSE(rows[0].oid.has_value());

  home.ChangeImproveTab(2);
  Frame();
  EXPECT_EQ(TextOf("EquipRow[0]/TitleText"), "Empty");
  EXPECT_EQ(TextOf("EquipRow[0]/ClassText"), "Level: - ");
  EXPECT_EQ(TextOf("EquipRow[0]/LifeText"), "Left: - ");
  EXPECT_FALSE(Shown("EquipRow[0]/InfoButton"));
  EXPECT_EQ(TextOf("EquipRow[4]/TitleText"), "Watch");
  EXPECT_EQ(TextOf("EquipRow[4]/ClassText"), "Level: 4");
  EXPECT_EQ(TextOf("EquipRow[4]/LifeText"), "Left: 5 days ");
  // Strength at level 4: 1 × (0.5 × 4 + 0.5).
  EXPECT_EQ(TextOf("EquipRow[4]/EffectText"), "- 2.5 Strength");
  // The star picture follows the piece's level, while the type picture below follows its kind.
  EXPECT_EQ(Find("EquipRow[4]/Panel/Star")->GetComponent<Image>()->sprite, "Kesu/Equip/EquipStar4");
  EXPECT_EQ(Find("EquipRow[1]/TypeImage")->GetComponent<Image>()->sprite, "Kesu/Equip/EquipType4");
}

TEST_F(Equipment, TheChooserBlocksTheAccessoryTheOtherSlotWearsAndEndsWithTheNoneCell) {
  HomeUI& home = Ready();
  home.caches.LEquipData = Pieces({Piece(12, 2, 5, "worn12", 5)});
  home.caches.EquipsCData = home.caches.EquipsCDataList =
      Pieces({Piece(12, 1, 3, "s12"), Piece(1, 1, 3, "s1"), Piece(13, 5, 8, "s13")});
  // A load time of now makes the stored list fresh, so opening the chooser sends no request.
  WriteKey(prefs, keys::lastEquip, NowMs(home));
  // Rows count from 0 and slots from 1, so row 3 is slot 4, an empty accessory slot.
  home.OpenChanger(SlotRows(home)[3]);
  EXPECT_EQ(backend.Count(events::LoadEquips.key), 0);
  EXPECT_TRUE(Shown("EquipCPanel"));
  EXPECT_EQ(home.shop.SlotEquip, 4);
  EXPECT_EQ(home.shop.PrevEquip, "");
  EXPECT_EQ(TextOf("EquipCPanel/EquipTitle"), "Empty - 0 days ");
  EXPECT_FALSE(Shown("EquipCPanel/EquipStar"));

  const auto& cells = Cells(home);
  // The swimsuit is left out because it is kind 1 and the slot takes kind 4. The two accessories
  // and the none cell remain.
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->idEquip, 12);
  // Blocking goes by catalogue id, not by copy: slot 5 wears "worn12" and the stored "s12" is a
  // different piece with the same id 12.
  EXPECT_TRUE(cells[0]->block);
  EXPECT_EQ(cells[1]->idEquip, 13);
  EXPECT_FALSE(cells[1]->block);
  EXPECT_EQ(cells[2]->idEquip, 0) << "the none cell comes last";
  EXPECT_EQ(Find("EquipCell[0]/Button")->GetComponent<Image>()->color, Rgb(255, 0, 0));

  Find("EquipCell[0]/Button")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(home.shop.NextEquip, "") << "a blocked cell does nothing";
  Find("EquipCell[1]/Button")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(home.shop.NextEquip, "s13");
  EXPECT_EQ(TextOf("EquipCPanel/EquipTitle"), "Band - 8 days ");
  // The band has strength 3 at level 1, so at level 5 it gives 3 × (0.5 × 5 + 0.5) = 9.
  EXPECT_EQ(TextOf("EquipCPanel/EquipExp"), "• 9 Swim races");
  EXPECT_EQ(home.shop.iEquipID, 13);
  Find("EquipCell[2]/Button")->GetComponent<Button>()->onClick.Invoke();
  // Picking the none cell clears the band chosen before; an empty "Next" means taking the piece
  // off.
  EXPECT_EQ(home.shop.NextEquip, "");
  EXPECT_EQ(TextOf("EquipCPanel/EquipTitle"), "Empty");

  // Slot 5 itself: its own accessory is no reason to block the stored copy.
  home.ClosePanel("EquipCPanel");
  home.OpenChanger(SlotRows(home)[4]);
  EXPECT_EQ(home.shop.PrevEquip, "worn12");
  EXPECT_FALSE(Cells(home)[0]->block);
}

TEST_F(Equipment, TheStoredListIsKeptForOneHourUnlessTheMarketChangedIt) {
  HomeUI& home = Ready();
  home.caches.EquipsCData = home.caches.EquipsCDataList = Pieces({Piece(1, 1, 3, "old")});
  const EquipmentManager slot1 = SlotRows(home)[0];
  struct Case {
    const char* what;
    std::int64_t age_ms;
    bool force;
    bool reloads;
  };
  // The limit is inclusive: a list aged 3,600,000 ms is kept and one a millisecond older is read
  // again. The force flag reloads a list of age 0.
  for (const Case& c : {Case{"an hour old", 3'600'000, false, false}, Case{"one ms older", 3'600'001, false, true},
                        Case{"fresh but forced", 0, true, true}}) {
    backend.ClearRequests();
    // The chooser is closed before each round, so finding it open afterwards proves that this
    // round opened it.
    home.ClosePanel("EquipCPanel");
    WriteKey(prefs, keys::lastEquip, NowMs(home) - c.age_ms);
    home.shop.ForceLoadEquip = c.force;
    // Scripted just for the rounds that should load, and before OpenChanger sends the request.
    if (c.reloads) backend.Reply(events::LoadEquips.key, {{"Equips", Json::array({Piece(1, 2, 6, "new")})}});
    home.OpenChanger(slot1);
    Frame();
    EXPECT_EQ(backend.Count(events::LoadEquips.key), c.reloads ? 1 : 0) << c.what;
    EXPECT_TRUE(Shown("EquipCPanel")) << c.what;
    if (c.reloads) {
      // A reload renews the load time, here one second ahead of the clock the test reads, and the
      // force flag is used up.
      EXPECT_EQ(ReadKey(prefs, keys::lastEquip), NowMs(home) + 1000) << c.what;
      EXPECT_EQ(EquipmentOid(home.caches.EquipsCDataList->front()), "new") << c.what;
      EXPECT_FALSE(home.shop.ForceLoadEquip) << c.what;
      // The next round has to start from the old list again, not from the one just loaded.
      home.caches.EquipsCData = home.caches.EquipsCDataList = Pieces({Piece(1, 1, 3, "old")});
    }
  }

  // Without a stored list it is read; a refused read opens nothing and keeps the list absent.
  home.ClosePanel("EquipCPanel");
  // An absent list differs from an empty one: it has to be loaded whatever the load time says.
  home.caches.EquipsCData.reset();
  home.caches.EquipsCDataList.reset();
  backend.ReplyError(events::LoadEquips.key);
  home.OpenChanger(slot1);
  Frame();
  EXPECT_FALSE(Shown("EquipCPanel"));
  EXPECT_FALSE(home.caches.EquipsCData.has_value());
  // The chooser without a stored list offers the none cell alone.
  home.shop.TypeCEquip = kChooserChange;
  // With nothing stored the cells can still be built, and taking the piece off remains possible.
  EXPECT_EQ(ChooserCells(home).size(), 1u);
}

TEST_F(Equipment, AnEmptySlotChangesAtOnceAFilledOneAsksFirstAndTheReplyShowsBothLists) {
  HomeUI& home = Ready();
  home.caches.LEquipData = Pieces({Piece(1, 2, 5, "worn1", 1)});
  home.caches.EquipsCData = home.caches.EquipsCDataList = Pieces({Piece(12, 1, 3, "s12"), Piece(1, 3, 9, "s1")});
  WriteKey(prefs, keys::lastEquip, NowMs(home));
  // The reply holds the complete state after the swap: "s12" has moved to the worn list with slot
  // 4, and the stored list keeps the swimsuit.
  const Json reply{{"player_EquipsData", Json::array({Piece(12, 1, 3, "s12", 4), Piece(1, 2, 5, "worn1", 1)})},
                   {"EquipsData", Json::array({Piece(1, 3, 9, "s1")})}};

  // Slot 4 is empty: the confirm button sends at once.
  home.OpenChanger(SlotRows(home)[3]);
  Cells(home);
  Find("EquipCell[0]/Button")->GetComponent<Button>()->onClick.Invoke();
  backend.Reply(events::ChangeEquip.key, reply);
  Find("EquipOkButton")->GetComponent<Button>()->onClick.Invoke();
  Frame();
  ASSERT_EQ(backend.Count(events::ChangeEquip.key), 1);
  const RecordedRequest* sent = backend.LastRequest(events::ChangeEquip.key);
  EXPECT_EQ(sent->Int("Slot"), 4);
  // "Prev" is empty because slot 4 held nothing, and that is also why no question was asked.
  EXPECT_EQ(sent->Text("Prev"), "");
  EXPECT_EQ(sent->Text("Next"), "s12");
  EXPECT_EQ(home.handover.cusew, kConfirmNone);
  EXPECT_FALSE(Shown("EquipCPanel"));
  // Both choices are cleared after a successful swap, so they cannot leak into the next one.
  EXPECT_TRUE(home.shop.PrevEquip.empty() && home.shop.NextEquip.empty());
  // The two lists are replaced by those of the reply: two pieces worn and one stored.
  EXPECT_EQ(home.caches.LEquipData.size(), 2u);
  EXPECT_EQ(home.caches.EquipsCDataList->size(), 1u);
  Frame();
  EXPECT_EQ(TextOf("EquipRow[3]/TitleText"), "Watch");

  // Slot 1 is filled: the question comes first, and the none cell sends "Next" empty.
  home.OpenChanger(SlotRows(home)[0]);
  EXPECT_EQ(home.shop.PrevEquip, "worn1");
  const auto& cells = Cells(home);
  ASSERT_EQ(cells.back()->idEquip, 0);
  // Picks the none cell through the scroll itself instead of clicking its button.
  home.shop.equipCScroll->ChangeLogo(*cells.back());
  home.WarmEquip();
  // The count is still the one from the first swap: with a filled slot, WarmEquip opens the
  // question and the request waits for OkUse.
  EXPECT_EQ(backend.Count(events::ChangeEquip.key), 1);
  EXPECT_TRUE(Shown("ConfirmUse"));
  EXPECT_EQ(TextOf("ConfirmItemUseText"), "Swap it?");
  // Leaves "EquipsData" out on purpose. The worn list is present but empty, which is a valid reply
  // and clears the slots.
  backend.Reply(events::ChangeEquip.key, {{"player_EquipsData", Json::array()}});
  home.OkUse();
  Frame();
  ASSERT_EQ(backend.Count(events::ChangeEquip.key), 2);
  EXPECT_EQ(backend.LastRequest(events::ChangeEquip.key)->Text("Prev"), "worn1");
  EXPECT_EQ(backend.LastRequest(events::ChangeEquip.key)->Text("Next"), "");
  EXPECT_TRUE(home.caches.LEquipData.empty());
  EXPECT_EQ(home.caches.EquipsCDataList->size(), 1u) << "a reply without the stored list keeps it";
}

TEST_F(Equipment, ARefusedOrMalformedSwapReplyMovesNothing) {
  HomeUI& home = Ready();
  home.caches.LEquipData = Pieces({Piece(1, 2, 5, "worn1", 1)});
  home.caches.EquipsCData = home.caches.EquipsCDataList = Pieces({Piece(1, 3, 9, "s1")});
  WriteKey(prefs, keys::lastEquip, NowMs(home));
  // The first round gets an error, the second a reply without the worn list. Both must end in the
  // same state, so the second can start from what the first left.
  for (bool error : {true, false}) {
    home.OpenChanger(SlotRows(home)[0]);
    Cells(home);
    Find("EquipCell[0]/Button")->GetComponent<Button>()->onClick.Invoke();
    if (error) {
      backend.ReplyError(events::ChangeEquip.key);
    } else {
      // No worn list: taking it as empty would strip every slot.
      backend.Reply(events::ChangeEquip.key, {{"EquipsData", Json::array()}});
    }
    // Called directly, which skips the question that a filled slot would raise.
    home.ChangeEquip();
    Frame();
    EXPECT_TRUE(Shown("EquipCPanel")) << error;
    // The chooser stays open with its choice intact, so the same swap could be confirmed again.
    EXPECT_EQ(home.shop.NextEquip, "s1") << error;
    ASSERT_EQ(home.caches.LEquipData.size(), 1u) << error;
    // The malformed reply did carry an empty stored list, so one piece here shows that neither
    // half of such a reply is applied.
    EXPECT_EQ(home.caches.EquipsCDataList->size(), 1u) << error;
  }
}

TEST_F(Equipment, TheCatalogueListsEachPieceAtEveryLevelItComesInButThreeIds) {
  HomeUI& home = Ready();
  home.ListEquips();
  EXPECT_TRUE(Shown("EquipCPanel"));
  // The chooser's panel is reused for browsing, and with nothing to swap its confirm and cancel
  // buttons are hidden.
  EXPECT_FALSE(Shown("EquipOkButton"));
  EXPECT_FALSE(Shown("EquipCancelButton"));
  EXPECT_EQ(TextOf("EquipsTitleText"), "Catalogue");
  std::vector<std::pair<int, int>> shown;
  for (const auto& cell : Cells(home)) {
    shown.emplace_back(cell->idEquip, cell->Level);
    // Catalogue cells stand for pieces that can exist, not for owned ones, so they carry no copy
    // id and no days left.
    EXPECT_FALSE(cell->oid.has_value());
    EXPECT_EQ(cell->duracion, 0);
  }
  // One cell per level from minimum to maximum: piece 12 runs from 2 to 4 and gives three, while
  // piece 13 exists at level 5 alone.
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 1}, {12, 2}, {12, 3}, {12, 4}, {13, 5}}));
}

TEST_F(Equipment, ACardShowsThePieceAndItsEffectButtonListsWhereTheEffectWorks) {
  HomeUI& home = Ready();
  // Adds a training with just the id and type set; the type also selects the picture in the help
  // list.
  auto train = [&home](int id, int type) {
    auto record = std::make_shared<TrainManager>();
    record->idTrain = id;
    record->traintype = type;
    home.catalogues.TrainAData.push_back(record);
  };
  home.catalogues.TrainAData.clear();
  train(1, 1);
  train(20, 2);
  train(43, 4);
  GameObject& canvas = *home.shop.ECCanvas;
  // Id 0 is the empty piece, so no card is made for it.
  home.OpenCard(0, 3, 0);
  EXPECT_EQ(canvas.childCount(), 0u);

  home.OpenCard(1, 3, 0);
  home.OpenCard(12, 2, 0);
  ASSERT_EQ(canvas.childCount(), 2u);
  EXPECT_FALSE(PlacedOffScreen(canvas));
  // The first child is the newest card, so the swimsuit opened before it is the last one.
  GameObject& newest = *canvas.children().front();
  EXPECT_EQ(newest.GetComponent<EquipCardManager>()->EquipID, 12) << "a new card goes behind the open ones";
  GameObject& swimsuit = *canvas.children().back();
  EXPECT_EQ(swimsuit.FindChild("EquipTitle")->GetComponent<Text>()->text, "Swimsuit");
  // Level 3: 2 × 2 and 1.5 × 2.
  EXPECT_EQ(swimsuit.FindChild("EquipExp")->GetComponent<Text>()->text, "• 4 Swim trainings\n\n• 3 Swim races");
  // The card's background follows the level, here 3.
  EXPECT_EQ(swimsuit.FindChild("EquipBg")->GetComponent<Image>()->sprite, "Kesu/Equip/EquipBg3");

  // Effect 19 changes only strength gains, yet its help lists every training.
  newest.FindChild("EfectButton1")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(Shown("EquipHelpPanel"));
  EXPECT_EQ(home.rankings.ListType, kEffectUsesList);
  EXPECT_EQ(TextOf("EquipHelpTituloText"), "Strength");
  std::vector<int> trainings;
  // The help rows hold a training's id in idTrial, the same field that trial rows use.
  for (const auto& row : home.rankings.equipHelpList->results) trainings.push_back(row->idTrial);
  EXPECT_EQ(trainings, (std::vector<int>{1, 20, 43}));
  // Training rows show the trainings' large pictures.
  EXPECT_EQ(Find("ListRow[0]/Button/TrialImage")->GetComponent<Image>()->sprite, "Kesu/Swim-cuadro2");
  EXPECT_EQ(Find("ListRow[2]/Button/TrialImage")->GetComponent<Image>()->sprite, "Kesu/Gym-cuadro 1");
  // Its second effect is none: nothing opens.
  home.ClosePanel("EquipHelpPanel");
  newest.FindChild("EfectButton2")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(Shown("EquipHelpPanel"));

  // The canvas moves off screen when its last card closes, not with the first one.
  newest.FindChild("EquipCardCloseButton")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(PlacedOffScreen(canvas)) << "another card is still open";
  swimsuit.FindChild("EquipCardCloseButton")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(PlacedOffScreen(canvas));

  // A slot's information button opens its card; an empty slot has none to open.
  home.caches.LEquipData = Pieces({Piece(13, 2, 5, "w", 4)});
  Frame();
  const std::vector<EquipmentManager> rows = SlotRows(home);
  home.shop.equipmentScroll->MoreInfo(rows[0]);
  // Row 0 is empty and adds nothing, so the single card counted below comes from row 3, at the
  // worn piece's level 2.
  home.shop.equipmentScroll->MoreInfo(rows[3]);
  Frame();
  ASSERT_EQ(canvas.childCount(), 1u);
  EXPECT_EQ(canvas.children().front()->GetComponent<EquipCardManager>()->Level, 2);
  const Screen& screen = engine.screen();
  // Without a banner the card reaches the full height of the screen.
  EXPECT_FLOAT_EQ(canvas.children().front()->GetComponent<RectOffsets>()->offsetMax.y,
                  static_cast<float>(screen.height));

  // A shown banner keeps its strip free of the card.
  home.RequestBanner();
  // Gives the requested banner time to appear; the assertion below stops the case if it has not.
  Frames(30);
  const BannerAd& banner = *home.handles.bannerView;
  ASSERT_TRUE(banner.IsVisible());
  home.OpenCard(13, 1, 0);
  // The card's top edge drops by the banner's height. The card just opened is again the first
  // child.
  EXPECT_FLOAT_EQ(canvas.children().front()->GetComponent<RectOffsets>()->offsetMax.y,
                  static_cast<float>(screen.height - banner.HeightInPixels()));
}

TEST_F(Equipment, TheHelpTextSumsTheWornEffectsAndTheStorageCheckNeedsOneFreePlace) {
  HomeUI& home = Ready();
  home.TotalEquip();
  EXPECT_TRUE(Shown("HelpPanel"));
  EXPECT_EQ(TextOf("HelpTitle"), "Upgrades");
  // With nothing worn, the text is the empty slot's name instead of a list of sums.
  EXPECT_EQ(TextOf("HelpMsg"), "Empty");

  // Level 1 ×1, level 3 ×2: swim trainings 2 + 4, swim races 1.5 + 3 + the band's 3 × 1.5.
  home.caches.LEquipData = Pieces({Piece(1, 1, 5, "a", 1), Piece(1, 3, 5, "b", 1), Piece(13, 2, 5, "c", 4)});
  home.TotalEquip();
  // Both swimsuits count although they share slot 1: the sum runs over the worn pieces, not over
  // the slot rows. The band's unused second effect adds no line.
  EXPECT_EQ(TextOf("HelpMsg"), "- 6.00 Swim trainings\n- 9.00 Swim races\n");

  // Worn and stored pieces share the 5 places: three worn and one stored make 4, which leaves one
  // free.
  home.caches.SEAlm = 5;
  home.caches.EquipsCData = Pieces({Piece(1, 1, 1, "x")});
  EXPECT_TRUE(home.CheckEUse());
  EXPECT_FALSE(Shown("BackPanel"));
  home.caches.EquipsCData->push_back(ScriptData(Piece(1, 1, 1, "y")));
  // The second stored piece brings the total to 5. That equals the limit, so the check fails and
  // shows the message.
  EXPECT_EQ(home.getinvEtotal(), 5);
  EXPECT_FALSE(home.CheckEUse());
  EXPECT_TRUE(Shown("BackPanel"));
  EXPECT_EQ(TextOf("BackMsg"), "Equipment full");
}

TEST_F(Equipment, TheEffectHelpListsWhereEachEffectTypeBelongs) {
  HomeUI& home = Ready();
  // Fills the five terms of the first leg and the first term of the third. `part` tells whether
  // the trial has that third leg at all.
  auto trial = [&home](int id, int type, std::array<int, 5> leg1, bool three_legs, int leg3_first) {
    auto record = std::make_shared<TrialManager>();
    record->idTrial = id;
    record->trialtype = type;
    record->datafor1 = leg1[0];
    record->datafor2 = leg1[1];
    record->datafor3 = leg1[2];
    record->datafor4 = leg1[3];
    record->datafor5 = leg1[4];
    record->part = three_legs;
    record->p3datafor1 = leg3_first;
    home.catalogues.TrialAData.push_back(record);
  };
  home.catalogues.TrialAData.clear();
  // Trial 1 weighs attributes 1 and 6. The first lets effect 5 apply, the second effect 17.
  trial(1, 1, {1, 6, 0, 0, 0}, false, 0);
  trial(30, 4, {2, 0, 0, 0, 0}, true, 3);
  trial(57, 4, {1, 3, 0, 0, 0}, false, 0);
  trial(9, 2, {2, 0, 0, 0, 0}, false, 3);  // a one-leg trial's third-leg terms are never read

  // Attribute 3 is found in the third leg; the first leg of trial 30 has just attribute 2.
  EXPECT_TRUE(home.CheckTrialUseType(30, 3));
  EXPECT_FALSE(home.CheckTrialUseType(9, 3));
  EXPECT_FALSE(home.CheckTrialUseType(999, 1)) << "an unknown trial uses no attribute";
  struct Case {
    // The attributes come from the catalogue by id, but the type is the one passed in: trial 1 is
    // asked about as type 3 to reach effect 17. Context 1 is a training and 2 a race.
    int type, id, trialtype, effect;
    bool listed;
  };
  // Trial 57 weighs attributes 1 and 3 yet is refused for effects 5 and 15, which exclude it.
  // Trial 30 is refused for 5 because it lacks attribute 1. Trial 50 is not in the catalogue but
  // is listed for 25, which needs no attribute. Codes 0 and 28 lie just outside the table.
  for (const Case& c :
       {Case{1, 5, 1, 1, true},    Case{1, 5, 2, 1, false},   Case{2, 1, 1, 1, false},  Case{2, 1, 1, 5, true},
        Case{2, 57, 4, 5, false},  Case{2, 30, 4, 5, false},  Case{2, 30, 4, 9, true},  Case{2, 30, 4, 15, true},
        Case{2, 57, 4, 15, false}, Case{2, 9, 2, 15, false},  Case{2, 1, 3, 17, true},  Case{2, 1, 2, 17, false},
        Case{1, 7, 3, 19, true},   Case{2, 1, 1, 19, false},  Case{1, 43, 4, 23, true}, Case{1, 42, 4, 23, false},
        Case{2, 50, 2, 25, true},  Case{2, 57, 4, 24, false}, Case{2, 1, 1, 0, false},  Case{2, 1, 1, 28, false}}) {
    EXPECT_EQ(home.CheckEUseList(c.type, c.id, c.trialtype, c.effect), c.listed)
        << "context " << c.type << " id " << c.id << " type " << c.trialtype << " effect " << c.effect;
  }
  EXPECT_FALSE(home.CheckEUseList(2, 1, 1, std::nullopt));

  home.CreateListEquipType();
  EXPECT_TRUE(Shown("EquipHelpPanel"));
  // Later checks read this same list after a click has refilled it with the uses of one effect.
  ListScroll& list = *home.rankings.equipHelpList;
  // One row per effect code in ascending order, so row 4 is code 5.
  ASSERT_EQ(list.results.size(), 27u);
  EXPECT_EQ(list.results[4]->titulo, "Swim races");
  EXPECT_EQ(list.results[4]->idEvent, 6);
  EXPECT_EQ(Find("ListRow[0]/Button/TrialImage")->GetComponent<Image>()->sprite, "Kesu/Equip/Default");
  // Picking the swimming effect of races lists the trials that weigh swimming, but trial 57.
  Find("ListRow[4]/Button")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(home.rankings.ListType, kEffectUsesList);
  std::vector<int> trials;
  for (const auto& row : list.results) trials.push_back(row->idTrial);
  // Trials 1 and 57 weigh attribute 1, and the effect excludes 57. Trials 30 and 9 do not weigh
  // it.
  EXPECT_EQ(trials, (std::vector<int>{1}));
  EXPECT_EQ(list.results[0]->Type, kEffectUsesList);
  EXPECT_EQ(list.results[0]->idEvent, 2);
  // A use row leads nowhere.
  Find("ListRow[0]/Button")->GetComponent<Button>()->onClick.Invoke();
  // The click leaves the one-row list as it was.
  EXPECT_EQ(list.results.size(), 1u);
}

}  // namespace
}  // namespace tri::test
