#include "core/home_ui.h"
#include "platform/text/numbers.h"

namespace tri {

namespace {

// The level an attribute bar shows, or 0 while the bar is not registered or shows no number.
int BarLevel(PlayerUI* bar) {
  if (bar == nullptr || bar->LvlText == nullptr) return 0;
  return TryParseInt(bar->LvlText->text).value_or(0);
}

}  // namespace

// The league and Pro Series sets take the bare level; the general set, and any other index not
// above 10, get the specialities and the worn equipment's race bonus, the bonus taken whole
// (2.99 adds 2) so that the term stays a whole number.
int TrainingUI::ValFormula(int index, int idTrial, int typeTrial) {
  HomeUI& home = this->home();
  const AttributeBars& bars = home.progression.bars;
  if (index >= 11 && index <= 17) return BarLevel(bars.LAttr[static_cast<std::size_t>(index - 11)]);
  if (index >= 21 && index <= 27) return BarLevel(bars.PSAttr[static_cast<std::size_t>(index - 21)]);
  if (index > 10) return 0;
  int value = index >= 1 && index <= 7 ? BarLevel(bars.Attr[static_cast<std::size_t>(index - 1)]) : 0;
  const std::string code = ToText(index);
  if (home.player.lvSpecial1 == code) value += 10;
  if (home.player.lvSpecial2 == code) value += 10;
  value += static_cast<int>(home.CheckEquips(2, idTrial, typeTrial, index));
  return value;
}

}  // namespace tri
