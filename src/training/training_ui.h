#pragma once

#include <memory>

#include "core/facet.h"
#include "core/static_data/catalogue_records.h"
#include "training/result_popup.h"
#include "training/training_state.h"

namespace tri {

// The entry points of the trainings, the trials and the improvements, members of the state holder
// `HomeUI`, which derives from this facet and the six others. `HomeUI::training` is this
// subsystem's state.
class TrainingUI : public Facet<TrainingUI> {
 public:
  // --- training/trial_lookup.cpp ---------------------------------------------------------------
  // The trial of that id, or a fresh record with the defaults (not added to the catalogue).
  std::shared_ptr<TrialManager> getTrial(int id_trial);

  // --- training/race_time.cpp -----------------------------------------------------------------
  // The estimate of the trial at position `index` of TrialAData (the records table's), and of
  // today's league trial; 0 for a position outside the catalogue.
  double PreviewTime(int index);
  double PreviewTimeLiga();
  // The rank thresholds of the trial `idTrial`, written to its record in the catalogue.
  void CalcStarTime(int idTrial);

  // --- training/race_terms.cpp -----------------------------------------------------------------
  // The value of one race term: the attribute level of term `index` of the set it names, with
  // the specialities' and the worn equipment's additions.
  int ValFormula(int index, int idTrial, int typeTrial);

  // --- training/mastery.cpp -------------------------------------------------------------------
  // The mastery level of trial `idTrial` by its completions ("FTrial"), without a bar.
  float CalMasLvl(int idTrial);
  // The mastery sum of a level: type 1 for races, any other for training gains.
  float CalMasTotal(float lvl, int type);

  // --- training/training_gain.cpp --------------------------------------------------------------
  // The supplement multiplier of the supplements running now: type 1 trainings, 2 races.
  float getHap(int type);

  // --- training/training_tabs.cpp -------------------------------------------------------------
  void ChangeSubTrain(int menu);
  // The favourites' clear button: none is a favourite any more.
  void CleanFav();
  // The preview switch between the General and the youth or league set; leaves the Pro Series.
  void GenJunChange();
  // The switch between the normal and the Pro Series view.
  void PSChange();
  void ChangeImproveTab(int tab);

  // --- training/result_popup.cpp -------------------------------------------------------------
  // Shows a copy of the result popup with `record` on the popup canvas, behind the popups
  // already open; nullptr when the scene has no popup canvas.
  ResultUI* ShowResult(const ResultManager& record);

  // --- training/trial_runs.cpp ----------------------------------------------------------------
  // Asks for the player's trial document again.
  void LoadTrialUnlock();

  // --- training/training_lists.cpp ------------------------------------------------------------
  // The logout stops the timers of the three lists: not built yet, it only logs.
  void StopListTimers();

  TrainingState training;
};

}  // namespace tri
