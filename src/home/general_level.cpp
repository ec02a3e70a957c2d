/*
 * Turns the player's general experience into a level and hands out the prizes when that level
 * changes. RecalculateGenLevel drives this: it resets the curve with BasicStat, lets
 * CalculateGenLevel find and show the position, stores the level in the player's record and calls
 * ApplyLevelUp if the stored text changed while the game runs. The prizes appear in the widgets
 * that BuildLevelPanel creates and keeps in the controller's levelUp group, so the panel has to be
 * built first. The attribute bars registered with the controller are refreshed and flipped from
 * here too.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "home/items.h"
#include "home/labels.h"
#include "home/level_curve.h"
#include "home/rewards.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/events/home.h"

namespace tri {
namespace {

std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view value) {
  // The search goes on behind the inserted value, so a value that contains the placeholder is not
  // replaced again and the loop ends. The placeholder must not be empty, as an empty one matches
  // everywhere.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

std::string ItemSprite(HomeUI& home, int item) { return home.GetRoute(ItemRewardCode(item)); }

void ShowUnlockedTrainings(HomeUI& home, int new_level) {
  LevelUpWidgets& w = home.progression.levelUp;
  // From level 25 on the list of new trainings stays hidden. Below that the panel shows, with an
  // empty text if no training has exactly this level.
  if (new_level >= 25) {
    Show(w.LvNewTrainPanel, false);
    return;
  }
  std::string list;
  for (const std::shared_ptr<TrainManager>& train : home.catalogues.TrainListData) {
    if (train != nullptr && train->level == new_level)
      list += "- " + home.Traductor("Train" + ToText(train->idTrain)) + "\n";
  }
  SetText(w.LvNewTrainText, std::move(list));
  Show(w.LvNewTrainPanel, true);
}

// The one-time effects and prizes of a change of the general level while the game runs.
void ApplyLevelUp(HomeUI& home, int new_level, const std::optional<std::string>& old_level) {
  // The caller must have stored the new level in lvNivel already, because its text is read here
  // without a check.
  PlayerRecord& p = home.player;
  LevelUpWidgets& w = home.progression.levelUp;

  // One call adds one point, however many levels were gained, and the maximum stops at 100. This
  // comes before the energy prize below, which uses the raised maximum.
  if (new_level <= 41) p.lvMaxEnergy = ToText(std::min(ParseInt(p.lvMaxEnergy) + 1, 100));
  home.OpenPanel("NotiHome");
  home.OpenPanel("NotiItem");
  if (p.lvNivel == "10") {
    home.OpenPanel("NotiEvent");
    home.OpenPanel("NotiActive");
  }
  home.SaveLevelRank(new_level);
  SetText(w.LvUpText, ReplaceAll(home.Traductor("Level Up"), "[Level]", *p.lvNivel));

  RandomSource& random = home.engine().random();
  // Two statements fix which draw becomes r1; as arguments of a single call their order would be
  // unspecified in C++.
  const int r1 = random.Range(1, 99);
  const int r2 = random.Range(1, 99);
  const LevelUpPrize prize = LevelUpRewards(new_level, r1, r2, old_level.value_or(""));

  for (Component* shown : std::initializer_list<Component*>{w.LvEnergyText, w.LvEnergyImg, w.LvItem1Img, w.LvItem1Text,
                                                            w.LvGemImg, w.LvGemText}) {
    Show(shown, true);
  }
  // The panel is reused, so a second item left from an earlier level has to be hidden until this
  // prize proves to have one.
  Show(w.LvItem2Img, false);
  Show(w.LvItem2Text, false);

  // Item number 0 means no item. Two equal items share the first place: 3 and 3 add two of item 3
  // and show "x2", while 3 and 5 fill both places with "x1".
  if (prize.firstItem != 0 && prize.firstItem == prize.secondItem) {
    AddItems(home, prize.firstItem, 2);
    SetSprite(w.LvItem1Img, ItemSprite(home, prize.firstItem));
    SetText(w.LvItem1Text, "x2");
  } else {
    if (prize.firstItem != 0) {
      AddItems(home, prize.firstItem, 1);
      SetSprite(w.LvItem1Img, ItemSprite(home, prize.firstItem));
      SetText(w.LvItem1Text, "x1");
    }
    if (prize.secondItem != 0) {
      AddItems(home, prize.secondItem, 1);
      SetText(w.LvItem2Text, "x1");
      SetSprite(w.LvItem2Img, ItemSprite(home, prize.secondItem));
      Show(w.LvItem2Img, true);
      Show(w.LvItem2Text, true);
    }
  }

  SetText(w.LvGemText, "x" + ToText(prize.gems));
  // The sum saturates in 64 bits and is then clamped to 32 bits, so a very large balance stops at
  // the limit instead of wrapping round. It is stored before ShowBalances so that the new amount
  // is shown.
  p.lvPCoins = ToText(ClampToInt32(SaturatingAdd(ParseLong(p.lvPCoins), prize.gems)));
  home.ShowBalances();

  // Below level 16 a whole maximum is added on top and may exceed it: with 12 energy and a maximum
  // raised from 29 to 30, the player ends with 42. From 16 on, MaxLife only fills up to the
  // maximum and leaves a higher amount alone.
  if (new_level < 16) {
    SetText(w.LvEnergyText, ReplaceAll(home.Traductor("LvEnergyC"), "[Energy]", p.lvMaxEnergy.value_or("")));
    p.lvEnergy = ToText(SaturatingAdd(ParseLong(p.lvEnergy), ParseLong(p.lvMaxEnergy)));
    home.ShowEnergyLine();
  } else {
    SetText(w.LvEnergyText, home.Traductor("LvEnergy"));
    home.MaxLife();
  }

  ShowUnlockedTrainings(home, new_level);
  // The prize grid lives in the same level panel, so it is hidden before the ordinary prizes show.
  Show(w.BigPrizePanel, false);
  Show(w.PrizePanel, true);
  Show(w.LvlPanel, true);
  home.HistoryPlayer(*p.lvNivel, "0", "");
  if (new_level == 5) home.LoadExits(true);
}

}  // namespace

void HomeScreenUI::BasicStat() {
  HomeUI& home = this->home();
  // CalculateGenLevel takes its curve from these fields, so this has to run before it. TotalExp is
  // left for the caller to set.
  home.level.ExpToLevel = 1;
  home.level.LevelModa = kGeneralLevelCurve.a;
  home.level.LevelModb = kGeneralLevelCurve.b;
  home.level.LevelModc = kGeneralLevelCurve.c;
  home.level.CurrentLevel = 1;
  home.level.CurrentExp = 0;
}

void HomeScreenUI::CalculateGenLevel() {
  HomeUI& home = this->home();
  const LevelPosition<float> at = WalkLevelCurve(
      home.level.TotalExp, LevelCurveParams{home.level.LevelModa, home.level.LevelModb, home.level.LevelModc});
  home.level.CurrentLevel = at.level;
  home.level.CurrentExp = at.currentExp;
  home.level.ExpToLevel = at.expToLevel;

  const std::string level_text = ToText(home.level.CurrentLevel);
  SetText(progression.header.Level, level_text);
  SetText(progression.header.Attr0, level_text);
  // With 50 of 200 points both sliders stand at 0.25 and the ring is filled to 0.1875, three
  // quarters of that.
  const float progress = home.level.CurrentExp / home.level.ExpToLevel;
  for (Slider* slider : {progression.header.ExpSlider, progression.header.ExpSliderStatus}) {
    if (slider != nullptr) slider->SetValueWithoutNotify(progress);
  }
  SetText(progression.header.ExpCPoints, FormatN(home.level.CurrentExp, 1));
  SetText(progression.header.ExpPoints, FormatN(home.level.ExpToLevel, 1));
  if (GameObject* ring = FindObject("CBarLv")) {
    if (Image* fill = ring->GetComponent<Image>()) fill->fillAmount = progress * 0.75f;
  }
}

void HomeScreenUI::RecalculateGenLevel() {
  HomeUI& home = this->home();
  // Copied before the level is overwritten; the copy decides whether anything changed and also
  // feeds the choice of prizes.
  const std::optional<std::string> old_level = home.player.lvNivel;
  BasicStat();
  // Missing and unreadable experience both count as 0, but just the unreadable one is logged.
  const std::optional<double> experience = home.player.lvGen_xp ? TryParseDouble(*home.player.lvGen_xp) : std::nullopt;
  if (home.player.lvGen_xp && !experience) {
    Log("general level: the experience \"" + *home.player.lvGen_xp + "\" is not a number; it counts as none");
  }
  home.level.TotalExp = static_cast<float>(experience.value_or(0));
  CalculateGenLevel();
  home.player.lvNivel = ToText(home.level.CurrentLevel);
  // An unreadable experience text is kept as it is, so nothing of it is lost to a rewrite.
  if (experience) home.player.lvGen_xp = FixedText(home.level.TotalExp);
  // Before the game has started the level is stored without a prize. Once it is stored, another
  // call with the same experience finds equal texts and pays nothing more.
  if (home.player.lvNivel == old_level || !home.flags.isStart) return;
  ApplyLevelUp(home, home.level.CurrentLevel, old_level);
}

void HomeScreenUI::RecalculateLvls() {
  // A slot stays null until its bar has registered, hence the check inside the loop.
  for (const auto* set : {&progression.bars.Attr, &progression.bars.LAttr, &progression.bars.PSAttr}) {
    for (PlayerUI* bar : *set) {
      if (bar != nullptr) bar->ReCalculateLevel();
    }
  }
}

void HomeScreenUI::ShowTExp() {
  // Each bar flips from its own state, so a bar the player pressed alone stays opposite to the
  // others.
  for (const auto* set : {&progression.bars.Attr, &progression.bars.LAttr, &progression.bars.PSAttr}) {
    for (PlayerUI* bar : *set) {
      if (bar != nullptr) bar->ShowExp();
    }
  }
}

void HomeScreenUI::SaveLevelRank(int new_level) {
  // Without a flag no event goes out; the level and prizes on this device are unaffected.
  if (!home().player.lvFlag || home().player.lvFlag->empty()) return;
  BackendEvent event(events::Level);
  constexpr auto& names = events::kLevelAttributes;
  // The order of the table matters: its first name carries the level as a number, its second the
  // flag as text.
  event.SetInt(names[0].name, new_level).SetString(names[1].name, *home().player.lvFlag);
  home().SendEvent(event, ErrorReaction::NoConnectionMessage, [](const ScriptData&) {});
}

}  // namespace tri

namespace tri {

void BuildLevelPanel(GameObject& parent, HomeUI& home) {
  LevelUpWidgets& w = home.progression.levelUp;
  GameObject& panel = parent.AddChild("LvlPanel");
  // Starts hidden; ApplyLevelUp fills the widgets first and shows the panel last.
  panel.SetActive(false);
  w.LvlPanel = &panel;
  w.LvUpText = &panel.AddChild("LvUpText").AddComponent<Text>();
  GameObject& prizes = panel.AddChild("PrizePanel");
  w.PrizePanel = &prizes;
  w.LvEnergyImg = &prizes.AddChild("LvEnergyImg").AddComponent<Image>("Kesu/Botones/Energia");
  w.LvEnergyText = &prizes.AddChild("LvEnergyText").AddComponent<Text>();
  w.LvItem1Img = &prizes.AddChild("LvItem1Img").AddComponent<Image>();
  w.LvItem1Text = &prizes.AddChild("LvItem1Text").AddComponent<Text>();
  w.LvItem2Img = &prizes.AddChild("LvItem2Img").AddComponent<Image>();
  w.LvItem2Text = &prizes.AddChild("LvItem2Text").AddComponent<Text>();
  w.LvGemImg = &prizes.AddChild("LvGemImg").AddComponent<Image>("Kesu/Botones/Gema");
  w.LvGemText = &prizes.AddChild("LvGemText").AddComponent<Text>();
  GameObject& grid = panel.AddChild("BigPrizePanel");
  grid.SetActive(false);
  w.BigPrizePanel = &grid;
  BuildPrizeGrid(grid, home);
  GameObject& trainings = panel.AddChild("LvNewTrainPanel");
  w.LvNewTrainPanel = &trainings;
  w.LvNewTrainText = &trainings.AddChild("LvNewTrainText").AddComponent<Text>();
  GameObject& thanks = panel.AddChild("ThanksImg");
  thanks.AddComponent<Image>("Kesu/Thanks");
  thanks.SetActive(false);
  w.ThanksImg = &thanks;
  GameObject& close = panel.AddChild("CloseLvlButton");
  close.AddComponent<Button>().onClick.Add(home.ButtonAction(&HomeUI::closelvl));
  AddKeyedText(close, "Text", home, "Aceptar");
  // The cover hangs under the parent, not under the panel, so it can be shown or hidden
  // independently of it.
  GameObject& cover = parent.AddChild("LvlHiderPanel");
  cover.AddComponent<Image>();
  cover.SetActive(false);
  w.LvlHiderPanel = &cover;
}

}  // namespace tri
