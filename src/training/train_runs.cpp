/*
 * Turns finished trainings into experience, coins, tiredness and a result popup. GrantFinish
 * closes a normal run and FinishTime21 a Pro Series training that ends as it starts; both cut the
 * points for injury and tiredness and pass them to AddAttr, which changes the player's record and
 * returns the gain to show. The order carries meaning: experience and levels are read before they
 * change, then the gains go in, the bars are recalculated and the new levels are read for the
 * popup. SkipTrain only prepares and requests the video.
 */
#include <array>
#include <cmath>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/ads/rewarded_video.h"
#include "home/attribute_bars.h"
#include "home/tasks.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "training/pending_timer.h"
#include "training/training_lists.h"

namespace tri {

namespace {

constexpr std::int32_t kTirednessCode = 8;
// This id and the position below must match the list's own pair, from which the row's promised
// tiredness is worked out.
constexpr std::int32_t kImprovedRestTraining = 60;
constexpr std::size_t kRestImprovementAt = 19;
// A training's worsening roll for an athlete already injured.
constexpr int kTrainingReinjury = 5;

// The experience text of a set's attribute, which a gain adds to.
MaybeText* ExperienceField(HomeUI& home, int attr) { return const_cast<MaybeText*>(AttributeExperience(home, attr)); }

template <typename Key>
void AddOneInStore(PrefsStore& prefs, const Key& key) {
  WriteKey(prefs, key, ReadKey(prefs, key) + 1);
}

// The rest training's points, raised for the improved one by its improvement's level.
double RestPoints(const HomeUI& home, const TrainManager& t) {
  double x = t.pointreward1;
  if (t.idTrain == kImprovedRestTraining) {
    const auto levels = ImproveLevels(home);
    if (kRestImprovementAt < levels.size() && levels[kRestImprovementAt]) x *= *levels[kRestImprovementAt];
  }
  return x;
}

// A bar that has not been set is skipped, so a finish also works while some bars are missing.
void RecalculateBars(const std::array<PlayerUI*, 7>& bars) {
  for (PlayerUI* bar : bars) {
    if (bar != nullptr) bar->ReCalculateLevel();
  }
}

std::string AttrSpritePath(int code) {
  const std::string_view name = TrainScroll::AttrSprite(code);
  return name.empty() ? std::string() : "Kesu/Attr/" + std::string(name);
}

}  // namespace

// Adds one reward to a set, where type 0 is general, 1 youth and any other the Pro Series, and
// returns the gain for the popup. Codes 1 to 7 raise experience, code 8 lowers tiredness, and
// other codes change nothing although a gain is still returned. The caller must have worked
// injury, tiredness and the improvement shares into the points already.
double TrainScroll::AddAttr(int typereward, double pointreward, int type, int idTrain, int traintype, int TipoEntreno) {
  HomeUI& home = home_;
  const int c = typereward;
  const int offset = type == 0 ? 0 : type == 1 ? 10 : 20;
  GainInputs in;
  in.set = type == 0 ? GainSet::General : type == 1 ? GainSet::Youth : GainSet::ProSeries;
  in.kind = TipoEntreno;
  in.discipline = traintype;
  in.code = c;
  in.points = pointreward;  // the set's factors come on top; the injury and tiredness are in already
  in.hap = home.getHap(1);
  if (type == 0) in.equipment = home.CheckEquips(1, idTrain, traintype, c);
  in.level18 = YouthPayLevel(ImproveLevels(home));
  in.bonus = home.config.Bonus;
  in.level = ParseInt(GetLevelAttr(c + offset));
  in.speciality = IsSpeciality(std::to_string(c));
  // Left empty on purpose: GrantFinish has added the shares from its tables to the points, and
  // filled tables would count them twice.
  const GainTables none;
  const double gained = TrainingGain(in, none);
  if (c >= 1 && c <= 7) {
    // The offset picks the set's own field, so code 3 of the youth set adds to attribute 13. An
    // attribute without a field is skipped.
    if (MaybeText* field = ExperienceField(home, c + offset)) *field = FixedText(ParseDouble(*field) + gained);
  } else if (c == kTirednessCode) {
    // The youth set's level perk reaches what it reports, not the tiredness it lowers.
    double lowered = gained;
    if (type == 1) {
      in.bonus = false;
      lowered = TrainingGain(in, none);
    }
    // Tiredness is a whole number of points and never below none.
    const double tired = static_cast<double>(ParseLong(home.player.lvTired)) - 100 * lowered;
    // One point of gain takes 100 off the stored tiredness: a gain of 1.5 turns 400 into 250, and
    // 120 into 0 instead of -30.
    home.player.lvTired = ToText(std::max<std::int64_t>(0, std::llround(tired)));
  }
  return gained;
}

// Finds the row by catalogue position, as a training's place in the list depends on the tab. Only
// rows on screen are looked at, so null is the normal answer for a training scrolled away or on
// another tab.
MyItemViewsHolderTrain* TrainScroll::VisibleRowOf(int apos) {
  for (int i = view().firstVisible(); i <= view().lastVisible(); ++i) {
    const TrainManager* model = ModelAt(i);
    if (model != nullptr && model->apos == apos) {
      if (RowView* row = view().RowViewAt(i)) return &list_detail::AsRow<MyItemViewsHolderTrain>(*row);
    }
  }
  return nullptr;
}

void TrainScroll::SkipTrain(const TrainManager& row) {
  HomeUI& home = home_;
  if (MyItemViewsHolderTrain* view_row = VisibleRowOf(row.apos)) Show(view_row->SkipButton, false);
  if (home.flags.AdinCurse) return;
  home.feature.AdType = kTrainSkipVideo;
  // Recorded before the video is requested, so the position is in place whenever the reward is
  // handled.
  home.training.TempSTrain = row.apos;
  home.ShowRewardedAd(kTrainSkipVideo);
  Refresh();
}

// Closes the run at this position of the normal catalogue, which must hold a record, and grants
// its rewards. Kinds 1 and 4 raise both the general and the youth set, kind 2 raises the youth set
// and pays coins, and kind 3 only takes tiredness away.
void TrainScroll::GrantFinish(int index) {
  HomeUI& home = home_;
  PrefsStore& prefs = home.prefs();
  PlayerRecord& player = home.player;
  TrainingState& state = home.training;
  const TrainManager& C = *home.catalogues.TrainAData[static_cast<std::size_t>(index)];
  const int d = C.traintype;
  const bool rest = C.TipoEntreno == 3;

  --state.activetrains;
  SetText(home, "SimTrainText", std::to_string(state.activetrains) + "/" + std::to_string(state.SimTrain));
  // The range test keeps a discipline outside 1 to 4 from indexing the badges, which count from 0.
  if (d >= 1 && d <= 4) {
    std::int32_t& badge = state.NotiCTrain[static_cast<std::size_t>(d - 1)];
    --badge;
    if (badge <= 0) Show(home, "NotiTrain" + std::to_string(d), false);
  }
  // Experience follows the training's full energy, even when Bonus1 halved what the start charged.
  player.lvGen_xp = ToText(ParseLong(player.lvGen_xp) + C.energia);
  home.RecalculateGenLevel();
  home.CountTaskProgress(TaskProgressEvent{TaskProgressEvent::Kind::Training, d});
  AddOneInStore(prefs, keys::EndLogros(1));
  AddOneInStore(prefs, keys::EndLogros(11));
  // Comes before haveLesion below, so an injury that begins here already lowers this training's
  // own points.
  if (!rest) home.isLesion();
  home.CheckNotiTask();
  if (MyItemViewsHolderTrain* row = VisibleRowOf(index)) {
    SetText(row->TimeRemain, "");
    Show(row->TimeRemain, false);
    if (row->StartButton != nullptr) row->StartButton->interactable = true;
  }

  std::array<double, 3> p{C.pointreward1, C.pointreward2, C.pointreward3};
  const std::array<std::int32_t, 3> codes{C.typereward1, C.typereward2, C.typereward3};
  float mastery = 0;
  if (!rest) {
    mastery = home.CalMasTotal(CalMasLvl(C.idTrain), 2);
    if (home.haveLesion()) {
      home.isReLesion(kTrainingReinjury);
      const double factor = TrainingInjuryFactor(home);
      for (double& points : p) points *= factor;
    }
  }
  const GainTables tables = BuildGainTables(home.catalogues.ImproveListData, ImproveLevels(home), mastery);

  ResultManager result;
  result.Total = "Total Exp";
  result.JExp = "+" + std::to_string(C.energia);
  result.Type = rest ? 2 : 1;
  result.id = C.idTrain;
  auto n1 = [&home](double v) { return home.FormatN(v, 1); };
  if (rest) {
    const double x = RestPoints(home, C);
    home.RedTired(static_cast<int>(static_cast<float>(x) * 6000.0f));
    result.Attr[0].AttrU = "-" + home.FormatN(C.pointreward1, 0);
  }
  std::array<double, 3> G{}, Y{}, GG{}, YG{};
  for (std::size_t k = 0; k < 3 && !rest; ++k) {
    const int c = codes[k];
    if (c <= 0) continue;
    // The old values must be read before AddAttr adds to them, as the popup shows before, gain and
    // after.
    G[k] = ParseDouble(GetCurrentExp(c));
    Y[k] = ParseDouble(GetCurrentExp(c + 10));
    const double T = ParseDouble(player.lvTired);
    // Tiredness takes away twice its share of 10000: at 2500 half is lost, so 40 points drop to
    // 20. It is read anew for each reward because a tiredness reward earlier in the loop may have
    // lowered it.
    const double t = p[k] * (2 * T / 10000);
    YG[k] = AddAttr(c, p[k] - t, 1, C.idTrain, d, C.TipoEntreno);
    if (C.TipoEntreno == 2) {
      // The coins are paid once, with the first reward, while the youth gains above go on for all
      // of them. SaturatingAdd holds the balance at its limit instead of overflowing.
      if (k == 0) {
        const std::int64_t pay = PaidTrainingPay(C.cost, tables.P, home.config.Bonus4);
        player.lvCoins = ToText(SaturatingAdd(ParseLong(player.lvCoins), pay));
        SetText(home, "Coins", home.FormatN(static_cast<double>(ParseLong(player.lvCoins)), 0));
        result.Attr[0].AttrU = "+" + n1(static_cast<double>(pay));
      }
      continue;
    }
    const auto a = tables.A.find(c);
    const auto b = tables.B.find(d);
    const double A = a != tables.A.end() ? a->second : 0;
    const double B = b != tables.B.end() ? b->second : 0;
    // The shares for attribute and discipline are both taken from the points before tiredness: 40
    // points with A = 10, B = 5 and t = 8 give 40 + 4 - 8 + 2 = 38. A code missing from a table
    // adds nothing.
    GG[k] = AddAttr(c, p[k] + p[k] * A / 100 - t + p[k] * B / 100, 0, C.idTrain, d, C.TipoEntreno);
  }
  if (C.TipoEntreno == 1) home.RedBuff(1, 2 * C.seconds);
  // Levels from before the gains, which have to be read ahead of the recalculation of the bars
  // below.
  std::array<std::string, 3> LB, JLB;
  for (std::size_t k = 0; k < 3; ++k) {
    LB[k] = GetLevelAttr(codes[k]);
    JLB[k] = GetLevelAttr(codes[k] + 10);
  }
  RecalculateBars(home.progression.bars.Attr);
  RecalculateBars(home.progression.bars.LAttr);
  AddOneInStore(prefs, keys::FTrain(C.idTrain));

  const bool general_rows = C.TipoEntreno == 1 || C.TipoEntreno == 4;
  for (std::size_t k = 0; k < 3; ++k) {
    const int c = codes[k];
    ResultRow& row = result.Attr[k];
    ResultRow& jrow = result.JAttr[k];
    if (c > 0) {
      if (general_rows || k == 0) row.AttrImg = C.TipoEntreno == 2 ? "Kesu/Money" : AttrSpritePath(c);
      jrow.AttrImg = AttrSpritePath(c);
    }
    if (general_rows) {
      row.AttrB = n1(G[k]);
      row.AttrU = "+" + n1(GG[k]);
      row.AttrA = n1(G[k] + GG[k]);
      row.AttrLB = LB[k];
      row.AttrL = c > 0 ? GetLevelAttr(c) : "0";
    } else {
      // Paid and rest trainings show their coins or points on the first row only.
      row.AttrL = k == 0 ? "" : "0";
    }
    jrow.AttrB = n1(Y[k]);
    jrow.AttrU = "+" + n1(YG[k]);
    jrow.AttrA = n1(Y[k] + YG[k]);
    jrow.AttrLB = JLB[k];
    jrow.AttrL = c > 0 ? GetLevelAttr(c + 10) : "0";
  }
  // Added after the gains are worked out, so a training's own effort does not reduce its reward.
  // An energy of 30 adds 35.
  if (!rest) home.AddTired(C.energia / 2 + 20);
  result.Title = ReplaceAll(home.Traductor("TrainEnd"), "[Train]", home.Traductor("Train" + std::to_string(C.idTrain)));
  home.ShowResult(result);
  Refresh();
}

// Grants a Pro Series training straight from the row. It has no slot, badge or coins to settle,
// and only the Pro Series set gains, without equipment or improvement shares. The result's Type
// stays at its default 0, which marks this kind.
void TrainScroll::FinishTime21(const TrainManager& row) {
  HomeUI& home = home_;
  PlayerRecord& player = home.player;
  player.lvGen_xp = ToText(ParseLong(player.lvGen_xp) + row.energia);
  home.RecalculateGenLevel();
  home.CountTaskProgress(TaskProgressEvent{TaskProgressEvent::Kind::Training, row.traintype});
  home.isLesion();
  std::array<double, 3> p{row.pointreward1, row.pointreward2, row.pointreward3};
  const std::array<std::int32_t, 3> codes{row.typereward1, row.typereward2, row.typereward3};
  if (home.haveLesion()) {
    home.isReLesion(kTrainingReinjury);
    const double factor = TrainingInjuryFactor(home);
    for (double& points : p) points *= factor;
  }
  std::array<double, 3> P{}, PG{};
  std::array<std::string, 3> LB;
  for (std::size_t k = 0; k < 3; ++k) {
    const int c = codes[k];
    if (c <= 0) continue;
    P[k] = ParseDouble(GetCurrentExp(c + 20));
    const double t = p[k] * (2 * ParseDouble(player.lvTired) / 10000);
    PG[k] = AddAttr(c, p[k] - t, 2, row.idTrain, row.traintype, row.TipoEntreno);
  }
  for (std::size_t k = 0; k < 3; ++k) LB[k] = GetLevelAttr(codes[k] + 20);
  RecalculateBars(home.progression.bars.PSAttr);
  AddOneInStore(home.prefs(), keys::FPSTrain(row.idTrain));

  ResultManager result;
  result.Total = "Total Exp";
  result.JExp = "+" + std::to_string(row.energia);
  auto n1 = [&home](double v) { return home.FormatN(v, 1); };
  for (std::size_t k = 0; k < 3; ++k) {
    const int c = codes[k];
    ResultRow& r = result.Attr[k];
    if (c > 0) {
      r.AttrImg = AttrSpritePath(c);
      result.JAttr[k].AttrImg = AttrSpritePath(c);
    }
    r.AttrB = n1(P[k]);
    r.AttrU = "+" + n1(PG[k]);
    r.AttrA = n1(P[k] + PG[k]);
    r.AttrLB = LB[k];
    r.AttrL = c > 0 ? GetLevelAttr(c + 20) : "0";
    // The gains use the popup's general rows, so the youth rows are hidden one by one.
    result.JAttr[k].AttrL = "0";
  }
  home.AddTired(row.energia / 2 + 20);
  result.Title = ReplaceAll(home.Traductor("TrainEnd"), "[Train]",
                            home.Traductor("ProSerie") + " " + home.Traductor("Train" + std::to_string(row.idTrain)));
  home.ShowResult(result);
  Refresh();
}

}  // namespace tri
