/*
 * Works out and draws what a ranking position pays and what a level of an improvement gives. A
 * request stores the table kind and the event figures, the fetch step turns them into one model
 * per row, and each model is drawn when its view is updated. Position rows carry just their
 * inputs, so their amounts are calculated in PositionPrizes at drawing time and follow the league
 * level configured at that moment. Improvement rows work the other way: their values and times are
 * computed at the fetch, and drawing only formats them.
 */
#include "rankings/prize_tables.h"

#include <cmath>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "platform/engine/scene_helpers.h"

namespace tri {
namespace {

// Indexed by Prizetype - 1, so the order is fixed. Types 6 and 8 share a sprite, and dropping the
// repeated entry would shift every later type.
constexpr const char* kPrizeSprites[] = {"Kesu/Money",
                                         "Kesu/Exp",
                                         "Kesu/icono-fans",
                                         "Kesu/Botones/Energia",
                                         "Kesu/Lesion3",
                                         "Kesu/Botones/Cansancio",
                                         "Kesu/Record_Icons/Train",
                                         "Kesu/Botones/Cansancio",
                                         "Kesu/Swim-cuadro2",
                                         "Kesu/Cycling-cuadro2",
                                         "Kesu/Running-cuadro2",
                                         "Kesu/Gym-cuadro 1",
                                         "Kesu/Botones/+-Suplementos",
                                         "Kesu/Tienda/PEquip4"};

constexpr int kTrainingsTableImprovement = 11;
constexpr int kTenthsPrizeImprovement = 21;

constexpr const char* kPositionCups[] = {"Kesu/Copa-Con-Numero", "Kesu/Botones/Copa-Con-Numero2",
                                         "Kesu/Botones/Copa-Con-Numero3"};
constexpr const char* kPointsCup = "Kesu/Copa";
constexpr const char* kCategoryStar = "* \u2605";

// The reward codes whose icons the tables show.
constexpr const char* kTableCoins = "2";
constexpr const char* kTableExperience = "3";
constexpr const char* kTableGems = "5";
constexpr const char* kTableClubCoins = "35";
constexpr const char* kTableBlueCoins = "36";
constexpr const char* kTableTickets = "41";

// The daily league's trophies of positions 1 to 12; lower positions win none.
constexpr int kLeagueTrophies[] = {25, 20, 16, 13, 11, 9, 7, 5, 4, 3, 2, 1};

// The special-event season's tiers: the last position of the tier and what it pays.
struct SeasonTier {
  // The tiers are searched from the top and the first one whose lastPosition is not below n wins,
  // so they must stay in ascending order. Position 4 passes over 1, 2 and 3 and lands in the tier
  // ending at 5: 2000 gems, 12 tickets and 5000000 coins.
  int lastPosition;
  int gems, tickets, coins;
};
constexpr SeasonTier kSeasonTiers[] = {{1, 5000, 25, 15000000}, {2, 4000, 20, 10000000}, {3, 3000, 15, 8000000},
                                       {5, 2000, 12, 5000000},  {10, 1500, 10, 3000000}, {20, 800, 8, 1500000},
                                       {30, 500, 6, 500000},    {50, 300, 4, 150000}};
// Used when no tier matches, from position 51 on; its lastPosition is never compared.
constexpr SeasonTier kLowestSeasonTier{0, 100, 2, 50000};

// Nearest whole number, halves to the even neighbour (the rounding mode the tables rely on).
float RoundEven(float x) { return std::nearbyint(x); }

// An amount of a table that pays 1 / (n + 3) of `total`, in single precision in that order.
float ShareOf(float total, int n) { return (1.0f / static_cast<float>(n + 3)) * total; }

// Kind 1's amounts: base^(1 + (8p + 20r) × 0.001) / (n + 5), made whole.
float EventAmount(float base, float exponent_thousandths, int n) {
  return RoundEven(std::pow(base, 1.0f + exponent_thousandths * 0.001f) / static_cast<float>(n + 5));
}

// League level 4 pays a falling amount down to position 10, other levels down to position 5;
// everyone below gets the flat amount. With the daily figures (5, 10, 5), level 4 gives 5 * 4 * 10
// = 200 at position 1, while level 3 gives 10 * 3 * 5 = 150 there and 5 * 3 = 15 from position 6.
int LeagueGems(int per_position_base, int G, int n, int top_step, int lowest) {
  if (G == 4 && n <= 10) return per_position_base * G * (11 - n);
  if (n <= 5) return top_step * G * (6 - n);
  return lowest * G;
}

}  // namespace

// Zero means that the kind has no position table: the fetch then logs it and leaves the list
// empty, and drawing leaves the row blank. The improvement level table is handled before either of
// them asks.
int PrizeTableRows(int kind) {
  switch (kind) {
    case kEventTable:
    case kClubEventTable:
    case kSeasonPointsTable:
    case kAgeClassPointsTable:
    case kTrainingCountsTable:
    case kCategoryTable:
    case kSpecialSeasonTable:
      return 1000;
    case kClubPointsTable:
      return 100;
    case kNationalTimesTable:
      return 1;
    case kWorldTimesTable:
      return 3;
    case kDailyLeagueTable:
    case kWeeklyLeagueTable:
      return 20;
    case kSpecialEventTable:
      return 50;
    default:
      return 0;
  }
}

// Full steps up to level 10 and half steps after it: x = 5 gives 50 at level 10 and 55 at level
// 12.
float LevelStepValue(float x, int level) {
  const float l = static_cast<float>(level);
  return level <= 10 ? l * x : 10.0f * x + 0.5f * x * (l - 10.0f);
}

float PrizeValue(int prizetype, int P, int level, int id_improve) {
  if (prizetype == 5) return static_cast<float>(level) * static_cast<float>(P) * 0.5f;
  if (prizetype == 6 && id_improve == kTenthsPrizeImprovement)
    return static_cast<float>(P) / 10.0f * static_cast<float>(level);
  // The same bend at level 10 as LevelStepValue, but in whole numbers, so an odd P loses its half
  // before the multiplication. P = 5 at level 12 gives 50 + 2 * 2 = 54, not 55.
  if (prizetype >= 9 && prizetype <= 12) {
    return static_cast<float>(level <= 10 ? level * P : 10 * P + (P / 2) * (level - 10));
  }
  return static_cast<float>(level * P);
}

// The cells come back in the order of the row's Stat slots. Positions count from 1, and the
// divisions between integers drop the fraction before the amount is formatted.
std::vector<PrizeCell> PositionPrizes(HomeUI& home, const OneInfoManager& row) {
  const int n = row.pos;
  const float p = row.prestige;
  const float r = row.reputation;
  const int G = home.config.LigaLevel;
  // `cell` takes its icon from a reward code through GetRoute, while `fixed` is given the sprite
  // path itself.
  auto n0 = [&home](double value) { return home.FormatN(value, 0); };
  auto cell = [&home, &n0](double value, const char* code) { return PrizeCell{n0(value), home.GetRoute(code)}; };
  auto fixed = [&n0](double value, const char* icon) { return PrizeCell{n0(value), icon}; };
  switch (row.type) {
    case kEventTable:
      return {cell(EventAmount(500000.0f, 8.0f * p + 20.0f * r, n), kTableCoins),
              cell(EventAmount(600.0f, 8.0f * p + 20.0f * r, n), kTableExperience),
              fixed(EventAmount(800.0f, 8.0f * p + 20.0f * r, n), "Kesu/icono-fans"),
              fixed(EventAmount(400.0f, 8.0f * p + 26.0f * r - 2.0f, n), kPointsCup)};
    case kClubEventTable:
      // Shown unrounded: the format makes them whole.
      return {cell(std::pow(600000.0f, p * 35.0f * 0.001f + 1.0f) / static_cast<float>(n + 6), kTableClubCoins),
              fixed(std::pow(p, 0.9f) * 300.0f / static_cast<float>(n + 5), kPointsCup)};
    case kSeasonPointsTable:
      // Position 1 gets 2370 / 6 + 5 = 400 gems and 25000000 / 5 = 5000000 coins.
      return {cell(2370 / (n + 5) + 5, kTableGems), cell(25000000 / (n + 4), kTableCoins)};
    case kAgeClassPointsTable:
      // The share is rounded before it is tripled, so the coins are a multiple of 3: position 6
      // has a share of 266666.67, which becomes 266667 and pays 800001.
      return {cell(1170 / (n + 5) + 5, kTableGems), cell(RoundEven(ShareOf(2400000.0f, n)) * 3.0f, kTableCoins)};
    case kClubPointsTable:
      return {cell(1170 / (n + 5) + 5, kTableGems), cell(RoundEven(ShareOf(2400000.0f, n)) * 9.0f, kTableClubCoins)};
    case kNationalTimesTable:
      return {cell(3, kTableGems)};
    case kWorldTimesTable:
      return {cell(5 * (4 - n), kTableGems)};
    case kTrainingCountsTable:
      return {cell(RoundEven(ShareOf(4800000.0f, n)), kTableCoins), cell(2 * (29970 / (n + 5)) + 10, kTableBlueCoins)};
    case kDailyLeagueTable: {
      const int trophies = n >= 1 && n <= 12 ? kLeagueTrophies[n - 1] : 0;
      return {fixed(trophies, "Kesu/Botones/Oro-Trofeo-2"), cell(LeagueGems(5, G, n, 10, 5), kTableGems),
              cell(5000 * G * (21 - n), kTableCoins)};
    }
    case kWeeklyLeagueTable:
      return {cell(20000 * G * (21 - n), kTableCoins), cell(LeagueGems(15, G, n, 30, 15), kTableGems)};
    case kCategoryTable: {
      // The age class gems divided by three in whole numbers: position 1 has 200 and shows 66.
      PrizeCell gems = cell(((1170 / (n + 5)) + 5) / 3, kTableGems);
      // Here the tripled share is rounded and then divided again, so the order differs from the
      // age class table and the result can keep a fraction for the format to handle.
      PrizeCell coins = cell(RoundEven(ShareOf(2400000.0f, n) * 3.0f) / 3.0f, kTableCoins);
      gems.text += kCategoryStar;
      coins.text += kCategoryStar;
      return {gems, coins};
    }
    case kSpecialSeasonTable: {
      SeasonTier tier = kLowestSeasonTier;
      for (const SeasonTier& t : kSeasonTiers) {
        if (n <= t.lastPosition) {
          tier = t;
          break;
        }
      }
      return {cell(tier.gems, kTableGems), cell(tier.tickets, kTableTickets), cell(tier.coins, kTableCoins)};
    }
    case kSpecialEventTable:
      // The check on n prevents a division by zero. Position 1 gives 20 - 2 + 102 = 120 and
      // position 50, the table's last, gives 0 - 100 + 102 = 2.
      return {fixed(n > 0 ? 20 / n - 2 * n + 102 : 0, kPointsCup)};
    default:
      return {};
  }
}

void MyItemViewsHolderOInfo::CollectViews() {
  TimeText = Find<Text>("TimeText");
  Pos = Find<Text>("Pos");
  PosImg = Find<Image>("PosImg");
  // Slots count from 0 but the child names from 1, so Stat[0] is "Stat1". The names must match
  // those BuildEventPrizeTable gives the row prefab.
  for (std::size_t k = 0; k < Stat.size(); ++k) {
    Stat[k] = Find<Text>("Stat" + std::to_string(k + 1));
    ImgStat[k] = Find<Image>("ImgStat" + std::to_string(k + 1));
  }
}

OneInfoScroll::OneInfoScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::FirstRow), home_(home) {}

// The kind and figures are stored before the base class is called, because the fetch receives only
// a count and reads the rest from these members.
void OneInfoScroll::OnItemCountChangeRequested(int newCount, float prestige, float reputation, int type) {
  type_ = type;
  prestige_ = prestige;
  reputation_ = reputation;
  LinearListScreen::OnItemCountChangeRequested(newCount);
}

// The requested count is ignored: the table kind, or the improvement's top level, decides how many
// rows there are. The total is set before onDone reports the rows as ready.
void OneInfoScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  if (type_ == kImprovementLevelsTable) {
    BuildImprovementRows();
  } else {
    const int rows = PrizeTableRows(type_);
    if (rows == 0) Log("prize table: there is no table of kind " + ToText(type_));
    results.reserve(static_cast<std::size_t>(rows));
    for (int i = 1; i <= rows; ++i) {
      auto row = std::make_shared<OneInfoManager>();
      row->id = i - 1;
      row->pos = i;
      row->prestige = prestige_;
      row->reputation = reputation_;
      row->type = type_;
      results.push_back(std::move(row));
    }
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

void OneInfoScroll::BuildImprovementRows() {
  // Holding a shared pointer of its own keeps the improvement alive while the rows are built. With
  // none selected the list stays empty.
  const std::shared_ptr<ImproveManager> m = home_.training.ImproveMan;
  if (!m) return;
  const float base = static_cast<float>(m->basetime);
  const std::int32_t rewards[] = {m->typereward1, m->typereward2, m->typereward3};
  const float points[] = {m->pointreward1, m->pointreward2, m->pointreward3};
  for (int level = 1; level <= m->lvmax; ++level) {
    auto row = std::make_shared<OneInfoManager>();
    row->pos = level;
    row->type = type_;
    row->id = m->idImprove;
    const float before = static_cast<float>(level - 1);
    // The time grows with the cube of the levels already passed and the square of the base time.
    // Level 1 always takes 30; with a base time of 2, level 2 takes 1 * 4 * 30 + 30 = 150 and
    // level 3 takes 8 * 4 * 30 + 30 = 990.
    row->time = static_cast<int>(before * before * before * base * base * 30.0f + 30.0f);
    std::string* icons[] = {&row->imgattr1, &row->imgattr2, &row->imgattr3};
    float* values[] = {&row->pointrew1, &row->pointrew2, &row->pointrew3};
    for (int k = 0; k < 3; ++k) {
      // Reward numbers start at 1. One outside the picture table leaves its slot without a
      // picture, which DrawImprovementRow takes as nothing to show.
      if (rewards[k] <= 0 || rewards[k] > static_cast<int>(imgattr.size())) continue;
      *icons[k] = std::string("Kesu/Attr/") + imgattr[static_cast<std::size_t>(rewards[k] - 1)];
      *values[k] = LevelStepValue(points[k], level);
    }
    // Runs after the attribute rewards because a prize replaces the first slot; slots 2 and 3 keep
    // theirs. The range check guards the index into the 14 sprites.
    if (m->Prizetype >= 1 && m->Prizetype <= 14) {
      row->imgattr1 = kPrizeSprites[m->Prizetype - 1];
      row->pointrew1 = PrizeValue(m->Prizetype, m->PorcPrize, level, m->idImprove);
    }
    // Comes last so that this improvement shows its level as a count of trainings, whatever the
    // steps above put in the first slot.
    if (m->idImprove == kTrainingsTableImprovement) {
      row->imgattr1 = "Kesu/Record_Icons/Train";
      row->pointrew1 = static_cast<float>(level);
    }
    results.push_back(std::move(row));
  }
}

// Row views are recycled, so everything is hidden and emptied first; otherwise a row with fewer
// prizes would keep cells from the one it showed before.
void OneInfoScroll::UpdateViewsHolder(MyItemViewsHolderOInfo& row, OneInfoManager& model) {
  Show(row.PosImg, false);
  for (Image* image : row.ImgStat) Show(image, false);
  for (Text* text : row.Stat) SetText(text, "");
  SetText(row.Pos, "");
  SetText(row.TimeText, "");
  if (model.type == kImprovementLevelsTable) {
    DrawImprovementRow(row, model);
    return;
  }
  if (PrizeTableRows(model.type) == 0) return;
  const int last_cup = model.type == kNationalTimesTable ? 1 : 3;
  // Only positions with a cup may index kPositionCups, which has three entries.
  if (model.pos >= 1 && model.pos <= last_cup) {
    Show(row.PosImg, true);
    SetSprite(row.PosImg, kPositionCups[model.pos - 1]);
  }
  SetText(row.Pos, ToText(model.pos));
  const std::vector<PrizeCell> cells = PositionPrizes(home_, model);
  for (std::size_t k = 0; k < cells.size() && k < row.Stat.size(); ++k) {
    SetText(row.Stat[k], cells[k].text);
    Show(row.ImgStat[k], true);
    SetSprite(row.ImgStat[k], cells[k].icon);
  }
}

void OneInfoScroll::DrawImprovementRow(MyItemViewsHolderOInfo& row, const OneInfoManager& model) {
  SetText(row.Pos, ToText(model.pos));
  auto value = [this](float v) { return home_.FormatN(static_cast<double>(v), 0); };
  if (!model.imgattr1.empty()) {
    Show(row.ImgStat[0], true);
    SetSprite(row.ImgStat[0], model.imgattr1);
    const std::string v = value(model.pointrew1);
    std::string text;
    // For improvement rows the model's id is the improvement's own, not a row index, and it
    // selects the sign and unit of the first value. Cases 11 and 21 are the ids named by the
    // constants at the top and must change with them.
    switch (model.id) {
      case 11:
        text = v + " " + home_.Traductor("Entrenos");
        break;
      case 15:
      case 18:
      case 22:
      case 23:
        text = "+" + v;
        break;
      case 16:
      case 21:
        text = "-" + v + " %";
        break;
      case 17:
        text = "-" + v;
        break;
      case 20:
        text = "-" + v + " x  Spa";
        break;
      default:
        text = "+" + v + " %";
        break;
    }
    SetText(row.Stat[0], text);
  }
  const std::pair<const std::string*, float> others[] = {{&model.imgattr2, model.pointrew2},
                                                         {&model.imgattr3, model.pointrew3}};
  // The second and third slots hold attribute rewards only, so they are written as a plus
  // percentage whatever the improvement.
  for (std::size_t k = 0; k < 2; ++k) {
    if (others[k].first->empty()) continue;
    Show(row.ImgStat[k + 1], true);
    SetSprite(row.ImgStat[k + 1], *others[k].first);
    SetText(row.Stat[k + 1], "+" + value(others[k].second) + " %");
  }
  SetText(row.TimeText, home_.SecondToHMSSimple(model.time));
}

// Without the panel nothing is built and rankings.eventInfo is left as it was.
void BuildEventPrizeTable(HomeUI& home) {
  GameObject* panel = home.progression.InfoEPanel;
  if (panel == nullptr) return;
  GameObject& content = panel->AddChild("InfoContentPanel");
  RecycledListView& table = AddListObject<RecycledListView>(
      content, "OneInfoEScroll", "OInfoERow", {"TimeText", "Pos", "Stat1", "Stat2", "Stat3", "Stat4", "Stat5", "Stat6"},
      {"PosImg", "ImgStat1", "ImgStat2", "ImgStat3", "ImgStat4", "ImgStat5", "ImgStat6"}, {});
  home.rankings.eventInfo = std::make_unique<OneInfoScroll>(home, table);
  // The prefab is set before Start so that the list has its row template when it starts.
  home.rankings.eventInfo->Parameters.ItemPrefab = table.gameObject().FindChild("OInfoERow");
  home.rankings.eventInfo->Start();
}

}  // namespace tri
