/*
 * Builds the shared message box, fills it, and handles its closing. The fatal handlers set
 * dontsave before they show their text, and closemsg reads the same flag to tell an ordinary
 * message from one that ends the run. A new-version message also sets newver, which makes closing
 * the box open the store page.
 */
#include "core/fatal_messages.h"

#include "core/home_ui.h"
#include "core/login_screen.h"
#include "home/labels.h"

namespace tri {
// The text and the panel are tested separately, so a call before the box is built shows nothing,
// while the flags a fatal handler has set still hold.
void ShowMessage(HomeUI& home, const std::string& text) {
  if (home.scene.BackMsg != nullptr) home.scene.BackMsg->text = text;
  if (home.scene.BackPanel != nullptr) home.scene.BackPanel->SetActive(true);
}

void BuildMessageBox(GameObject& parent, HomeUI& home) {
  // The reward panel tells of a prize or a mishap: its title, the headline, the story, a note
  // and a picture. The message box's closer also closes it.
  GameObject& reward = parent.AddChild("RewardPanel");
  reward.SetActive(false);
  home.scene.RewardPanel = &reward;
  for (const char* text : {"RewardTituloText", "RewardsBText", "RewardsText", "RewardsExtraText"}) {
    reward.AddChild(text).AddComponent<Text>();
  }
  GameObject& picture = reward.AddChild("RewardsButton");
  picture.AddComponent<Image>();
  picture.AddComponent<Button>().onClick.Add(home.ButtonAction(&HomeUI::closemsg));

  GameObject& panel = parent.AddChild("BackPanel");
  panel.SetActive(false);
  home.scene.BackPanel = &panel;
  home.scene.BackMsg = &panel.AddChild("BackMsg").AddComponent<Text>();
  // Both buttons close the box; some screens hide one of them.
  struct CloseButton {
    const char* name;
    const char* label_key;
  };
  for (const CloseButton& close : {CloseButton{"AceptarButtonBP", "Aceptar"}, CloseButton{"CloseButtonBP", "Cerrar"}}) {
    AddLabelledButton(panel, close.name, home, close.label_key, home.ButtonAction(&HomeUI::closemsg));
  }
}

// Inserted values are never scanned again, as pos moves only through the template. For example,
// "From [Time] to [End]" with "10:00" and "12:00" gives "From 10:00 to 12:00", and an unknown tag
// such as "[Day]" is copied character by character.
std::string FillMaintenanceText(std::string_view text, std::string_view start, std::string_view end) {
  constexpr std::string_view kStart = "[Time]";
  constexpr std::string_view kEnd = "[End]";
  std::string filled;
  filled.reserve(text.size() + start.size() + end.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text.substr(pos, kStart.size()) == kStart) {
      filled += start;
      pos += kStart.size();
    } else if (text.substr(pos, kEnd.size()) == kEnd) {
      filled += end;
      pos += kEnd.size();
    } else {
      filled += text[pos++];
    }
  }
  return filled;
}

void CoreUI::nointernet() {
  home().flags.dontsave = true;
  ShowMessage(home(), home().Traductor("No Internet"));
}

void CoreUI::otherLogin() {
  home().flags.dontsave = true;
  ShowMessage(home(), home().Traductor("OtherLogin"));
}

void CoreUI::newversion() {
  HomeUI& home = this->home();
  home.flags.dontsave = true;
  home.flags.newver = true;
  ShowMessage(home, home.Traductor("New Version"));
}

void CoreUI::closeserver() {
  HomeUI& home = this->home();
  home.flags.dontsave = true;
  // A start or end the configuration lacks becomes empty text, so the placeholder itself is not
  // shown.
  ShowMessage(home, FillMaintenanceText(home.Traductor("ServerClosed"), home.config.CloseTime.value_or(""),
                                        home.config.CloseEnd.value_or("")));
}

void CoreUI::closemsg() {
  home().ClickFX();
  if (home().scene.RewardPanel != nullptr) home().scene.RewardPanel->SetActive(false);
  if (home().scene.BackPanel != nullptr) home().scene.BackPanel->SetActive(false);
  // This comes before the fatal check below, because CloseApp may end the run.
  if (home().flags.newver) home().platform().links().Open(home().settings().storePageLink);
  // An ordinary message just closes; after a fatal one the run ends here.
  if (!home().flags.dontsave) return;

  // With a login screen present, closing waits for its button. That press can come after the
  // controller is gone, hence the alive check.
  if (Tester* tester = Tester::instance) {
    tester->ShowOnlyPressButton([this, alive = alive()] {
      if (!alive.expired()) CloseApp();
    });
  }
  CloseApp();
}

}  // namespace tri
