#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"

namespace tri {

namespace {

// Adds to the energy text without overflowing it: a grant past the largest count stops there.
void AddEnergy(HomeUI& home, std::int64_t points) {
  home.player.lvEnergy = ToText(SaturatingAdd(ParseLong(home.player.lvEnergy), points));
}
}  // namespace

void HomeScreenUI::RemainLife() {
  HomeUI& home = this->home();
  if (!home.flags.Cload || !home.flags.isStart) return;
  Text* countdown = progression.header.TimeLifeText;
  if (countdown != nullptr) countdown->gameObject().SetActive(true);
  home.vitals.TimeLife = home.STime;
  home.vitals.TimeDeltaLife = std::chrono::duration_cast<Micros>(home.vitals.TimeLifeFin - home.STime);
  // Whole seconds toward zero, so a running-over interval reads "-00:-05" as the clock shows it.
  const std::int64_t total = std::chrono::duration_cast<std::chrono::seconds>(home.vitals.TimeDeltaLife).count();
  home.vitals.minutesl = static_cast<std::int32_t>(total / 60);
  home.vitals.secondsl = static_cast<std::int32_t>(total % 60);
  if (countdown != nullptr) countdown->text = TwoDigits(home.vitals.minutesl) + ":" + TwoDigits(home.vitals.secondsl);

  const auto frame = static_cast<float>(home.engine().deltaTime());
  home.vitals.CurrentTimer += frame;
  home.vitals.CurrentTimerRed += frame;

  const bool full = ParseLong(home.player.lvEnergy) >= ParseLong(home.player.lvMaxEnergy);
  if (full && countdown != nullptr) countdown->gameObject().SetActive(false);

  // The counter ends the interval on the frame whose rounded count (halves to even) reaches the
  // interval; a frame long enough to jump past it leaves the end to the countdown going negative.
  const bool counted = std::nearbyint(home.vitals.CurrentTimer) == home.vitals.trseconds;
  if (!counted && home.vitals.secondsl >= 0) return;

  home.vitals.CurrentTimer = 0;
  home.vitals.CurrentTimerRed = 0;
  home.vitals.TimeLifeFin = home.STime + std::chrono::minutes{10};
  const int ended = home.vitals.SecToLeft;
  home.vitals.trseconds = static_cast<float>(kEnergyIntervalSeconds);
  home.vitals.SecToLeft = kEnergyIntervalSeconds;
  RedTired(RestWithImprovementBonus(ended));
  if (full) return;
  if (home.config.Bonus7 && ParseLong(home.player.lvMaxEnergy) >= SaturatingAdd(ParseLong(home.player.lvEnergy), 2)) {
    GainLife(2);
  } else {
    GainLife();
  }
}

void HomeScreenUI::GainLife() {
  AddEnergy(home(), 1);
  ShowEnergyLine();
  // The training rows show whether the energy suffices, so they are rebuilt.
  if (home().training.trainScroll != nullptr) home().training.trainScroll->Refresh();
}

void HomeScreenUI::GainLife(int toadd) {
  AddEnergy(home(), toadd);
  ShowEnergyLine();
}

void HomeScreenUI::MaxLife() {
  HomeUI& home = this->home();
  if (ParseLong(home.player.lvEnergy) >= ParseLong(home.player.lvMaxEnergy)) return;
  home.player.lvEnergy = ToText(ParseLong(home.player.lvMaxEnergy));
  ShowEnergyLine();
}

void HomeScreenUI::CalcNewLife(int segundosausente, int remainSec) {
  HomeUI& home = this->home();
  const std::int64_t energy = ParseLong(home.player.lvEnergy);
  const std::int64_t most = ParseLong(home.player.lvMaxEnergy);
  // Full energy: the running interval keeps its end, which the next frame step closes.
  if (energy >= most) return;
  const std::int64_t away = std::max(0, segundosausente);
  std::int64_t remain = std::int64_t{remainSec} - away % kEnergyIntervalSeconds;
  std::int64_t points = away / kEnergyIntervalSeconds;
  if (remain < 0) {
    ++points;
    remain += kEnergyIntervalSeconds;
  }
  if (points > 0) {
    if (home.config.Bonus7) points *= 2;
    home.player.lvEnergy = ToText(std::min(energy + points, most));
    ShowEnergyLine();
  }
  home.vitals.TimeLifeFin = home.STime + std::chrono::seconds(remain);
  home.vitals.SecToLeft = static_cast<std::int32_t>(remain);
}

LocalNotification HomeScreenUI::CreateNotification(long _fireAfterSec) const {
  LocalNotification n;
  n.id = "EnergiaC";
  n.title = Traductor("EnergiaC");
  n.body = Traductor("EnergiaC") + " " + Traductor("EnergiaM");
  n.tag = Traductor("EnergiaC");
  n.largeIcon = "Rayo128.png";
  n.bigPicture = "Rayo128.png";
  n.sound = "Notificacion.mp3";
  n.fireAfterSeconds = static_cast<double>(_fireAfterSec);
  return n;
}

std::string HomeScreenUI::ScheduleLocalNotification(const LocalNotification& notification) {
  return home().platform().notifications().Schedule(notification, [](bool) {});
}

void HomeScreenUI::NotiVidas(int seconds, const std::string&, const std::string&) {
  HomeUI& home = this->home();
  // A player who turned notifications off gets none at all, also not the timers' ones.
  if (home.player.lvNotications.value_or("") == "0") {
    home.platform().notifications().CancelAll();
    return;
  }
  WriteKey(home.prefs(), keys::TimeNotiID, ScheduleLocalNotification(CreateNotification(seconds)));
  home.prefs().Save();
}

}  // namespace tri
