/*
 * Prices, times and shows the player's improvements, and carries their runs from payment to
 * result. Row models are copies whose `apos` leads back through LiveAt to the shared records in
 * ImproveAData, which hold the level, price and run state. StartImprove takes the price, records a
 * pending run and starts a one-second tick; the tick, or ComprobarPendientes on a resume, ends in
 * FinishTime, which reports the raise, asks for the levels again and shows the result. A busy flag
 * per currency lets StartImprove begin one run in each currency at a time. Stored runs resume only
 * once the catalogue and the levels document are both there.
 */
#include "training/improvement_list.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/reload_timers.h"
#include "home/improvement_level.h"
#include "home/labels.h"
#include "home/tasks.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/training.h"
#include "rankings/prize_tables.h"
#include "training/result_popup.h"

namespace tri {
namespace {

// Improvement 11 sets how many trainings run at once; its level-up also counts for mission 10.
constexpr int kParallelTrainingsImprovement = 11;
// The improvement whose tiredness prize is counted in tenths.
constexpr int kTenthsTirednessImprovement = 21;
constexpr const char* kAttributeSprites[] = {"Natacion2", "Ciclismo2",  "Running2",    "Fuerza2",
                                             "Agilidad2", "Velocidad2", "Resistencia2"};

// Codes count from 1, so code 3 reads entry 2 and gives "Kesu/Attr/Running2". A code outside 1 to
// 7 gives an empty path instead of reading past the table.
std::string AttributeSprite(int code) {
  return code >= 1 && code <= 7 ? std::string("Kesu/Attr/") + kAttributeSprites[code - 1] : std::string();
}

// The number of entries of the levels document's list, 0 without one.
std::size_t LevelEntries(const HomeUI& home) {
  if (!home.caches.ImproveUnlock) return 0;
  const auto& doc = home.caches.ImproveUnlock->json();
  const auto found = doc.find("Improves");
  return found != doc.end() && found->is_array() ? found->size() : 0;
}

// A number as the popup writes it: invariant, without trailing zeros.
std::string Plain(double value) {
  // %g keeps six significant digits and drops trailing zeros, so 7.0 is written "7" and 2.50 is
  // written "2.5".
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// Coins grow with the cube of the level, club coins with its power 1.9, both on top of a fixed
// part that depends on basemoney alone. With basemoney 1, coins at level 2 cost 8 * 10000 / 6 +
// 5000 = 18333, and club coins at level 1 cost 25000 + 40000 = 65000.
int ImprovementCost(int improve_type, int basemoney, int level) {
  const float b = static_cast<float>(basemoney);
  const float l = static_cast<float>(level);
  const float cost = improve_type == kClubCoinsImprovement
                         ? std::pow(l, 1.9f) * (b * b * 150000.0f) / 6.0f + b * 40000.0f
                         : l * l * l * (b * b * 10000.0f) / 6.0f + b * 5000.0f;
  // A price past the largest int is held there: converting it would give a negative price
  // that every balance pays.
  if (!(cost < 2147483648.0f)) return std::numeric_limits<int>::max();
  // The negated comparison above also catches NaN, which pow gives for a negative level, so the
  // value converted here has already been compared as below 2^31.
  return static_cast<int>(cost);
}

// The discount, not the price, is truncated, so a fraction goes against the player: 18333 gives
// 4583.25, cut to 4583, and the price is 13750.
int DiscountedPrice(int lvlcost, bool bonus6) {
  return bonus6 ? lvlcost - static_cast<int>(static_cast<float>(lvlcost) * 0.25f) : lvlcost;
}

// The 30 seconds added at the end are the whole time at level 0. With basetime 2 and level 3 the
// run takes 4 * 30 * 27 + 30 = 3270 seconds.
int ImprovementSeconds(int basetime, int level) {
  const float t = static_cast<float>(basetime);
  const float l = static_cast<float>(level);
  return static_cast<int>(t * t * 30.0f * l * l * l + 30.0f);
}

// These paths have to match the ones BuildImprovementScreen gives for "ImproveRow"; a path changed
// in one place must be changed in the other.
void MyItemViewsHolderImprove::CollectViews() {
  StartButton = Find<Button>("StartPanel/Button");
  InfoButton = Find<Button>("InfoButton");
  CanButton = Find<Button>("CanButton");
  Titulo = Find<Text>("TrialsTitlePanel/Text");
  DescripText = Find<Text>("DecripPanel/DescripText");
  TimeRemain = Find<Text>("TimeText");
  CurrentLvl = Find<Text>("StartPanel/LevelButton/LvText");
  CostLvl = Find<Text>("StartPanel/NextText");
  ImproveImage = Find<Image>("Image");
  Money = Find<Image>("StartPanel/Money");
  // The level slider is never offered.
  for (const char* hidden : {"SliderLv", "SliderPanel"}) Show(FindObject(hidden), false);
}

ImproveScroll::ImproveScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// The pointer is borrowed from the catalogue, so code that waits keeps the index and looks the
// record up again.
ImproveManager* ImproveScroll::LiveAt(int index) const {
  auto& records = home_.catalogues.ImproveAData;
  if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return nullptr;
  return records[static_cast<std::size_t>(index)].get();
}

// Returns a reference so that callers can set the flag through it. A type other than club coins
// falls to the coins flag, which is why StartImprove and Cancel check the type first.
bool& ImproveScroll::BusyFlag(int improve_type) {
  return improve_type == kClubCoinsImprovement ? home_.training.ImproveActive2 : home_.training.ImproveActive;
}

// The flag is set before the request because AfterNewModels reads it once the models are there.
// The 0 is no length: FetchItemModelsFromServer ignores its count and sets totalitems itself.
void ImproveScroll::ShowFromTop() {
  fromTop_ = true;
  OnItemCountChangeRequested(0);
}

void ImproveScroll::Refresh() {
  fromTop_ = false;
  OnItemCountChangeRequested(0);
}

void ImproveScroll::AfterNewModels() {
  if (fromTop_) view().ScrollTo(0);
}

void ImproveScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  // Without the levels the list keeps what it showed.
  if (!home_.caches.ImproveUnlock) return;
  // The levels document can be shorter than the tab. With 12 entries the coins tab offers
  // positions 0 to 5, 10 and 11, and drops 12 to 16.
  const std::size_t entries = LevelEntries(home_);
  results.clear();
  auto add = [&](int position) {
    // A position is listed only when both the levels and the catalogue reach it.
    if (static_cast<std::size_t>(position) >= entries) return;
    ImproveManager* live = LiveAt(position);
    if (live == nullptr) return;
    // The row gets a copy, with `apos` as its way back to the live record. CanUpdate starts true
    // on every rebuild, and RefreshUnlock takes it away again at the highest level.
    auto copy = std::make_shared<ImproveManager>(*live);
    copy->apos = position;
    copy->CanUpdate = true;
    results.push_back(std::move(copy));
  };
  if (home_.training.ImproveType == kClubCoinsImprovement) {
    for (int p : kClubCoinsTabPositions) add(p);
  } else {
    for (int p : kCoinsTabPositions) add(p);
  }
  // The total has to be set before onDone, which hands control back to the list with the new
  // results.
  totalitems = static_cast<int>(results.size());
  onDone();
}

// Rows are recycled, so the handlers keep the row and look up its model at the click, through the
// ItemIndex of that moment. They hold the row by reference, as rows_ does by pointer, so the row
// must live as long as the screen uses it.
void ImproveScroll::ConnectRow(MyItemViewsHolderImprove& row) {
  rows_.push_back(&row);
  auto bind = [this, &row](Button* button, void (ImproveScroll::*action)(const ImproveManager&)) {
    if (button == nullptr) return;
    button->onClick.Add([this, &row, action] {
      // The action receives its own copy of the model, which stays valid even if `results` is
      // cleared while the action runs.
      if (ImproveManager* model = ModelAt(row.ItemIndex)) (this->*action)(ImproveManager(*model));
    });
  };
  bind(row.StartButton, &ImproveScroll::StartImprove);
  bind(row.CanButton, &ImproveScroll::Cancel);
  bind(row.InfoButton, &ImproveScroll::MoreInfo);
}

void ImproveScroll::UpdateViewsHolder(MyItemViewsHolderImprove& row, ImproveManager& model) {
  ImproveManager* live = LiveAt(model.apos);
  if (live == nullptr) return;
  const std::string id = ToText(model.idImprove);
  model.titulo = live->titulo = home_.Traductor("Improve" + id);
  SetPlainText(row.Titulo, model.titulo);
  SetKeyedText(home_, row.DescripText, "ImproveD" + id);
  SetText(row.TimeRemain, "");
  // Both an empty name and "0" mean no picture, and the sprite path is then empty.
  const bool picture = !model.ImproveImg.empty() && model.ImproveImg != "0";
  SetSprite(row.ImproveImage, picture ? "Kesu/Empleados/" + model.ImproveImg : std::string());
  SetSprite(row.Money, model.ImproveType == kClubCoinsImprovement ? "Kesu/Moneda-clubes" : "Kesu/Money");
  // CanUpdate makes a round trip: the model's value goes to the live record, RefreshUnlock may
  // clear it there, and the outcome returns to the model. Update reads the live one when it
  // enables the button.
  live->CanUpdate = model.CanUpdate;
  if (home_.flags.loadimprove) RefreshUnlock(row, *live);
  model.CanUpdate = live->CanUpdate;
}

// Without the levels document the price comes from the catalogue's starting level for the reward
// kinds tested here, and otherwise from the level text already on the row, with an empty text
// standing in for a missing view.
void ImproveScroll::RefreshUnlock(MyItemViewsHolderImprove& row, ImproveManager& live) {
  if (!home_.caches.ImproveUnlock) {
    const bool shows_start = live.typereward1 > 0 || (live.Prizetype >= 9 && live.Prizetype <= 12);
    if (shows_start) SetPlainText(row.CurrentLvl, ToText(live.lvstart));
    CalcCost(shows_start ? live.lvstart : ParseInt(row.CurrentLvl != nullptr ? row.CurrentLvl->text : ""), row, live);
    return;
  }
  // Levels are looked up by idImprove, whereas the live records are found by position; the two
  // numbers are not interchangeable.
  const std::optional<std::int32_t> level = ImprovementLevel(home_, static_cast<std::size_t>(live.idImprove));
  if (!level) {
    SetPlainText(row.CurrentLvl, "");
    return;
  }
  live.CurrentLvl = *level;
  // At the highest level no price is calculated: the row shows " - " and "Max", and the cleared
  // CanUpdate keeps Update from enabling the start button.
  if (*level == live.lvmax) {
    live.CanUpdate = false;
    SetPlainText(row.CostLvl, " - ");
    SetPlainText(row.CurrentLvl, "Max");
    return;
  }
  SetPlainText(row.CurrentLvl, ToText(*level));
  CalcCost(*level, row, live);
}

// lvlcost keeps the full price. The discount is applied where the price is shown, compared or
// charged, so a change of Bonus6 needs no new calculation of lvlcost and cannot be applied twice.
void ImproveScroll::CalcCost(int nivel, MyItemViewsHolderImprove& row, ImproveManager& live) {
  live.lvlcost = ImprovementCost(live.ImproveType, live.basemoney, nivel);
  SetPlainText(row.CostLvl, home_.FormatN(DiscountedPrice(live.lvlcost, home_.config.Bonus6), 0));
}

// Whole days are put in front of the clock: 49 hours count as 2 days, while 23 hours count as 0
// and leave the clock alone. For exactly one day every letter s is removed from the translated
// word, which makes "days" into "day".
std::optional<std::string> ImproveScroll::Countdown(ImproveManager& live) {
  std::optional<std::string> clock = RowCountdown(live, home_.STime);
  if (!clock) return clock;
  const auto days = std::chrono::duration_cast<std::chrono::hours>(live.TimeDelta).count() / 24;
  if (days < 1) return clock;
  std::string word = home_.Traductor("days");
  if (days == 1) std::erase(word, 's');
  return ToText(days) + " " + word + " - " + *clock;
}

void ImproveScroll::Update() {
  for (MyItemViewsHolderImprove* row : rows_) {
    // Rows without an item or out of sight are skipped, since rows_ keeps every row ever
    // connected, including those waiting to be reused.
    if (row->ItemIndex < 0 || row->root == nullptr || !row->root->activeSelf()) continue;
    ImproveManager* model = ModelAt(row->ItemIndex);
    ImproveManager* live = model != nullptr ? LiveAt(model->apos) : nullptr;
    if (live == nullptr) continue;
    if (live->isStart) {
      if (std::optional<std::string> left = Countdown(*live)) SetText(row->TimeRemain, *left);
    }
    const bool club = live->ImproveType == kClubCoinsImprovement;
    const std::int64_t balance = ParseLong(club ? home_.player.lvRCoins : home_.player.lvCoins);
    if (row->StartButton != nullptr) {
      row->StartButton->interactable = !BusyFlag(live->ImproveType) && live->CanUpdate &&
                                       balance >= DiscountedPrice(live->lvlcost, home_.config.Bonus6);
    }
    Show(row->CanButton, live->isStart);
  }
  const auto& records = home_.catalogues.ImproveAData;
  const std::int32_t count = home_.catalogues.improveCounter;
  // Resuming waits until the catalogue holds as many records as its counter announces and
  // ActiveTime is present.
  if (count < 1 || static_cast<std::size_t>(count) != records.size() || !home_.caches.ActiveTime) return;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i]->CheckPen) continue;
    // Marked before the call, because ComprobarPendientes clears the mark again while the levels
    // are missing, which makes the next frame retry. Marking afterwards would undo that.
    records[i]->CheckPen = true;
    ComprobarPendientes(static_cast<int>(i));
  }
}

// Everything is checked again on the live record, since the button's state dates from the last
// Update. The price is taken before the run is recorded, and the busy flag then blocks a second
// run in the same currency.
void ImproveScroll::StartImprove(const ImproveManager& row) {
  home_.ClickFX();
  ImproveManager* live = LiveAt(row.apos);
  if (live == nullptr || (live->ImproveType != kCoinsImprovement && live->ImproveType != kClubCoinsImprovement)) return;
  if (BusyFlag(live->ImproveType)) return;
  const bool club = live->ImproveType == kClubCoinsImprovement;
  MaybeText& balance_text = club ? home_.player.lvRCoins : home_.player.lvCoins;
  const std::int64_t price = DiscountedPrice(live->lvlcost, home_.config.Bonus6);
  const std::int64_t balance = ParseLong(balance_text);
  // The exact price is enough: 13750 pays 13750 and leaves 0. An empty balance is refused whatever
  // the price.
  if (balance - price < 0 || balance <= 0) return;
  home_.spendMoney(price, club ? 35 : 2);
  balance_text = ToText(balance - price);
  home_.ShowBalances();
  StartPending(home_, kImprovementTimer, *live, live->idImprove,
               static_cast<float>(ImprovementSeconds(live->basetime, live->CurrentLvl)));
  BusyFlag(live->ImproveType) = true;
  // The tick comes after StartPending because its loop ends at once when the record has no time
  // remaining.
  StartTick(row.apos);
  home_.CheckTuto("7");
  if (live->idImprove == kParallelTrainingsImprovement) home_.CheckTuto("10");
}

// The price is worked out anew from the level, so `level` must be the one the run started from.
// Cancel can pass CurrentLvl, which is not raised yet; SaveImprove passes the level it noted
// before the raise.
void ImproveScroll::Refund(const ImproveManager& live, int level) {
  const bool club = live.ImproveType == kClubCoinsImprovement;
  // The refund follows the perk switch of the moment, as the price shown does.
  const std::int64_t refund =
      DiscountedPrice(ImprovementCost(live.ImproveType, live.basemoney, level), home_.config.Bonus6);
  home_.spendMoney(-refund, club ? 35 : 2);
  MaybeText& balance = club ? home_.player.lvRCoins : home_.player.lvCoins;
  balance = ToText(ParseLong(balance) + refund);
  home_.ShowBalances();
}

// Only a running improvement gets past the checks, and isStart is cleared below, so a second tap
// cannot refund the same run again.
void ImproveScroll::Cancel(const ImproveManager& row) {
  home_.ClickFX();
  ImproveManager* live = LiveAt(row.apos);
  if (live == nullptr || (live->ImproveType != kCoinsImprovement && live->ImproveType != kClubCoinsImprovement)) return;
  if (!BusyFlag(live->ImproveType) || !live->isStart) return;
  Refund(*live, live->CurrentLvl);
  live->notiid.clear();
  live->isStart = false;
  WriteKey(home_.prefs(), kImprovementTimer.startKey(live->idImprove), std::int64_t{0});
  BusyFlag(live->ImproveType) = false;
  // The tick ends at its next pass.
  live->timeRemaining = 0;
  // Update writes the countdown only while isStart is true, so the last text would stay on the row
  // if it were not cleared here. Rows are matched by position because their models are copies.
  for (MyItemViewsHolderImprove* shown : rows_) {
    ImproveManager* model = shown->ItemIndex >= 0 ? ModelAt(shown->ItemIndex) : nullptr;
    if (model == nullptr || model->apos != row.apos) continue;
    SetText(shown->TimeRemain, "");
    Show(shown->CanButton, false);
  }
}

// Keeps at most one tick per position: an older one is stopped and forgotten first, as two would
// count the same record down twice as fast.
void ImproveScroll::StartTick(int index) {
  if (auto old = ticks_.find(index); old != ticks_.end()) {
    home_.engine().StopRoutine(old->second.id);
    ticks_.erase(old);
  }
  const std::uint64_t serial = ++serials_;
  // The entry is made before the routine starts, with a serial of its own, so a routine that ends
  // during its first step finds an entry to remove.
  ticks_[index] = Tick{0, serial};
  const RoutineId id = home_.engine().StartRoutine(home_.gameObject(), decreaseTimeRemaining(index, 1, serial));
  // The id is stored only if the entry is still this tick's; it may already be gone, or belong to
  // a later tick for the same position.
  if (auto it = ticks_.find(index); it != ticks_.end() && it->second.serial == serial) it->second.id = id;
}

void ImproveScroll::StopTicks() {
  // The map is taken first: stopping a routine may end it, and its end forgets its own entry.
  std::map<int, Tick> stopping;
  stopping.swap(ticks_);
  for (const auto& [index, tick] : stopping) home_.engine().StopRoutine(tick.id);
}

// Looks the record up on each pass, so it stops by itself when the record is gone or when Cancel
// sets the time to 0. With 3 left, two passes lower it to 2 and then 1, and the pass that finds 1
// calls FinishTime.
Routine ImproveScroll::decreaseTimeRemaining(int index, float repeatRate, std::uint64_t serial) {
  for (;;) {
    ImproveManager* record = LiveAt(index);
    if (record == nullptr || !(record->timeRemaining > 0)) break;
    if (record->timeRemaining <= 1) FinishTime(index);
    record->timeRemaining -= 1;
    co_await WaitSeconds{repeatRate};
  }
  // The serial keeps a tick that was replaced from removing its successor's entry.
  if (auto it = ticks_.find(index); it != ticks_.end() && it->second.serial == serial) ticks_.erase(it);
}

// Picks up a run recorded earlier: nothing happens without one, a run whose time is over finishes
// right away, and any other gets a new end time and a new tick.
void ImproveScroll::ComprobarPendientes(int index) {
  ImproveManager* record = LiveAt(index);
  if (record == nullptr || !home_.flags.loadfinish) return;
  record->CheckPen = true;
  const std::optional<std::int32_t> level = ImprovementLevel(home_, static_cast<std::size_t>(record->idImprove));
  if (!home_.caches.ImproveUnlock) {
    record->CheckPen = false;
    return;
  }
  // The level must be current before the next step, because the run's full duration is calculated
  // from it.
  if (level) record->CurrentLvl = *level;
  const std::optional<std::int64_t> remaining = ResumeRemaining(
      home_, kImprovementTimer, *record, record->idImprove, ImprovementSeconds(record->basetime, record->CurrentLvl));
  if (!remaining) return;
  // Set before the branch, so a resumed run blocks new ones in its currency; FinishTime clears it
  // again for a run that is already over.
  BusyFlag(record->ImproveType) = true;
  if (*remaining <= 0) {
    FinishTime(index);
    return;
  }
  record->TimeCalcFin = home_.STime + std::chrono::seconds(*remaining);
  record->timeRemaining = static_cast<float>(*remaining);
  StartTick(index);
}

// While NoSync is set the run is left as it is. Otherwise the pending state is cleared first, so
// that the steps below, which rebuild the list, no longer find this run as pending.
void ImproveScroll::FinishTime(int index) {
  ImproveManager* live = LiveAt(index);
  if (live == nullptr || home_.flags.NoSync) return;
  ClearPending(home_, kImprovementTimer, *live, live->idImprove);
  StopTicks();
  const int before = live->CurrentLvl;
  BusyFlag(live->ImproveType) = false;
  // Must come before the raise, since SaveImprove notes CurrentLvl as the level to refund from if
  // the server refuses.
  SaveImprove(index);
  live->CurrentLvl += 1;
  if (live->CurrentLvl >= live->lvmax) live->CanUpdate = false;
  // Requested after the improve event has been sent, so that the levels are asked for behind the
  // raise.
  home_.LoadImproveUnlock();
  home_.HistoryPlayer(ToText(live->CurrentLvl), "10", "Improve" + ToText(live->idImprove));
  ShowResult(*live, before);
  home_.CountTaskProgress(TaskProgressEvent{TaskProgressEvent::Kind::Improvement});
  home_.CheckNotiTask();
  Refresh();
}

void ImproveScroll::SaveImprove(int index) {
  ImproveManager* live = LiveAt(index);
  if (live == nullptr) return;
  const int id = live->idImprove;
  const int before = live->CurrentLvl;
  // The reply arrives later, so the callback keeps the position and the old level, and looks the
  // record up only if it has to refund.
  home_.SendEvent(BackendEvent(events::Improve).SetInt(events::kImproveAttributes[0].name, id),
                  [this, index, before](const BackendReply& reply) {
                    if (!reply.hasErrors) {
                      Log("Improve Guardado");
                      return;
                    }
                    // The level was not raised: the run's price goes back, so that the coins
                    // are not gone while the levels arrive unraised.
                    if (ImproveManager* record = LiveAt(index)) Refund(*record, before);
                  });
}

// Fills three rows: the level change, the first reward and the second reward. `n` is the level
// just reached, so totals are the reward per level times `n`. Besides building the popup it raises
// the player's maximum energy for prize type 4, so it must run once per finished level.
void ImproveScroll::ShowResult(const ImproveManager& live, int before) {
  const int n = before + 1;
  const int p = live.PorcPrize;
  ResultManager result;
  result.Total = home_.Traductor("Mejoras");
  result.Title = home_.Traductor("ImproveEnd");
  const std::string name = home_.Traductor("Improve" + ToText(live.idImprove));
  // The search goes on behind the inserted name, so a name that itself contains the marker cannot
  // loop forever. The 9 is the length of "[Improve]".
  for (std::size_t at = result.Title.find("[Improve]"); at != std::string::npos;
       at = result.Title.find("[Improve]", at + name.size())) {
    result.Title.replace(at, 9, name);
  }
  result.Attr[0] =
      ResultRow{"", "", "+1", ToText(before), ToText(live.CurrentLvl), "Kesu/Empleados/" + live.ImproveImg};
  ResultRow& second = result.Attr[1];
  second.AttrL = "0";
  // With 1.5 points and `n` at 4, the row shows "+1.5%" as the gain and "6%" as the total.
  auto attribute_row = [n](ResultRow& row, int code, float points) {
    row.AttrImg = AttributeSprite(code);
    row.AttrU = "+" + Plain(points) + "%";
    row.AttrA = Plain(points * static_cast<float>(n)) + "%";
    row.AttrL = row.AttrLB = "";
  };
  if (live.typereward1 > 0) attribute_row(second, live.typereward1, live.pointreward1);
  struct Prize {
    const char* picture;
    const char* sign;
    const char* unit;
  };
  static constexpr Prize kPrizes[] = {
      {"Money", "+", "%"},
      {"Exp", "+", "%"},
      {"icono-fans", "+", "%"},
      {"Botones/Energia", "+", ""},
      {"Lesion3", "-", ""},
      {"Botones/Cansancio", "-", ""},
      {"Record_Icons/Train", "-", ""},
      {"Botones/Cansancio", "-", ""},
      {"Swim-cuadro2", "+", "%"},
      {"Cycling-cuadro2", "+", "%"},
      {"Running-cuadro2", "+", "%"},
      {"Gym-cuadro 1", "+", "%"},
      {"Botones/+-Suplementos", "+", ""},
      {"Tienda/PEquip4", "+", ""},
  };
  // Prizetype counts from 1 and the table has 14 entries in that order. A prize in this range
  // overwrites the attribute written to the same row above.
  if (live.Prizetype >= 1 && live.Prizetype <= 14) {
    const Prize& prize = kPrizes[live.Prizetype - 1];
    second.AttrImg = std::string("Kesu/") + prize.picture;
    second.AttrL = second.AttrLB = "";
    double gain = p;
    double total = static_cast<double>(p) * n;
    // This type counts in halves: with `p` at 3 and `n` at 4 the gain is 1.5 and the total is 6.
    if (live.Prizetype == 5) {
      gain = p * 0.5;
      total = p * 0.5 * n;
    } else if (live.Prizetype == 6 && live.idImprove == kTenthsTirednessImprovement) {
      // An integer division, so only whole units count: 20 gives a gain of 2, and a total of 6 at
      // level 3.
      gain = p / 10;
      total = static_cast<double>(p / 10) * n;
    }
    second.AttrU = prize.sign + Plain(gain) + prize.unit;
    second.AttrA = Plain(total) + prize.unit;
    // The maximum itself is raised here and shown in place of the total: 100 with a prize of 5
    // becomes 105, and the energy line is redrawn to match.
    if (live.Prizetype == 4) {
      const std::int64_t most = ParseLong(home_.player.lvMaxEnergy) + p;
      home_.player.lvMaxEnergy = ToText(most);
      second.AttrA = ToText(most);
      home_.ShowEnergyLine();
    } else if (live.Prizetype == 8) {
      second.AttrA = Plain(total) + " x " + home_.Traductor("Entrenos") + " Spa";
    }
  }
  // For this improvement the whole second row is replaced, whatever reward or prize was written to
  // it before.
  if (live.idImprove == kParallelTrainingsImprovement) {
    second = ResultRow{"", ToText(n) + " " + home_.Traductor("Entrenos"), "+1", "", "", "Kesu/Record_Icons/Train"};
    home_.CheckTuto("10");
  }
  ResultRow& third = result.Attr[2];
  third.AttrL = "0";
  if (live.typereward2 > 0) attribute_row(third, live.typereward2, live.pointreward2);
  for (ResultRow& row : result.JAttr) row.AttrL = "0";
  result.JExp = "0";
  result.Type = 2;
  result.id = live.idImprove;
  home_.ShowResult(result);
}

void ImproveScroll::MoreInfo(const ImproveManager& row) {
  home_.ClickFX();
  // The chosen improvement is stored before the table is asked to rebuild, so it is in place by
  // then. It is a copy and does not follow later changes of the live record.
  home_.training.ImproveMan = std::make_shared<ImproveManager>(row);
  SetPlainText(home_.training.ImproveInfoTitle, row.titulo);
  SetSprite(home_.training.ImproveInfoImg, "Kesu/Empleados/" + row.ImproveImg);
  home_.OpenPanel("ImproveInfoPanel");
  SetKeyedText(home_, "NyRTextII", "Beneficios");
  SetKeyedText(home_, "PosTextII", "Nivel");
  SetKeyedText(home_, "PosTextII1", "Estadisticas");
  if (home_.training.improveInfo != nullptr) home_.training.improveInfo->OnItemCountChangeRequested(0);
}

// Ticks are stopped first because the time they hold is out of date after a pause;
// ComprobarPendientes works out the remaining time afresh. The flag is cleared last, so the
// immediate resume happens once.
void ImproveScroll::OnForeground() {
  StopTicks();
  if (!home_.flags.dontload3) return;
  for (std::size_t i = 0; i < home_.catalogues.ImproveAData.size(); ++i) ComprobarPendientes(static_cast<int>(i));
  Refresh();
  home_.flags.dontload3 = false;
}

void ImproveScroll::SendEndNotifications() {
  const auto& records = home_.catalogues.ImproveAData;
  const std::int32_t count = home_.catalogues.improveCounter;
  if (count < 1 || static_cast<std::size_t>(count) != records.size()) return;
  for (std::size_t i = 0; i < records.size(); ++i) {
    ImproveManager& record = *records[i];
    // A filled notiid means the run already has its notification. Cancel empties it, so that a
    // later run can get one of its own.
    if (!record.isStart || !record.notiid.empty()) continue;
    SendEndNotification(home_, kImprovementTimer, record, record.idImprove, static_cast<int>(i), 1);
  }
  home_.prefs().Save();
}

void TrainingUI::LoadImproveUnlock() {
  HomeUI& home = this->home();
  home.SendEvent(BackendEvent(events::LoadImprove), ErrorReaction::NoConnectionMessage,
                 [&home](const ScriptData& data) {
                   // A reply without the object empties the cache, yet loadimprove is still set,
                   // so rows take RefreshUnlock's path for missing levels. The text after the
                   // request is written at once, without waiting for the reply.
                   home.caches.ImproveUnlock = data.GetObject(doc_keys::Improve);
                   if (home.caches.ImproveUnlock) ApplyLevelsDocument(home);
                   home.flags.loadimprove = true;
                 });
  SetText(home, "SimTrainText", ToText(training.activetrains) + "/" + ToText(training.SimTrain));
}

void BuildImprovementScreen(HomeUI& home) {
  GameObject* upgrade = home.progression.UpgradePanel;
  if (upgrade == nullptr) return;
  for (int tab = 1; tab <= 3; ++tab) {
    // The handler captures `tab` by value, since it runs long after the loop variable is gone.
    Button& button =
        AddButton(*upgrade, "ImproveTab" + ToText(tab),
                  home.ButtonAction([tab](HomeUI& h) { h.ChangeImproveTab(tab); }), "Kesu/Tabs/Fondo-TabInactiva");
    AddKeyedText(button.gameObject(), "Text", home, tab == 1 ? "Mejoras" : tab == 2 ? "Equipo" : "MejorasClub");
  }
  GameObject& all = upgrade->AddChild("AllImprovesPanel");
  all.localPosition.x = -kOffScreenDistance;
  RecycledListView& list_view = AddListObject<RecycledListView>(
      all, "ImproveScroll", "ImproveRow",
      {"TrialsTitlePanel/Text", "DecripPanel/DescripText", "TimeText", "StartPanel/LevelButton/LvText",
       "StartPanel/NextText", "SliderPanel/Text"},
      {"Image", "StartPanel/Money"}, {"StartPanel/Button", "InfoButton", "CanButton", "SliderLv"});
  home.training.improveScroll = std::make_unique<ImproveScroll>(home, list_view);
  // The row prefab is assigned before Start, so that the list has it when it begins.
  home.training.improveScroll->Parameters.ItemPrefab = list_view.gameObject().FindChild("ImproveRow");
  home.training.improveScroll->Start();

  GameObject& equipment = upgrade->AddChild("EquipmentPanel");
  equipment.localPosition.x = -kOffScreenDistance;
  AddText(equipment, "InvEAlm");

  // The level table of the information panel.
  if (GameObject* info = home.progression.ImproveInfoPanel) {
    // These views and the table exist only when the information panel does, which is why MoreInfo
    // checks improveInfo before using it.
    home.training.ImproveInfoTitle = &AddText(*info, "ImproveInfoTitle");
    home.training.ImproveInfoImg = &AddImage(*info, "ImproveInfoImg");
    for (const char* caption : {"NyRTextII", "PosTextII", "PosTextII1"}) AddText(*info, caption);
    GameObject& content = info->AddChild("ImproveInfoContentPanel");
    RecycledListView& table = AddListObject<RecycledListView>(
        content, "OneInfoScroll", "OInfoRow", {"TimeText", "Pos", "Stat1", "Stat2", "Stat3", "Stat4", "Stat5", "Stat6"},
        {"PosImg", "ImgStat1", "ImgStat2", "ImgStat3", "ImgStat4", "ImgStat5", "ImgStat6"}, {});
    home.training.improveInfo = std::make_unique<OneInfoScroll>(home, table);
    home.training.improveInfo->Parameters.ItemPrefab = table.gameObject().FindChild("OInfoRow");
    home.training.improveInfo->Start();
  }
}

}  // namespace tri
