/*
 * Shows the level of each attribute bar, worked out from the experience text in the player's
 * record. BuildAttributeBar makes a bar's objects and connects its widgets before Start enters it
 * in the controller's slots. ReCalculateLevel then reads the experience, picks the colours and
 * hands over to CalculateLevel, which walks the level curve and writes the results to the widgets.
 * The attribute number ties these steps together: it selects the slot, the experience field and
 * the curve.
 */
#include "home/attribute_bars.h"

#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/level_curve.h"
#include "platform/engine/scene_helpers.h"

namespace tri {
namespace {

constexpr Color kHighlight = Rgb(246, 221, 23);
constexpr Color kPlainFill = Rgb(9, 49, 83);

// The attribute code a bar shows, whatever its set.
int CodeOfBar(int id_attr) {
  // The offset of the set is taken off, so 14 gives 4 and 26 gives 6; a number from 1 to 10 comes
  // back unchanged.
  if (id_attr >= 11 && id_attr <= 19) return id_attr - 10;
  if (id_attr >= 21) return id_attr - 20;
  return id_attr;
}

// A bar is highlighted when its attribute is one of the two chosen specialities; choosing speed
// as the second one also marks strength.
bool IsSpeciality(const HomeUI& home, int code) {
  // With "6" as the second speciality, codes 6 and 4 both match. The extra match looks at
  // lvSpecial2 alone, so "6" in lvSpecial1 marks just code 6.
  const std::string text = ToText(code);
  return home.player.lvSpecial1 == text || home.player.lvSpecial2 == text ||
         (home.player.lvSpecial2 == "6" && code == 4);
}

}  // namespace

// TotalExp and idAttr stay as they are, because the refresh still needs the number to find the
// experience.
void PlayerManager::BaseStats() {
  ExpToLevel = 1;
  LevelModa = 6;
  LevelModb = 8.7f;
  LevelModc = 1.25f;
  CurrentLevel = 1;
  CurrentExp = 0;
}

// The copy receives just the controller. Its widget pointers and PManager start as null, so they
// don't point into the objects of the bar it was cloned from.
std::unique_ptr<Component> PlayerUI::Clone() const { return std::make_unique<PlayerUI>(*home_); }

void PlayerUI::Awake() { PManager = gameObject().GetComponent<PlayerManager>(); }

void PlayerUI::Start() {
  PManager = gameObject().GetComponent<PlayerManager>();
  if (PManager == nullptr) return;
  // A number outside the three sets has no slot and leaves the bar unregistered. A later bar with
  // the same number takes over the slot.
  if (PlayerUI** slot = home_->progression.bars.Slot(PManager->idAttr)) *slot = this;
}

void PlayerUI::ReCalculateLevel() {
  if (PManager == nullptr) PManager = gameObject().GetComponent<PlayerManager>();
  // CalculateLevel uses PManager without a check, so a bar without its data has to stop here.
  if (PManager == nullptr) return;
  PManager->BaseStats();
  const std::optional<std::string>* experience = AttributeExperience(*home_, PManager->idAttr);
  // An empty or unreadable experience shows as none: the bar stays at level 1.
  PManager->TotalExp = experience != nullptr ? ParseDouble(*experience) : 0;

  const bool highlighted = IsSpeciality(*home_, CodeOfBar(PManager->idAttr));
  if (LvlFill != nullptr) LvlFill->color = highlighted ? kHighlight : kPlainFill;
  if (LvlText != nullptr) LvlText->color = highlighted ? kHighlight : kWhite;
  if (Title != nullptr) Title->color = highlighted ? kHighlight : kWhite;
  CalculateLevel();
}

void PlayerUI::CalculateLevel() {
  // Needs PManager set and TotalExp already filled in; ReCalculateLevel sees to both.
  PlayerManager& data = *PManager;
  const LevelCurveParams curve = CurveOfAttribute(data.idAttr);
  data.LevelModa = curve.a;
  data.LevelModb = curve.b;
  data.LevelModc = curve.c;
  const LevelPosition<double> at = WalkLevelCurve(data.TotalExp, curve);
  data.CurrentLevel = at.level;
  data.CurrentExp = at.currentExp;
  data.ExpToLevel = at.expToLevel;

  if (ExpTotal != nullptr) ExpTotal->text = home_->FormatN(data.TotalExp, 1);
  if (ExpLimit != nullptr) ExpLimit->text = home_->FormatN(data.ExpToLevel, 1);
  if (ExpCurrent != nullptr) ExpCurrent->text = home_->FormatN(data.CurrentExp, 1);
  if (LvlText != nullptr) LvlText->text = ToText(data.CurrentLevel);
  // With 30 of 120 points the progress is 0.25: the slider gets 0.25 and the ring 0.1875, since a
  // full ring covers three quarters of the circle.
  const double progress = data.CurrentExp / data.ExpToLevel;
  if (LvlExp != nullptr) LvlExp->SetValueWithoutNotify(static_cast<float>(progress));
  if (CBarFill != nullptr) CBarFill->fillAmount = static_cast<float>(progress * 0.75);
}

void PlayerUI::ShowExp() {
  ReCalculateLevel();
  // False means the experience inside the level is on view, which is how BuildAttributeBar leaves
  // the texts. The two views swap on this old value, so exactly one of them shows after each
  // press.
  const bool was_shown = showexp;
  showexp = !showexp;
  Show(ExpCurrent, was_shown);
  Show(Slash, was_shown);
  Show(ExpLimit, was_shown);
  Show(ExpTotal, !was_shown);
}

PlayerUI** AttributeBars::Slot(int id_attr) {
  // Number 23 leads to PSAttr[2]. Numbers between the sets, such as 8 or 18, fall through to
  // nullptr.
  if (id_attr >= 1 && id_attr <= 7) return &Attr[static_cast<std::size_t>(id_attr - 1)];
  if (id_attr >= 11 && id_attr <= 17) return &LAttr[static_cast<std::size_t>(id_attr - 11)];
  if (id_attr >= 21 && id_attr <= 27) return &PSAttr[static_cast<std::size_t>(id_attr - 21)];
  return nullptr;
}

const std::optional<std::string>* AttributeExperience(const HomeUI& home, int id_attr) {
  const PlayerRecord& p = home.player;
  // The tables hold member pointers, so the result points into the player's record itself and sees
  // later changes to it. An attribute without experience gives a pointer to an empty optional, not
  // nullptr.
  static constexpr std::array<std::optional<std::string> PlayerRecord::*, 7> kGeneral{
      &PlayerRecord::lvAttr1_xp, &PlayerRecord::lvAttr2_xp, &PlayerRecord::lvAttr3_xp, &PlayerRecord::lvAttr4_xp,
      &PlayerRecord::lvAttr5_xp, &PlayerRecord::lvAttr6_xp, &PlayerRecord::lvAttr7_xp};
  static constexpr std::array<std::optional<std::string> PlayerRecord::*, 7> kLeague{
      &PlayerRecord::LlvAttr1_xp, &PlayerRecord::LlvAttr2_xp, &PlayerRecord::LlvAttr3_xp, &PlayerRecord::LlvAttr4_xp,
      &PlayerRecord::LlvAttr5_xp, &PlayerRecord::LlvAttr6_xp, &PlayerRecord::LlvAttr7_xp};
  static constexpr std::array<std::optional<std::string> PlayerRecord::*, 7> kProSeries{
      &PlayerRecord::lvPAttr1_xp, &PlayerRecord::lvPAttr2_xp, &PlayerRecord::lvPAttr3_xp, &PlayerRecord::lvPAttr4_xp,
      &PlayerRecord::lvPAttr5_xp, &PlayerRecord::lvPAttr6_xp, &PlayerRecord::lvPAttr7_xp};
  if (id_attr >= 1 && id_attr <= 7) return &(p.*kGeneral[static_cast<std::size_t>(id_attr - 1)]);
  if (id_attr >= 11 && id_attr <= 17) return &(p.*kLeague[static_cast<std::size_t>(id_attr - 11)]);
  if (id_attr >= 21 && id_attr <= 27) return &(p.*kProSeries[static_cast<std::size_t>(id_attr - 21)]);
  return nullptr;
}

PlayerUI& BuildAttributeBar(GameObject& parent, std::string name, int id_attr, HomeUI& home,
                            std::function<void()> on_press) {
  GameObject& bar = parent.AddChild(std::move(name));
  // The number must be set before Start below, which registers the bar by it.
  bar.AddComponent<PlayerManager>().idAttr = id_attr;
  PlayerUI& ui = bar.AddComponent<PlayerUI>(home);
  if (on_press) {
    bar.AddComponent<Button>().onClick.Add(std::move(on_press));
  } else {
    // The handler keeps a plain reference to the bar, so the token guards against a press that
    // arrives after the bar is destroyed.
    bar.AddComponent<Button>().onClick.Add([&ui, alive = bar.aliveToken()] {
      if (!alive.expired()) ui.ShowExp();
    });
  }
  ui.LvlFill = &bar.AddChild("LvlFill").AddComponent<Image>();
  ui.LvlText = &bar.AddChild("LvlText").AddComponent<Text>("1");
  ui.LvlExp = &bar.AddChild("LvlExp").AddComponent<Slider>();
  ui.ExpTotal = &bar.AddChild("ExpTotal").AddComponent<Text>();
  ui.ExpCurrent = &bar.AddChild("ExpCurrent").AddComponent<Text>();
  ui.Slash = &bar.AddChild("Slash").AddComponent<Text>("/");
  ui.ExpLimit = &bar.AddChild("ExpLimit").AddComponent<Text>();
  // The experience inside the level shows until the first press, which shows the whole.
  ui.ExpTotal->gameObject().SetActive(false);
  ui.Awake();
  ui.Start();
  return ui;
}

}  // namespace tri
