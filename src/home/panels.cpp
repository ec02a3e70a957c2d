#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "platform/engine/scene_helpers.h"

namespace tri {

namespace {

constexpr std::string_view kSwitchOn = "Kesu/Interruptor-ON-B";
constexpr std::string_view kSwitchOff = "Kesu/Interruptor-Off-B";

// The newbie gift can be claimed up to and including this level.

void ShowSwitch(Image* button, bool on) {
  if (button != nullptr) button->sprite = std::string(on ? kSwitchOn : kSwitchOff);
}

// Flips a switch text: "1" becomes "0", anything else (absent included) "1". Returns the new state.
bool Flip(MaybeText& value) {
  const bool on = value != "1";
  value = on ? "1" : "0";
  return on;
}

}  // namespace

Scene* OwnScene(const HomeUI& home) {
  if (home.attached()) {
    if (Scene* own = home.gameObject().scene()) return own;
  }
  return home.engine().activeScene();
}

GameObject* HomeUI::FindObject(std::string_view name, bool include_inactive) const {
  Scene* scene = OwnScene(*this);
  if (scene == nullptr) return nullptr;
  return include_inactive ? scene->FindIncludingInactive(name) : scene->Find(name);
}

void HomeUI::OpenPanel(std::string_view name) {
  GameObject* panel = FindObject(name, true);
  if (panel == nullptr) return;
  panel->SetActive(true);
  if (name != "PromoPanel") return;

  if (ReadKey(prefs(), keys::ClaimNoob) != "0" || ParseInt(player.lvNivel) > kNewbieGiftLastLevel) {
    ClosePanel("WGiftButton");
  } else {
    OpenPanel("WGiftButton");
  }
  if (GameObject* gift = FindObject("GiftButton1", false)) {
    // Without a code from the configuration there is no code gift to claim.
    const bool announced = config.CodeM && !config.CodeM->empty();
    if (auto* button = gift->GetComponent<Button>()) {
      button->interactable = announced && ReadKey(prefs(), keys::ClaimM) != config.CodeM;
    }
  }
}

void HomeUI::ClosePanel(std::string_view name) {
  if (name == "EquipCPanel") {
    shop.PrevEquip.clear();
    shop.NextEquip.clear();
  }
  if (GameObject* panel = FindObject(name, false)) panel->SetActive(false);
}

std::function<void()> HomeUI::ButtonAction(void (HomeUI::*method)()) {
  return [this, method, alive = gameObject().aliveToken()] {
    if (!alive.expired()) (this->*method)();
  };
}

std::function<void()> HomeUI::ButtonAction(std::function<void(HomeUI&)> action) {
  return [this, action = std::move(action), alive = gameObject().aliveToken()] {
    if (!alive.expired()) action(*this);
  };
}

void HomeUI::DestroyChilds(GameObject& parent) {
  for (const auto& child : parent.children()) child->Destroy();
}

void HomeUI::Showlog() {
  if (progression.TestLog != nullptr) progression.TestLog->SetActive(!progression.TestLog->activeSelf());
}

void HomeUI::News() {
  if (progression.HelpTitle != nullptr) progression.HelpTitle->text = Traductor("Novedades");
  Show(progression.HelpPanel, true);
  OpenPanel("NoNewsButton");
}

void HomeUI::OpenHTuto() {
  // Help documents exist for the first four languages; every other one reads the English one.
  const int language = ParseInt(GetLang());
  const int document = language >= 0 && language <= 3 ? language : 1;
  platform().links().Open(settings().helpDocumentsBase + "dl/Help_" + ToText(document) + ".pdf");
}

void HomeUI::openoption() {
  ClickFX();
  if (progression.OptionPanel != nullptr) progression.OptionPanel->SetActive(!progression.OptionPanel->activeSelf());
}

void HomeUI::closeoption() {
  ClickFX();
  Show(progression.OptionPanel, false);
}

void HomeUI::openAudio() {
  OpenPanel("AudioPanel");
  ShowSwitch(progression.MusicB, player.lvMusic != "0");
  ShowSwitch(progression.SoundB, player.lvFxSound != "0");
}

void HomeUI::openNoti() {
  OpenPanel("NotiPanel");
  ShowSwitch(progression.CanNotiB, player.lvNotications != "0");
  for (const auto& [name, value] : {std::pair{"NotiButtonE", &player.lvNoticationsE}, std::pair{"NotiButtonP", &player.lvNoticationsP}}) {
    if (GameObject* button = FindObject(name, true)) ShowSwitch(button->GetComponent<Image>(), *value != "0");
  }
}

void HomeUI::MusicChange() {
  Audio& audio = platform().audio();
  const bool on = player.lvMusic != "1";
  player.lvMusic = on ? "1" : "0";
  ShowSwitch(progression.MusicB, on);
  audio.SetMusicMuted(!on);
  if (on) {
    audio.PlayMusic("BgMusic");
  } else {
    audio.StopMusic();
  }
}

void HomeUI::FXChange() { ShowSwitch(progression.SoundB, Flip(player.lvFxSound)); }

void HomeUI::NotiChange(int type) {
  switch (type) {
    case 0:
      ShowSwitch(progression.CanNotiB, Flip(player.lvNotications));
      return;
    case 1:
    case 2: {
      MaybeText& value = type == 1 ? player.lvNoticationsE : player.lvNoticationsP;
      const bool on = Flip(value);
      if (GameObject* button = FindObject(type == 1 ? "NotiButtonE" : "NotiButtonP", true)) {
        ShowSwitch(button->GetComponent<Image>(), on);
      }
      return;
    }
    default:
      return;
  }
}

void HomeUI::closeinfo() {
  ClickFX();
  Show(progression.InfoPanel, false);
}

void HomeUI::closeinfoe() {
  ClickFX();
  Show(progression.InfoEPanel, false);
}

void HomeUI::closeinfoi() {
  ClickFX();
  Show(progression.ImproveInfoPanel, false);
}

void HomeUI::closechangeavatar() {
  ClickFX();
  Show(progression.AvatarPanel, false);
}

// After a fatal message nothing more may be saved, so closing a result ends the game.
void HomeUI::closere() {
  ClickFX();
  Show(progression.REPanel, false);
  if (flags.dontsave) CloseApp();
}

void HomeUI::closert() {
  ClickFX();
  Show(progression.RTPanel, false);
  if (flags.dontsave) CloseApp();
}

void HomeUI::closelvl() {
  ClickFX();
  LevelUpWidgets& level_up = progression.levelUp;
  Show(level_up.LvlPanel, false);
  Show(level_up.ThanksImg, false);
  if (level_up.LvEnergyText != nullptr) {
    level_up.LvEnergyText->text.clear();
    level_up.LvEnergyText->gameObject().SetActive(false);
  }
  progression.isEquips = false;
  if (flags.dontsave) CloseApp();
}

}  // namespace tri
