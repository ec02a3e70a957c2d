/*
 * Runs the panel where a sponsor code is entered and opens the list of sponsored players.
 * openpadrino decides whether the input is usable, and SetSponsor checks the code, sends it and
 * acts on the reply. The two are tied by the stored Padrino key: a successful reply writes it, and
 * from then on the panel opens locked with that code in it. GetSponsored is separate and borrows
 * the event help popup for its ranking. The panel's widgets are found by the names
 * BuildSponsorScreen gives them.
 */
#include <string>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/engine/utf8.h"
#include "platform/text/numbers.h"
#include "platform/text/recovery_address.h"
#include "protocol/events/social.h"
#include "rankings/ranking_lists.h"
#include "social/sponsor.h"

// The sponsor code: a player names once, by alias, the player who brought them into the game.

namespace tri {

namespace {

// The levels at which a code can be entered, both included.
constexpr int kSponsorFirstLevel = 20;
// With both ends included, levels 20 and 60 can enter a code, while 19 and 61 cannot.
constexpr int kSponsorLastLevel = 60;
// A code's length in characters, after the white space at both ends is gone.
constexpr std::size_t kSponsorCodeShortest = 4;
// Both lengths are themselves accepted: 4 and 30 characters pass, 3 and 31 do not.
constexpr std::size_t kSponsorCodeLongest = 30;
// The ranking kind that lists the players one sponsored.
constexpr int kSponsoredRanking = 13;

InputField* SponsorField(HomeUI& home) {
  GameObject* object = home.FindObject("PadrinoInputField", true);
  return object != nullptr ? object->GetComponent<InputField>() : nullptr;
}

// The field and its accept button change together, so a locked code can be neither edited nor sent
// again.
void EnableSponsorInput(HomeUI& home, bool enabled) {
  if (InputField* field = SponsorField(home)) field->interactable = enabled;
  SetInteractable(home, "AcceptPadrinoButton", enabled);
}

// The level is held as text. A missing or unreadable one counts as 0, which lies below the window
// and so leaves the input disabled.
int PlayerLevel(const HomeUI& home) {
  const std::string text = home.player.lvNivel.value_or("");
  const std::optional<int> level = TryParseInt(text);
  if (!level) Log("Sponsor code: the level \"" + text + "\" is no whole number and reads 0");
  return level.value_or(0);
}

}  // namespace

void SocialUI::openpadrino() {
  HomeUI& home = this->home();
  const std::string code = ReadKey(home.prefs(), keys::Padrino);
  home.OpenPanel("PadrinoPanel");
  // A stored code settles the matter: it is shown read-only and the level is not looked at.
  if (!code.empty()) {
    if (InputField* field = SponsorField(home)) field->SetText(code);
    EnableSponsorInput(home, false);
    return;
  }
  // A panel once opened outside the level window opens usable when the level is inside it.
  const int level = PlayerLevel(home);
  EnableSponsorInput(home, level >= kSponsorFirstLevel && level <= kSponsorLastLevel);
}

void SocialUI::SetSponsor() {
  HomeUI& home = this->home();
  // Removes the message of an earlier attempt before this one is judged.
  SetText(home, "PadrinoErrorMsg", "");
  InputField* field = SponsorField(home);
  // A missing field reads as an empty code, which then fails the length test like any other short
  // one.
  const std::string code = TrimWhiteSpace(field != nullptr ? field->text() : std::string());
  // Counts decoded characters, not bytes: four accented letters take eight bytes in UTF-8 but
  // count as 4.
  const std::size_t length = DecodeUtf8(code).size();
  if (length < kSponsorCodeShortest || length > kSponsorCodeLongest) {
    // Only the two failing cases get here, so one comparison tells them apart: 3 characters give
    // "Error 1" and 31 give "Error 2".
    SetText(home, "PadrinoErrorMsg", home.Traductor(length < kSponsorCodeShortest ? "Error 1" : "Error 2"));
    return;
  }
  const auto& names = events::kSetSponsorAttributes;
  // The reply handler takes its own copy of the code because it may run after this method has
  // returned.
  home.SendEvent(BackendEvent(events::SetSponsor)
                     .SetString(names[0].name, code)
                     .SetString(names[1].name, home.player.lvFlag.value_or("")),
                 [&home, code](const BackendReply& reply) {
                   // On an error nothing is stored and the panel stays open with its input
                   // enabled, so the player can try another code.
                   if (reply.hasErrors) {
                     SetText(home, "PadrinoErrorMsg", home.Traductor("PadrinoError"));
                     return;
                   }
                   SetText(home, "PadrinoErrorMsg", "");
                   EnableSponsorInput(home, false);
                   // The code reaches the backend with the next save of the whole state.
                   WriteKey(home.prefs(), keys::Padrino, code);
                   home.ClosePanel("PadrinoPanel");
                   // Reached only on success and after the code is stored, so a refused code gives
                   // no prize.
                   home.GivePrize({{"2", "200000"}, {"5", "50"}}, "17");
                 });
}

void SocialUI::GetSponsored() {
  HomeUI& home = this->home();
  ProfileWidgets& popup = home.progression.profile;
  Show(popup.EventNoTimePanel, false);
  // Set before the list is told to change, so that the kind is already in place when it does.
  home.rankings.RankType = kSponsoredRanking;
  SetKeyedText(home, popup.EventHelpText, "Mis Apadrinados");
  Show(popup.EventHelpPanel, true);
  // Without a list the popup still opens with its title.
  if (home.rankings.eventList != nullptr) home.rankings.eventList->OnItemCountChangeRequested(0);
}

void BuildSponsorScreen(GameObject& root, HomeUI& home) {
  GameObject& panel = AddHidden(root, "PadrinoPanel");
  panel.AddComponent<Image>();
  panel.AddChild("PadrinoInputField").AddComponent<InputField>();
  AddText(panel, "PadrinoErrorMsg");
  AddLabelledButton(panel, "AcceptPadrinoButton", home, "Aceptar", home.ButtonAction(&HomeUI::SetSponsor));
  AddButton(panel, "PadrinoPanelCloseButton", home.ButtonAction([](HomeUI& h) { h.ClosePanel("PadrinoPanel"); }),
            "Kesu/Cerrar");
  // The two entry buttons are added only if the home panel already exists, so it must be set
  // before this runs.
  if (GameObject* home_panel = home.scene.HomePanel) {
    AddLabelledButton(*home_panel, "PadrinoButton", home, "Padrino", home.ButtonAction(&HomeUI::openpadrino));
    AddLabelledButton(*home_panel, "SponsoredButton", home, "Mis Apadrinados",
                      home.ButtonAction(&HomeUI::GetSponsored));
  }
}

}  // namespace tri
