/*
 * Builds the task screen and runs its two lists, one for tasks (daily or other) and one for
 * achievements. ShowContent reveals the panel of a menu and asks its list to rebuild; the list
 * then reads the preferences store, makes one model per row and draws the rows from them. A claim
 * hands the store and the row's number to a claim function, grants the prizes it returns through
 * getTypeVal, shows them on the level panel and rebuilds the list. An empty prize list means there
 * was nothing to claim, and the claim ends there. The handover's TypeTask decides which task rows
 * are built, so it has to be right by the time the list fetches.
 */
#include "home/task_lists.h"

#include <utility>

#include "core/home_ui.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"

namespace tri {

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
constexpr const char* kRandomPrizeSprite = "Kesu/Tienda/Filtros/Azar";
constexpr std::size_t kPrizeGridRows = 5;

void SetColor(Image* image, const Color& color) {
  if (image != nullptr) image->color = color;
}

int GameDay(const HomeUI& home) { return DayOfMonth(home.GameDate()); }

// The icon of a pair, or none for an amount of "0".
std::string PrizeIcon(HomeUI& home, const PrizePair& prize) {
  return prize.amount == "0" ? std::string() : home.GetItemImg(prize.code, prize.amount);
}

// One prize on the small layout of the level panel: slot 1 is the second item place, slot 2 the
// first, slot 3 the gems' place.
void ChangeImg(HomeUI& home, const PrizePair& prize, int slot) {
  // A code of "0" leaves the place as it is, which is hidden if OpenSmallPrizePanel ran first.
  // That call must therefore come before this one.
  if (prize.code == "0") return;
  LevelUpWidgets& w = home.progression.levelUp;
  Text* text = nullptr;
  Image* image = nullptr;
  switch (slot) {
    case 1:
      text = w.LvItem2Text;
      image = w.LvItem2Img;
      break;
    case 2:
      text = w.LvItem1Text;
      image = w.LvItem1Img;
      break;
    case 3:
      text = w.LvGemText;
      image = w.LvGemImg;
      break;
    default:
      return;
  }
  // An amount that is not a number is shown as "x0"; this affects the display only, not the grant.
  const double amount = static_cast<double>(TryParseInt(prize.amount).value_or(0));
  SetText(text, "x" + home.FormatN(amount, 0));
  SetSprite(image, home.GetRoute(prize.code));
  Show(text, true);
  Show(image, true);
}

// The level panel's small layout, emptied, under a title; the claims then fill its places.
void OpenSmallPrizePanel(HomeUI& home, std::string_view title_key) {
  LevelUpWidgets& w = home.progression.levelUp;
  SetText(w.LvUpText, home.Traductor(title_key));
  // ChangeImg only reveals the places it fills, so without this the prizes of an earlier claim
  // would stay in sight. It has no slot for the energy place, which stays hidden for these claims.
  Show(w.LvItem1Img, false);
  Show(w.LvItem1Text, false);
  Show(w.LvItem2Img, false);
  Show(w.LvItem2Text, false);
  Show(w.LvGemImg, false);
  Show(w.LvGemText, false);
  Show(w.LvEnergyImg, false);
  Show(w.LvEnergyText, false);
  // The large grid and the small layout share the level panel and take turns; ShowPrizeGrid
  // switches them the other way round.
  Show(w.BigPrizePanel, false);
  Show(w.PrizePanel, true);
}

void ShowSmallPrizePanel(HomeUI& home) {
  LevelUpWidgets& w = home.progression.levelUp;
  // Called after the places are filled, so the level panel is not opened with an empty layout.
  Show(w.LvNewTrainPanel, false);
  Show(w.LvlPanel, true);
}

void ShowItemBadgeIfGranted(HomeUI& home) {
  // getTypeVal sets this flag when an item is granted. The task claims clear it before granting,
  // so that an earlier prize does not raise the badge.
  if (home.feature.isItem) Show(home.progression.header.NotiItem, true);
}

// Whether the player may be set a trial as the target of kind 11: trials of prestige 1 always,
// others once the player's unlocked trials are known and this one is among them.
bool TrialEligible(const HomeUI& home, const TrialManager& trial) {
  if (static_cast<int>(trial.prestige) == 1) return true;
  if (!home.caches.TrialUnlock) return false;
  // A trial with an Unlock text of its own is decided by that text, and only "1" counts as
  // unlocked. Without one, the player's unlock data must hold its key, for example "Unlock12" for
  // trial 12.
  if (trial.Unlock.empty()) return home.caches.TrialUnlock->Has("Unlock" + ToText(trial.idTrial));
  return trial.Unlock == "1";
}

TrialTimeRecord TimeRecordOf(const TrialManager& t) {
  // The trial keeps its three legs in flat fields: no prefix for the first, p2 and p3 for the
  // others. Here they become an array that can be walked by index. All three are copied, whatever
  // part says.
  TrialTimeRecord r;
  r.part = t.part;
  r.legs[0] = {{t.datafor1, t.datafor2, t.datafor3, t.datafor4, t.datafor5},
               {t.porcfor1, t.porcfor2, t.porcfor3, t.porcfor4, t.porcfor5},
               t.mediatime,
               t.factor};
  r.legs[1] = {{t.p2datafor1, t.p2datafor2, t.p2datafor3, t.p2datafor4, t.p2datafor5},
               {t.p2porcfor1, t.p2porcfor2, t.p2porcfor3, t.p2porcfor4, t.p2porcfor5},
               t.p2mediatime,
               t.p2factor};
  r.legs[2] = {{t.p3datafor1, t.p3datafor2, t.p3datafor3, t.p3datafor4, t.p3datafor5},
               {t.p3porcfor1, t.p3porcfor2, t.p3porcfor3, t.p3porcfor4, t.p3porcfor5},
               t.p3mediatime,
               t.p3factor};
  return r;
}

}  // namespace

// --- TasksScroll ---------------------------------------------------------------------------------

void PrizeRowViews::CollectViews() {
  // These eight names are the ones both row templates of BuildTaskScreen contain, which is why
  // both view holders start with this call. Renaming a child there means renaming it here.
  TitleText = Find<Text>("TitleText");
  BackgroundImage = Find<Image>("BackgroundImage");
  Prize1Text = Find<Text>("Prize1Text");
  Prize1Image = Find<Image>("Prize1Image");
  Prize2Text = Find<Text>("Prize2Text");
  Prize2Image = Find<Image>("Prize2Image");
  CountText = Find<Text>("CountText");
  ClaimButton = Find<Button>("ClaimButton");
}

void MyItemViewsHolderTasks::CollectViews() {
  PrizeRowViews::CollectViews();
  SubTitleText = Find<Text>("SubTitleText");
}

TasksScroll::TasksScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::FirstRow), home_(home) {}

void TasksScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  // The type is read when the fetch runs, one frame after the rebuild was requested, and not at
  // the request itself.
  if (home_.handover.TypeTask == kDailyTaskRow) {
    BuildDailyRows();
  } else {
    BuildOtherTaskRows();
  }
  onDone();
}

TrialTarget TasksScroll::DrawTrialTarget() {
  std::vector<std::int64_t> eligible;
  for (const auto& trial : home_.catalogues.TrialAData) {
    // Empty catalogue entries are skipped. What is collected is the trial's id, by which its data
    // are looked up again after the draw.
    if (trial != nullptr && TrialEligible(home_, *trial)) eligible.push_back(trial->idTrial);
  }
  RandomSource& random = home_.engine().random();
  TrialTarget target;
  target.id = tri::getTrial(eligible, random);
  const TrialTimeRecord record = TimeRecordOf(*home_.getTrial(static_cast<int>(target.id)));
  // The target time is worked out from the trial's own record and a fresh random number, so the
  // same trial can ask for a different time when it is drawn again.
  target.seconds = calctime(record, random.Range(50, 74), [this](int index) { return home_.ValFormula(index, 0, 0); });
  return target;
}

void TasksScroll::BuildOtherTaskRows() {
  PrefsStore& prefs = home_.prefs();
  // The slots are filled before they are read below. The draw is handed over as a function, so a
  // trial is only drawn if the filling asks for one.
  FillOtherTaskSlots(prefs, home_.engine().random(), [this] { return DrawTrialTarget(); });
  results.clear();
  for (int s = 0; s < keys::kTaskSlots; ++s) {
    const std::int64_t kind = ReadKey(prefs, keys::Task(s));
    auto row = std::make_shared<TasksManager>();
    // The row keeps its slot number, because the drawing and the claim use it to find the slot's
    // keys in the store.
    row->index = s;
    row->IdTasks = ToText(kind);
    row->max = static_cast<int>(TaskTarget(kind));
    row->time = ReadKey(prefs, keys::TTask(s));
    row->idtrial = static_cast<int>(ReadKey(prefs, keys::ITTask(s)));
    row->tasktype = kOtherTaskRow;
    results.push_back(std::move(row));
  }
  totalitems = static_cast<int>(results.size());
}

void TasksScroll::BuildDailyRows() {
  results.clear();
  for (int n : DailyRows(GameDay(home_))) {
    auto row = std::make_shared<TasksManager>();
    // This is the task's number and not its place in the list. The state key and the claim go by
    // it, and number 0 is the chest.
    row->index = n;
    row->IdTasks = ToText(n);
    row->tasktype = kDailyTaskRow;
    results.push_back(std::move(row));
  }
  totalitems = static_cast<int>(results.size());
}

void TasksScroll::ConnectRow(MyItemViewsHolderTasks& row) {
  if (row.ClaimButton == nullptr) return;
  // The handler is attached once, while the row shows different models as it is reused, so the
  // model is looked up at the click. It is passed as a copy because the claim rebuilds the list,
  // which may drop the model while the claim still needs it.
  row.ClaimButton->onClick.Add([this, &row] {
    if (const TasksManager* model = ModelAt(row.ItemIndex)) ClaimTask(TasksManager(*model));
  });
}

void TasksScroll::UpdateViewsHolder(MyItemViewsHolderTasks& row, TasksManager& model) {
  // Rows are reused, so what an earlier task changed is set back first: a daily task hides the
  // second prize, and a finished or claimable one colours the background.
  Show(row.Prize2Text, true);
  Show(row.Prize2Image, true);
  SetColor(row.BackgroundImage, kWhite);
  if (row.ClaimButton != nullptr) row.ClaimButton->interactable = true;
  if (model.tasktype == kOtherTaskRow) {
    ShowOtherTaskRow(row, model);
  } else {
    ShowDailyRow(row, model);
  }
}

void TasksScroll::ShowOtherTaskRow(MyItemViewsHolderTasks& row, const TasksManager& model) {
  const PrefsStore& prefs = home_.prefs();
  const int s = model.index;
  // A text that is not a number becomes kind 0.
  const std::int64_t kind = TryParseLong(model.IdTasks).value_or(0);
  std::string title = home_.Traductor("Task" + ToText(kind));
  std::string subtitle;
  // Kind 11 asks for a trial within a time, so its texts have gaps: the title takes the name of
  // the slot's trial and the subtitle the time stored for the slot.
  if (kind == 11) {
    const int trial = home_.getTrial(static_cast<int>(ReadKey(prefs, keys::ITTask(s))))->idTrial;
    // A slot without a trial (none could be drawn) names none; the next build draws it again.
    title = ReplaceAll(title, "[Trial]", trial != 0 ? home_.Traductor("Trial" + ToText(trial)) : std::string());
    subtitle = ReplaceAll(home_.Traductor("STask11"), "[Time]", home_.SecondToHMS(ReadKey(prefs, keys::TTask(s))));
  }
  SetText(row.TitleText, std::move(title));
  SetText(row.SubTitleText, std::move(subtitle));
  const std::int64_t counter = ReadKey(prefs, keys::CTask(s));
  const std::int64_t target = TaskTarget(kind);
  SetText(row.CountText, ToText(counter) + "/" + ToText(target));
  // The kind is tested as well as the counter, so a slot without a valid kind is not claimable
  // whatever its numbers say. With a target of 5, a counter of 5 shows the button and 4 does not.
  const bool complete = ValidTaskKind(kind) && counter >= target;
  Show(row.ClaimButton, complete);
  if (complete) SetColor(row.BackgroundImage, kRed);
  const auto prizes = OtherTaskPrizes(kind);
  // Amounts in the player's marks, as the achievements beside them show theirs.
  SetText(row.Prize1Text, home_.FormatAmount(prizes[0].amount, "0"));
  SetText(row.Prize2Text, home_.FormatAmount(prizes[1].amount, "0"));
  // Both prize entries are read for an invalid kind too; only their icons are left out.
  SetSprite(row.Prize1Image, ValidTaskKind(kind) ? PrizeIcon(home_, prizes[0]) : std::string());
  SetSprite(row.Prize2Image, ValidTaskKind(kind) ? PrizeIcon(home_, prizes[1]) : std::string());
}

void TasksScroll::ShowDailyRow(MyItemViewsHolderTasks& row, const TasksManager& model) {
  const PrefsStore& prefs = home_.prefs();
  const int n = model.index;
  const int day = GameDay(home_);
  SetText(row.TitleText, home_.Traductor("DTask" + ToText(n)));
  // The prize cannot be named yet: the claim is given the random source and settles it then.
  // Question marks and a neutral picture stand in its place.
  SetText(row.Prize1Text, "?");
  SetText(row.Prize2Text, "?");
  SetSprite(row.Prize1Image, kRandomPrizeSprite);
  SetSprite(row.Prize2Image, kRandomPrizeSprite);
  SetText(row.SubTitleText, "");
  if (n == 0) {
    const ChestCount chest = CountChest(prefs, day);
    SetText(row.CountText, ToText(chest.done) + "/" + ToText(chest.total));
  } else {
    SetText(row.CountText, "");
    // A task pays one prize, the chest two.
    Show(row.Prize2Text, false);
    Show(row.Prize2Image, false);
  }
  // The button and the colour are decided separately. DailyRowClaimable settles the button, while
  // the stored state gives red for 1 and green with the finished text for 2; other states keep the
  // white set by UpdateViewsHolder.
  Show(row.ClaimButton, DailyRowClaimable(prefs, n, day));
  const std::int32_t state = ReadKey(prefs, keys::DTask(n));
  if (state == 1) SetColor(row.BackgroundImage, kRed);
  if (state == 2) {
    SetColor(row.BackgroundImage, kGreen);
    SetText(row.SubTitleText, home_.Traductor("Finalizado"));
  }
}

void TasksScroll::ClaimTask(const TasksManager& row) {
  if (row.tasktype == kOtherTaskRow) {
    ClaimOtherTask(row);
  } else {
    ClaimDaily(row);
  }
}

void TasksScroll::ClaimDaily(const TasksManager& row) {
  // Asked before the flag or the prizes are touched, so a refusal leaves the task to be claimed
  // later.
  if (!home_.CheckUse()) return;
  home_.feature.isItem = false;
  const std::vector<PrizePair> prizes = ClaimDailyTask(home_.prefs(), home_.engine().random(), row.index);
  if (prizes.empty()) return;
  GivePrize(prizes);
  // The rebuild comes after the claim, so the claimed row is drawn from its new state in the
  // store.
  OnItemCountChangeRequested(0);
  home_.CheckNotiTask();
  home_.ChangeTask(3);
  ShowItemBadgeIfGranted(home_);
}

void TasksScroll::ClaimAllTask() {
  if (!home_.CheckUse()) return;
  home_.feature.isItem = false;
  // The prizes of all claimed tasks come back as one list, so they share a single popup and a
  // single rebuild. The list stays in itemsL after the call.
  itemsL = ClaimAllDailyTasks(home_.prefs(), home_.engine().random());
  if (itemsL.empty()) return;
  GivePrize(itemsL);
  OnItemCountChangeRequested(0);
  home_.CheckNotiTask();
  home_.ChangeTask(3);
  ShowItemBadgeIfGranted(home_);
}

void TasksScroll::ClaimOtherTask(const TasksManager& row) {
  home_.feature.isItem = false;
  // The qualifier is needed: inside the class the plain name means this method, which hides the
  // function of the same name in the namespace.
  const std::vector<PrizePair> prizes = tri::ClaimOtherTask(home_.prefs(), row.index);
  if (prizes.empty()) return;
  // Prizes are granted from the list itself and not from what the panel shows, so a missing widget
  // does not affect the grant.
  for (const PrizePair& prize : prizes) home_.getTypeVal(prize.code, prize.amount);
  OpenSmallPrizePanel(home_, "FTask");
  // Both entries are read by index, so a list that is not empty must hold at least two pairs.
  ChangeImg(home_, prizes[0], 1);
  ChangeImg(home_, prizes[1], 2);
  ShowSmallPrizePanel(home_);
  OnItemCountChangeRequested(0);
  home_.CheckNotiTask();
  ShowItemBadgeIfGranted(home_);
}

void TasksScroll::GivePrize(const std::vector<PrizePair>& pairs) {
  PrizeRows rows(kPrizeGridRows);
  std::size_t next = 0;
  for (const PrizePair& pair : pairs) {
    home_.getTypeVal(pair.code, pair.amount);
    // An amount of "0" takes no row, so the shown prizes stay packed at the front. The popup has
    // five rows; a sixth prize is granted by the line above but gets no row.
    if (pair.amount != "0" && next < rows.size()) rows[next++] = PrizeRow{PrizeIcon(home_, pair), pair.amount};
  }
  ShowPrizeGrid(home_, home_.Traductor("FTask"), std::move(rows));
  ShowItemBadgeIfGranted(home_);
}

// --- LogrosScroll --------------------------------------------------------------------------------

void MyItemViewsHolderLogros::CollectViews() {
  PrizeRowViews::CollectViews();
  LvImg = FindObject("LvImg");
  LevelText = Find<Text>("LevelText");
  ResetButton = FindObject("ResetButton");
}

LogrosScroll::LogrosScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::FirstRow), home_(home) {}

void LogrosScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  const PrefsStore& prefs = home_.prefs();
  results.clear();
  for (int i : AchievementOrder(prefs)) {
    auto row = std::make_shared<LogrosManager>();
    // The index is the achievement's number, not its place in the list, because AchievementOrder
    // sets the order of the rows.
    row->index = i;
    row->IdLogros = ToText(i);
    row->max = AchievementTarget(prefs, i);
    // The field called time carries the achievement's level here, and UpdateViewsHolder reads it
    // back as such.
    row->time = ClampedLevel(i, ReadKey(prefs, keys::lvlLogro(i)));
    results.push_back(std::move(row));
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

void LogrosScroll::ConnectRow(MyItemViewsHolderLogros& row) {
  if (row.ClaimButton == nullptr) return;
  row.ClaimButton->onClick.Add([this, &row] {
    // The model is found at the click and copied, since the claim starts a rebuild of this list.
    if (const LogrosManager* model = ModelAt(row.ItemIndex)) ClaimTask(LogrosManager(*model));
  });
}

void LogrosScroll::UpdateViewsHolder(MyItemViewsHolderLogros& row, LogrosManager& model) {
  const PrefsStore& prefs = home_.prefs();
  const int i = model.index;
  const int level = model.time;
  Show(row.LvImg, false);
  Show(row.ResetButton, false);
  if (row.ClaimButton != nullptr) row.ClaimButton->interactable = true;
  const std::int64_t counter = ReadKey(prefs, keys::EndLogros(i));
  const std::string target = home_.FormatN(static_cast<double>(model.max), 0);
  // Achievement 10 takes the title "Logro0" and 11 takes "Logro1", both with the season word added
  // at the end.
  const bool season = i == 10 || i == 11;
  // The season achievements share the titles of the all-time ones they count again.
  const std::string title_key = "Logro" + ToText(season ? i - 10 : i);
  const std::string season_mark = season ? " " + home_.Traductor("Temporada") : std::string();

  // Tested before the level limit, so this achievement never reaches the branch for the top level.
  // Its level is shown in the title without "/12", and its prize display is fixed: 500 of code 36
  // and no second prize.
  if (i == kVideoAchievement) {
    SetSprite(row.Prize1Image, home_.GetRoute("36"));
    Show(row.Prize1Image, true);
    SetText(row.Prize1Text, "500");
    Show(row.Prize2Image, false);
    SetText(row.Prize2Text, "");
    SetText(row.LevelText, "");
    SetText(row.TitleText, ReplaceAll(home_.Traductor(title_key), "[Count]", target) + "\n" + home_.Traductor("Nivel") +
                               " " + ToText(level));
  } else if (level < kLogrosLevels) {
    // The prizes are those of the level the row shows, so level 3 reads "3/12" beside the prizes
    // for level 3. Two pairs are expected, as both are read by index.
    const std::vector<PrizePair> prizes = AchievementPrizes(i, level);
    SetSprite(row.Prize1Image, home_.GetRoute(prizes[0].code));
    SetSprite(row.Prize2Image, home_.GetRoute(prizes[1].code));
    Show(row.Prize1Image, true);
    Show(row.Prize2Image, true);
    SetText(row.Prize1Text, home_.FormatAmount(prizes[0].amount, "0"));
    SetText(row.Prize2Text, home_.FormatAmount(prizes[1].amount, "0"));
    SetText(row.LevelText, home_.Traductor("Nivel") + ": " + ToText(level) + "/12");
    SetText(row.TitleText, ReplaceAll(home_.Traductor(title_key), "[Count]", target) + season_mark);
  } else {
    // At the top level the row offers nothing more. It returns before the general end of the
    // method, which would show the button again if the counter had reached the target.
    Show(row.Prize1Image, false);
    Show(row.Prize2Image, false);
    Show(row.ClaimButton, false);
    SetText(row.Prize1Text, "");
    SetText(row.Prize2Text, "");
    SetText(row.CountText, home_.Traductor("Max"));
    SetText(row.LevelText, home_.Traductor("Nivel") + ": 12/12");
    SetText(row.TitleText, ReplaceAll(home_.Traductor(title_key), "[Count]", "") + season_mark);
    SetColor(row.BackgroundImage, kWhite);
    return;
  }
  // Reaching the target exactly is enough: with a target of 100, a counter of 100 shows the button
  // and 99 does not. The colour is set either way, because the row may still be red from another
  // achievement.
  const bool claimable = counter >= model.max;
  SetText(row.CountText, home_.FormatN(static_cast<double>(counter), 0) + " / " + target);
  Show(row.ClaimButton, claimable);
  SetColor(row.BackgroundImage, claimable ? kRed : kWhite);
}

void LogrosScroll::ClaimTask(const LogrosManager& row) {
  // Only the achievement's number is passed, not the level the row shows, so the prizes do not
  // depend on what the row was drawn with.
  const std::vector<PrizePair> prizes = ClaimAchievement(home_.prefs(), row.index);
  if (prizes.empty()) return;
  OpenSmallPrizePanel(home_, "FLogro");
  for (std::size_t k = 0; k < prizes.size(); ++k) {
    home_.getTypeVal(prizes[k].code, prizes[k].amount);
    // The first prize goes to slot 1, the second to slot 2 and a third to the gems' place.
    // ChangeImg ignores higher slots, so a further prize would be granted without being shown.
    ChangeImg(home_, prizes[k], static_cast<int>(k) + 1);
  }
  ShowSmallPrizePanel(home_);
  OnItemCountChangeRequested(0);
  home_.CheckNotiTask();
}

// --- The screen ----------------------------------------------------------------------------------

namespace {

// A list object with its scroll view, content and hidden row template; `parts` are the row's
// texts, `images` its images.
GameObject& AddList(GameObject& parent, const std::string& name, const std::string& row_name,
                    std::initializer_list<const char*> texts, std::initializer_list<const char*> images,
                    std::initializer_list<const char*> buttons) {
  GameObject& list = parent.AddChild(name);
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  GameObject& row = list.AddChild(row_name);
  row.SetActive(false);
  // The background is part of every row; the other children come from the caller, and their names
  // must be the ones the row's CollectViews searches.
  row.AddChild("BackgroundImage").AddComponent<Image>();
  for (const char* text : texts) row.AddChild(text).AddComponent<Text>();
  for (const char* image : images) row.AddChild(image).AddComponent<Image>();
  for (const char* button : buttons) row.AddChild(button).AddComponent<Button>();
  return list;
}

}  // namespace

void TaskScreen::SetOpen(bool open) { gameObject().SetActive(open); }

void TaskScreen::MarkTab(int tab) {
  // All tabs are set back first, so at most one stands out afterwards. A number outside 1 to 3
  // leaves none chosen.
  for (Image* image : tabs_) {
    if (image == nullptr) continue;
    image->sprite = "Kesu/Tabs/Fondo-TabInactiva";
    image->gameObject().localPosition.y = 0;
  }
  if (tab < 1 || tab > 3) return;
  if (Image* chosen = tabs_[static_cast<std::size_t>(tab - 1)]) {
    chosen->sprite = "Kesu/Tabs/Fondo-TabActiva";
    chosen->gameObject().localPosition.y = 3;  // the chosen tab stands out above the others
  }
}

void TaskScreen::ShowContent(int menu, bool claim_all, bool can_reset) {
  // Everything is hidden first, so a menu only names the parts it needs, and an unknown menu
  // leaves the screen without content.
  for (GameObject* part : {content_, logrosPanel_, reset_, claimAll_}) {
    if (part != nullptr) part->SetActive(false);
  }
  auto show = [](GameObject* part) {
    if (part != nullptr) part->SetActive(true);
  };
  switch (menu) {
    case 3:
      // Menus 3 and 1 show the same panel and the same list; they differ here only in the extra
      // button, claim-all for 3 and reset for 1.
      if (claim_all) show(claimAll_);
      show(content_);
      if (tasks_ != nullptr) tasks_->OnItemCountChangeRequested(0);
      break;
    case 2:
      show(logrosPanel_);
      if (logros_ != nullptr) logros_->OnItemCountChangeRequested(0);
      break;
    case 1:
      show(content_);
      if (tasks_ != nullptr) tasks_->OnItemCountChangeRequested(0);
      if (can_reset) show(reset_);
      break;
    default:
      break;
  }
}

TaskScreen& BuildTaskScreen(GameObject& parent, HomeUI& home) {
  GameObject& panel = parent.AddChild("MainTaskPanel");
  // The screen is a component of this panel, so SetOpen switches this same object on and off.
  panel.SetActive(false);
  TaskScreen& screen = panel.AddComponent<TaskScreen>();

  const char* tab_badges[] = {"NotImageTask", "NotImageLogros", "NotImageDTask"};
  for (int tab = 1; tab <= 3; ++tab) {
    const std::string name = "TaskTab" + ToText(tab);
    // The tab number is captured by value, because the loop is long over when the button is
    // pressed.
    Button& button = AddButton(panel, name, home.ButtonAction([tab](HomeUI& h) { h.ChangeTaskTab(tab); }));
    GameObject& image = button.gameObject().AddChild(name + "Img");
    screen.tabs_[static_cast<std::size_t>(tab - 1)] = &image.AddComponent<Image>("Kesu/Tabs/Fondo-TabInactiva");
    AddBadge(button.gameObject(), tab_badges[tab - 1]);
  }
  AddButton(panel, "MainTaskPanelCloseButton", home.ButtonAction(&HomeUI::closetask));

  GameObject& content = panel.AddChild("TaskContentPanel");
  screen.content_ = &content;
  GameObject& tasks =
      AddList(content, "TasksScroll", "TaskRow", {"TitleText", "SubTitleText", "Prize1Text", "Prize2Text", "CountText"},
              {"Prize1Image", "Prize2Image"}, {"ClaimButton"});
  // The screen owns both lists, while their views are components of the list objects. The button
  // handlers inside the rows point back to these lists.
  screen.tasks_ = std::make_unique<TasksScroll>(home, tasks.AddComponent<RecycledListView>());
  screen.tasks_->Parameters.ItemPrefab = tasks.FindChild("TaskRow");

  GameObject& logros_panel = panel.AddChild("LogrosPanel");
  logros_panel.SetActive(false);
  screen.logrosPanel_ = &logros_panel;
  GameObject& logros = AddList(logros_panel, "LogrosScroll", "LogroRow",
                               {"TitleText", "Prize1Text", "Prize2Text", "CountText", "LevelText"},
                               {"LvImg", "Prize1Image", "Prize2Image"}, {"ClaimButton", "ResetButton"});
  screen.logros_ = std::make_unique<LogrosScroll>(home, logros.AddComponent<RecycledListView>());
  screen.logros_->Parameters.ItemPrefab = logros.FindChild("LogroRow");

  Button& claim_all = AddButton(panel, "ClaimAllTask", home.ButtonAction([](HomeUI& h) {
    // The list is reached through the progression state when the button is pressed, so taskScreen
    // must be set by then; this function sets it before it returns.
    if (TasksScroll* list = h.progression.taskScreen->tasks()) list->ClaimAllTask();
  }));
  claim_all.gameObject().SetActive(false);
  screen.claimAll_ = &claim_all.gameObject();
  Button& reset = AddButton(panel, "ResetAllTask", home.ButtonAction(&HomeUI::WResetTask));
  reset.gameObject().SetActive(false);
  screen.reset_ = &reset.gameObject();

  // The lists start only now that both have their row templates in ItemPrefab.
  screen.tasks_->Start();
  screen.logros_->Start();
  home.progression.taskScreen = &screen;

  // The button that opens the screen sits on the home panel and not on this one, which is closed
  // at first. Without a home panel the button is left out and the screen is still built.
  if (GameObject* home_panel = home.scene.HomePanel) {
    AddButton(*home_panel, "TaskButton", home.ButtonAction(&HomeUI::opentask));
  }
  return screen;
}

}  // namespace tri
