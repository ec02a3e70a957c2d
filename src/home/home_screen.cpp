/*
 * Assembles the home screen's object tree under one root: main panels, menu bar, popups and
 * options, then the profile screens. Widgets that change later are mostly kept as pointers in
 * `home.progression`, and the others can be told apart only by object name. Presses go through
 * `ButtonAction`, which turns a HomeUI method or a lambda into a click handler. Many panels are
 * left as shells with little more than a background or a close button.
 */
#include "home/home_screen.h"

#include <functional>
#include <string>
#include <utility>

#include "core/home_ui.h"
#include "home/labels.h"
#include "home/profile.h"
#include "home/translation.h"
#include "platform/engine/scene_helpers.h"
#include "shop/avatar_editor.h"
#include "shop/market.h"
#include "shop/store_list.h"

namespace tri {

namespace {

// A popup with only its close button; the screen that fills the popup adds the rest.
GameObject& AddPopup(GameObject& root, std::string name, std::function<void()> close) {
  // Has to be built before the next line moves `name` away, as its text is unspecified afterwards.
  // "InfoPanel" gives "InfoPanelCloseButton".
  const std::string close_name = name + "CloseButton";
  GameObject& panel = AddHidden(root, std::move(name));
  AddButton(panel, close_name, std::move(close), "Kesu/Cerrar");
  return panel;
}

void BuildMainPanels(GameObject& root, HomeUI& home) {
  ProgressionState& s = home.progression;
  // Each waits off screen behind its background until the menu brings it in.
  auto main_panel = [&root](const char* name) {
    // The name serves both as object name and as the end of the picture path: "RankPanel" loads
    // "Kesu/Backgrounds/RankPanel". Renaming a panel therefore needs a picture of the new name.
    GameObject& panel = root.AddChild(name);
    panel.AddComponent<Image>(std::string("Kesu/Backgrounds/") + name);
    // The panel is moved aside, not deactivated, so a search for active objects such as FindObject
    // still finds it while it is out of sight.
    panel.localPosition = {-kOffScreenDistance, 0};
    return &panel;
  };
  s.PlayerPanel = main_panel("PlayerPanel");
  s.PruebasPanel = main_panel("PruebasPanel");
  // Hidden sub-panels like this one keep no pointer, so their names are the way to reach them.
  AddHidden(*s.PruebasPanel, "NoEventCPanel").AddComponent<Image>();
  AddHidden(*s.PruebasPanel, "NoLiga5Panel").AddComponent<Image>();
  s.TrainPanel = main_panel("TrainPanel");
  AddHidden(*s.TrainPanel, "TFavButton").AddComponent<Button>();
  s.SimTrainText = &AddText(*s.TrainPanel, "SimTrainText");
  s.UpgradePanel = main_panel("UpgradePanel");
  s.RankPanel = main_panel("RankPanel");
  AddHidden(*s.RankPanel, "IniRankListPanel").AddComponent<Image>();
  AddHidden(*s.RankPanel, "SubsPanel").AddComponent<Image>();
  AddHidden(*s.RankPanel, "SearchPanel").AddComponent<Image>();
  s.RankBlockPanel = &AddHidden(*s.RankPanel, "RankBlockPanel");
  s.RankBlockPanel->AddComponent<Image>();
  s.WTTButton = &s.RankPanel->AddChild("WTTButton");
  s.WTTButton->AddComponent<Button>();
  s.FriendPanel = main_panel("FriendPanel");
}

void BuildMenuBar(GameObject& root, HomeUI& home) {
  ProgressionState& s = home.progression;
  GameObject& bar = root.AddChild("MenuBar");
  // Each entry is the object name, which also ends the picture path, and the number handed to
  // ChangeContent. The numbers must agree with that method's: 7 and 8 both lead to the shop, 8 to
  // its supplements.
  const std::pair<const char*, int> entries[] = {{"HomeButton", 0},   {"PlayerButton", 1},  {"PruebasButton", 2},
                                                 {"TrainButton", 3},  {"UpgradeButton", 4}, {"RankButton", 5},
                                                 {"FriendButton", 6}, {"StoreButton", 7},   {"SupleButton", 8}};
  for (const auto& [name, menu] : entries) {
    // The lambdas capture copies by their own names: C++20 lets no lambda capture a structured binding.
    Button& button = AddButton(bar, name, home.ButtonAction([menu = menu](HomeUI& h) { h.ChangeContent(menu); }),
                               std::string("Kesu/Menu/") + name);
    // The friends badge hangs on its button's object, so it follows the button. It is the one menu
    // entry that gets a badge here.
    if (menu == 6) s.NotiFriend = &AddBadge(button.gameObject(), "NotiFriend");
  }
  GameObject& top = root.AddChild("TopBar");
  AddButton(top, "OptionButton", home.ButtonAction(&HomeUI::openoption), "Kesu/Options");
}

void BuildOptions(GameObject& root, HomeUI& home) {
  ProgressionState& s = home.progression;
  GameObject& options = AddHidden(root, "OptionPanel");
  s.OptionPanel = &options;
  home.scene.VerOPText = &AddText(options, "VerOPText");
  AddButton(options, "AudioButton", home.ButtonAction(&HomeUI::openAudio), "Kesu/Audio");
  AddButton(options, "NotiOptButton", home.ButtonAction(&HomeUI::openNoti), "Kesu/Notifications");
  AddButton(options, "NewsButton", home.ButtonAction(&HomeUI::News), "Kesu/News");
  AddButton(options, "HelpButton", home.ButtonAction(&HomeUI::OpenHTuto), "Kesu/Help");
  AddButton(options, "LogButton", home.ButtonAction(&HomeUI::Showlog), "Kesu/Log");
  GameObject& languages = options.AddChild("Languages");
  // A new row in the language table gets its button here without further code, but needs a picture
  // "Lang_" + code among the flags. The handler copies `row.index`, the number ChangeLang takes,
  // which need not be the row's position.
  for (const LanguageRow& row : kLanguageTable) {
    AddButton(languages, "Lang_" + std::string(row.code),
              home.ButtonAction([index = row.index](HomeUI& h) { h.ChangeLang(index); }),
              "Kesu/Flags/Lang_" + std::string(row.code));
  }
  AddButton(options, "OptionPanelCloseButton", home.ButtonAction(&HomeUI::closeoption), "Kesu/Cerrar");
  // The logout, offered while a player is loaded: the login screen hides it, the end of the
  // player load shows it.
  GameObject& logout = AddHidden(options, "LogOutButtonLogin");
  // The button sits in a hidden wrapper, so showing or hiding the logout means switching
  // LogOutButtonLogin and not the button itself.
  AddLabelledButton(logout, "LogOutButton", home, "CerrarSesion", home.ButtonAction(&HomeUI::LogOut));

  GameObject& audio = AddHidden(options, "AudioPanel");
  Button& music = AddButton(audio, "MusicB", home.ButtonAction(&HomeUI::MusicChange), "Kesu/Interruptor-ON-B");
  // AddButton returns the Button, but a switch changes its look through the Image on the same
  // object, so that is the pointer kept. The ON picture is set whatever the setting is at build
  // time.
  s.MusicB = music.gameObject().GetComponent<Image>();
  Button& sound = AddButton(audio, "SoundB", home.ButtonAction(&HomeUI::FXChange), "Kesu/Interruptor-ON-B");
  s.SoundB = sound.gameObject().GetComponent<Image>();
  // This panel is closed by name, so the text in the lambda must stay the same as the one given to
  // AddHidden above.
  AddButton(audio, "AudioPanelCloseButton", home.ButtonAction([](HomeUI& h) { h.ClosePanel("AudioPanel"); }),
            "Kesu/Cerrar");

  GameObject& noti = AddHidden(options, "NotiPanel");
  Button& can_noti =
      AddButton(noti, "CanNotiB", home.ButtonAction([](HomeUI& h) { h.NotiChange(0); }), "Kesu/Interruptor-ON-B");
  s.CanNotiB = can_noti.gameObject().GetComponent<Image>();
  // Types 1 and 2 are the two notification preferences. Unlike type 0 above, no pointer to their
  // pictures is kept here.
  AddButton(noti, "NotiButtonE", home.ButtonAction([](HomeUI& h) { h.NotiChange(1); }), "Kesu/Interruptor-ON-B");
  AddButton(noti, "NotiButtonP", home.ButtonAction([](HomeUI& h) { h.NotiChange(2); }), "Kesu/Interruptor-ON-B");
  Button& banner_position =
      AddButton(noti, "NotiButtonPub", home.ButtonAction(&HomeUI::PuBPChange), "Kesu/Interruptor-ON-B");
  s.NotiButtonPub = banner_position.gameObject().GetComponent<Image>();
  AddButton(noti, "NotiPanelCloseButton", home.ButtonAction([](HomeUI& h) { h.ClosePanel("NotiPanel"); }),
            "Kesu/Cerrar");
}

void BuildPopups(GameObject& root, HomeUI& home) {
  ProgressionState& s = home.progression;
  AddHidden(root, "AdPanel").AddComponent<Image>("Kesu/Banner");
  GameObject& store = AddHidden(root, "StorePanel");
  AddButton(store, "StorePanelCloseButton", home.ButtonAction(&HomeUI::closestore), "Kesu/Cerrar");
  // The videos shortcut: the shop's video rows. A running advert turns it off.
  s.adButton = &AddButton(store, "adButton", home.ButtonAction(&HomeUI::OpenStoreAd), "Kesu/Video");
  // Takes the root as well as the shop panel, so the shop can place objects beside its panel and
  // not only inside it.
  BuildStoreScreen(root, store, home);
  AddLabelledButton(store, "TavroButton", home, "Mercado", home.ButtonAction(&HomeUI::OpenTavro));
  BuildMarketScreen(root, home);

  s.InfoPanel = &AddPopup(root, "InfoPanel", home.ButtonAction(&HomeUI::closeinfo));
  s.InfoEPanel = &AddPopup(root, "InfoEPanel", home.ButtonAction(&HomeUI::closeinfoe));
  s.ImproveInfoPanel = &AddPopup(root, "ImproveInfoPanel", home.ButtonAction(&HomeUI::closeinfoi));
  s.AvatarPanel = &AddPopup(root, "AvatarPanel", home.ButtonAction(&HomeUI::closechangeavatar));
  // Must come after the line above, which sets the pointer dereferenced here. The help texts below
  // depend on HelpPanel in the same way.
  BuildAvatarEditor(*s.AvatarPanel, home);
  s.REPanel = &AddPopup(root, "REPanel", home.ButtonAction(&HomeUI::closere));
  s.RTPanel = &AddPopup(root, "RTPanel", home.ButtonAction(&HomeUI::closert));

  s.HelpPanel = &AddPopup(root, "HelpPanel", home.ButtonAction(&HomeUI::closehelp));
  s.HelpTitle = &AddText(*s.HelpPanel, "HelpTitle");
  s.HelpMsg = &AddText(*s.HelpPanel, "HelpMsg");
  // closehelp hides this button through ClosePanel with the same name, so a rename has to change
  // both places.
  AddHidden(*s.HelpPanel, "NoNewsButton").AddComponent<Button>();

  // No pointer to this popup is kept in the state; its closer finds it by name, so the two texts
  // must match.
  GameObject& promo = AddPopup(root, "PromoPanel", home.ButtonAction([](HomeUI& h) { h.ClosePanel("PromoPanel"); }));
  AddHidden(promo, "WGiftButton").AddComponent<Button>();
  promo.AddChild("GiftButton1").AddComponent<Button>();

  s.TestLog = &AddHidden(root, "TestLog");
  s.TestLog->AddComponent<Text>();
}

}  // namespace

// The builders share one root and store their pointers in `home`. A second run would overwrite
// those pointers, leaving the first set of widgets without updates.
void BuildHomeScreen(GameObject& root, HomeUI& home) {
  BuildMainPanels(root, home);
  BuildMenuBar(root, home);
  BuildPopups(root, home);
  BuildOptions(root, home);
  BuildProfileScreens(root, home);
}

}  // namespace tri
