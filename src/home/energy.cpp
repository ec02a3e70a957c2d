#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "core/numbers.h"
#include "platform/text/display_format.h"

namespace tri {

namespace {
constexpr int kEnergyIntervalSeconds = 600;
}  // namespace

// The energy timer runs every frame; until it is built it does nothing, rather than filling the
// debug log.
void HomeUI::RemainLife() {}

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
    if (Text* life = progression.header.Life) {
      life->text = FormatNumber(static_cast<double>(ParseLong(player.lvEnergy)), 0, handover.Culture) + " / " +
                   player.lvMaxEnergy.value_or("");
    }
  }
  vitals.TimeLifeFin = STime + std::chrono::seconds(remain);
  vitals.SecToLeft = static_cast<std::int32_t>(remain);
}

void HomeUI::NotiVidas(int seconds, const std::string&, const std::string&) {
  NotBuiltYet("NotiVidas(" + ToText(seconds) + ")");
}

}  // namespace tri
