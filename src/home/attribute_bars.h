#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// The seven attributes; a bar's attribute number `idAttr` is the code plus the offset of its
// set.
enum class AttributeCode { Swimming = 1, Cycling, Running, Strength, Agility, Speed, Endurance, Tiredness };
enum class AttributeSet { General = 0, League = 10, ProSeries = 20 };

inline constexpr int AttrId(AttributeCode code, AttributeSet set) {
  return static_cast<int>(code) + static_cast<int>(set);
}

// The word of each attribute in the names of its bar objects ("NatacionAttrPanelPri"), by code.
inline constexpr std::array<std::string_view, 7> kAttributeWords{"Natacion", "Ciclismo",  "Running",    "Fuerza",
                                                                 "Agilidad", "Velocidad", "Resistencia"};

// The data of one attribute bar: where its attribute's experience lands on the level curve.
class PlayerManager final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<PlayerManager>(*this); }

  // Back to the start of the curve; the bar's refresh then sets b and c for its set.
  void BaseStats();

  double ExpToLevel = 1;
  float LevelModa = 6, LevelModb = 8.7f, LevelModc = 1.25f;
  int CurrentLevel = 1;
  double CurrentExp = 0;
  double TotalExp = 0;
  int idAttr = 0;
  static constexpr int BaseExp = 1;
  // Kept for the screens that show it; the curve itself has no upper bound.
  static constexpr int MaxLvl = 99;
};

// One attribute bar: the level, the progress slider and the three experience texts. The bar's
// own button flips between the whole experience and the experience inside the level.
class PlayerUI final : public Component {
 public:
  explicit PlayerUI(HomeUI& home) : home_(&home) {}
  std::unique_ptr<Component> Clone() const override;

  void Awake();
  // Registers the bar in the controller's slot for its attribute number.
  void Start();
  void ReCalculateLevel();
  void CalculateLevel();
  void ShowExp();

  Text* LvlText = nullptr;
  Text* Title = nullptr;  // may be absent
  Slider* LvlExp = nullptr;
  Text* ExpTotal = nullptr;
  Text* ExpCurrent = nullptr;
  Text* ExpLimit = nullptr;
  Text* Slash = nullptr;
  Image* LvlFill = nullptr;
  Image* CBarFill = nullptr;  // may be absent
  PlayerManager* PManager = nullptr;

 private:
  HomeUI* home_;
  bool showexp = false;
};

// The registered bars by set, each indexed by attribute code − 1 (`Attr[0]` is the general
// swimming bar `Attr1`).
struct AttributeBars {
  std::array<PlayerUI*, 7> Attr{};
  std::array<PlayerUI*, 7> LAttr{};
  std::array<PlayerUI*, 7> PSAttr{};

  // The slot of a bar's attribute number; nullptr for a number outside the three sets.
  PlayerUI** Slot(int id_attr);
};

// Builds a bar named `name` under `parent` for the attribute number `id_attr`, wakes it and
// starts it (which registers it). A press on the bar flips its experience texts, or, when
// `on_press` is given, runs that instead (the speciality choice's bars choose their attribute).
PlayerUI& BuildAttributeBar(GameObject& parent, std::string name, int id_attr, HomeUI& home,
                            std::function<void()> on_press = {});

// The experience text of an attribute number; nullptr outside the 21 numbers.
const std::optional<std::string>* AttributeExperience(const HomeUI& home, int id_attr);

}  // namespace tri
