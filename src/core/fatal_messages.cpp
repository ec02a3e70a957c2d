#include "core/fatal_messages.h"

#include "core/home_ui.h"
#include "core/login_screen.h"
#include "home/labels.h"

namespace tri {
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

void HomeUI::nointernet() {
  flags.dontsave = true;
  ShowMessage(*this, Traductor("No Internet"));
}

void HomeUI::otherLogin() {
  flags.dontsave = true;
  ShowMessage(*this, Traductor("OtherLogin"));
}

void HomeUI::newversion() {
  flags.dontsave = true;
  flags.newver = true;
  ShowMessage(*this, Traductor("New Version"));
}

void HomeUI::closeserver() {
  flags.dontsave = true;
  ShowMessage(*this, FillMaintenanceText(Traductor("ServerClosed"), config.CloseTime.value_or(""),
                                         config.CloseEnd.value_or("")));
}

void HomeUI::closemsg() {
  ClickFX();
  if (scene.RewardPanel != nullptr) scene.RewardPanel->SetActive(false);
  if (scene.BackPanel != nullptr) scene.BackPanel->SetActive(false);
  if (flags.newver) ctx_.services.links().Open(ctx_.settings.storePageLink);
  // An ordinary message just closes; after a fatal one the run ends here.
  if (!flags.dontsave) return;

  if (Tester* tester = Tester::instance) {
    tester->ShowOnlyPressButton([this, alive = alive()] {
      if (!alive.expired()) CloseApp();
    });
  }
  CloseApp();
}

}  // namespace tri
