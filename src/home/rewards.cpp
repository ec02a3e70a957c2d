/*
 * Turns reward codes and amounts into changes of the player's balances, items, experience or
 * supporter days, and fills the grid that shows the prizes. A single pair goes through getTypeVal,
 * which finds the code in the reward table and branches on what the row grants; GrantPrizes does
 * this for a whole list and returns the rows to show. ShowPrizeGrid stores such rows in the
 * progression state and requests a rebuild, and ItemScroll later reads them from there. Supporter
 * days take a path of their own: they are sent as text and the player record changes when the
 * reply comes.
 */
#include "home/rewards.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/season_countdown.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "platform/engine/debug_log.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"

namespace tri {

namespace {

// The prize panel holds at most this many rows.
constexpr std::size_t kPrizeRows = 20;

// Only the exact text "0" means no prize. An empty text does not match and goes on to the code
// lookup or the amount parser.
bool IsNone(std::string_view text) { return text == "0"; }

// The amount of a grant as a whole number; a text that is not one is refused and logged.
std::optional<std::int64_t> GrantAmount(std::string_view code, std::string_view amount) {
  const std::optional<std::int64_t> parsed = TryParseLong(amount);
  if (!parsed) {
    Log("reward: the amount \"" + std::string(amount) + "\" of code " + std::string(code) +
        " is not a whole number; nothing is granted");
  }
  return parsed;
}

// Adds `amount` to a decimal-text player value. An absent or empty value counts as 0; a value
// that is not a number is kept as it is and the grant refused, so nothing of it is lost.
bool AddToPlayerValue(MaybeText& field, std::string_view code, std::int64_t amount) {
  std::int64_t held = 0;
  if (field && !field->empty()) {
    const std::optional<std::int64_t> parsed = TryParseLong(*field);
    if (!parsed) {
      Log("reward: the value \"" + *field + "\" granted by code " + std::string(code) +
          " is not a number; nothing is granted");
      return false;
    }
    held = *parsed;
  }
  // The sum is made in 64 bits and then brought into the 32-bit range, so 2147483600 held plus 100
  // granted is stored as 2147483647 instead of wrapping to a negative balance.
  field = ToText(ClampToInt32(SaturatingAdd(held, amount)));
  return true;
}

void ShowWholeNumber(HomeUI& home, Text* text, const MaybeText& value) {
  if (text != nullptr) text->text = home.FormatN(static_cast<double>(ParseLong(value)), 0);
}

// The experience may carry a fraction, so it is read as a decimal number.
void AddExperience(HomeUI& home, std::string_view code, std::int64_t amount) {
  MaybeText& xp = home.player.lvGen_xp;
  double held = 0;
  if (xp && !xp->empty()) {
    const std::optional<double> parsed = TryParseDouble(*xp);
    if (!parsed) {
      Log("reward: the experience \"" + *xp + "\" granted by code " + std::string(code) +
          " is not a number; nothing is granted");
      return;
    }
    held = *parsed;
  }
  // The new experience is stored before the level is recomputed, because RecalculateGenLevel is
  // passed no value and has to find it in the player record.
  xp = FixedText(held + static_cast<double>(amount));
  home.RecalculateGenLevel();
}

// What `spendMoney` counts for a code: the statistic and the achievement counter.
struct SpendingStatistic {
  int code;
  StoreKey<std::int64_t> statistic;
  int achievement;
};
// Several item codes feed one counter: 18 and 19 count for achievement 6, 20 to 22 for 7, and 23
// to 25 for 8. Spending 2 of code 18 and 3 of code 19 therefore raises the same counter by 5.
constexpr SpendingStatistic kSpendingStatistics[] = {
    {2, keys::FinCoins, 4},   {5, keys::FinPCoins, 5},  {18, keys::FinTItem1, 6}, {19, keys::FinTItem1, 6},
    {20, keys::FinTItem2, 7}, {21, keys::FinTItem2, 7}, {22, keys::FinTItem2, 7}, {23, keys::FinTItem3, 8},
    {24, keys::FinTItem3, 8}, {25, keys::FinTItem3, 8}, {35, keys::FinRCoins, 9}, {36, keys::FinBCoins, 16},
};

}  // namespace

void GrantSupporterDays(HomeUI& home, const std::string& days, const std::string& source,
                        std::function<void(bool granted)> on_reply) {
  BackendEvent event(events::ASup);
  event.SetString(std::string(events::kASupAttributes[0].name), days);
  event.SetString(std::string(events::kASupAttributes[1].name), source);
  // The reply may come after the caller has returned, so the source and the callback are held by
  // value. The HomeUI is held by reference and must outlive the request.
  home.SendEvent(event, [&home, source, on_reply = std::move(on_reply)](const BackendReply& reply) {
    const std::string_view source_attribute = events::kASupAttributes[1].name;
    // The backend pays each source once: a repeat (a claim whose save was lost after the
    // backend had granted the days) finds them granted already, and the claim goes on.
    const bool granted_before = reply.hasErrors && reply.errors.GetString(source_attribute) == "GRANTED";
    if (granted_before) {
      Log("reward: the supporter days of " + source + " were granted before; they are not granted again");
    } else if (reply.hasErrors) {
      home.nointernet();
    } else {
      // A reply without player_Data empties both supporter fields; the values held before are not
      // kept.
      const std::optional<ScriptData> player = reply.scriptData.GetObject("player_Data");
      home.player.IsSup = player ? player->GetString("Supporter") : std::nullopt;
      home.player.IsSupX = player ? player->GetString("SupporterX") : std::nullopt;
      ShowSupporterDays(home);
    }
    // Called last, so the callback already sees the updated player record. It gets false only for
    // an error other than a repeat.
    if (on_reply) on_reply(!reply.hasErrors || granted_before);
  });
}

bool IsSupporterDays(std::string_view code) {
  const RewardTypeCode* row = FindRewardCode(code);
  return row != nullptr && row->target == RewardTarget::SupporterDays;
}

const RewardTypeCode* FindRewardCode(std::string_view code) {
  // Codes are compared as texts, so "02" does not find "2". The result points into the constant
  // table and stays valid for the whole run.
  const auto found = std::ranges::find(RewardTypeCodes, code, &RewardTypeCode::code);
  return found == std::end(RewardTypeCodes) ? nullptr : &*found;
}

// The item codes follow one another, so an offset is enough: item 3 gives 3 + 17, the text "20".
// The number is not range-checked here.
std::string ItemRewardCode(int item) { return ToText(item + 17); }

void HomeScreenUI::getTypeVal(const std::string& Type, const std::string& AddVal, const std::string& source) {
  HomeUI& home = this->home();
  // Code "2" with amount "150" passes this test, finds the lvCoins row, adds 150 to the coins and
  // redraws the balances. An unknown code ends without any change.
  if (IsNone(Type) || IsNone(AddVal)) return;
  const RewardTypeCode* row = FindRewardCode(Type);
  if (row == nullptr) return;
  // Handled before the amount is parsed, because the days are passed on as text. The case of the
  // same name in the switch below only completes the enum.
  if (row->target == RewardTarget::SupporterDays) {
    GrantSupporterDays(home, AddVal, source);
    return;
  }
  const std::optional<std::int64_t> amount = GrantAmount(Type, AddVal);
  if (!amount) return;
  switch (row->target) {
    case RewardTarget::PlayerValue:
      // When the held value cannot be read, nothing has changed, so the display is not redrawn
      // either.
      if (!AddToPlayerValue(home.player.*(row->field), Type, *amount)) return;
      // Energy has a line of its own on the screen; the field pointer of the table row tells it
      // apart from the balances.
      if (row->field == &PlayerRecord::lvEnergy) {
        ShowEnergyLine();
      } else {
        ShowBalances();
      }
      return;
    case RewardTarget::ProSeriesEnergy: {
      if (!AddToPlayerValue(home.player.*(row->field), Type, *amount)) return;
      // The Pro Series screen may be closed; its display then shows the energy when it opens.
      GameObject* shown = FindObject("EProText");
      ShowWholeNumber(home, shown != nullptr ? shown->GetComponent<Text>() : nullptr, home.player.*(row->field));
      return;
    }
    case RewardTarget::Experience:
      AddExperience(home, Type, *amount);
      return;
    case RewardTarget::Item:
      // The flag is set here but not cleared. A caller that wants to know whether its own prizes
      // held an item clears it before granting and reads it afterwards.
      if (AddItems(home, row->item, ClampToInt32(*amount))) home.feature.isItem = true;
      return;
    case RewardTarget::SupporterDays:
      return;
  }
}

std::string HomeScreenUI::GetRoute(const std::string& Type) {
  const RewardTypeCode* row = FindRewardCode(Type);
  // The result is empty both for an unknown code and for a row without an icon, such as "37".
  return row == nullptr ? std::string() : std::string(row->icon);
}

std::string HomeScreenUI::GetItemImg(const std::string& Type, const std::string& Val) {
  return IsNone(Val) ? std::string() : GetRoute(Type);
}

PrizeRows GrantPrizes(HomeUI& home, const std::vector<PrizePair>& items, SupporterDays supporter_days) {
  // All 20 places exist from the start as empty optionals. Real prizes are packed at the front,
  // and the grid skips the places that stay empty.
  PrizeRows rows(kPrizeRows);
  std::size_t next = 0;
  for (const PrizePair& pair : items) {
    // The grant comes before the tests that leave out a row, so running out of rows never costs
    // the player a prize: of 22 real prizes, 22 are granted and 20 shown.
    if (supporter_days == SupporterDays::Send || !IsSupporterDays(pair.code)) home.getTypeVal(pair.code, pair.amount);
    if (IsNone(pair.code) || IsNone(pair.amount)) continue;
    if (next == kPrizeRows) {
      Log("reward: the prize panel shows " + ToText(kPrizeRows) + " rows; the prize " + pair.code + " x " +
          pair.amount + " is granted but not shown");
      continue;
    }
    rows[next++] = PrizeRow{home.GetItemImg(pair.code, pair.amount), pair.amount};
  }
  return rows;
}

void HomeScreenUI::GivePrize(const std::vector<PrizePair>& items, const std::string& mail) {
  // The mail text completes the key of the title, so "3" looks up "Mail3".
  ShowPrizeGrid(home(), Traductor("Mail" + mail), GrantPrizes(home(), items));
  OpenPanel("NotiItem");
}

void ShowPrizeGrid(HomeUI& home, const std::string& title, PrizeRows rows) {
  LevelUpWidgets& w = home.progression.levelUp;
  if (w.LvUpText != nullptr) w.LvUpText->text = title;
  // The rows must be in place before the rebuild is requested, since the grid takes its content
  // from this list.
  home.progression.BPrizeList = std::move(rows);
  for (GameObject* shown : {w.BigPrizePanel, w.LvlHiderPanel, w.LvlPanel}) {
    if (shown != nullptr) shown->SetActive(true);
  }
  for (GameObject* hidden : {w.PrizePanel, w.LvNewTrainPanel}) {
    if (hidden != nullptr) hidden->SetActive(false);
  }
  // The 0 is not a row count: ItemScroll ignores it and sizes itself by the stored rows. The call
  // serves only to start the rebuild.
  if (home.progression.itemScroll) home.progression.itemScroll->OnItemCountChangeRequested(0);
}

void HomeScreenUI::spendMoney(long long mount, int Type) {
  HomeUI& home = this->home();
  // This only counts the spending; no balance is reduced here. A code outside the table is not
  // counted.
  const auto found = std::ranges::find(kSpendingStatistics, Type, &SpendingStatistic::code);
  if (found == std::end(kSpendingStatistics)) return;
  WriteKey(home.prefs(), found->statistic, SaturatingAdd(ReadKey(home.prefs(), found->statistic), mount));
  // This is the counter that the achievement list compares with its target. Spending 500 with code
  // 2 adds 500 to FinCoins and 500 to the counter of achievement 4.
  const FormedKey<std::int64_t> counter = keys::EndLogros(found->achievement);
  WriteKey(home.prefs(), counter, SaturatingAdd(ReadKey(home.prefs(), counter), mount));
}

// --- The prize grid ------------------------------------------------------------------------------

ItemScroll::ItemScroll(HomeUI& home, GridView& grid)
    : GridListScreen(home.engine(), grid, FetchTiming::NextFrame), home_(home) {}

void ItemScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  const PrizeRows& rows = home_.progression.BPrizeList;
  totalitems = 0;
  // There is one entry per row, but only the first totalitems are filled. With 3 prizes in 20
  // rows, totalitems is 3 and the last 17 entries stay null.
  results.assign(rows.size(), nullptr);
  for (const std::optional<PrizeRow>& row : rows) {
    if (!row) continue;
    results[static_cast<std::size_t>(totalitems++)] =
        std::make_shared<ItemElemManager>(ItemElemManager{(*row)[0], (*row)[1]});
  }
  onDone();
}

void ItemScroll::OnReceivedNewModels(int newCount) {
  GridListScreen::OnReceivedNewModels(newCount);
  if (GameObject* cover = home_.progression.levelUp.LvlHiderPanel) cover->SetActive(false);
}

void ItemScroll::UpdateViewsHolder(MyItemViewsHolderIS& cell, ItemElemManager& model) {
  if (cell.ItemImg != nullptr) cell.ItemImg->sprite = model.Imagen;
  // In this mode Cantidad is not an amount but the end of the background's path: "3" gives
  // "Kesu/Equip/EquipBg3", and the cell's count is fixed at 1.
  if (home_.progression.isEquips) {
    if (cell.Background != nullptr) {
      cell.Background->color = Color{1, 1, 1, 1};
      cell.Background->sprite = "Kesu/Equip/EquipBg" + model.Cantidad;
    }
    if (cell.ItemText != nullptr) cell.ItemText->text = "1";
    return;
  }
  // The cell may have shown equipment before, so its background is made transparent again.
  if (cell.Background != nullptr) cell.Background->color = Color{1, 1, 1, 0};
  if (cell.ItemText != nullptr) {
    cell.ItemText->text = home_.FormatN(static_cast<double>(ParseInt(model.Cantidad)), 0);
  }
}

std::shared_ptr<ItemScroll> BuildRewardGrid(GameObject& parent, std::string name, HomeUI& home) {
  GameObject& list = parent.AddChild(std::move(name));
  auto& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  GridView& grid = list.AddComponent<GridView>();
  GameObject& cell = list.AddChild("PrizeCell");
  cell.SetActive(false);
  // The names and the nesting must match the paths that MyItemViewsHolderIS::CollectViews
  // searches, such as "views/ItemImage".
  GameObject& views = cell.AddChild("views");
  views.AddComponent<Image>();
  views.AddChild("ItemImage").AddComponent<Image>();
  views.AddChild("ItemText").AddComponent<Text>();
  auto screen = std::make_shared<ItemScroll>(home, grid);
  screen->Awake(&cell);
  return screen;
}

void BuildPrizeGrid(GameObject& big_prize_panel, HomeUI& home) {
  // Keeping the pointer here is what lets ShowPrizeGrid reach the grid. Until then it can set the
  // title and the rows but starts no rebuild.
  home.progression.itemScroll = BuildRewardGrid(big_prize_panel, "ItemScroll", home);
}

}  // namespace tri
