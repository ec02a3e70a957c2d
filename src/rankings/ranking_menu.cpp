/*
 * Turns the current tab and age filter into a fixed list of menu rows and runs the action behind
 * each row's two buttons. Constant tables hold the rows: TabRows picks one, BuildRows copies it
 * into row models, and UpdateViewsHolder draws them. A click goes the other way: LoadRank maps the
 * model's tab and code to an opener on HomeUI, while LoadTable uses tab, filter and position to
 * find the prize table. Row positions are therefore part of the logic, and reordering a table
 * changes more than the display.
 */
#include "rankings/ranking_menu.h"

#include <array>
#include <span>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/replace.h"
#include "rankings/prize_tables.h"

namespace tri {
namespace {

// One row of a menu table: its title key, action code, argument, icons and prize table kind
// (0 for none).
struct MenuRowSpec {
  const char* key;
  // Means something only together with the tab: LoadRank switches on tab * 10 + code, so a code
  // has to stay a single digit. Tab 2 with code 7 gives 27.
  int code;
  // Goes to the opener in tabs 1, 3 and most of tab 4; in tab 2 most openers just learn whether it
  // is 1.
  int arg;
  const char* image;
  const char* image2;
  // Any nonzero value also makes the row's table button visible.
  int table;
};

constexpr const char* kGold = "Kesu/Botones/Oro-Trofeo-2";
constexpr const char* kSilver = "Kesu/Botones/Plata-Trofeo-2";
constexpr const char* kBronze = "Kesu/Botones/Bronce-Trofeo 2";
constexpr const char* kClub2 = "Kesu/Ranks/Icono-Club2";
constexpr const char* kClub = "Kesu/Ranks/Icono-Club";
constexpr const char* kEvent = "Kesu/Record_Icons/Event";
constexpr const char* kCombined = "Kesu/Combinadas-cuadro 2";
// In tab 1 this is a filler, because UpdateViewsHolder hides the second image there; the country
// rows of tab 2 do show it.
constexpr const char* kNoFlag = "Kesu/Flags/OTR";
constexpr const char* kTimes = "Kesu/Ranks/Icono-Tiempos";
constexpr const char* kWorld = "Kesu/Ranks/Icono-Mundo";
constexpr const char* kAchievementsIcon = "Kesu/Botones/Menu/Logros";
constexpr const char* kTrain = "Kesu/Record_Icons/Train";
constexpr const char* kTrials = "Kesu/Record_Icons/Trials";

constexpr std::array<MenuRowSpec, 10> kAllAges{{
    {"PTemp", 1, 3, kGold, kNoFlag, 4},
    {"PWTT", 1, 4, "Kesu/Ranks/Icono-World-Tri-Tour", kNoFlag, 0},
    {"PClub", 1, 21, kClub2, kNoFlag, 6},
    {"PDClub", 3, 6, kClub2, kNoFlag, 0},
    {"PDEvent", 4, 50, kEvent, kNoFlag, 0},
    {"PCat", 2, 0, kCombined, kNoFlag, 12},
    {"PHis", 1, 2, kSilver, kNoFlag, 0},
    {"PHisC", 1, 22, kClub, kNoFlag, 0},
    {"PHisCat", 2, 2, kCombined, kNoFlag, 0},
    {"PEvent21", 5, 58, kGold, kNoFlag, 13},
}};

// The age classes of tab 1's filter 2 to 5: key, trophy and the three rows' arguments.
struct AgeClass {
  const char* key;
  const char* trophy;
  // In row order: the first goes to CreateListByType, the second to CreateListCat and the third to
  // CreateListEventP.
  int args[3];
};
// Indexed by filter - 2, so the order is fixed: filter 2 is Sub18, filter 4 is Sub35 and filter 5
// is Sub20.
constexpr std::array<AgeClass, 4> kAgeClasses{{
    {"Sub18", kBronze, {32, 11, 51}},
    {"Sub23", kSilver, {33, 10, 52}},
    {"Sub35", kGold, {46, 17, 53}},
    {"Sub20", kSilver, {54, 55, 56}},
}};

// An argument of 1 marks a national row. For those rows the second icon given here is not drawn,
// since UpdateViewsHolder puts the player's flag in its place.
constexpr std::array<MenuRowSpec, 9> kTimesTab{{
    {"TNac", 1, 1, kTimes, kTimes, 7},
    {"TGlob", 1, 2, kTimes, kWorld, 8},
    {"TCoun", 5, 2, kTimes, kNoFlag, 0},
    {"HNac", 2, 1, kTimes, kTimes, 0},
    {"HGlob", 2, 2, kTimes, kWorld, 0},
    {"HCoun", 6, 2, kTimes, kNoFlag, 0},
    {"ETemp", 3, 2, kTimes, kEvent, 0},
    {"ECTemp", 4, 2, kTimes, kClub, 0},
    {"E21Temp", 7, 59, kTimes, kGold, 0},
}};

// All rows share code 1, so the argument alone tells the lists apart. The empty second icon is not
// copied into the models.
constexpr std::array<MenuRowSpec, 6> kCountsTab{{
    {"Niveles", 1, 0, "Kesu/Ranks/Icono-Lv2", "", 0},
    {"Fans", 1, 1, "Kesu/icono-fans", "", 0},
    {"TrainC", 1, 8, kTrain, "", 0},
    {"TrialC", 1, 9, kTrials, "", 0},
    {"TrainT", 1, 27, kTrain, "", 9},
    {"TrialT", 1, 28, kTrials, "", 9},
}};

constexpr std::array<MenuRowSpec, 16> kSeasonsTab{{
    {"Puntos2", 1, 0, kGold, kAchievementsIcon, 0},
    {"PClub", 1, 2, kClub2, kAchievementsIcon, 0},
    {"Eventos", 1, 1, kEvent, kAchievementsIcon, 0},
    {"CEventos", 1, 25, kClub2, kAchievementsIcon, 0},
    {"Sub23", 1, 24, kSilver, kAchievementsIcon, 0},
    {"Sub20", 1, 57, kSilver, kAchievementsIcon, 0},
    {"Sub18", 1, 23, kBronze, kAchievementsIcon, 0},
    {"Sub35", 1, 26, kGold, kAchievementsIcon, 0},
    {"PCat", 1, 5, kCombined, kAchievementsIcon, 0},
    {"PCat", 1, 14, kCombined, kAchievementsIcon, 0},
    {"PCat", 1, 58, kCombined, kAchievementsIcon, 0},
    {"PCat", 1, 15, kCombined, kAchievementsIcon, 0},
    {"PCat", 1, 18, kCombined, kAchievementsIcon, 0},
    {"REventos2", 2, 1, kEvent, kGold, 0},
    {"REventos", 3, 1, kEvent, kGold, 0},
    {"PEvent21", 1, 60, kGold, kAchievementsIcon, 0},
}};

// Each code has its own opener, which takes no argument; the zeros are unused.
constexpr std::array<MenuRowSpec, 4> kActivesTab{{
    {"Actives", 1, 0, "Kesu/Botones/ChatPM-sin-fondo-1", "", 0},
    {"ActivesWC", 2, 0, kClub2, "", 0},
    {"ActivesSC", 3, 0, kClub2, "", 0},
    {"ActivesClubs", 4, 0, kClub2, "", 0},
}};

// The age-class suffix of tab 4's category rows 9 to 12; none on the others.
const char* SeasonCategorySuffix(int row) {
  // Positions count from 0, so these are the last four of the five "PCat" rows in kSeasonsTab; the
  // first of them, row 8, keeps the plain title. Inserting or moving a row above them means
  // changing these numbers too.
  switch (row) {
    case 9:
      return "Sub23";
    case 10:
      return "Sub20";
    case 11:
      return "Sub18";
    case 12:
      return "Sub35";
    default:
      return nullptr;
  }
}

const AgeClass* AgeClassOf(int filter) {
  // Null means no age class applies, and callers then fall back to the rows and titles for all
  // ages.
  return filter >= 2 && filter <= 5 ? &kAgeClasses[static_cast<std::size_t>(filter - 2)] : nullptr;
}

// The three rows of one age class.
std::array<MenuRowSpec, 3> AgeClassRows(const AgeClass& c) {
  // Filter 3, for example, gives a Sub23 row with argument 33, a category row with 10 and an event
  // row with 52.
  return {{
      {c.key, 1, c.args[0], c.trophy, kNoFlag, 5},
      {"PCat", 2, c.args[1], kCombined, c.trophy, 12},
      {"PDEvent", 4, c.args[2], kEvent, kNoFlag, 0},
  }};
}

std::vector<MenuRowSpec> TabRows(int tab, int filter) {
  // The arrays differ in length and so in type; copying them into a vector gives one return type
  // and outlives the temporary array from AgeClassRows.
  auto all = [](const auto& table) { return std::vector<MenuRowSpec>(table.begin(), table.end()); };
  switch (tab) {
    case 1:
      if (const AgeClass* c = AgeClassOf(filter)) return all(AgeClassRows(*c));
      return all(kAllAges);
    case 2:
      return all(kTimesTab);
    case 3:
      return all(kCountsTab);
    case 4:
      return all(kSeasonsTab);
    case 5:
      return all(kActivesTab);
    default:
      return {};
  }
}

}  // namespace

// The row is a position in TabRows, the same number BuildRows stores as idEvent, so both must be
// asked with the same tab and filter. Tab 2, row 0 gives kind 7 with the caption "PrizebyTrial"
// and day 28.
std::optional<MenuPrizeTable> MenuPrizeTableOf(int tab, int filter, int row) {
  const std::vector<MenuRowSpec> rows = TabRows(tab, filter);
  // Also covers an unknown tab, whose row list is empty.
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return std::nullopt;
  const int kind = rows[static_cast<std::size_t>(row)].table;
  if (kind == 0) return std::nullopt;
  // Kinds 4, 5, 6 and 13 keep all these defaults. The views point at string literals, so the
  // result stays valid after the local rows are gone.
  MenuPrizeTable table{kind, "Premio", "Recibeel", "28"};
  if (kind == 12) table.caption = "PremiobyCat";
  if (kind == 7 || kind == 8) table.caption = "PrizebyTrial";
  // The count rankings pay out on the first day of the month, the others on day 28.
  if (kind == 9) {
    table.dayKey = "Recibeend";
    table.day = "1";
  }
  return table;
}

void MyItemViewsHolderPList::CollectViews() {
  // The paths must agree with those BuildRankingMenu hands to AddListObject for the same row
  // prefab.
  TrialNameText = Find<Text>("Button/TrialNameText");
  TrialImage = Find<tri::Image>("Button/TrialImage");
  TrialImage2 = Find<tri::Image>("Button/TrialImage2");
  Next = Find<Button>("Button");
  Table = Find<Button>("Table");
}

PreListScroll::PreListScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::Direct, ScrollAfterRefresh::FirstRow), home_(home) {}

std::vector<PListManager> PreListScroll::BuildRows(int tab, int filter) const {
  std::vector<PListManager> rows;
  // Tabs 3 and 5 have no second icon.
  const bool second_icon = tab == 1 || tab == 2 || tab == 4;
  int index = 0;
  for (const MenuRowSpec& spec : TabRows(tab, filter)) {
    PListManager row;
    row.idTrial = spec.code;
    // The position counts from 0 and is used again for the season suffixes and the prize table
    // lookup.
    row.idEvent = index++;
    row.titulo = home_.Traductor(spec.key);
    row.isEvent = spec.table != 0;
    row.trialtype = spec.arg;
    row.Type = tab;
    row.Image = spec.image;
    if (second_icon) row.Image2 = spec.image2;
    rows.push_back(std::move(row));
  }
  return rows;
}

// No request goes out: the rows are built on the spot and onDone runs before this returns, with
// results and totalitems already in step.
void PreListScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  for (PListManager& row : BuildRows(home_.rankings.PListType, home_.rankings.PListTypeF)) {
    results.push_back(std::make_shared<PListManager>(std::move(row)));
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

void PreListScroll::UpdateViewsHolder(MyItemViewsHolderPList& row, PListManager& model) {
  // A copy, so that the suffix added below does not pile up in the model each time the row is
  // drawn again.
  std::string text = model.titulo;
  SetSprite(row.TrialImage, model.Image);
  Show(row.Table, model.isEvent);
  // Every branch sets the second image's visibility, because a reused row view may still carry the
  // state of the row it showed before.
  switch (model.Type) {
    case 2:
      // The national rows show the player's flag as it is now.
      SetSprite(row.TrialImage2,
                model.trialtype == 1 ? "Kesu/Flags/" + home_.player.lvFlag.value_or("") : model.Image2);
      Show(row.TrialImage2, true);
      break;
    case 4:
      if (const char* suffix = SeasonCategorySuffix(model.idEvent)) text += " " + home_.Traductor(suffix);
      SetSprite(row.TrialImage2, model.Image2);
      Show(row.TrialImage2, true);
      break;
    default:
      Show(row.TrialImage2, false);
      break;
  }
  SetText(row.TrialNameText, std::move(text));
}

void PreListScroll::ConnectRow(MyItemViewsHolderPList& row) {
  auto connect = [this, &row](Button* button, void (PreListScroll::*action)(const PListManager&)) {
    if (button == nullptr) return;
    // The token is tested before the captured pointer and row are touched, so a click that comes
    // after the list object is gone does nothing.
    button->onClick.Add([this, &row, action, alive = view().gameObject().aliveToken()] {
      if (alive.expired()) return;
      // The model is looked up at click time, as the view may show another row by then. The action
      // gets a copy, so refilling results during the action cannot pull the row away from it.
      if (const PListManager* model = ModelAt(row.ItemIndex)) (this->*action)(PListManager(*model));
    });
  };
  connect(row.Next, &PreListScroll::LoadRank);
  connect(row.Table, &PreListScroll::LoadTable);
}

void PreListScroll::LoadRank(const PListManager& row) {
  HomeUI& home = home_;
  RankingsState& s = home.rankings;
  const int arg = row.trialtype;
  const bool national = arg == 1;
  // The country list takes its mode from shared state, not from arguments, so both flags must be
  // set before the call.
  auto by_country = [&](bool season) {
    s.isNational = true;
    s.isTemp = season;
    home.CreateListByCountry();
  };
  switch (row.Type * 10 + row.idTrial) {
    // Tabs 1 and 3 share this opener; the argument decides the list, such as 3 for "PTemp" and 8
    // for "TrainC".
    case 11:
    case 31:
      home.CreateListByType(arg);
      break;
    case 12:
      home.CreateListCat(arg);
      break;
    case 13:
      home.CreateListDay(arg);
      break;
    case 14:
      home.CreateListEventP(arg);
      break;
    case 15:
      home.CreateListEvent21P(arg);
      break;
    case 21:
      home.CreateListTrialTemp(national);
      break;
    case 22:
      home.CreateListTrial(national);
      break;
    case 23:
      home.CreateListEvent(national);
      break;
    case 24:
      home.CreateListCEvent(national);
      break;
    case 25:
      by_country(true);
      break;
    case 26:
      by_country(false);
      break;
    case 27:
      home.CreateListEvent21(arg);
      break;
    case 41:
      home.CreateListTemp(arg);
      break;
    case 42:
      home.CreateRListEvent();
      break;
    case 43:
      home.CreateRListEventN();
      break;
    // The active-player lists open as a popup over the menu, which stays.
    case 51:
      home.GetActives();
      return;
    case 52:
      home.GetActivesWC();
      return;
    case 53:
      home.GetActivesSC();
      return;
    case 54:
      home.GetActivesClubs();
      return;
    default:
      // A code without an entry opens nothing; the menu closes all the same.
      break;
  }
  home.ClosePanel("IniRankListPanel");
}

// Looks the prize table up again under the filter in force now, and does nothing for a row that
// has none.
void PreListScroll::LoadTable(const PListManager& row) {
  HomeUI& home = home_;
  const std::optional<MenuPrizeTable> table = MenuPrizeTableOf(row.Type, home.rankings.PListTypeF, row.idEvent);
  if (!table) return;
  std::string title = row.titulo;
  // Row 1 of an age class is its "PCat" row, whose title does not name the class. Under filter 2
  // the translated "Sub18" is added; row 0 already has the class as its title.
  if (row.Type == 1 && row.idEvent == 1) {
    if (const AgeClass* c = AgeClassOf(home.rankings.PListTypeF)) title += " " + home.Traductor(c->key);
  }
  SetPlainText(home.training.ImproveInfoTitle, std::move(title));
  SetSprite(home.training.ImproveInfoImg, row.Image);
  home.OpenPanel("ImproveInfoPanel");
  // For kind 9 this puts 1 into the "Recibeend" text, for the other kinds 28 into the "Recibeel"
  // text.
  if (GameObject* day = home.FindObject("NyRTextII", true)) {
    SetPlainText(day->GetComponent<Text>(), ReplaceAll(home.Traductor(table->dayKey), "[Day]", table->day));
  }
  if (GameObject* pos = home.FindObject("PosTextII", true)) SetPlainText(pos->GetComponent<Text>(), "");
  SetKeyedText(home, "PosTextII1", std::string(table->caption));
  if (home.training.improveInfo != nullptr) home.training.improveInfo->OnItemCountChangeRequested(0, 0, 0, table->kind);
}

// Each list is built only if its parent object is there; otherwise its pointer in the rankings
// state is left as it was.
void BuildRankingMenu(HomeUI& home) {
  RankingsState& s = home.rankings;
  if (GameObject* menu = home.FindObject("IniRankListPanel", true)) {
    RecycledListView& view =
        AddListObject<RecycledListView>(*menu, "PreListScroll", "PListRow", {"Button/TrialNameText"},
                                        {"Button/TrialImage", "Button/TrialImage2"}, {"Button", "Table"});
    s.menuScroll = std::make_unique<PreListScroll>(home, view);
    s.menuScroll->Parameters.ItemPrefab = view.gameObject().FindChild("PListRow");
    // Started last, once the state owns the list and the row prefab is set.
    s.menuScroll->Start();
  }
  if (GameObject* picks = s.widgets.TrialListPanel) {
    RecycledListView& view = AddListObject<RecycledListView>(
        *picks, "TrialListScroll", "TListRow", {"Button/TrialNameText"}, {"Button/TrialImage"}, {"Button"});
    s.pickList = std::make_unique<ListScroll>(home, view);
    s.pickList->Parameters.ItemPrefab = view.gameObject().FindChild("TListRow");
    s.pickList->Start();
  }
}

}  // namespace tri
