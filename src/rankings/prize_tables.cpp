#include "rankings/prize_tables.h"

#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "platform/engine/scene_helpers.h"

namespace tri {
namespace {

constexpr const char* kBenefitSpritesOfTable[] = {"Natacion2", "Ciclismo2",  "Running2",    "Fuerza2",
                                                  "Agilidad2", "Velocidad2", "Resistencia2"};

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

}  // namespace

float LevelStepValue(float x, int level) {
  const float l = static_cast<float>(level);
  return level <= 10 ? l * x : 10.0f * x + 0.5f * x * (l - 10.0f);
}

float PrizeValue(int prizetype, int P, int level, int id_improve) {
  if (prizetype == 5) return static_cast<float>(level) * static_cast<float>(P) * 0.5f;
  if (prizetype == 6 && id_improve == kTenthsPrizeImprovement)
    return static_cast<float>(P) / 10.0f * static_cast<float>(level);
  if (prizetype >= 9 && prizetype <= 12) {
    return static_cast<float>(level <= 10 ? level * P : 10 * P + (P / 2) * (level - 10));
  }
  return static_cast<float>(level * P);
}

void MyItemViewsHolderOInfo::CollectViews() {
  TimeText = Find<Text>("TimeText");
  Pos = Find<Text>("Pos");
  PosImg = Find<Image>("PosImg");
  for (std::size_t k = 0; k < Stat.size(); ++k) {
    Stat[k] = Find<Text>("Stat" + std::to_string(k + 1));
    ImgStat[k] = Find<Image>("ImgStat" + std::to_string(k + 1));
  }
}

OneInfoScroll::OneInfoScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::FirstRow), home_(home) {}

void OneInfoScroll::OnItemCountChangeRequested(int newCount, float /*prestige*/, float /*reputation*/, int type) {
  type_ = type;
  LinearListScreen::OnItemCountChangeRequested(newCount);
}

void OneInfoScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  const std::shared_ptr<ImproveManager> m = home_.training.ImproveMan;
  if (type_ == kImprovementLevelsTable && m) {
    const float base = static_cast<float>(m->basetime);
    const std::int32_t rewards[] = {m->typereward1, m->typereward2, m->typereward3};
    const float points[] = {m->pointreward1, m->pointreward2, m->pointreward3};
    for (int level = 1; level <= m->lvmax; ++level) {
      auto row = std::make_shared<OneInfoManager>();
      row->pos = level;
      row->type = type_;
      row->id = m->idImprove;
      const float before = static_cast<float>(level - 1);
      row->time = static_cast<int>(before * before * before * base * base * 30.0f + 30.0f);
      std::string* icons[] = {&row->imgattr1, &row->imgattr2, &row->imgattr3};
      float* values[] = {&row->pointrew1, &row->pointrew2, &row->pointrew3};
      for (int k = 0; k < 3; ++k) {
        if (rewards[k] <= 0 || rewards[k] > 7) continue;
        *icons[k] = std::string("Kesu/Attr/") + kBenefitSpritesOfTable[rewards[k] - 1];
        *values[k] = LevelStepValue(points[k], level);
      }
      if (m->Prizetype >= 1 && m->Prizetype <= 14) {
        row->imgattr1 = kPrizeSprites[m->Prizetype - 1];
        row->pointrew1 = PrizeValue(m->Prizetype, m->PorcPrize, level, m->idImprove);
      }
      if (m->idImprove == kTrainingsTableImprovement) {
        row->imgattr1 = "Kesu/Record_Icons/Train";
        row->pointrew1 = static_cast<float>(level);
      }
      results.push_back(std::move(row));
    }
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

void OneInfoScroll::UpdateViewsHolder(MyItemViewsHolderOInfo& row, OneInfoManager& model) {
  Show(row.PosImg, false);
  for (Image* image : row.ImgStat) Show(image, false);
  for (Text* text : row.Stat) SetText(text, "");
  SetText(row.Pos, ToText(model.pos));
  SetText(row.TimeText, "");
  if (model.type != kImprovementLevelsTable) return;
  auto value = [this](float v) { return home_.FormatN(static_cast<double>(v), 0); };
  if (!model.imgattr1.empty()) {
    Show(row.ImgStat[0], true);
    SetSprite(row.ImgStat[0], model.imgattr1);
    const std::string v = value(model.pointrew1);
    std::string text;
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
  for (std::size_t k = 0; k < 2; ++k) {
    if (others[k].first->empty()) continue;
    Show(row.ImgStat[k + 1], true);
    SetSprite(row.ImgStat[k + 1], *others[k].first);
    SetText(row.Stat[k + 1], "+" + value(others[k].second) + " %");
  }
  SetText(row.TimeText, home_.SecondToHMSSimple(model.time));
}

}  // namespace tri
