/*
 * Opens, closes and toggles the home screen's panels, either by object name or through the widget
 * pointers in progression, and flips the audio and notification settings kept as text in the
 * player record. A panel that cannot be found is passed over without an error. The handlers that
 * close a result or level-up panel also end the app once flags.dontsave is set.
 */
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

// Prefers the scene that holds the controller's own object and falls back to the active scene when
// the controller is not attached or its object is in no scene. Callers test the result for null.
Scene* OwnScene(const HomeUI& home) {
  if (home.attached()) {
    if (Scene* own = home.gameObject().scene()) return own;
  }
  return home.engine().activeScene();
}

GameObject* HomeScreenUI::FindObject(std::string_view name, bool include_inactive) const {
  Scene* scene = OwnScene(home());
  if (scene == nullptr) return nullptr;
  return include_inactive ? scene->FindIncludingInactive(name) : scene->Find(name);
}

void HomeScreenUI::OpenPanel(std::string_view name) {
  HomeUI& home = this->home();
  // A closed panel is inactive, so the search has to include inactive objects or nothing could be
  // opened again.
  GameObject* panel = FindObject(name, true);
  if (panel == nullptr) return;
  panel->SetActive(true);
  if (name != "PromoPanel") return;

  // The button shows while the stored claim still reads "0" and the level is 40 or less: level 40
  // opens it, level 41 closes it. The nested OpenPanel call ends at the name check above, so it
  // does not come back here.
  if (ReadKey(home.prefs(), keys::ClaimNoob) != "0" || ParseInt(home.player.lvNivel) > kNewbieGiftLastLevel) {
    ClosePanel("WGiftButton");
  } else {
    OpenPanel("WGiftButton");
  }
  if (GameObject* gift = FindObject("GiftButton1", false)) {
    // Without a code from the configuration there is no code gift to claim.
    const bool announced = home.config.CodeM && !home.config.CodeM->empty();
    if (auto* button = gift->GetComponent<Button>()) {
      // The claimed code is compared with the announced one, so a new code in the configuration
      // makes the button usable again.
      button->interactable = announced && ReadKey(home.prefs(), keys::ClaimM) != home.config.CodeM;
    }
  }
}

void HomeScreenUI::ClosePanel(std::string_view name) {
  // Drops the pending equipment change before the lookup, so it is cleared even when the panel is
  // not found active.
  if (name == "EquipCPanel") {
    home().shop.PrevEquip.clear();
    home().shop.NextEquip.clear();
  }
  if (GameObject* panel = FindObject(name, false)) panel->SetActive(false);
}

// Wraps an action for use as a click handler. The token expires with the controller's object, and
// it is tested before `this` is used, so a click that arrives later does nothing.
std::function<void()> HomeScreenUI::ButtonAction(std::function<void(HomeUI&)> action) {
  return [this, action = std::move(action), alive = home().gameObject().aliveToken()] {
    if (!alive.expired()) action(home());
  };
}

void HomeScreenUI::DestroyChilds(GameObject& parent) {
  // Walks the live child list, so Destroy must leave that list unchanged while the loop runs.
  for (const auto& child : parent.children()) child->Destroy();
}

void HomeScreenUI::Showlog() {
  if (progression.TestLog != nullptr) progression.TestLog->SetActive(!progression.TestLog->activeSelf());
}

void HomeScreenUI::News() {
  // The help panel doubles as the news panel; only its title and the extra button differ.
  if (progression.HelpTitle != nullptr) progression.HelpTitle->text = Traductor("Novedades");
  Show(progression.HelpPanel, true);
  OpenPanel("NoNewsButton");
}

void HomeScreenUI::OpenHTuto() {
  // Help documents exist for the first four languages; every other one reads the English one.
  const int language = ParseInt(GetLang());
  // Language 2 opens Help_2.pdf, language 7 opens Help_1.pdf.
  const int document = language >= 0 && language <= 3 ? language : 1;
  home().platform().links().Open(home().settings().helpDocumentsBase + "dl/Help_" + ToText(document) + ".pdf");
}

void HomeScreenUI::openoption() {
  ClickFX();
  if (progression.OptionPanel != nullptr) progression.OptionPanel->SetActive(!progression.OptionPanel->activeSelf());
}

void HomeScreenUI::closeoption() {
  ClickFX();
  Show(progression.OptionPanel, false);
}

void HomeScreenUI::openAudio() {
  OpenPanel("AudioPanel");
  // The switches are drawn from the record at each opening; a setting that is absent shows as on,
  // since only "0" reads as off.
  ShowSwitch(progression.MusicB, home().player.lvMusic != "0");
  ShowSwitch(progression.SoundB, home().player.lvFxSound != "0");
}

void HomeScreenUI::openNoti() {
  HomeUI& home = this->home();
  OpenPanel("NotiPanel");
  ShowSwitch(progression.CanNotiB, home.player.lvNotications != "0");
  for (const auto& [name, value] :
       {std::pair{"NotiButtonE", &home.player.lvNoticationsE}, std::pair{"NotiButtonP", &home.player.lvNoticationsP}}) {
    if (GameObject* button = FindObject(name, true)) ShowSwitch(button->GetComponent<Image>(), *value != "0");
  }
}

void HomeScreenUI::MusicChange() {
  HomeUI& home = this->home();
  Audio& audio = home.platform().audio();
  const bool on = home.player.lvMusic != "1";
  home.player.lvMusic = on ? "1" : "0";
  ShowSwitch(progression.MusicB, on);
  // Unlike the effects switch, this one also drives the player: the mute follows the setting, then
  // the track is started or stopped.
  audio.SetMusicMuted(!on);
  if (on) {
    audio.PlayMusic("BgMusic");
  } else {
    audio.StopMusic();
  }
}

void HomeScreenUI::FXChange() { ShowSwitch(progression.SoundB, Flip(home().player.lvFxSound)); }

// Type 0 is the main switch, 1 and 2 are the ones behind "NotiButtonE" and "NotiButtonP"; another
// type changes nothing.
void HomeScreenUI::NotiChange(int type) {
  HomeUI& home = this->home();
  switch (type) {
    case 0:
      ShowSwitch(progression.CanNotiB, Flip(home.player.lvNotications));
      return;
    case 1:
    case 2: {
      MaybeText& value = type == 1 ? home.player.lvNoticationsE : home.player.lvNoticationsP;
      // The setting flips first, so it changes even if its button is not in the scene.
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

void HomeScreenUI::closeinfo() {
  ClickFX();
  Show(progression.InfoPanel, false);
}

void HomeScreenUI::closeinfoe() {
  ClickFX();
  Show(progression.InfoEPanel, false);
}

void HomeScreenUI::closeinfoi() {
  ClickFX();
  Show(progression.ImproveInfoPanel, false);
}

void HomeScreenUI::closechangeavatar() {
  ClickFX();
  Show(progression.AvatarPanel, false);
}

// After a fatal message nothing more may be saved, so closing a result ends the game.
void HomeScreenUI::closere() {
  ClickFX();
  Show(progression.REPanel, false);
  if (home().flags.dontsave) home().CloseApp();
}

void HomeScreenUI::closert() {
  ClickFX();
  Show(progression.RTPanel, false);
  if (home().flags.dontsave) home().CloseApp();
}

// Empties the energy text and hides the thanks image with the panel, so the next level-up does not
// show what this one left. The app is closed last, after the widgets are reset.
void HomeScreenUI::closelvl() {
  ClickFX();
  LevelUpWidgets& level_up = progression.levelUp;
  Show(level_up.LvlPanel, false);
  Show(level_up.ThanksImg, false);
  if (level_up.LvEnergyText != nullptr) {
    level_up.LvEnergyText->text.clear();
    level_up.LvEnergyText->gameObject().SetActive(false);
  }
  progression.isEquips = false;
  if (home().flags.dontsave) home().CloseApp();
}

}  // namespace tri
