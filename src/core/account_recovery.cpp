/*
 * Builds the account panels and their buttons, then answers the presses. The builder stores widget
 * pointers in home.scene.recovery, and the handlers read them from there again, also inside
 * backend replies that arrive later. The address panel opens with the address the backend reports
 * and closes once a change is accepted. The device move has two stages on one panel: sending the
 * mail locks the address and unlocks the code, and an accepted code quits the game without a save.
 * The remaining handlers show the online count, record the accepted terms, toggle the
 * administrators' panels and open links from the settings.
 */
#include "core/account_recovery.h"

#include <functional>
#include <string>
#include <utility>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/recovery_address.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

// The administrators' panels, in the order they open.
constexpr const char* kSecretPanels[] = {"Secret", "ActivesData", "AllInac", "AllNews", "AllChatsAdm"};
// The two values OpenSecret writes to handover.sechopen. The panels open only from kSecretClosed;
// every other value leads to the closing branch.
constexpr int kSecretClosed = 1;
constexpr int kSecretOpen = 2;

// This helper and the next two accept null, which each pointer in RecoveryWidgets is until
// BuildAccountScreens fills it.
void Clear(InputField* field) {
  if (field != nullptr) field->SetText("");
}
void SetEditable(InputField* field, bool editable) {
  if (field != nullptr) field->interactable = editable;
}
// A missing field reads the same as a blank one, so the address check decides both cases.
std::string TrimmedText(const InputField* field) {
  return field != nullptr ? TrimWhiteSpace(field->text()) : std::string();
}

// The new child object holds the field; the returned pointer is only a way to reach it. The length
// limit also applies to the code, because ConfirmPField is made here too.
InputField* AddInput(GameObject& parent, std::string name) {
  InputField& field = parent.AddChild(std::move(name)).AddComponent<InputField>();
  field.characterLimit = static_cast<int>(kMaxRecoveryAddressLength);
  return &field;
}

// The terms, privacy and web site links come in two variants, so French, Portuguese and any other
// language get the English one.
bool Spanish(const HomeUI& home) { return home.texts().currentLanguage() == "Spanish"; }

// The messaging group of the current language; the languages without a group of their own share
// one.
const std::string& GroupLink(const HomeUI& home) {
  const std::string& language = home.texts().currentLanguage();
  const Settings& s = home.settings();
  if (language == "Spanish") return s.groupLinkSpanish;
  if (language == "French") return s.groupLinkFrench;
  if (language == "Portuguese") return s.groupLinkPortuguese;
  return s.groupLinkOther;
}

// An index past the configured list gives an empty string instead of reading out of range: with
// two pages configured, index 2 yields "".
std::string SocialPage(const HomeUI& home, std::size_t index) {
  const auto& pages = home.settings().socialPageLinks;
  return index < pages.size() ? pages[index] : std::string();
}

void OpenLink(HomeUI& home, const std::string& link) { home.platform().links().Open(link); }

}  // namespace

// Run this once per scene, after scene.HomePanel is set and after OptionPanel and PruebasPanel
// exist. The buttons of a panel that is not found are skipped, and nothing here adds them later.
void BuildAccountScreens(GameObject& root, HomeUI& home) {
  RecoveryWidgets& w = home.scene.recovery;

  GameObject& recover = AddHidden(root, "RecoverPanel");
  w.RecoverPanel = &recover;
  w.RecoverMsg2 = &AddText(recover, "RecoverMsg2");
  w.EmailField = AddInput(recover, "EmailField");
  w.RecoverMsg = &AddText(recover, "RecoverMsg");
  AddButton(recover, "ChangeMailButton", home.ButtonAction(&HomeUI::ChangeMail));
  AddButton(recover, "RecoverPanelCloseButton", home.ButtonAction(&HomeUI::closerecover));

  GameObject& move = AddHidden(root, "RecoverPPanel");
  w.RecoverPPanel = &move;
  w.EmailPField = AddInput(move, "EmailPField");
  w.ConfirmPField = AddInput(move, "ConfirmPField");
  w.RecoverPMsg = &AddText(move, "RecoverPMsg");
  // Both stage buttons are kept as game objects because the handlers show and hide them as the
  // move advances.
  w.ConfirmPSend = &AddButton(move, "ConfirmPSend", home.ButtonAction(&HomeUI::SendMail)).gameObject();
  w.ConfirmPOk = &AddButton(move, "ConfirmPOk", home.ButtonAction(&HomeUI::ChangeDevices)).gameObject();
  AddButton(move, "RecoverPPanelCloseButton", home.ButtonAction(&HomeUI::closerecoverP));

  GameObject& terms = AddHidden(root, "TermPanel");
  AddButton(terms, "AcceptTermButton", home.ButtonAction(&HomeUI::AcceptTerm));
  AddButton(terms, "TosLinkButton", home.ButtonAction(&HomeUI::JoinTos));
  AddButton(terms, "PolicyLinkButton", home.ButtonAction(&HomeUI::JoinPolicy));

  GameObject& secret = AddHidden(root, "Secret");
  // ActivesData needs a text component, since OpenSecret writes handover.AdmAText into it and
  // skips the write when there is none.
  AddHidden(secret, "ActivesData").AddComponent<Text>();
  AddHidden(secret, "AllInac");
  AddHidden(secret, "AllNews");
  AddHidden(secret, "AllChatsAdm");

  if (GameObject* options = home.FindObject("OptionPanel", true)) {
    AddButton(*options, "RecoverButton", home.ButtonAction(&HomeUI::openrecover));
    AddButton(*options, "RecoverPButton", home.ButtonAction(&HomeUI::openrecoverP));
    AddButton(*options, "SecretButton", home.ButtonAction(&HomeUI::OpenSecret));
    GameObject& links = options->AddChild("Links");
    // The handlers are declared in CoreUI, so &HomeUI::JoinTelegram has the type of a CoreUI
    // member pointer, which is what the table holds.
    const std::pair<const char*, void (CoreUI::*)()> buttons[] = {
        {"TelegramButton", &HomeUI::JoinTelegram}, {"TwitterButton", &HomeUI::JoinTwitter},
        {"InstaButton", &HomeUI::JoinInsta},       {"FBButton", &HomeUI::JoinFB},
        {"ContactButton", &HomeUI::JoinMail},      {"TosButton", &HomeUI::JoinTos},
        {"PolicyButton", &HomeUI::JoinPolicy},     {"WebButton", &HomeUI::JoinWeb},
        {"RateButton", &HomeUI::Calificar}};
    for (const auto& [name, method] : buttons) AddButton(links, name, home.ButtonAction(method));
  }
  if (home.scene.HomePanel != nullptr) {
    GameObject& online = home.scene.HomePanel->AddChild("OnlineButton");
    online.AddComponent<Button>().onClick.Add(home.ButtonAction(&HomeUI::OnlinePlayer));
    w.OnlineText = &AddText(online, "OnlineText");
  }
  if (GameObject* trials = home.FindObject("PruebasPanel", true)) {
    AddButton(*trials, "LoadLigaButton", home.ButtonAction(&HomeUI::LoadLiga));
  }
}

// --- The recovery address ------------------------------------------------------------------------

void CoreUI::openrecover() {
  home().ClickFX();
  // The panel is shown from the success handler, so it never appears with the address line of an
  // earlier opening. An error reply leaves everything as it was.
  SendEvent(BackendEvent(events::GetEmail), ErrorReaction::Nothing, [this](const ScriptData& data) {
    RecoveryWidgets& w = home().scene.recovery;
    // A missing address and an empty one are treated alike and give the Recover10 text; otherwise
    // the address takes the place of [Email] in Recover9.
    const std::string address = data.GetString(doc_keys::Success).value_or("");
    SetText(w.RecoverMsg2, address.empty() ? home().Traductor("Recover10")
                                           : ReplaceAll(home().Traductor("Recover9"), "[Email]", address));
    SetText(w.RecoverMsg, "");
    Clear(w.EmailField);
    Show(w.RecoverPanel, true);
  });
}

void CoreUI::closerecover() {
  home().ClickFX();
  Show(home().scene.recovery.RecoverPanel, false);
}

// The address is checked here before anything is sent. Success 1 closes the panel, any other
// number keeps it open with Recover2, and an error reply or a reply without the number changes
// nothing.
void CoreUI::ChangeMail() {
  RecoveryWidgets& w = home().scene.recovery;
  const std::string address = TrimmedText(w.EmailField);
  if (!IsUsableRecoveryAddress(address)) {
    SetText(w.RecoverMsg, home().Traductor("Recover1"));
    return;
  }
  SendEvent(BackendEvent(events::ChangeMail).SetString(events::kChangeMailAttributes[0].name, address),
            ErrorReaction::Nothing, [this](const ScriptData& data) {
              const std::optional<int> success = data.GetInt(doc_keys::Success);
              if (!success) return;
              if (*success == 1) {
                closerecover();
                home().CheckTuto("11");
                return;
              }
              SetText(home().scene.recovery.RecoverMsg, home().Traductor("Recover2"));
            });
}

// --- The device move -----------------------------------------------------------------------------

void CoreUI::openrecoverP() {
  home().ClickFX();
  RecoveryWidgets& w = home().scene.recovery;
  // Puts the panel back to its first stage, whatever the last attempt left behind: only the send
  // button shows, both fields are empty, and the code stays locked until a mail has gone out.
  SetText(w.RecoverPMsg, "");
  Show(w.RecoverPPanel, true);
  Show(w.ConfirmPSend, true);
  Show(w.ConfirmPOk, false);
  Clear(w.EmailPField);
  Clear(w.ConfirmPField);
  SetEditable(w.EmailPField, true);
  SetEditable(w.ConfirmPField, false);
}

void CoreUI::closerecoverP() {
  home().ClickFX();
  Show(home().scene.recovery.RecoverPPanel, false);
}

// First stage of the move. The send button disappears at once, so a second press cannot repeat the
// request while the reply is pending. A rejected address or a reply without success 1 brings it
// back.
void CoreUI::SendMail() {
  RecoveryWidgets& w = home().scene.recovery;
  Show(w.ConfirmPSend, false);
  const std::string address = TrimmedText(w.EmailPField);
  if (!IsUsableRecoveryAddress(address)) {
    Show(w.ConfirmPSend, true);
    SetText(w.RecoverPMsg, home().Traductor("Recover1"));
    return;
  }
  // This takes the overload that passes on the whole reply, because an error must also restore the
  // button; the other one returns before its handler on an error.
  SendEvent(BackendEvent(events::SendMail).SetString(events::kSendMailAttributes[0].name, address),
            [this](const BackendReply& reply) {
              RecoveryWidgets& widgets = home().scene.recovery;
              // An error counts as no number, and an empty optional equals none of the codes. So 2
              // gives Recover3, 3 gives Recover4, and an error, a missing number or a 7 all end in
              // Recover5.
              const std::optional<int> success =
                  reply.hasErrors ? std::nullopt : reply.scriptData.GetInt(doc_keys::Success);
              if (success == 1) {
                // ChangeDevices reads this field again, so locking it keeps the code paired with
                // the address the mail was requested for.
                SetEditable(widgets.EmailPField, false);
                SetEditable(widgets.ConfirmPField, true);
                Show(widgets.ConfirmPOk, true);
                SetText(widgets.RecoverPMsg, home().Traductor("MailSend"));
                return;
              }
              const char* message = success == 2 ? "Recover3" : success == 3 ? "Recover4" : "Recover5";
              SetText(widgets.RecoverPMsg, home().Traductor(message));
              Show(widgets.ConfirmPSend, true);
            });
}

// Second stage: the address is read and checked again and sent together with the code, which is
// not checked here. The confirm button is hidden during the request, and a refusal brings it back
// with Recover6.
void CoreUI::ChangeDevices() {
  RecoveryWidgets& w = home().scene.recovery;
  Show(w.ConfirmPOk, false);
  const std::string address = TrimmedText(w.EmailPField);
  const std::string code = TrimmedText(w.ConfirmPField);
  if (!IsUsableRecoveryAddress(address)) {
    Show(w.ConfirmPSend, true);
    SetText(w.RecoverPMsg, home().Traductor("Recover1"));
    return;
  }
  // The positions must match the event's attribute table: 0 names the address and 1 the code.
  const auto& names = events::kChangeDevicesAttributes;
  SendEvent(BackendEvent(events::ChangeDevices).SetString(names[0].name, address).SetString(names[1].name, code),
            ErrorReaction::Nothing, [this](const ScriptData& data) {
              if (data.GetInt(doc_keys::Success) == 1) {
                // The account now belongs to this device's login; nothing of the placeholder the
                // game still holds may be saved over it.
                home().flags.dontsave = true;
                // The flag has to be set before this call, because SaveExits sends nothing while
                // it is set, even if quitting asks for a save.
                home().engine().app().Quit();
                return;
              }
              SetText(home().scene.recovery.RecoverPMsg, home().Traductor("Recover6"));
              Show(home().scene.recovery.ConfirmPOk, true);
            });
}

// --- Small account actions -------------------------------------------------------------------------

void CoreUI::OnlinePlayer() {
  SendEvent(BackendEvent(events::Online), [this](const BackendReply& reply) {
    // An error shows 0, a reply with 37 shows 37, and a reply without the number leaves the count
    // empty.
    std::string count = "0";
    if (!reply.hasErrors) {
      const std::optional<int> online = reply.scriptData.GetInt(events::Online.key);
      count = online ? ToText(*online) : std::string();
    }
    // The line's text goes by the same name as the event.
    SetKeyedText(home(), home().scene.recovery.OnlineText, std::string(events::Online.key), " " + count);
  });
}

void CoreUI::AcceptTerm() {
  WriteKey(home().prefs(), keys::Terms, 1);
  home().ClosePanel("TermPanel");
}

// A toggle for the privileged role: from 1 the panels open and the state becomes 2, and the next
// press closes them and returns it to 1. Without the role a press always takes the closing path.
void CoreUI::OpenSecret() {
  HomeUI& home = this->home();
  if (IsPrivileged() && home.handover.sechopen == kSecretClosed) {
    for (const char* panel : kSecretPanels) home.OpenPanel(panel);
    if (GameObject* stats = home.FindObject("ActivesData")) {
      if (Text* text = stats->GetComponent<Text>()) text->text = home.handover.AdmAText;
    }
    home.handover.sechopen = kSecretOpen;
    return;
  }
  for (const char* panel : {"ActivesData", "AllChatsAdm", "AllInac", "AllNews", "Secret"}) home.ClosePanel(panel);
  home.handover.sechopen = kSecretClosed;
}

// --- Links -----------------------------------------------------------------------------------------

void CoreUI::JoinTelegram() {
  home().CheckTuto("17");
  // The group follows the language at the moment of the press, not the one in use when the button
  // was built.
  OpenLink(home(), GroupLink(home()));
}
void CoreUI::JoinTwitter() {
  home().CheckTuto("19");
  // These handlers fix the order of socialPageLinks: 0 is Twitter, 1 is Insta and 2 is FB.
  // Reordering the setting would send the buttons to each other's pages.
  OpenLink(home(), SocialPage(home(), 0));
}
void CoreUI::JoinInsta() {
  home().CheckTuto("15");
  OpenLink(home(), SocialPage(home(), 1));
}
void CoreUI::JoinFB() {
  home().CheckTuto("16");
  OpenLink(home(), SocialPage(home(), 2));
}
void CoreUI::JoinMail() { OpenLink(home(), home().settings().contactMailLink); }
void CoreUI::JoinTos() {
  OpenLink(home(), Spanish(home()) ? home().settings().termsLinkSpanish : home().settings().termsLinkEnglish);
}
void CoreUI::JoinPolicy() {
  OpenLink(home(), Spanish(home()) ? home().settings().privacyLinkSpanish : home().settings().privacyLinkEnglish);
}
void CoreUI::JoinWeb() {
  OpenLink(home(), Spanish(home()) ? home().settings().webSiteLinkSpanish : home().settings().webSiteLinkEnglish);
}
void CoreUI::Calificar() {
  home().CheckTuto("23");
  OpenLink(home(), home().settings().storePageLink);
}

}  // namespace tri
