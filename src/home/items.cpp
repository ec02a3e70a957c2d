/*
 * Keeps the counts of the player's items, uses the items up and pays out the two one-time gifts.
 * The counts live in `home.caches.itemdata`, which `SaveItem` rebuilds and shows on each change. A
 * use goes from `UseItem` either straight to `ConfirmItem` or through a question: `AdvItem` notes
 * the item and the pending action in `home.handover`, and `OkUse` or `CancelUse` settles it. A
 * gift runs through `ClaimGift`, the supporter days and `KeepGift`, with `giftPending` barring a
 * second claim meanwhile.
 */
#include "home/items.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "home/rewards.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"
#include "protocol/gift_prizes.h"

namespace tri {

namespace {

// The newbie gift can be claimed up to and including this level.
// Item 8 lowers the tiredness as this many seconds of rest would, without the rest bonus.
constexpr int kTirednessCureSeconds = 12000;

std::string ItemKey(int item) { return "Item" + ToText(item); }

// Items count from 1, so this has to hold before `item - 1` is used as an index.
bool IsItem(int item) { return item >= 1 && item <= kItemKinds; }

// What one use of a supplement item adds to its stock, and the most the stock holds.
struct SupplementItem {
  int item;
  MaybeText PlayerRecord::*stock;
  std::int64_t gain, cap;
};
// The caps are whole numbers of uses: eight for items 3 and 4, four for item 5.
constexpr SupplementItem kSupplementItems[] = {
    {3, &PlayerRecord::lvIPro, 64800, 518400},
    {4, &PlayerRecord::lvIBeb, 43200, 345600},
    {5, &PlayerRecord::lvICre, 172800, 691200},
};

// An entry of the item record as text: a number stored as JSON stays readable, anything else
// that is not a text counts as absent.
std::optional<std::string> EntryText(const ScriptData& record, std::string_view key) {
  if (std::optional<std::string> text = record.GetString(key)) return text;
  if (std::optional<std::int64_t> number = record.GetLong(key)) return ToText(*number);
  return std::nullopt;
}

// Without a record, or for a missing entry, the label goes blank unless `empty_as_zero` asks for
// "0".
void ShowCounts(HomeUI& home, bool empty_as_zero) {
  ItemWidgets& w = home.progression.items;
  for (int n = 1; n <= kItemKinds; ++n) {
    Text* label = w.counts[static_cast<std::size_t>(n - 1)];
    if (label == nullptr) continue;
    std::string value = home.caches.itemdata ? EntryText(*home.caches.itemdata, ItemKey(n)).value_or("") : "";
    if (empty_as_zero && value.empty()) value = "0";
    label->text = std::move(value);
  }
}

// Undoes the lock that `ConfirmItem` puts on a button. It frees all of them, not just the one last
// used.
void EnableUseButtons(HomeUI& home) {
  for (Button* button : home.progression.items.useButtons) {
    if (button != nullptr) button->interactable = true;
  }
}

void ShowConfirmation(HomeUI& home, const std::string& key) {
  ItemWidgets& w = home.progression.items;
  if (w.ConfirmItemUseText != nullptr) w.ConfirmItemUseText->text = home.Traductor(key);
  if (w.ConfirmUse != nullptr) w.ConfirmUse->SetActive(true);
}

// Runs after the item has been taken off the count, so a case that does nothing still costs the
// item.
void ApplyItemEffect(HomeUI& home, int item) {
  switch (item) {
    case 1:
      home.GainLife(5);
      home.CheckTuto("5");
      return;
    case 2:
      home.GainLife(20);
      home.CheckTuto("5");
      return;
    case 3:
      home.AddBuff(1);
      home.CheckTuto("6");
      return;
    case 4:
      home.AddBuff(2);
      return;
    case 5:
      home.AddBuff(3);
      return;
    case 6:
      home.RedLesion();
      return;
    case 7:
      home.ClearLesion();
      return;
    case 8:
      home.RedTiredItem(kTirednessCureSeconds);
      return;
    default:
      return;
  }
}

}  // namespace

// Tells two cases apart: a missing or empty entry is a count of 0, while no record or an
// unreadable count gives no value, so callers don't overwrite what they could not read.
std::optional<std::int32_t> ItemCount(const HomeUI& home, int item) {
  if (!home.caches.itemdata) return std::nullopt;
  const std::optional<std::string> text = EntryText(*home.caches.itemdata, ItemKey(item));
  if (!text || text->empty()) return 0;
  return TryParseInt(*text);
}

bool AddItems(HomeUI& home, int item, std::int32_t amount) {
  if (!home.caches.itemdata) {
    Log("items: no item record is loaded; " + ToText(amount) + " of item " + ToText(item) + " are not granted");
    return false;
  }
  const std::optional<std::int32_t> count = ItemCount(home, item);
  if (!count) {
    Log("items: the count of " + ItemKey(item) + " is not a number; the item is not granted");
    return false;
  }
  if (*count < 0) return false;
  // The sum is held between 0 and the largest 32-bit count: 5 items with an amount of -8 become 0,
  // and 2147483600 with 100 more become 2147483647.
  const std::int64_t sum =
      std::clamp<std::int64_t>(SaturatingAdd(*count, amount), 0, std::numeric_limits<std::int32_t>::max());
  home.SaveItem(item, static_cast<int>(sum));
  return true;
}

// Fills gaps only and leaves existing counts alone. The first `SaveItem` already writes "0" for
// the missing entries but carries an empty text over, so each item is still checked by itself.
void StartItemCounts(HomeUI& home) {
  for (int n = 1; n <= kItemKinds; ++n) {
    const std::optional<std::string> held =
        home.caches.itemdata ? EntryText(*home.caches.itemdata, ItemKey(n)) : std::nullopt;
    if (!held || held->empty()) home.SaveItem(n, 0);
  }
}

// Builds a new record rather than editing the old one: the other items keep their counts as text,
// missing ones become "0", and entries that are not items are dropped. It changes only the cached
// record and the screen; sending it is left to a state save.
void HomeScreenUI::SaveItem(int iditem, int qitem) {
  HomeUI& home = this->home();
  if (!IsItem(iditem)) {
    Log("items: there is no item " + ToText(iditem));
    return;
  }
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  for (int n = 1; n <= kItemKinds; ++n) {
    const std::string key = ItemKey(n);
    if (n == iditem) {
      record[key] = ToText(qitem);
    } else {
      record[key] = home.caches.itemdata ? EntryText(*home.caches.itemdata, key).value_or("0") : "0";
    }
  }
  home.caches.itemdata = ScriptData(std::move(record));
  ShowCounts(home, false);
  EnableUseButtons(home);
}

// Takes the given record as it is; entries it lacks show as "0" but are not added to it.
void HomeScreenUI::LoadItemsW(const ScriptData& items) {
  home().caches.itemdata = items;
  ShowCounts(home(), true);
  EnableUseButtons(home());
}

void HomeScreenUI::LoadItems() {
  home().SendEvent(BackendEvent(events::LoadItems), ErrorReaction::NoConnectionMessage, [this](const ScriptData& data) {
    // A reply without the item data keeps the record already held, yet the buttons are freed
    // either way.
    if (std::optional<ScriptData> items = data.GetObject(doc_keys::player_ItemsData)) {
      home().caches.itemdata = std::move(items);
      ShowCounts(home(), false);
    }
    EnableUseButtons(home());
  });
}

// Sets every count to 0, including those the player holds, unlike `StartItemCounts`.
void HomeScreenUI::InitialItemsPack() {
  for (int n = 1; n <= kItemKinds; ++n) SaveItem(n, 0);
}

// Decides only whether to ask first. Items 6 and 7 always ask, the supplements and item 8 ask when
// some or all of the effect would be lost, and the rest are used at once.
void HomeScreenUI::UseItem(int IdItem) {
  HomeUI& home = this->home();
  if (!home.caches.itemdata) return;
  if (const auto supplement = std::ranges::find(kSupplementItems, IdItem, &SupplementItem::item);
      supplement != std::end(kSupplementItems)) {
    // Filling the stock exactly is no loss: item 3 on a stock of 453600 reaches 518400 and is used
    // at once, while one more in the stock brings up the question.
    if (SaturatingAdd(ParseLong(home.player.*(supplement->stock)), supplement->gain) > supplement->cap) {
      AdvItem(IdItem, 2);
    } else {
      ConfirmItem(IdItem);
    }
    return;
  }
  if (IdItem == 8) {
    if (home.player.lvTired == "0") {
      AdvItem(IdItem, 0);
    } else {
      ConfirmItem(IdItem);
    }
    return;
  }
  if (IdItem == 6 || IdItem == 7) {
    AdvItem(IdItem, 1);
    return;
  }
  ConfirmItem(IdItem);
}

// Asks before a use. `type` picks the text: 2 for a stock over its cap, 1 for a cure, worded by
// whether there is an injury to cure, and anything else for the plain question. The item waits in
// `TempItem` until `OkUse` reads it.
void HomeScreenUI::AdvItem(int IdItem, int type) {
  home().handover.cusew = kConfirmItemUse;
  std::string key = "ConfirmUse";
  if (type == 2) key = "ConfirmUpLimit";
  if (type == 1) key = haveLesion() || haveHardLesion() ? "ConfirmCure" : "ConfirmNoCure";
  ShowConfirmation(home(), key);
  home().handover.TempItem = IdItem;
}

void HomeScreenUI::ConfirmItem(int IdItem) {
  HomeUI& home = this->home();
  if (!home.caches.itemdata || !IsItem(IdItem)) return;
  const std::optional<std::string> stored = EntryText(*home.caches.itemdata, ItemKey(IdItem));
  // This has to come before the button is locked, because `SaveItem` frees all the buttons again.
  if (!stored || stored->empty()) SaveItem(IdItem, 0);
  const std::optional<std::int32_t> count = ItemCount(home, IdItem);
  if (!count) {
    Log("items: the count of " + ItemKey(IdItem) + " is not a number; the item is not used");
    return;
  }
  // With a count above 0 the `SaveItem` below frees the button again. With a count of 0 it stays
  // locked until the counts are next saved or loaded.
  if (Button* button = progression.items.useButtons[static_cast<std::size_t>(IdItem - 1)]) button->interactable = false;
  if (*count > 0) {
    // The count is lowered before the effect is applied, so code run by the effect already sees
    // the new count.
    SaveItem(IdItem, *count - 1);
    spendMoney(1, IdItem + 17);
    ApplyItemEffect(home, IdItem);
  }
  home.RefreshInvCounter("InvItemStock", 0);
}

// One panel serves several questions, and `cusew` tells which one is being answered.
void HomeScreenUI::OkUse() {
  HomeUI& home = this->home();
  switch (home.handover.cusew) {
    case kConfirmItemUse:
      ConfirmItem(home.handover.TempItem);
      home.handover.TempItem = 0;
      break;
    case kConfirmTaskReset:
      ResetTask();
      break;
    case kConfirmLeaderChange:
      home.ChangeLider();
      break;
    case kConfirmClaimAllMails:
      home.ClaimAllMails();
      break;
    case kConfirmEquipChange:
      home.ChangeEquip();
      break;
    default:
      break;
  }
  // Runs after the action, so a question that an action opened in this same panel would be closed
  // and forgotten here.
  if (progression.items.ConfirmUse != nullptr) progression.items.ConfirmUse->SetActive(false);
  home.handover.cusew = kConfirmNone;
}

// Drops everything a pending question may have left behind, whichever question it was, so that no
// later answer picks it up.
void HomeScreenUI::CancelUse() {
  HomeUI& home = this->home();
  if (progression.items.ConfirmUse != nullptr) progression.items.ConfirmUse->SetActive(false);
  home.handover.TempItem = 0;
  home.handover.cusew = kConfirmNone;
  home.competitions.NameCL.clear();
  home.competitions.IDCL.clear();
}

bool HomeScreenUI::CheckUse() {
  // A total equal to the limit counts as full: with a limit of 100, a total of 99 passes and 100
  // brings up the message.
  if (home().getinvtotal() < home().caches.SAlm) return true;
  ShowMessage(home(), Traductor("LimitOut"));
  return false;
}

void HomeScreenUI::openinven() {
  HomeUI& home = this->home();
  ClickFX();
  ClosePanel("NotiItem");
  GameObject* panel = progression.items.ItemsPanel;
  if (panel == nullptr) return;
  // The same button opens and closes the panel; the counter is refreshed only on opening.
  if (panel->activeSelf()) {
    panel->SetActive(false);
    return;
  }
  panel->SetActive(true);
  home.RefreshInvCounter("InvItemStock", 0);
}

void HomeScreenUI::closeinven() {
  ClickFX();
  if (progression.items.ItemsPanel != nullptr) progression.items.ItemsPanel->SetActive(false);
  home().training.trainScroll->Refresh();
}

void HomeScreenUI::SelectItem(GameObject& slot) {
  // The slots but the chosen one fade almost to nothing.
  if (GameObject* parent = slot.parent()) {
    for (const auto& sibling : parent->children()) {
      // This fades the chosen slot as well, so its own colour has to be set after the loop.
      if (Image* image = sibling->GetComponent<Image>()) image->color = {1, 1, 1, 1.0f / 255};
    }
  }
  if (Image* image = slot.GetComponent<Image>()) image->color = {1, 1, 1, 60.0f / 255};
  const ItemManager* item = slot.GetComponent<ItemManager>();
  ItemWidgets& w = progression.items;
  // A slot without an `ItemManager` falls back to the text "ItemD0".
  SetKeyedText(home(), w.InvDescripPanelText, "ItemD" + ToText(item != nullptr ? item->itemid : 0));
  if (w.ScrollbarDescItem != nullptr) w.ScrollbarDescItem->normalizedPosition = 1;
}

// --- The gifts ---------------------------------------------------------------------------------

namespace {

// The code gift of the configuration, when it names one.
std::optional<std::string> GiftCode(const HomeUI& home) {
  // An empty code counts as no gift, the same as a missing one.
  if (!home.config.CodeM || home.config.CodeM->empty()) return std::nullopt;
  return home.config.CodeM;
}

bool NewbieGiftOpen(const HomeUI& home) {
  // The marker must read exactly "0" for the gift to be open; claiming writes "1".
  return ReadKey(home.prefs(), keys::ClaimNoob) == "0" && ParseInt(home.player.lvNivel) <= kNewbieGiftLastLevel;
}

bool CodeGiftOpen(const HomeUI& home) {
  const std::optional<std::string> code = GiftCode(home);
  // The marker holds the code last claimed, not a yes or no, so a new code in the configuration
  // opens the gift again without any reset.
  return code && ReadKey(home.prefs(), keys::ClaimM) != *code;
}

// Whether every item of a prize list can be granted: the record is loaded and each count read
// is a number of 0 or more.
bool ItemsGrantable(const HomeUI& home, const std::vector<PrizePair>& prizes) {
  for (const PrizePair& pair : prizes) {
    const RewardTypeCode* row = FindRewardCode(pair.code);
    // Prizes that are not items, and those with an amount of "0", don't touch the record, so a
    // gift made up of them passes even with no record loaded.
    if (row == nullptr || row->target != RewardTarget::Item || pair.amount == "0") continue;
    const std::optional<std::int32_t> count = ItemCount(home, row->item);
    if (!count || *count < 0) return false;
  }
  return true;
}

// The gift is granted and its marker written; both reach the backend in one state save, and
// only once the backend kept them does the prize panel show the gift. A save that fails takes
// the marker back, so that the gift can be claimed again.
void KeepGift(HomeUI& home, const std::vector<PrizePair>& prizes, const StoreKey<std::string>& marker,
              const std::string& value) {
  // Must be read before the new value is written, since it is what a failed save puts back.
  const std::string before = ReadKey(home.prefs(), marker);
  WriteKey(home.prefs(), marker, value);
  // `GrantPrizes` runs here, while the lambda is being made, and not when `show` is called. The
  // grants are thus part of the state that `SaveExits` sends below, and only their display waits.
  auto show = [&home, rows = GrantPrizes(home, prizes, SupporterDays::AlreadyGranted)]() mutable {
    ShowPrizeGrid(home, home.Traductor("Mail19"), std::move(rows));
    home.OpenPanel("NotiItem");
    home.CheckNotiGift();
  };
  // `show` is copied into the callback, because the branch for an unsent save below needs its own.
  // Each copy moves its rows out and can be called only once.
  const bool sent = home.SaveExits("NoExit", "", [&home, marker, before, show](bool saved) mutable {
    home.progression.items.giftPending = false;
    if (saved) {
      home.prefs().Save();
      show();
    } else {
      WriteKey(home.prefs(), marker, before);
    }
  });
  // A reload that started while the backend granted the supporter days holds the save back:
  // the gift and its marker then go together with the next save, as every other grant does.
  if (!sent) {
    home.progression.items.giftPending = false;
    show();
  }
}

// A one-time gift: its supporter days, which only the backend grants, come first, and nothing
// else happens unless the backend granted them. The marker is written only then, with the rest
// of the gift.
void ClaimGift(HomeUI& home, std::vector<PrizePair> prizes, const StoreKey<std::string>& marker, std::string value,
               const std::string& source) {
  // Stops a second press while the first claim waits for the backend. Each way out after the flag
  // is set must clear it, or no gift could be claimed again.
  if (home.progression.items.giftPending) return;
  // A gift is kept by the state save that follows it: none can follow before the state is
  // loaded, while a reload is on its way or after a fatal message.
  if (!home.flags.isStart || !home.flags.Cload || home.flags.dontsave) {
    Log("gifts: no state save can follow now; the gift waits");
    return;
  }
  // Checked before anything is granted, because `AddItems` would refuse such an item later, when
  // the supporter days are already paid.
  if (!ItemsGrantable(home, prizes)) {
    Log("gifts: the item record is not loaded or holds a count that is not a number; the gift waits");
    return;
  }
  home.ClosePanel("PromoPanel");
  home.progression.items.giftPending = true;
  // The gift's supporter days go as one grant of its source, which the backend pays once.
  std::int64_t supporter_days = 0;
  for (const PrizePair& pair : prizes) {
    // Unreadable and negative amounts count as 0, so amounts of "3", "-2" and "x" add up to 3
    // days.
    if (IsSupporterDays(pair.code)) supporter_days += std::max<std::int64_t>(TryParseLong(pair.amount).value_or(0), 0);
  }
  // Keeps its own copies of the prizes, marker and value, as the reply may come after `ClaimGift`
  // has returned.
  auto keep = [&home, prizes, marker, value = std::move(value)](bool granted) {
    if (!granted) {
      home.progression.items.giftPending = false;
      return;
    }
    KeepGift(home, prizes, marker, value);
  };
  // Without supporter days there is nothing to ask the backend for, so the gift is kept at once.
  if (supporter_days == 0) {
    keep(true);
    return;
  }
  GrantSupporterDays(home, ToText(supporter_days), source, std::move(keep));
}

}  // namespace

// The badge stands for both gifts and goes away only when neither is open, so this has to run
// again after each claim.
void HomeScreenUI::CheckNotiGift() {
  if (NewbieGiftOpen(home()) || CodeGiftOpen(home())) {
    OpenPanel("NotiGift");
  } else {
    ClosePanel("NotiGift");
  }
}

void HomeScreenUI::ClaimPromoIni() {
  SetText(progression.items.PromoErrorMsg, "");
  // The button's handler does not depend on the badge, so the condition is tested again here.
  if (!NewbieGiftOpen(home())) return;
  std::vector<PrizePair> prizes;
  for (const MissionPrize& prize : kNewbieGift) prizes.push_back({std::string(prize.code), std::string(prize.amount)});
  ClaimGift(home(), std::move(prizes), keys::ClaimNoob, "1", std::string(kNewbieGiftSource));
}

void HomeScreenUI::ClaimPromo() {
  SetText(progression.items.PromoErrorMsg, "");
  const std::optional<std::string> code = GiftCode(home());
  if (!code) {
    Log("gifts: the configuration names no code gift; nothing is granted");
    return;
  }
  if (ReadKey(home().prefs(), keys::ClaimM) == *code) return;
  auto pair = [](const MaybeText& kind, const MaybeText& amount) {
    // A missing kind or amount becomes "0", so the three configured pairs can be passed on even
    // when fewer are filled in.
    return PrizePair{kind.value_or("0"), amount.value_or("0")};
  };
  ClaimGift(home(),
            {pair(home().config.CodeMP1, home().config.CodeMV1), pair(home().config.CodeMP2, home().config.CodeMV2),
             pair(home().config.CodeMP3, home().config.CodeMV3)},
            keys::ClaimM, *code, CodeGiftSource(*code));
}

// --- The scene -----------------------------------------------------------------------------------

void BuildItemPanels(GameObject& root, HomeUI& home) {
  ItemWidgets& w = home.progression.items;
  GameObject& items = root.AddChild("ItemsPanel");
  items.SetActive(false);
  w.ItemsPanel = &items;
  items.AddChild("InvItemStock").AddComponent<Text>();
  GameObject& slots = items.AddChild("ItemSlots");
  for (int n = 1; n <= kItemKinds; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    GameObject& slot = slots.AddChild("ItemSlot" + ToText(n));
    slot.AddComponent<Image>("Kesu/Items/Item" + ToText(n));
    // Carries the item number that `SelectItem` reads back to find the description.
    slot.AddComponent<ItemManager>(n);
    slot.AddComponent<Button>().onClick.Add([&home, &slot, alive = home.gameObject().aliveToken()] {
      // The token has expired once the home object is gone, and a late click then does nothing
      // instead of reaching through a dangling reference.
      if (!alive.expired()) home.SelectItem(slot);
    });
    w.counts[i] = &slot.AddChild("CantidadText" + ToText(n)).AddComponent<Text>();
    w.useButtons[i] = &AddButton(slot, "UseItem" + ToText(n), [&home, n, alive = home.gameObject().aliveToken()] {
      if (!alive.expired()) home.UseItem(n);
    });
  }
  GameObject& description = items.AddChild("InvDescripPanel");
  w.InvDescripPanelText = &description.AddChild("InvDescripPanelText").AddComponent<Text>();
  w.ScrollbarDescItem = &description.AddChild("ScrollbarDescItem").AddComponent<ScrollView>();
  AddButton(items, "ItemsPanelCloseButton", home.ButtonAction(&HomeUI::closeinven), "Kesu/Cerrar");
  // The home screen's inventory button; the item badge beside it tells of new items.
  if (GameObject* badges = root.FindChild("HomePanel") ? root.FindChild("HomePanel")->FindChild("Badges") : nullptr) {
    AddButton(*badges, "InvButton", home.ButtonAction(&HomeUI::openinven), "Kesu/Botones/Inventario");
  }

  GameObject& confirm = root.AddChild("ConfirmUse");
  confirm.SetActive(false);
  w.ConfirmUse = &confirm;
  w.ConfirmItemUseText = &confirm.AddChild("ConfirmItemUseText").AddComponent<Text>();
  AddLabelledButton(confirm, "OkUseButton", home, "Aceptar", home.ButtonAction(&HomeUI::OkUse));
  AddLabelledButton(confirm, "CancelUseButton", home, "Cancelar", home.ButtonAction(&HomeUI::CancelUse));

  // The gift panel itself is built with the other popups; its buttons claim the two gifts.
  if (GameObject* promo = root.FindChild("PromoPanel")) {
    w.PromoErrorMsg = &promo->AddChild("PromoErrorMsg").AddComponent<Text>();
    // Pairs each button's name with the method that claims its gift; a button that is not in the
    // panel is skipped.
    for (auto [name, claim] :
         {std::pair{"WGiftButton", &HomeUI::ClaimPromoIni}, std::pair{"GiftButton1", &HomeUI::ClaimPromo}}) {
      if (GameObject* object = promo->FindChild(name)) {
        if (Button* button = object->GetComponent<Button>()) button->onClick.Add(home.ButtonAction(claim));
      }
    }
  }
  if (GameObject* top = root.FindChild("TopBar")) {
    GameObject& gift = top->AddChild("GiftOpenButton");
    gift.AddComponent<Image>("Kesu/Botones/Regalo");
    gift.AddComponent<Button>().onClick.Add([&home, alive = home.gameObject().aliveToken()] {
      if (!alive.expired()) home.OpenPanel("PromoPanel");
    });
    GameObject& badge = gift.AddChild("NotiGift");
    badge.AddComponent<Image>("Kesu/Botones/Noti");
    // Starts hidden; `CheckNotiGift` decides whether it shows.
    badge.SetActive(false);
    w.NotiGift = &badge;
  }
}

}  // namespace tri
