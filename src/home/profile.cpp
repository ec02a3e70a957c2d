/*
 * Builds the flag confirmation, introduction and alias search panels and runs the profile buttons.
 * Handlers change the player record or a widget and, where the backend must know, send an event
 * whose reply callback finishes the work. BuildProfileScreens stores its panels in
 * progression.profile for the handlers to use, while other objects are looked up by name at each
 * use. The message editor keeps the old line in oldopmsg from opening until a cancel or a failed
 * save puts it back. Text fades run as routines on the controller's object, and a fade-out starts
 * a fade-in when it ends.
 */
#include "home/profile.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/login_screen.h"
#include "core/numbers.h"
#include "core/player_fields.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "home/labels.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_helpers.h"
#include "platform/engine/utf8.h"
#include "platform/text/alias_rules.h"
#include "platform/text/recovery_address.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"
#include "protocol/events/rankings.h"
#include "protocol/events/social.h"
#include "social/profile_card.h"

namespace tri {
namespace {

// A shorter search key would match almost everybody.
constexpr std::size_t kShortestSearchKey = 2;
// The ranking kind of the alias search.
constexpr int kAliasSearchKind = 39;

Text* TextOf(GameObject* object) { return object != nullptr ? object->GetComponent<Text>() : nullptr; }

// Finds inactive fields too, and gives null when the object or its InputField is absent; Trimmed
// turns that null into an empty text.
InputField* FieldOf(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<InputField>() : nullptr;
}

Text* NamedText(HomeUI& home, std::string_view name) { return TextOf(home.FindObject(name, true)); }

// The input's text without white space at either end.
std::string Trimmed(const InputField* field) {
  if (field == nullptr) return {};
  return TrimWhiteSpace(field->text());
}

// --- Text fades --------------------------------------------------------------------------------

float Clamp01(float alpha) { return std::clamp(alpha, 0.0f, 1.0f); }

// One frame's step of a fade over `seconds`; a fade of no length is done in one step.
float FadeStep(const HomeUI& home, float seconds) {
  if (seconds <= 0) return 1;
  // The step is the frame's share of the whole fade: at 0.1 s a frame, a fade of 2 s moves alpha
  // by 0.05, so it takes about 20 frames.
  return static_cast<float>(home.engine().deltaTime()) / seconds;
}

// The routine holds a plain reference to a text that may be destroyed while it waits. The token is
// therefore tested after each wait inside the loop, before the text is used again.
Routine FadeOut(HomeUI& home, float seconds, Text& text, std::weak_ptr<void> text_alive) {
  text.color.a = 1;
  while (text.color.a > 0) {
    // The clamp lets the loop end at exactly 0: from 0.03 a step of 0.05 gives 0, not -0.02.
    text.color.a = Clamp01(text.color.a - FadeStep(home, seconds));
    co_await WaitFrame{};
    if (text_alive.expired()) co_return;
  }
  // The way back takes one second, whatever the length of the fade-out, and runs as a routine of
  // its own.
  home.FadeTextToFullAlpha(1, text);
  co_await WaitFrame{};
}

// Alpha stays as it is during the first second and is set to 0 only then. After a fade-out the
// text is thus invisible for that second; a text that was visible stays so and then drops to 0
// before it rises.
Routine FadeIn(HomeUI& home, float seconds, Text& text, std::weak_ptr<void> text_alive) {
  co_await WaitSeconds{1};
  if (text_alive.expired()) co_return;
  text.color.a = 0;
  while (text.color.a < 1) {
    text.color.a = Clamp01(text.color.a + FadeStep(home, seconds));
    co_await WaitFrame{};
    if (text_alive.expired()) co_return;
  }
}

}  // namespace

std::string ProfileMessageLine(const HomeUI& home, const std::string& message) {
  return home.Traductor("Mensaje") + ": " + message;
}

// Expects the rankings panel, "SearchPanel" and the home panel to exist already: where one is
// missing, its buttons are left out and the rest is still built.
void BuildProfileScreens(GameObject& root, HomeUI& home) {
  ProfileWidgets& w = home.progression.profile;

  GameObject& confirm = AddHidden(root, "ConfirmPanel");
  w.ConfirmPanel = &confirm;
  w.ConfirmText = &AddText(confirm, "ConfirmText");
  AddButton(confirm, "OkFlagButton", home.ButtonAction(&HomeUI::OkFlag));
  AddButton(confirm, "CancelFlagButton", home.ButtonAction(&HomeUI::CancelFlag));

  GameObject& intro = AddHidden(root, "IntroPanel");
  w.IntroPanel = &intro;
  AddButton(intro, "IntroPanelCloseButton", home.ButtonAction([](HomeUI& h) { h.ClosePanel("IntroPanel"); }));

  BuildProfileCard(root, home);

  // The alias search: the input and its button on the rankings' search panel, the results in a
  // popup of their own.
  if (GameObject* rankings = home.progression.RankPanel) {
    AddButton(*rankings, "SearchTabButton", home.ButtonAction([](HomeUI& h) { h.ChangeRankTab(5); }));
  }
  if (GameObject* search = home.FindObject("SearchPanel", true)) {
    search->AddChild("SearchInputField").AddComponent<InputField>().characterLimit = static_cast<int>(kMaxAliasLength);
    AddButton(*search, "SearchAliasButton", home.ButtonAction(&HomeUI::SearchAlias));
  }
  GameObject& help = AddHidden(root, "EventHelpPanel");
  w.EventHelpPanel = &help;
  w.EventHelpText = &AddText(help, "EventHelpText");
  // The popup's ranking list is built on it with the rankings.
  w.EventTimePanel = &help.AddChild("EventTimePanel");
  GameObject& none = AddHidden(help, "EventNoTimePanel");
  w.EventNoTimePanel = &none;
  AddButton(help, "EventHelpPanelCloseButton", home.ButtonAction([](HomeUI& h) { h.ClosePanel("EventHelpPanel"); }));

  // The home screen's own profile buttons.
  if (home.scene.HomePanel != nullptr) {
    GameObject& buttons = home.scene.HomePanel->AddChild("ProfileButtons");
    AddButton(buttons, "MyProfileButton", home.ButtonAction(&HomeUI::OpenMyProfile));
    AddButton(buttons, "ChangeNameButton", home.ButtonAction(&HomeUI::ChangeName));
    AddButton(buttons, "ShareButtonHome", home.ButtonAction([](HomeUI& h) { h.ShareScreen("ShareText"); }));
  }
}

// --- Flag ----------------------------------------------------------------------------------------

void HomeScreenUI::CancelFlag() {
  // The chosen flag is in the record before it is confirmed, so cancelling has to clear it. An
  // empty flag counts as none chosen.
  home().player.lvFlag = "";
  Show(progression.profile.ConfirmPanel, false);
}

void HomeScreenUI::OkFlag() {
  // Closing the panels and all that follows waits in the callback, so the confirmation stays open
  // until the backend has answered.
  home().SendEvent(
      BackendEvent(events::SaveFlag).SetString(events::kSaveFlagAttributes[0].name, home().player.lvFlag.value_or("")),
      ErrorReaction::NoConnectionMessage, [this](const ScriptData&) {
        ProfileWidgets& w = progression.profile;
        Show(w.ConfirmPanel, false);
        Show(progression.header.FlagPanel, false);
        if (Image* flag = progression.header.FlagImg) {
          const std::string code = home().player.lvFlag.value_or("");
          // An empty code gives an empty sprite name instead of a path that ends in a slash.
          flag->sprite = code.empty() ? std::string() : "Kesu/Flags/" + code;
          flag->gameObject().SetActive(true);
        }
        // A player with no fans yet, absent or "0", is stored as "0" and sent with a count of 0; a
        // player who already has fans is not sent again here.
        if (!home().player.lvFans || *home().player.lvFans == "0") {
          home().player.lvFans = "0";
          SaveFansRank(0);
        }
        SaveLevelRank(ParseInt(home().player.lvNivel));
        Show(w.IntroPanel, true);
        // The flag is chosen on a new account: its item counts start here. A gift may have
        // brought items before, and a confirmation that comes again must not take any.
        StartItemCounts(home());
      });
}

void HomeScreenUI::SaveFansRank(int fans) {
  // The event carries the flag beside the count, so nothing is sent before a flag is chosen. The
  // test also makes the dereference below valid.
  if (!home().player.lvFlag || home().player.lvFlag->empty()) return;
  const auto& names = events::kFansAttributes;
  home().SendEvent(
      BackendEvent(events::Fans).SetInt(names[0].name, fans).SetString(names[1].name, *home().player.lvFlag),
      ErrorReaction::NoConnectionMessage, [](const ScriptData&) {});
}

// --- History and sharing -----------------------------------------------------------------------

std::string HomeScreenUI::PlayerSnapshot() const {
  const PlayerRecord& p = home().player;
  // The ordered type keeps the keys as they are inserted: first the fields in the order of
  // kPlayerFields, then the language and the two specialities.
  nlohmann::ordered_json snapshot = nlohmann::ordered_json::object();
  for (const PlayerField& entry : kPlayerFields) {
    // The table decides what goes in: a field joins the snapshot through its Snapshot pass, with
    // no change here. An absent value is written as an empty text, so its key is still present.
    if (entry.passes.Has(PlayerPass::Snapshot)) snapshot[entry.key] = (p.*entry.field).value_or("");
  }
  snapshot[doc_keys::playerLang] = GetLang();
  snapshot[doc_keys::Special1] = p.lvSpecial1.value_or("");
  snapshot[doc_keys::Special2] = p.lvSpecial2.value_or("");
  // Bytes that are not valid UTF-8 are replaced; with the library's default handler, dump would
  // throw on them. The indent of -1 keeps the result on one line.
  return snapshot.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void HomeScreenUI::HistoryPlayer(const std::string& msg, const std::string& type, const std::string& result) {
  const auto& names = events::kLastActionAttributes;
  BackendEvent event(events::LastAction2);
  // Attributes are matched by position in the protocol's table, and the type comes before the
  // message there, the reverse of the parameters. The snapshot shows the record at the moment of
  // the call, not of the reply.
  event.SetString(names[0].name, type)
      .SetString(names[1].name, msg)
      .SetString(names[2].name, result)
      .SetString(names[3].name, PlayerSnapshot());
  home().SendEvent(event, [](const BackendReply& reply) {
    if (!reply.hasErrors) Log("Registro Guardado");
  });
}

// Works like HistoryPlayer, but sends the alias shown in the header and the flag in place of the
// snapshot. A missing header text gives an empty alias.
void HomeScreenUI::ShareRecordPlayer(const std::string& msg, const std::string& type, const std::string& result) {
  const Text* alias = progression.header.AliasName;
  const auto& names = events::kShareRecordAttributes;
  BackendEvent event(events::ShareRecord);
  event.SetString(names[0].name, type)
      .SetString(names[1].name, msg)
      .SetString(names[2].name, result)
      .SetString(names[3].name, alias != nullptr ? alias->text : std::string())
      .SetString(names[4].name, home().player.lvFlag.value_or(""));
  home().SendEvent(event, [](const BackendReply& reply) {
    if (!reply.hasErrors) Log("Registro Guardado");
  });
}

void HomeScreenUI::ShareScreen(const std::string& msg) {
  const std::string text = Traductor(msg) + "\n" + "AppStore: " + home().settings().appStoreLink + "\n" +
                           "Google Play: " + home().settings().playStoreLink;
  home().platform().share().Share(
      text, ShareSheet::Screenshot::CurrentScreen,
      [](ShareResult, const std::string& result_name) { Log("Share Sheet was closed. Result code: " + result_name); });
  CheckTuto("18");
  // Set as soon as the sheet has been requested, outside its callback, so it does not depend on
  // the result the sheet reports.
  progression.ToShareClaim = true;
}

// --- Alias and specialities ----------------------------------------------------------------------

void HomeScreenUI::ChangeName() {
  const Text* alias = progression.header.AliasName;
  // The input itself belongs to the Tester instance; without one the button does nothing.
  if (Tester* tester = Tester::instance) {
    tester->ShowAliasChange((alias != nullptr ? alias->text : std::string()) + ", " + Traductor("NewAlias"));
  }
}

void HomeScreenUI::CancelChangeName() {
  if (Tester* tester = Tester::instance) tester->HideAliasChange();
}

void HomeScreenUI::ChooseSpecial1(int option) {
  home().player.lvSpecial1 = ToText(option);
  Show(progression.header.Primary, false);
}

void HomeScreenUI::ChooseSpecial2(int option) {
  home().player.lvSpecial2 = ToText(option);
  Show(progression.header.Secundary, false);
  // The athlete panel's bars take the general set's slots again from the speciality panels'.
  for (std::size_t i = 0; i < kAttributeWords.size(); ++i) {
    // The index serves both arrays, so bars.Attr must keep the order of kAttributeWords. A slot
    // whose panel or PlayerUI is missing keeps the bar it had.
    if (GameObject* bar = FindObject(std::string(kAttributeWords[i]) + "AttrPanel", true)) {
      if (PlayerUI* ui = bar->GetComponent<PlayerUI>()) progression.bars.Attr[i] = ui;
    }
  }
  // Runs after the loop, when the slots already hold the athlete panel's bars.
  RecalculateLvls();
}

// --- The player's card -------------------------------------------------------------------------

void HomeScreenUI::LoadProfile(const std::string& name) {
  if (name.empty()) return;
  home().SendEvent(BackendEvent(events::Profile3).SetString(events::kProfileAttributes[0].name, name),
                   ErrorReaction::NoConnectionMessage,
                   [this](const ScriptData& data) { home().ShowProfileCard(data); });
}

// Without a stored lvUI the name is empty and LoadProfile returns without sending anything.
void HomeScreenUI::OpenMyProfile() { LoadProfile(home().player.lvUI.value_or("")); }

void HomeScreenUI::OpenChangeOPMsg() {
  OpenPanel("ChangeOPDesPanel");
  const Text* line = NamedText(home(), "OPDesText");
  // The whole line is kept, with the "Mensaje" label in front, so it is put back as it stands and
  // must not go through ProfileMessageLine again. It is read here because the preview overwrites
  // the line while the player types.
  progression.profile.oldopmsg = line != nullptr ? line->text : std::string();
  if (InputField* input = FieldOf(home(), "OPDesInputField")) input->SetText("");
}

// Only previews the message on the card, with line breaks turned into spaces; nothing is sent
// until ChangeOPMsg.
void HomeScreenUI::ChangingOPMsg() {
  std::string message = Trimmed(FieldOf(home(), "OPDesInputField"));
  std::replace(message.begin(), message.end(), '\n', ' ');
  if (Text* line = NamedText(home(), "OPDesText")) line->text = ProfileMessageLine(home(), message);
}

void HomeScreenUI::ChangeOPMsg() {
  const std::string message = Trimmed(FieldOf(home(), "OPDesInputField"));
  // The card shows the new message before the backend has answered; the callback takes it back on
  // an error.
  if (Text* line = NamedText(home(), "OPDesText")) line->text = ProfileMessageLine(home(), message);
  home().SendEvent(BackendEvent(events::ChangeOPMsg).SetString(events::kChangeOPMsgAttributes[0].name, message),
                   [this](const BackendReply& reply) {
                     // The editor closes on either outcome, so after an error the player has to
                     // open it again to retry.
                     ClosePanel("ChangeOPDesPanel");
                     if (!reply.hasErrors) return;
                     // The card goes back to the message the backend still has, and the player hears why.
                     if (Text* line = NamedText(home(), "OPDesText")) line->text = progression.profile.oldopmsg;
                     ShowMessage(home(), Traductor("OPMsgNotSaved"));
                   });
}

void HomeScreenUI::CancelOPMsg() {
  ClosePanel("ChangeOPDesPanel");
  if (Text* line = NamedText(home(), "OPDesText")) line->text = progression.profile.oldopmsg;
}

void HomeScreenUI::ChangeOPClub() {
  Image* image = nullptr;
  if (GameObject* seek = FindObject("SeekClubImg", true)) image = seek->GetComponent<Image>();
  // Anything but "1" counts as not seeking, so the first press on an absent value stores "1" and
  // shows the switch on.
  const bool seeking = home().player.lvSeekClub == "1";
  if (image != nullptr) image->sprite = seeking ? "Kesu/Interruptor-Off-B" : "Kesu/Interruptor-ON-B";
  // Written before the event is built, which reads the new value from the record. The reply is
  // ignored, so the record keeps this value whatever the backend answers.
  home().player.lvSeekClub = seeking ? "0" : "1";
  home().SendEvent(
      BackendEvent(events::ChangeOPClub).SetString(events::kChangeOPClubAttributes[0].name, *home().player.lvSeekClub),
      [](const BackendReply&) {});
}

// --- Search --------------------------------------------------------------------------------------

void HomeScreenUI::SearchAlias() {
  ProfileWidgets& w = progression.profile;
  InputField* input = FieldOf(home(), "SearchInputField");
  // Stored before the length test, so a key that is too short still replaces the one from the last
  // search.
  w.SearchKey = Trimmed(input);
  // Counts decoded characters, not bytes: "Ñ" takes two bytes in UTF-8 but is one character, so it
  // is refused.
  if (DecodeUtf8(w.SearchKey).size() < kShortestSearchKey) return;
  Show(w.EventNoTimePanel, false);
  if (w.EventHelpText != nullptr) w.EventHelpText->text = Traductor("BusquedaNombre");
  Show(w.EventHelpPanel, true);
  if (input != nullptr) input->SetText("");
  // The key and the kind are both in place before the list is called.
  home().rankings.RankType = kAliasSearchKind;
  if (RankScroll* list = home().rankings.eventList) list->OnItemCountChangeRequested(0);
}

// --- Fades ---------------------------------------------------------------------------------------

void HomeScreenUI::FadeTextToZeroAlpha(float seconds, Text& text) {
  // The routine runs on the controller's object, which can outlive the text, so the text's own
  // token goes with it.
  home().engine().StartRoutine(home().gameObject(), FadeOut(home(), seconds, text, text.gameObject().aliveToken()));
}

void HomeScreenUI::FadeTextToFullAlpha(float seconds, Text& text) {
  home().engine().StartRoutine(home().gameObject(), FadeIn(home(), seconds, text, text.gameObject().aliveToken()));
}

}  // namespace tri
