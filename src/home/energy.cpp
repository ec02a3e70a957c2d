#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "core/numbers.h"
#include "core/store_keys.h"

namespace tri {

namespace {

// Adds to the energy text without overflowing it: a grant past the largest count stops there.
void AddEnergy(HomeUI& home, std::int64_t points) {
  home.player.lvEnergy = ToText(SaturatingAdd(ParseLong(home.player.lvEnergy), points));
}
}  // namespace

void HomeUI::RemainLife() {
  if (!flags.Cload || !flags.isStart) return;
  Text* countdown = progression.header.TimeLifeText;
  if (countdown != nullptr) countdown->gameObject().SetActive(true);
  vitals.TimeLife = STime;
  vitals.TimeDeltaLife = std::chrono::duration_cast<Micros>(vitals.TimeLifeFin - STime);
  // Whole seconds toward zero, so a running-over interval reads "-00:-05" as the clock shows it.
  const std::int64_t total = std::chrono::duration_cast<std::chrono::seconds>(vitals.TimeDeltaLife).count();
  vitals.minutesl = static_cast<std::int32_t>(total / 60);
  vitals.secondsl = static_cast<std::int32_t>(total % 60);
  if (countdown != nullptr) countdown->text = TwoDigits(vitals.minutesl) + ":" + TwoDigits(vitals.secondsl);

  const auto frame = static_cast<float>(ctx_.engine.deltaTime());
  vitals.CurrentTimer += frame;
  vitals.CurrentTimerRed += frame;

  const bool full = ParseLong(player.lvEnergy) >= ParseLong(player.lvMaxEnergy);
  if (full && countdown != nullptr) countdown->gameObject().SetActive(false);

  // The counter ends the interval on the frame whose rounded count (halves to even) reaches the
  // interval; a frame long enough to jump past it leaves the end to the countdown going negative.
  const bool counted = std::nearbyint(vitals.CurrentTimer) == vitals.trseconds;
  if (!counted && vitals.secondsl >= 0) return;

  vitals.CurrentTimer = 0;
  vitals.CurrentTimerRed = 0;
  vitals.TimeLifeFin = STime + std::chrono::minutes{10};
  const int ended = vitals.SecToLeft;
  vitals.trseconds = static_cast<float>(kEnergyIntervalSeconds);
  vitals.SecToLeft = kEnergyIntervalSeconds;
  RedTired(RestWithImprovementBonus(ended));
  if (full) return;
  if (config.Bonus7 && ParseLong(player.lvMaxEnergy) >= SaturatingAdd(ParseLong(player.lvEnergy), 2)) {
    GainLife(2);
  } else {
    GainLife();
  }
}

void HomeUI::GainLife() {
  AddEnergy(*this, 1);
  ShowEnergyLine();
  // The training rows show whether the energy suffices, so they are rebuilt.
  NotBuiltYet("TrainScroll.Refresh");
}

void HomeUI::GainLife(int toadd) {
  AddEnergy(*this, toadd);
  ShowEnergyLine();
}

void HomeUI::MaxLife() {
  if (ParseLong(player.lvEnergy) >= ParseLong(player.lvMaxEnergy)) return;
  player.lvEnergy = ToText(ParseLong(player.lvMaxEnergy));
  ShowEnergyLine();
}

void HomeUI::CalcNewLife(int segundosausente, int remainSec) {
  const std::int64_t energy = ParseLong(player.lvEnergy);
  const std::int64_t most = ParseLong(player.lvMaxEnergy);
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
    if (config.Bonus7) points *= 2;
    player.lvEnergy = ToText(std::min(energy + points, most));
    ShowEnergyLine();
  }
  vitals.TimeLifeFin = STime + std::chrono::seconds(remain);
  vitals.SecToLeft = static_cast<std::int32_t>(remain);
}

LocalNotification HomeUI::CreateNotification(long _fireAfterSec) const {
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

std::string HomeUI::ScheduleLocalNotification(const LocalNotification& notification) {
  return ctx_.services.notifications().Schedule(notification, [](bool) {});
}

void HomeUI::NotiVidas(int seconds, const std::string&, const std::string&) {
  // A player who turned notifications off gets none at all, also not the timers' ones.
  if (player.lvNotications.value_or("") == "0") {
    ctx_.services.notifications().CancelAll();
    return;
  }
  WriteKey(ctx_.prefs, keys::TimeNotiID, ScheduleLocalNotification(CreateNotification(seconds)));
  ctx_.prefs.Save();
}

}  // namespace tri
