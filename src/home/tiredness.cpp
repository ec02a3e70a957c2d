/*
 * Raises and lowers the athlete's tiredness and three supplement stocks, which live as text on the
 * player record, and draws both. Tiredness changes pass through two helpers that hold the value at
 * 0 or above and then call CalcTired, so the colour and the lesion figures in vitals follow the
 * stored number. Stock changes end in RefreshBuff for the same reason. Improvement levels come
 * from the cached unlock document and alter two results: the tiredness added and the length of a
 * rest.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/improvement_level.h"

namespace tri {

namespace {

// Below this general level trainings and races tire the athlete not at all.
constexpr std::int32_t kTirednessLevel = 40;

// upTo is inclusive and the bands stand in ascending order, because the first match wins: 600
// falls in the second band, 601 in the third.
struct TirednessBand {
  std::int64_t upTo;
  Color color;
  std::int32_t lesionmax, lesionfound;
};

// A float, so that 128 / kByte gives about 0.5; integer division would give 0.
constexpr float kByte = 255.0f;
constexpr TirednessBand kBands[] = {
    {300, {0, 1, 0, 1}, 100000, 23452},
    {600, {0, 128 / kByte, 1, 1}, 10000, 1456},
    {900, {128 / kByte, 0, 1, 1}, 1000, 150},
    {1200, {1, 0, 0, 1}, 100, 25},
    {std::numeric_limits<std::int64_t>::max(), {128 / kByte, 0, 0, 1}, 5, 3},
};

// Lowers the tiredness by `points`, to 0 at the least.
void LowerTired(HomeUI& home, std::int64_t points) {
  const std::int64_t tired = ParseLong(home.player.lvTired);
  home.player.lvTired = points < tired ? ToText(tired - points) : "0";
  home.CalcTired();
}

// Adds `points` (negative ones lower it) and keeps the tiredness at 0 or above.
void ChangeTired(HomeUI& home, std::int64_t points) {
  // The floor applies after the sum: 30 with -50 added is stored as "0".
  home.player.lvTired = ToText(std::max<std::int64_t>(0, SaturatingAdd(ParseLong(home.player.lvTired), points)));
  home.CalcTired();
}

bool BelowTirednessLevel(const HomeUI& home) { return ParseInt(home.player.lvNivel) < kTirednessLevel; }

// A supplement: its stock on the player record, what one use adds, its cap and its text.
struct Supplement {
  MaybeText PlayerRecord::*stock;
  std::int64_t added, cap;
  const char* text;
};
// Amounts are in seconds. The first adds 18 hours a use up to 144, the second 12 up to 96, the
// third 48 up to 192.
constexpr Supplement kSupplements[] = {
    {&PlayerRecord::lvIPro, 64800, 518400, "NBuff1Text"},
    {&PlayerRecord::lvIBeb, 43200, 345600, "NBuff2Text"},
    {&PlayerRecord::lvICre, 172800, 691200, "NBuff3Text"},
};

// A stock consumed by `seconds`: a consumption larger than the stock empties it.
void Consume(MaybeText& stock, std::int64_t seconds) {
  // A stock of 100 with 150 consumed becomes "0", and so does a stored negative one.
  const std::int64_t held = ParseLong(stock);
  stock = held > 0 && held >= seconds ? ToText(held - seconds) : "0";
}

// Hours with one decimal, further digits cut off rather than rounded ("4.9" for 4.9997).
std::string StockHours(const HomeUI& home, double hours) {
  // Sixteen decimals are printed and fifteen characters dropped, which leaves one decimal.
  // Rounding 4.9997 directly would show 5.0 while RefreshBuff still colours it as under five
  // hours.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.16f", hours);
  std::string digits(buffer);
  digits.resize(digits.size() - 15);
  return home.FormatN(ParseDouble(digits), 1);
}

}  // namespace

// Improvements count from 1, so number 17 reads array entry 16 and 0 must not be passed. An empty
// result means no usable level, and each caller picks its own fallback.
std::optional<std::int32_t> ImprovementLevel(const HomeUI& home, std::size_t improvement) {
  if (!home.caches.ImproveUnlock) return std::nullopt;
  const nlohmann::ordered_json& doc = home.caches.ImproveUnlock->json();
  if (!doc.is_object()) return std::nullopt;
  const auto improves = doc.find("Improves");
  if (improves == doc.end() || !improves->is_array() || improves->size() < improvement) return std::nullopt;
  const auto level = ScriptData((*improves)[improvement - 1]).GetInt("Level");
  if (!level || *level < 0) return std::nullopt;
  return level;
}

void HomeScreenUI::CalcTired() {
  const std::int64_t tired = ParseInt(home().player.lvTired);
  if (GameObject* text = FindObject("TiredText", true)) {
    if (Text* label = text->GetComponent<Text>()) {
      // Tiredness is stored in hundredths of the shown figure: 450 is drawn as 4.5 with two
      // decimals.
      label->text = FormatN(static_cast<double>(static_cast<float>(tired) / 100.0f), 2);
    }
  }
  // The last band reaches the largest 64-bit value, so the search always finds one and the
  // dereference holds.
  const TirednessBand& band =
      *std::find_if(std::begin(kBands), std::end(kBands), [&](const TirednessBand& b) { return tired <= b.upTo; });
  if (GameObject* button = FindObject("TiredButton", true)) {
    if (Image* image = button->GetComponent<Image>()) image->color = band.color;
  }
  // Set outside the widget checks, so the figures update even when the text or button is missing.
  home().vitals.lesionmax = band.lesionmax;
  home().vitals.lesionfound = band.lesionfound;
}

void HomeScreenUI::AddTired(int toadd) {
  if (BelowTirednessLevel(home()) || home().config.Bonus5) return;
  // The level is subtracted before the random factor multiplies. With toadd 5 and level 7 the
  // result is -2, which lowers the tiredness.
  const std::int64_t lowered = std::int64_t{toadd} - ImprovementLevel(home(), 17).value_or(0);
  ChangeTired(home(), home().engine().random().Range(1, 2) * lowered);
}

// Unlike AddTired, this applies the amount as given: no random factor, no improvement, and Bonus5
// does not stop it.
void HomeScreenUI::AddTiredF(int toadd) {
  if (BelowTirednessLevel(home())) return;
  ChangeTired(home(), toadd);
}

void HomeScreenUI::RedTired(int seconds) {
  // Rest counts 40 percent extra before the division into minutes: 600 seconds become 840 and take
  // off 14 points. Leftover seconds are dropped.
  const auto bonus = static_cast<std::int64_t>(std::floor(0.4f * static_cast<float>(seconds)));
  LowerTired(home(), (std::int64_t{seconds} + bonus) / 60);
}

// No bonus here: 600 seconds take off 10 points.
void HomeScreenUI::RedTiredItem(int seconds) { LowerTired(home(), seconds / 60); }

void HomeScreenUI::AddBuff(int idbuff) {
  if (idbuff >= 1 && idbuff <= 3) {
    const Supplement& s = kSupplements[idbuff - 1];
    MaybeText& stock = home().player.*s.stock;
    // A first stock of 500000 plus 64800 would pass the cap and is stored as 518400.
    stock = ToText(std::min(SaturatingAdd(ParseLong(stock), s.added), s.cap));
  }
  RefreshBuff();
}

void HomeScreenUI::RedBuff(int type, int trseg) {
  HomeUI& home = this->home();
  // Types 1 and 2 each drain their own stock, and both drain lvICre by the same seconds. Other
  // types only redraw.
  if (type == 1 || type == 2) {
    Consume(type == 1 ? home.player.lvIPro : home.player.lvIBeb, trseg);
    Consume(home.player.lvICre, trseg);
  }
  RefreshBuff();
}

void HomeScreenUI::RefreshBuff() {
  for (const Supplement& s : kSupplements) {
    GameObject* object = FindObject(s.text, true);
    Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
    if (text == nullptr) continue;
    const double hours = static_cast<double>(ParseLong(home().player.*s.stock)) / 3600.0;
    text->text = StockHours(home(), hours);
    // Under five hours left the stock shows in yellow as a reminder.
    text->color = hours < 5 ? Color{246 / kByte, 221 / kByte, 23 / kByte, 1} : Color{};
  }
}

// Each level adds a tenth of the rest: level 5 turns 600 seconds into 900.
int HomeScreenUI::RestWithImprovementBonus(int seconds) const {
  const auto level = ImprovementLevel(home(), 21);
  if (!level) return seconds;
  // Single precision, as the energy tick computes the same bonus.
  const float bonus = std::floor(static_cast<float>(*level) * 10.0f / 100.0f * static_cast<float>(seconds));
  constexpr std::int64_t kMost = std::numeric_limits<int>::max();
  // Tested before the cast, since converting a float beyond the integer's range is undefined.
  if (!(bonus < static_cast<float>(kMost))) return static_cast<int>(kMost);
  return static_cast<int>(std::min<std::int64_t>(kMost, std::int64_t{seconds} + static_cast<std::int64_t>(bonus)));
}

}  // namespace tri
