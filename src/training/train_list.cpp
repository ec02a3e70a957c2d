/*
 * Fills the recycled list of trainings and carries out what its row buttons ask for. A fetch
 * copies the matching catalogue records into results, UpdateViewsHolder paints each through the
 * normal or the Pro Series filler, and ConnectRow ties the buttons to starts and favourites. Since
 * rows hold copies, anything about a running training is read from the catalogue record at the
 * row's apos, and a normal start goes back to that record too. The player's numbers are kept as
 * text, so each change parses, calculates and writes the text back. A start checks, then pays,
 * then runs, and repaints the rows last.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/attribute_bars.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/display_format.h"
#include "platform/text/replace.h"
#include "training/training_lists.h"

namespace tri {

namespace {

// Indexed by reward code minus 1, so the order is fixed: code 1 is "Natacion2" and code 8,
// tiredness, is "Cansancio".
constexpr std::array<std::string_view, 8> kAttrSprites{"Natacion2", "Ciclismo2",  "Running2",     "Fuerza2",
                                                       "Agilidad2", "Velocidad2", "Resistencia2", "Cansancio"};
// Both row tables follow the discipline codes 1 to 4 in the same order; a new discipline needs an
// entry in each.
constexpr std::array<std::string_view, 4> kRowBackgrounds{"TrainNat", "TrainCic", "TrainRun", "TrainGym"};
constexpr std::array<std::string_view, 4> kRowIcons{"Icono Swim", "Icono Cycling", "Icono Running", "Icono GYm"};
constexpr const char* kCuadros = "Kesu/Cuadros/";
constexpr Color kTrainRed = Rgb(255, 0, 0);
constexpr Color kTrainGreen = Rgb(0, 255, 0);
// The Pro Series view opens at this player level.
constexpr std::int32_t kProSeriesLevel = 25;
// Above this level, or past this many skips today, no row offers the skip video.
constexpr std::int32_t kSkipMaxLevel = 100;
constexpr std::int32_t kSkipMaxVideos = 10;
// The rest training whose points grow with the rest improvement, and that improvement's position.
constexpr std::int32_t kImprovedRest = 60;
// Counted from 0, as it indexes the list from ImproveLevels directly. The finishing code has its
// own copies of this number and the one above, and the pairs must agree or a row promises another
// amount than the training gives.
constexpr std::size_t kRestImprovement = 19;
// The energy refill restarts this long after a start taken at full energy.
constexpr int kRefillSeconds = 600;

// An entry of a table by a 1-based code; "" outside it, so a bad code shows no sprite.
template <std::size_t N>
std::string_view Entry(const std::array<std::string_view, N>& table, int code) {
  // The lower test must come first: a code of 0 would pass the upper one and then index at -1.
  return code >= 1 && static_cast<std::size_t>(code) <= N ? table[static_cast<std::size_t>(code - 1)]
                                                          : std::string_view();
}

// An empty name gives an empty path rather than the bare folder, so an unknown code never asks for
// a sprite named after a folder.
std::string SpriteUnder(std::string_view folder, std::string_view name) {
  return name.empty() ? std::string() : std::string(folder) + std::string(name);
}

// Two decimals in the culture's decimal mark, without groups.
std::string FixedTwo(double value, std::string_view culture) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  const std::string_view mark = CultureByName(culture).decimal;
  // Only the first dot is replaced, which is enough because "%.2f" writes no groups: 1234.5
  // becomes "1234.50", then "1234,50" where the culture's mark is a comma.
  if (const std::size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, mark);
  return text;
}

// A null widget is skipped, so callers can pass what CollectViews found without testing it.
void SetColour(Text* text, const Color& colour) {
  if (text != nullptr) text->color = colour;
}
// The favourite ids in the order they were added.
std::vector<std::int32_t> Favourites(const PrefsStore& prefs) {
  // The keys run from 1 to the stored total without gaps; ActiveFav appends at the end and
  // DesactiveFav closes the hole it makes. An id stored twice is returned twice.
  std::vector<std::int32_t> ids;
  const std::int32_t total = ReadKey(prefs, keys::TotalFav);
  for (std::int32_t n = 1; n <= total; ++n) ids.push_back(ReadKey(prefs, keys::Fav(n)));
  return ids;
}

// Whether a speciality training is one the athlete may see.
bool SpecialityAllows(const PlayerRecord& player, std::int32_t id) {
  // A missing speciality equals no code, so an athlete without one sees none of the trainings 49
  // to 53.
  auto is = [](const MaybeText& value, const char* code) { return value && *value == code; };
  switch (id) {
    case 49:
      return is(player.lvSpecial1, "1");
    case 50:
      return is(player.lvSpecial1, "2");
    case 51:
      return is(player.lvSpecial1, "3");
    case 52:
      return is(player.lvSpecial2, "6");
    case 53:
      return is(player.lvSpecial2, "7");
    default:
      return true;
  }
}

// Bonus1 halves the energy and drops the fraction, so 15 costs 7. Kind 4 is paid in tickets and
// keeps its full number. The row and StartNormal both ask here, which keeps the shown price and
// the charged one equal.
std::int32_t EnergyPrice(const HomeUI& home, const TrainManager& t) {
  return home.config.Bonus1 && t.TipoEntreno != 4 ? t.energia / 2 : t.energia;
}

}  // namespace

void MyItemViewsHolderTrain::CollectViews() {
  StartButton = Find<Button>("StartButton");
  SkipButton = Find<Button>("SkipButton");
  FavButton = Find<Button>("FavButton");
  NoFavButton = Find<Button>("NoFavButton");
  EnergiaButton = Find<Image>("EnergiaButton");
  TimeRemain = Find<Text>("TiempoText");
  Done = Find<Text>("DoneText");
  TotalTime = Find<Text>("TiempoPanel/TiempoTotalText");
  Titulo = Find<Text>("TituloPanel/TituloText");
  for (int k = 1; k <= 3; ++k) {
    // Panel names count from 1 and the arrays from 0: k = 2 finds
    // "PremioPanel/GainPanel2/PremioText2" and stores it at index 1.
    const std::string panel = "PremioPanel/GainPanel" + std::to_string(k) + "/";
    Premio[static_cast<std::size_t>(k - 1)] = Find<Text>(panel + "PremioText" + std::to_string(k));
    ImgPremio[static_cast<std::size_t>(k - 1)] = Find<Image>(panel + "Image");
  }
  Energia = Find<Text>("EnergiaText");
  Cost = Find<Text>("CostText");
  BlockPanel = FindObject("BlockLevel");
  BlockText = Find<Text>("BlockLevel/Text");
  Icono = Find<Image>("IcImage");
  // The background picture sits on the row's root object itself, so it is taken as a component of
  // the root and not searched for by name.
  Background = root != nullptr ? root->GetComponent<Image>() : nullptr;
  MasExp = Find<Slider>("MasSlider");
  MasText = Find<Text>("MasSlider/MasText");
}

TrainScroll::TrainScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

std::string_view TrainScroll::AttrSprite(int code) { return Entry(kAttrSprites, code); }
std::string_view TrainScroll::BackgroundSprite(int discipline) { return Entry(kRowBackgrounds, discipline); }
std::string_view TrainScroll::IconSprite(int discipline) { return Entry(kRowIcons, discipline); }

std::string TrainScroll::GetLevelAttr(int attr) const { return tri::GetLevelAttr(home_, attr); }
std::string TrainScroll::GetCurrentExp(int attr) const { return tri::GetCurrentExp(home_, attr); }
bool TrainScroll::IsSpeciality(std::string_view code) const {
  return tri::IsSpeciality(code, home_.player.lvSpecial1, home_.player.lvSpecial2);
}
double TrainScroll::ModSpec(int attrlv, double points) { return tri::ModSpec(attrlv, points); }
double TrainScroll::ModBonos(int attrlv, double points) { return tri::ModBonos(attrlv, points); }

// Works out the gain a row promises. Tiredness, injury and the improvement tables go in as
// separate inputs with the raw points, whereas AddAttr gets points that already contain them and
// passes empty tables. A change to the factors has to be made on both paths, or the preview and
// the real gain drift apart.
double TrainScroll::PreviewGain(const TrainManager& training, GainSet set, int code, double points) {
  const std::vector<std::optional<std::int32_t>> levels = ImproveLevels(home_);
  const float mastery = home_.CalMasTotal(CalMasLvl(training.idTrain), 2);
  GainInputs in;
  in.set = set;
  in.kind = training.TipoEntreno;
  in.discipline = training.traintype;
  in.code = code;
  in.points = points;
  in.tired = ParseDouble(home_.player.lvTired);
  in.injury = TrainingInjuryFactor(home_);
  in.hap = home_.getHap(1);
  // Equipment counts for the general set only; the other two sets keep the default of GainInputs.
  if (set == GainSet::General) in.equipment = home_.CheckEquips(1, training.idTrain, training.traintype, code);
  in.level18 = YouthPayLevel(levels);
  in.bonus = home_.config.Bonus;
  // Attribute numbers carry their set as an offset: code 3 is attribute 3 in the general set, 13
  // in the youth set and 23 in the Pro Series set.
  const int offset = set == GainSet::General ? 0 : set == GainSet::Youth ? 10 : 20;
  in.level = ParseInt(GetLevelAttr(code + offset));
  // The speciality is matched on the plain code, without the offset, so it applies alike in the
  // three sets.
  in.speciality = IsSpeciality(std::to_string(code));
  return TrainingGain(in, BuildGainTables(home_.catalogues.ImproveListData, levels, mastery));
}

// --- The rebuild ------------------------------------------------------------------------------

void TrainScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  TrainingState& state = home_.training;
  results.clear();
  // Each row gets its own copy because FillNormalRow and FillProSeriesRow write the translated
  // title and message into their model. Null records are dropped here.
  auto take = [this](const std::shared_ptr<TrainManager>& record) {
    if (record != nullptr) results.push_back(std::make_shared<TrainManager>(*record));
  };
  if (state.typetrain != 0) {
    Show(home_, "TFavButton", false);
    // The Pro Series view has no favourites: its fifth tab lists the swimming trainings.
    const std::int32_t discipline = state.TrainType == 5 ? 1 : state.TrainType;
    for (const auto& record : home_.catalogues.Train21AData) {
      if (record != nullptr && record->traintype == discipline) take(record);
    }
  } else {
    Show(home_, "TFavButton", true);
    const auto& all = home_.catalogues.TrainAData;
    if (state.TrainType == 5) {
      // Going through the ids rather than the catalogue keeps the order in which favourites were
      // added. An id with no record in the catalogue is passed over.
      for (std::int32_t id : Favourites(home_.prefs())) {
        const auto it = std::ranges::find_if(all, [id](const auto& r) { return r != nullptr && r->idTrain == id; });
        if (it != all.end()) take(*it);
      }
    } else {
      for (const auto& record : all) {
        if (record != nullptr && record->traintype == state.TrainType) take(record);
      }
    }
    // Runs after both ways of collecting, so a favourite whose speciality the athlete no longer
    // has disappears from the fifth tab as well. Pro Series trainings are not filtered.
    std::erase_if(results, [this](const auto& r) { return !SpecialityAllows(home_.player, r->idTrain); });
  }
  // Kept for Refresh, which hands the same count to the list again, and set before onDone so that
  // the count and results agree by then.
  totalitems = static_cast<int>(results.size());
  onDone();
  view().ScrollTo(0);
}

// Presents the results already collected once more; it does not read the catalogue again, so it
// cannot add or remove a row. It also turns the favourites button on, which a Pro Series caller
// has to undo afterwards.
void TrainScroll::Refresh() {
  Show(home_, "TFavButton", true);
  OnReceivedNewModels(totalitems);
}

// --- The rows ---------------------------------------------------------------------------------

void TrainScroll::ConnectRow(MyItemViewsHolderTrain& row) {
  auto bind = [this, &row](Button* button, void (TrainScroll::*action)(const TrainManager&)) {
    if (button == nullptr) return;
    // The item index is read at the moment of the click, not when binding, because a recycled row
    // shows different trainings over time. The handler holds a reference to the row, so the row
    // must live as long as its buttons.
    button->onClick.Add([this, &row, action] {
      // The action works on a copy of the model, since it may refresh or rebuild the list and so
      // free the record it was called with. An index without a model makes the click do nothing.
      if (const TrainManager* model = ModelAt(row.ItemIndex)) (this->*action)(TrainManager(*model));
    });
  };
  bind(row.StartButton, &TrainScroll::StartTraining);
  bind(row.SkipButton, &TrainScroll::SkipTrain);
  bind(row.FavButton, &TrainScroll::DesactiveFav);
  bind(row.NoFavButton, &TrainScroll::ActiveFav);
}

// A holder may have shown another training before, so a filler has to reset what the last one
// left, such as colours, gain lines and favourite buttons, and not just set what its own training
// needs.
void TrainScroll::UpdateViewsHolder(MyItemViewsHolderTrain& row, TrainManager& model) {
  if (home_.training.typetrain == 0) {
    FillNormalRow(row, model);
  } else {
    FillProSeriesRow(row, model);
  }
}

// Shows a line for each reward code above 0 and leaves the others untouched, so the caller must
// hide all three lines first. With `rest`, the first line tells how much tiredness goes away
// instead of a gain.
void TrainScroll::FillGainLines(MyItemViewsHolderTrain& row, const TrainManager& model, GainSet set, bool rest) {
  const std::array<std::int32_t, 3> codes{model.typereward1, model.typereward2, model.typereward3};
  const std::array<double, 3> points{model.pointreward1, model.pointreward2, model.pointreward3};
  for (std::size_t k = 0; k < 3; ++k) {
    const int c = codes[k];
    if (c <= 0) continue;
    SetSprite(row.ImgPremio[k], SpriteUnder("Kesu/Attr/", AttrSprite(c)));
    Show(row.ImgPremio[k], true);
    Show(row.Premio[k], true);
    if (rest && k == 0) {
      double x = model.pointreward1;
      if (model.idTrain == kImprovedRest) {
        const auto levels = ImproveLevels(home_);
        // The improvement's level multiplies the points: 20 points at level 3 show as 60. A
        // missing entry leaves the 20 as they are.
        if (kRestImprovement < levels.size() && levels[kRestImprovement]) x *= *levels[kRestImprovement];
      }
      SetText(row.Premio[k], "- " + home_.FormatN(x, 0) + " Pt. " + home_.Traductor("Cansancio"));
      continue;
    }
    const double g = PreviewGain(model, set, c, points[k]);
    SetText(row.Premio[k], FixedTwo(g, home_.handover.Culture) + " Pt. " + home_.Traductor("Attr" + std::to_string(c)));
  }
}

// Paints a normal training from two sources: fixed data from the row's copy and the running state
// from the catalogue record. It first resets the row, then fills texts and pictures, and last
// decides on the start and skip buttons, after the pending check has had its turn.
void TrainScroll::FillNormalRow(MyItemViewsHolderTrain& row, TrainManager& model) {
  HomeUI& home = home_;
  const PlayerRecord& player = home.player;
  const ServerConfig& perks = home.config;
  const TrainManager* run = nullptr;
  // An apos outside the catalogue leaves run null, and the row is then painted as one that is not
  // running.
  if (model.apos >= 0 && static_cast<std::size_t>(model.apos) < home.catalogues.TrainAData.size()) {
    run = home.catalogues.TrainAData[static_cast<std::size_t>(model.apos)].get();
  }
  const bool kind4 = model.TipoEntreno == 4;
  const std::int32_t price = EnergyPrice(home, model);
  SetText(row.Energia, std::to_string(price));
  SetColour(row.Cost, kWhite);
  const std::string name = home.Traductor("Train" + std::to_string(model.idTrain));
  SetText(row.Titulo, name);
  model.titulo = name;
  model.mensaje = ReplaceAll(home.Traductor("TrainEnd"), "[Train]", name);
  for (std::size_t k = 0; k < 3; ++k) {
    Show(row.Premio[k], false);
    Show(row.ImgPremio[k], false);
  }
  Show(row.NoFavButton, true);
  Show(row.FavButton, false);
  SetText(row.TimeRemain, "");
  Show(row.TimeRemain, false);

  // Kind 3 has no mastery to climb, so its slider is full and its level reads as the maximum.
  if (model.TipoEntreno == 3) {
    if (row.MasExp != nullptr) row.MasExp->SetValueWithoutNotify(1);
    SetText(row.MasText, home.Traductor("Nivel") + " Max");
  } else {
    const float level = CalMasLvl(model.idTrain);
    // The level loses its fraction in the cast, so 4.7 shows as 4; the progress towards the next
    // one stands beside it as masnow/masmax.
    SetText(row.MasText, home.Traductor("Nivel") + " " + ToText(static_cast<std::int64_t>(level)) + " - " +
                             std::to_string(masnow) + "/" + std::to_string(masmax));
    if (row.MasExp != nullptr) {
      // Both numbers become floats before dividing, as whole numbers would give 0 until the slider
      // is full: 3 of 12 gives 0.25. A masmax of 0 gives an empty slider instead of a division by
      // zero.
      row.MasExp->SetValueWithoutNotify(masmax > 0 ? static_cast<float>(masnow) / static_cast<float>(masmax) : 0);
    }
  }
  SetSprite(row.EnergiaButton, kind4 ? "Kesu/Botones/Tickets" : "Kesu/Botones/Energia");
  SetText(row.Done, home.FormatN(ReadKey(home.prefs(), keys::FTrain(model.idTrain)), 0));
  const std::vector<std::int32_t> favourites = Favourites(home.prefs());
  // FavButton is the one bound to DesactiveFav, so a favourite shows it and hides NoFavButton,
  // which adds.
  if (std::ranges::find(favourites, model.idTrain) != favourites.end()) {
    Show(row.FavButton, true);
    Show(row.NoFavButton, false);
  }

  // Kind 2 earns coins, hence the plus sign and the green. The amount comes from the same
  // PaidTrainingPay and table that GrantFinish uses, so the row shows what the finish pays while
  // the improvements and mastery stay the same.
  if (model.TipoEntreno == 2) {
    const float mastery = home.CalMasTotal(CalMasLvl(model.idTrain), 2);
    const GainTables tables = BuildGainTables(home.catalogues.ImproveListData, ImproveLevels(home), mastery);
    SetText(row.Cost, "+" + home.FormatN(static_cast<double>(PaidTrainingPay(model.cost, tables.P, perks.Bonus4)), 0));
    SetColour(row.Cost, kTrainGreen);
  } else if (perks.Bonus4) {
    SetText(row.Cost, "0");
  } else {
    SetText(row.Cost, home.FormatN(model.cost, 0));
  }
  const bool youth = player.lvGenJun == "1";
  // Kind 2 gives experience to the youth set only, the general set getting coins in its place, so
  // an athlete outside the youth set sees no gain lines for it.
  if (youth || model.TipoEntreno != 2) {
    FillGainLines(row, model, youth ? GainSet::Youth : GainSet::General, model.TipoEntreno == 3);
  }
  SetText(row.TotalTime, home.SecondToHMSSimple(model.seconds));
  SetSprite(row.Background, SpriteUnder(kCuadros, BackgroundSprite(model.traintype)));
  SetSprite(row.Icono, SpriteUnder(kCuadros, IconSprite(model.traintype)));
  // Taken from the catalogue record, because the copy in results still has the state from when the
  // list was collected.
  const bool running = run != nullptr && run->isStart;
  if (running) Show(row.TimeRemain, true);

  const std::int32_t level = ParseInt(player.lvNivel);
  // Reaching the level is enough: a training for level 10 is blocked at 9 and open at 10.
  if (level < model.level) {
    SetText(row.BlockText, ReplaceAll(home.Traductor("TrainBlock"), "[Level]", std::to_string(model.level)));
  }
  Show(row.BlockPanel, level < model.level);
  if (run != nullptr && !run->CheckPen && home.caches.ActiveTime) ComprobarPendientes(home, model.apos);

  SetColour(row.Energia, kWhite);
  // A start needs a free training slot and no hard injury. When either is missing the button is
  // hidden altogether, while a lack of means only disables it.
  const bool ready = home.training.activetrains < home.training.SimTrain && !home.haveHardLesion();
  // isStart is read again after the pending check above, whereas running still holds the value
  // from before it.
  const bool idle = !(run != nullptr && run->isStart);
  const std::int64_t coins = ParseLong(player.lvCoins);
  // Having exactly the cost is enough, as 100 coins for a cost of 100 leave 0.
  const bool affordable = coins - model.cost >= 0;
  bool startable = false;
  if (kind4) {
    const std::int32_t tickets = ParseInt(player.lvTickets);
    // Kind 4 needs tickets and coins together. Each shortage colours its own number red, so the
    // player sees which one is missing.
    startable = tickets >= model.energia && affordable;
    if (tickets < model.energia) SetColour(row.Energia, kTrainRed);
    if (!affordable) SetColour(row.Cost, kTrainRed);
  } else {
    const std::int32_t energy = ParseInt(player.lvEnergy);
    if (perks.Bonus1) {
      startable = energy >= price && affordable;
      if (!affordable) SetColour(row.Cost, kTrainRed);
    } else if (model.TipoEntreno == 2 || perks.Bonus4) {
      startable = energy >= price;
    } else {
      startable = energy >= price && affordable;
      if (!affordable) SetColour(row.Cost, kTrainRed);
    }
    if (energy < price) SetColour(row.Energia, kTrainRed);
  }
  SetInteractable(row.StartButton, ready && idle && startable);
  // Both limits are inclusive: level 100 with 10 videos today still gets the button, level 101 or
  // an eleventh video does not. Below them it shows only on a running training.
  if (level > kSkipMaxLevel || home.daily.TodayVideo3 > kSkipMaxVideos) {
    Show(row.SkipButton, false);
  } else {
    Show(row.SkipButton, running);
  }
  Show(row.StartButton, ready);
}

// Paints a Pro Series training. These finish within the start itself, so the row has no clock, no
// total time and no running state, and it costs energy of its own kind but no coins.
void TrainScroll::FillProSeriesRow(MyItemViewsHolderTrain& row, TrainManager& model) {
  HomeUI& home = home_;
  SetText(row.Energia, std::to_string(model.energia));
  const std::string name = home.Traductor("Train" + std::to_string(model.idTrain));
  SetText(row.Titulo, name);
  model.titulo = name;
  model.mensaje = ReplaceAll(home.Traductor("TrainEnd"), "[Train]", name);
  for (std::size_t k = 0; k < 3; ++k) {
    Show(row.Premio[k], false);
    Show(row.ImgPremio[k], false);
  }
  Show(row.NoFavButton, false);
  Show(row.FavButton, false);
  SetText(row.TimeRemain, "");
  Show(row.TimeRemain, false);
  SetSprite(row.EnergiaButton, "Kesu/Botones/Energia-PRO");
  SetText(row.Done, home.FormatN(ReadKey(home.prefs(), keys::FPSTrain(model.idTrain)), 0));
  if (row.MasExp != nullptr) row.MasExp->SetValueWithoutNotify(1);
  SetText(row.MasText, home.Traductor("Nivel") + " Max");
  SetColour(row.Cost, kWhite);
  SetText(row.Cost, "0");
  FillGainLines(row, model, GainSet::ProSeries, false);
  SetText(row.TotalTime, "");
  SetSprite(row.Background, SpriteUnder(kCuadros, BackgroundSprite(model.traintype)));
  SetSprite(row.Icono, SpriteUnder(kCuadros, IconSprite(model.traintype)));
  // Here one fixed level opens the whole view, where normal trainings each carry their own: level
  // 24 sees the block panel, 25 does not.
  const bool locked = ParseInt(home.player.lvNivel) < kProSeriesLevel;
  if (locked) {
    SetText(row.BlockText, ReplaceAll(home.Traductor("TrainBlock"), "[Level]", std::to_string(kProSeriesLevel)));
  }
  Show(row.BlockPanel, locked);
  SetColour(row.Energia, kWhite);
  // Energy equal to the price is enough, leaving the player at 0.
  SetInteractable(row.StartButton, ParseInt(home.player.lvPEnergy) >= model.energia);
  Show(row.StartButton, true);
}

// --- Starts -------------------------------------------------------------------------------------

void TrainScroll::PlayTrainingSound(const TrainManager& training) {
  switch (training.traintype) {
    case 1:
      home_.ClickFXTrainSwim();
      break;
    case 2:
      home_.ClickFXTrialCycling();
      break;
    case 3:
      home_.ClickFXTrialRunning();
      break;
    case 4:
      // The gym discipline alone has several sounds, chosen by training id; ids other than 34 and
      // 35 share the first.
      if (training.idTrain == 34) {
        home_.ClickFXTrainGym2();
      } else if (training.idTrain == 35) {
        home_.ClickFXTrainGym3();
      } else {
        home_.ClickFXTrainGym1();
      }
      break;
    default:
      home_.ClickFX();
      break;
  }
}

// Sends a tap to the path of the open view. A Pro Series training can run from the row's copy
// because nothing is kept on it, but a normal one needs the live catalogue record, so an apos that
// leads to none ends the tap without charging.
void TrainScroll::StartTraining(const TrainManager& row) {
  if (home_.training.typetrain != 0) {
    StartProSeries(row);
    return;
  }
  auto& all = home_.catalogues.TrainAData;
  if (row.apos < 0 || static_cast<std::size_t>(row.apos) >= all.size() ||
      all[static_cast<std::size_t>(row.apos)] == nullptr) {
    return;
  }
  StartNormal(*all[static_cast<std::size_t>(row.apos)]);
}

void TrainScroll::StartProSeries(const TrainManager& row) {
  HomeUI& home = home_;
  PlayerRecord& player = home.player;
  // Taken before FinishTime21, which repaints the rows, so they judge their buttons on the energy
  // that is left.
  player.lvPEnergy = ToText(ParseLong(player.lvPEnergy) - row.energia);
  SetText(home, "EProText", home.FormatN(static_cast<double>(ParseLong(player.lvPEnergy)), 0));
  PlayTrainingSound(row);
  home.CheckTuto("1");
  home.CompleteDTask(8);
  FinishTime21(row);
  Refresh();
  // Has to follow Refresh, which shows the favourites button that this view does without.
  Show(home, "TFavButton", false);
}

void TrainScroll::StartNormal(TrainManager& record) {
  HomeUI& home = home_;
  PlayerRecord& player = home.player;
  TrainingState& state = home.training;
  const bool bonus4 = home.config.Bonus4;
  const std::int64_t coins = ParseLong(player.lvCoins);
  // A refusal is silent; the button's state already told the player.
  if (!bonus4 && (coins - record.cost < 0 || coins <= 0)) return;
  // Checked before anything is charged, since leaving further down would cost the player energy or
  // tickets without a training.
  if (state.activetrains >= state.SimTrain) return;
  if (record.TipoEntreno == 4) {
    player.lvTickets = ToText(ParseLong(player.lvTickets) - record.energia);
  } else {
    // Must be compared before the energy is lowered. Only a start from full energy sets the refill
    // time; at 90 of 100 a refill is already under way and keeps its time.
    if (player.lvEnergy == player.lvMaxEnergy)
      home.vitals.TimeLifeFin = home.STime + std::chrono::seconds(kRefillSeconds);
    player.lvEnergy = ToText(ParseLong(player.lvEnergy) - EnergyPrice(home, record));
  }
  // Kind 2 costs nothing at the start, as its cost figure is what the finish pays out from, and
  // Bonus4 makes the other kinds free of coins.
  if (!bonus4 && record.TipoEntreno != 2) {
    home.spendMoney(record.cost, 2);
    player.lvCoins = ToText(ParseLong(player.lvCoins) - record.cost);
  }
  SetText(home, "Life",
          home.FormatN(static_cast<double>(ParseLong(player.lvEnergy)), 0) + " / " + player.lvMaxEnergy.value_or(""));
  SetText(home, "Coins", home.FormatN(static_cast<double>(ParseLong(player.lvCoins)), 0));
  SetText(home, "Tickets", home.FormatN(static_cast<double>(ParseLong(player.lvTickets)), 0));
  PlayTrainingSound(record);
  StartRun(home, record.apos);
  home.CheckTuto("1");
  home.CompleteDTask(8);
  home.CheckNotiTask();
  Refresh();
}

// --- Favourites ---------------------------------------------------------------------------------

void TrainScroll::ActiveFav(const TrainManager& row) {
  // The id is written before the total, so the total never covers a key that is not filled yet:
  // with two favourites, key 3 is written and then the total becomes 3.
  PrefsStore& prefs = home_.prefs();
  const std::int32_t n = ReadKey(prefs, keys::TotalFav) + 1;
  WriteKey(prefs, keys::Fav(n), row.idTrain);
  WriteKey(prefs, keys::TotalFav, n);
  Refresh();
}

// Removes the first entry with this id and moves the later ones down a place. With 5, 8 and 9
// stored, removing 8 puts 9 into key 2 and the total becomes 2. An id that is not stored changes
// nothing.
void TrainScroll::DesactiveFav(const TrainManager& row) {
  PrefsStore& prefs = home_.prefs();
  const std::int32_t total = ReadKey(prefs, keys::TotalFav);
  bool passed = false;
  for (std::int32_t n = 1; n <= total; ++n) {
    if (passed) {
      WriteKey(prefs, keys::Fav(n - 1), ReadKey(prefs, keys::Fav(n)));
    } else if (ReadKey(prefs, keys::Fav(n)) == row.idTrain) {
      passed = true;
    }
  }
  // The last key keeps its value beyond the count; the count alone tells what is a favourite.
  if (passed) WriteKey(prefs, keys::TotalFav, total - 1);
  // On the favourites tab the row itself has to go, which Refresh cannot do with the results it
  // already has; on other tabs only the button changes.
  if (home_.training.TrainType == 5) {
    OnItemCountChangeRequested(0);
  } else {
    Refresh();
  }
}

}  // namespace tri
