#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/server_clock.h"
#include "platform/engine/clock.h"

namespace tri {

// Records of the static game data, one per element of the XML documents read when the home
// scene starts. The loaders fill their static fields; the training, trial and improvement
// records also carry the state of their running timer, which the screens change while it counts
// down. A text that no element sets stays empty; a date-time that nothing set is the zero date.
//
// Screens make copies of these records for their own rows; a copy starts with the same
// defaults as a loaded record.

// The running timer of a training, a trial or an improvement. Its start second is kept in the
// device store under a key of the record's id, so that the timer survives a restart.
struct PendingTimer {
  std::string mensaje;  // text of the end-of-timer notification
  bool isStart = false;
  bool CheckPen = false;  // the stored timer was resumed since the game started
  float timeRemaining = 0;
  std::string notiid;                   // id of the scheduled end-of-timer notification
  UtcTime TimeCalc = kZeroDateTime;     // server clock at the last computation of the time left
  UtcTime TimeCalcFin = kZeroDateTime;  // server-clock moment at which the timer ends
  Micros TimeDelta{0};
  Micros Reloj{0};
};

// One training of the general or the Pro Series document.
struct TrainManager : PendingTimer {
  std::int32_t idTrain = 0;
  std::int32_t traintype = 0;    // group: 1 swimming, 2 cycling, 3 running, 4 gym
  std::int32_t TipoEntreno = 0;  // kind: 1 plain, 2 paid, 3 rest, 4 ticket
  std::int32_t seconds = 0;
  std::int32_t energia = 0;
  std::int32_t level = 0;  // athlete level from which the training is available
  std::int32_t cost = 0;
  // Attribute codes of the three rewards (0 = no reward in that slot) and their points.
  std::int32_t typereward1 = 0, typereward2 = 0, typereward3 = 0;
  double pointreward1 = 0, pointreward2 = 0, pointreward3 = 0;
  std::string titulo;

  std::int32_t apos = 0;  // position in TrainAData or Train21AData
};

// One trial (race). A trial has one leg, or three when `part` is set; each leg has five
// weighed attribute terms, a reference time, the time of the best rating and a factor.
struct TrialManager : PendingTimer {
  std::int32_t idTrial = 0;
  std::int32_t seconds = 1200;  // base duration of a run
  std::int32_t basemoney = 0;
  std::int32_t exp = 0;
  std::int32_t trialtype = 0;  // group: 1 swimming, 2 cycling, 3 running, 4 combined
  bool part = false;

  std::int32_t datafor1 = 0, datafor2 = 0, datafor3 = 0, datafor4 = 0, datafor5 = 0;
  std::int32_t porcfor1 = 0, porcfor2 = 0, porcfor3 = 0, porcfor4 = 0, porcfor5 = 0;
  std::int32_t mediatime = 0;  // reference time in seconds
  float Time5star = 0;
  float factor = 0;

  std::int32_t p2datafor1 = 0, p2datafor2 = 0, p2datafor3 = 0, p2datafor4 = 0, p2datafor5 = 0;
  std::int32_t p2porcfor1 = 0, p2porcfor2 = 0, p2porcfor3 = 0, p2porcfor4 = 0, p2porcfor5 = 0;
  std::int32_t p2mediatime = 0;
  float p2Time5star = 0;
  float p2factor = 0;

  std::int32_t p3datafor1 = 0, p3datafor2 = 0, p3datafor3 = 0, p3datafor4 = 0, p3datafor5 = 0;
  std::int32_t p3porcfor1 = 0, p3porcfor2 = 0, p3porcfor3 = 0, p3porcfor4 = 0, p3porcfor5 = 0;
  std::int32_t p3mediatime = 0;
  float p3Time5star = 0;
  float p3factor = 0;

  std::int32_t lvgen = 0;  // general level needed to enter
  // Attribute levels needed to enter, by attribute code 1 to 7.
  std::int32_t lvattr1 = 0, lvattr2 = 0, lvattr3 = 0, lvattr4 = 0, lvattr5 = 0, lvattr6 = 0, lvattr7 = 0;
  float prestige = 0;
  std::string titulo;

  // What the trial screen caches.
  std::int32_t apos = 0;  // position in TrialAData
  std::string Unlock;     // "1" once known to be unlocked; empty until looked up
  std::string MMT;        // season best in seconds as decimal text, "-" when none
  std::string MMP;        // personal best, the same way
  // The ten rating thresholds in seconds.
  double startime1 = 0, startime2 = 0, startime3 = 0, startime4 = 0, startime5 = 0;
  double startime6 = 0, startime7 = 0, startime8 = 0, startime9 = 0, startime10 = 0;
};

// One improvement (a member of the athlete's staff), raised one level at a time.
struct ImproveManager : PendingTimer {
  std::int32_t idImprove = 0;
  std::int32_t ImproveType = 0;  // 1 paid in coins, 2 in club coins
  std::int32_t lvmax = 0;
  std::int32_t lvstart = 0;
  std::int32_t traintime = 0;
  std::int32_t porctime = 0;
  std::int32_t basemoney = 0;
  std::int32_t basetime = 0;
  std::int32_t typereward1 = 0, typereward2 = 0, typereward3 = 0;
  float pointreward1 = 0, pointreward2 = 0, pointreward3 = 0;
  std::string ImproveImg;  // picture under "Kesu/Empleados/"; empty or "0" for none
  std::int32_t SimultaneousTrain = 0;
  std::int32_t Prizetype = 0;
  std::int32_t PorcPrize = 0;
  std::string titulo;

  // The state of the improvement screen.
  std::int32_t apos = 0;  // position in ImproveAData
  std::int32_t lvlcost = 0;
  std::int32_t CurrentLvl = 0;
  bool CanUpdate = true;  // false once the level reached lvmax
  bool isActive = false;
  std::int32_t RemLvl = 0;  // remembered slider value; the loader sets -1, "not set yet"
};

// One piece of equipment of the catalogue.
struct EquipManager {
  std::int32_t idEquip = 0;
  std::int32_t EquipType = 0;  // the slot it is worn in
  std::string titulo;
  std::string EquipImg;                                            // picture under "Kesu/Equip/"
  std::int32_t typereward1 = 0, typereward2 = 0, typereward3 = 0;  // effect codes; 0 = none
  float pointreward1 = 0, pointreward2 = 0, pointreward3 = 0;
  std::int32_t apos = 0;  // position in EquipAData
  std::int32_t EquipMax = 0;
  std::int32_t EquipMin = 0;
};

// One country flag of the one-time flag choice.
struct FlagManager {
  std::string titulo;
  std::string SName;  // the country code, stored as the player's flag
  std::string Flag;   // picture under "Kesu/Flags/"
  std::int32_t idFlag = 0;
};

// One regular event, of the current or the old document format.
struct EventsManager {
  std::int32_t idEvent = 0;
  std::int32_t idTrial = 0;
  std::int32_t seconds = 1800;
  std::int32_t reputation = 0;          // the event's level: the trophies it shows
  std::int32_t dia = 0;                 // day of the month
  std::int32_t tipo = 0;                // state of the event's row
  std::int32_t type1 = 0, type2 = 0;    // badge numbers; 0 = none
  std::int32_t wc = 0;                  // 1 marks a "WC" event
  std::shared_ptr<TrialManager> trial;  // set by the event screen
  float prestige = 0;
  std::string titulo1, titulo2, titulo3, titulo4;
  std::string image1, image2, image3, image4;  // pictures under "Kesu/Eventos/"
  std::string mensaje;
  std::string inscritos;
  Micros Reloj{0};
};

// One special (Pro Series) event; it returns on one day of each month of a four-month cycle.
struct Events21Manager {
  std::int32_t idEvent = 0;
  std::int32_t idTrial = 0;
  std::int32_t seconds = 1800;
  std::int32_t reputation = 0;
  // Day of the month in months 1, 5 and 9; 2, 6 and 10; 3, 7 and 11; 4, 8 and 12.
  std::int32_t dia1 = 0, dia2 = 0, dia3 = 0, dia4 = 0;
  std::int32_t tipo = 0;
  std::int32_t type1 = 0, type2 = 0;  // poster and badge numbers; 0 = none
  std::int32_t wc = 0;
  std::shared_ptr<TrialManager> trial;
  float prestige = 0;
  std::string titulo1, titulo2, titulo3, titulo4;
  std::string image1, image2, image3, image4;
  std::string mensaje;
  std::string inscritos;
  Micros Reloj{0};
};

// One club event.
struct EventClubsManager {
  std::int32_t idClubTrial = 0;
  std::int32_t idTrial = 0;
  std::int32_t idEvent = 0;  // position of the event in its document, from 1
  std::string eventClubName;
  std::int32_t trialType = 0;
  std::int32_t need = 0;
  float prestige = 0;
  float reputation = 0;
  std::int32_t date = 0;      // day of the month
  std::int32_t athletes = 0;  // start places of a club
  std::shared_ptr<TrialManager> trial;
  std::string image1, image2, image3, image4;
};

}  // namespace tri
