#include "home/items.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/rewards.h"
#include "platform/backend/event_catalogue.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

namespace {

// The newbie gift can be claimed up to and including this level.
// Item 8 lowers the tiredness as this many seconds of rest would, without the rest bonus.
constexpr int kTirednessCureSeconds = 12000;

std::string ItemKey(int item) { return "Item" + ToText(item); }

bool IsItem(int item) { return item >= 1 && item <= kItemKinds; }

// What one use of a supplement item adds to its stock, and the most the stock holds.
struct SupplementItem {
  int item;
  MaybeText PlayerRecord::*stock;
  std::int64_t gain, cap;
};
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
    case 4: home.AddBuff(2); return;
    case 5: home.AddBuff(3); return;
    case 6: home.RedLesion(); return;
    case 7: home.ClearLesion(); return;
    case 8: home.RedTiredItem(kTirednessCureSeconds); return;
    default: return;
  }
}

}  // namespace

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
  const std::int64_t sum = std::clamp<std::int64_t>(SaturatingAdd(*count, amount), 0,
                                                    std::numeric_limits<std::int32_t>::max());
  home.SaveItem(item, static_cast<int>(sum));
  return true;
}

void HomeUI::SaveItem(int iditem, int qitem) {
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
      record[key] = caches.itemdata ? EntryText(*caches.itemdata, key).value_or("0") : "0";
    }
  }
  caches.itemdata = ScriptData(std::move(record));
  ShowCounts(*this, false);
  EnableUseButtons(*this);
}

void HomeUI::LoadItemsW(const ScriptData& items) {
  caches.itemdata = items;
  ShowCounts(*this, true);
  EnableUseButtons(*this);
}

void HomeUI::LoadItems() {
  SendEvent(BackendEvent(events::LoadItems), ErrorReaction::NoConnectionMessage, [this](const ScriptData& data) {
    if (std::optional<ScriptData> items = data.GetObject("player_ItemsData")) {
      caches.itemdata = std::move(items);
      ShowCounts(*this, false);
    }
    EnableUseButtons(*this);
  });
}

void HomeUI::InitialItemsPack() {
  for (int n = 1; n <= kItemKinds; ++n) SaveItem(n, 0);
}

void HomeUI::UseItem(int IdItem) {
  if (!caches.itemdata) return;
  if (const auto supplement = std::ranges::find(kSupplementItems, IdItem, &SupplementItem::item);
      supplement != std::end(kSupplementItems)) {
    if (SaturatingAdd(ParseLong(player.*(supplement->stock)), supplement->gain) > supplement->cap) {
      AdvItem(IdItem, 2);
    } else {
      ConfirmItem(IdItem);
    }
    return;
  }
  if (IdItem == 8) {
    if (player.lvTired == "0") {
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

void HomeUI::AdvItem(int IdItem, int type) {
  handover.cusew = kConfirmItemUse;
  std::string key = "ConfirmUse";
  if (type == 2) key = "ConfirmUpLimit";
  if (type == 1) key = haveLesion() || haveHardLesion() ? "ConfirmCure" : "ConfirmNoCure";
  ShowConfirmation(*this, key);
  handover.TempItem = IdItem;
}

void HomeUI::ConfirmItem(int IdItem) {
  if (!caches.itemdata || !IsItem(IdItem)) return;
  const std::optional<std::string> stored = EntryText(*caches.itemdata, ItemKey(IdItem));
  if (!stored || stored->empty()) SaveItem(IdItem, 0);
  const std::optional<std::int32_t> count = ItemCount(*this, IdItem);
  if (!count) {
    Log("items: the count of " + ItemKey(IdItem) + " is not a number; the item is not used");
    return;
  }
  if (Button* button = progression.items.useButtons[static_cast<std::size_t>(IdItem - 1)]) button->interactable = false;
  if (*count > 0) {
    SaveItem(IdItem, *count - 1);
    spendMoney(1, IdItem + 17);
    ApplyItemEffect(*this, IdItem);
  }
  RefreshInvCounter("InvItemStock", 0);
}

void HomeUI::OkUse() {
  switch (handover.cusew) {
    case kConfirmItemUse:
      ConfirmItem(handover.TempItem);
      handover.TempItem = 0;
      break;
    case kConfirmTaskReset: ResetTask(); break;
    case kConfirmLeaderChange: ChangeLider(); break;
    case kConfirmClaimAllMails: ClaimAllMails(); break;
    case kConfirmEquipChange: ChangeEquip(); break;
    default: break;
  }
  if (progression.items.ConfirmUse != nullptr) progression.items.ConfirmUse->SetActive(false);
  handover.cusew = kConfirmNone;
}

void HomeUI::CancelUse() {
  if (progression.items.ConfirmUse != nullptr) progression.items.ConfirmUse->SetActive(false);
  handover.TempItem = 0;
  handover.cusew = kConfirmNone;
  competitions.NameCL.clear();
  competitions.IDCL.clear();
}

bool HomeUI::CheckUse() {
  if (getinvtotal() < caches.SAlm) return true;
  ShowMessage(*this, Traductor("LimitOut"));
  return false;
}

// --- The gifts ---------------------------------------------------------------------------------

namespace {

// The code gift of the configuration, when it names one.
std::optional<std::string> GiftCode(const HomeUI& home) {
  if (!home.config.CodeM || home.config.CodeM->empty()) return std::nullopt;
  return home.config.CodeM;
}

bool NewbieGiftOpen(const HomeUI& home) {
  return ReadKey(home.prefs(), keys::ClaimNoob) == "0" && ParseInt(home.player.lvNivel) <= kNewbieGiftLastLevel;
}

bool CodeGiftOpen(const HomeUI& home) {
  const std::optional<std::string> code = GiftCode(home);
  return code && ReadKey(home.prefs(), keys::ClaimM) != *code;
}

}  // namespace

void HomeUI::CheckNotiGift() {
  if (NewbieGiftOpen(*this) || CodeGiftOpen(*this)) {
    OpenPanel("NotiGift");
  } else {
    ClosePanel("NotiGift");
  }
}

void HomeUI::ClaimPromoIni() {
  SetText(progression.items.PromoErrorMsg, "");
  if (!NewbieGiftOpen(*this)) return;
  WriteKey(prefs(), keys::ClaimNoob, std::string("1"));
  prefs().Save();
  ClosePanel("PromoPanel");
  GivePrize({{"40", "3"}, {ItemRewardCode(2), "3"}, {"5", "100"}}, "19");
  CheckNotiGift();
}

void HomeUI::ClaimPromo() {
  SetText(progression.items.PromoErrorMsg, "");
  const std::optional<std::string> code = GiftCode(*this);
  if (!code) {
    Log("gifts: the configuration names no code gift; nothing is granted");
    return;
  }
  if (ReadKey(prefs(), keys::ClaimM) == *code) return;
  WriteKey(prefs(), keys::ClaimM, *code);
  prefs().Save();
  ClosePanel("PromoPanel");
  auto pair = [](const MaybeText& kind, const MaybeText& amount) {
    return PrizePair{kind.value_or("0"), amount.value_or("0")};
  };
  GivePrize({pair(config.CodeMP1, config.CodeMV1), pair(config.CodeMP2, config.CodeMV2),
             pair(config.CodeMP3, config.CodeMV3)},
            "19");
  CheckNotiGift();
}

// --- The scene -----------------------------------------------------------------------------------

void BuildItemPanels(GameObject& root, HomeUI& home) {
  ItemWidgets& w = home.progression.items;
  GameObject& items = root.AddChild("ItemsPanel");
  items.SetActive(false);
  w.ItemsPanel = &items;
  items.AddChild("InvItemStock").AddComponent<Text>();
  for (int n = 1; n <= kItemKinds; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    GameObject& slot = items.AddChild("ItemSlot" + ToText(n));
    slot.AddComponent<Image>("Kesu/Items/Item" + ToText(n));
    w.counts[i] = &slot.AddChild("CantidadText" + ToText(n)).AddComponent<Text>();
    w.useButtons[i] = &AddLabelledButton(slot, "UseItem" + ToText(n), [&home, n, alive = home.gameObject().aliveToken()] {
      if (!alive.expired()) home.UseItem(n);
    }, "");
  }
  AddLabelledButton(items, "ItemsPanelCloseButton", [&home, alive = home.gameObject().aliveToken()] {
    if (!alive.expired()) home.ClosePanel("ItemsPanel");
  }, "").gameObject().AddComponent<Image>("Cerrar");

  GameObject& confirm = root.AddChild("ConfirmUse");
  confirm.SetActive(false);
  w.ConfirmUse = &confirm;
  w.ConfirmItemUseText = &confirm.AddChild("ConfirmItemUseText").AddComponent<Text>();
  AddLabelledButton(confirm, "OkUseButton", home.ButtonAction(&HomeUI::OkUse), home.Traductor("Aceptar"));
  AddLabelledButton(confirm, "CancelUseButton", home.ButtonAction(&HomeUI::CancelUse), home.Traductor("Cancelar"));

  // The gift panel itself is built with the other popups; its buttons claim the two gifts.
  if (GameObject* promo = root.FindChild("PromoPanel")) {
    w.PromoErrorMsg = &promo->AddChild("PromoErrorMsg").AddComponent<Text>();
    for (auto [name, claim] : {std::pair{"WGiftButton", &HomeUI::ClaimPromoIni}, std::pair{"GiftButton1", &HomeUI::ClaimPromo}}) {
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
    badge.AddComponent<Image>("Noti");
    badge.SetActive(false);
    w.NotiGift = &badge;
  }
}

}  // namespace tri
