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
constexpr int kSecretClosed = 1;
constexpr int kSecretOpen = 2;

void Clear(InputField* field) {
  if (field != nullptr) field->SetText("");
}
void SetEditable(InputField* field, bool editable) {
  if (field != nullptr) field->interactable = editable;
}
std::string TrimmedText(const InputField* field) {
  return field != nullptr ? TrimWhiteSpace(field->text()) : std::string();
}

InputField* AddInput(GameObject& parent, std::string name) {
  InputField& field = parent.AddChild(std::move(name)).AddComponent<InputField>();
  field.characterLimit = static_cast<int>(kMaxRecoveryAddressLength);
  return &field;
}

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

std::string SocialPage(const HomeUI& home, std::size_t index) {
  const auto& pages = home.settings().socialPageLinks;
  return index < pages.size() ? pages[index] : std::string();
}

void OpenLink(HomeUI& home, const std::string& link) { home.platform().links().Open(link); }

}  // namespace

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
  w.ConfirmPSend = &AddButton(move, "ConfirmPSend", home.ButtonAction(&HomeUI::SendMail)).gameObject();
  w.ConfirmPOk = &AddButton(move, "ConfirmPOk", home.ButtonAction(&HomeUI::ChangeDevices)).gameObject();
  AddButton(move, "RecoverPPanelCloseButton", home.ButtonAction(&HomeUI::closerecoverP));

  GameObject& terms = AddHidden(root, "TermPanel");
  AddButton(terms, "AcceptTermButton", home.ButtonAction(&HomeUI::AcceptTerm));
  AddButton(terms, "TosLinkButton", home.ButtonAction(&HomeUI::JoinTos));
  AddButton(terms, "PolicyLinkButton", home.ButtonAction(&HomeUI::JoinPolicy));

  GameObject& secret = AddHidden(root, "Secret");
  AddHidden(secret, "ActivesData").AddComponent<Text>();
  AddHidden(secret, "AllInac");
  AddHidden(secret, "AllNews");
  AddHidden(secret, "AllChatsAdm");

  if (GameObject* options = home.FindObject("OptionPanel", true)) {
    AddButton(*options, "RecoverButton", home.ButtonAction(&HomeUI::openrecover));
    AddButton(*options, "RecoverPButton", home.ButtonAction(&HomeUI::openrecoverP));
    AddButton(*options, "SecretButton", home.ButtonAction(&HomeUI::OpenSecret));
    GameObject& links = options->AddChild("Links");
    const std::pair<const char*, void (HomeUI::*)()> buttons[] = {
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

void HomeUI::openrecover() {
  ClickFX();
  SendEvent(BackendEvent(events::GetEmail), ErrorReaction::Nothing, [this](const ScriptData& data) {
    RecoveryWidgets& w = scene.recovery;
    const std::string address = data.GetString(doc_keys::Success).value_or("");
    SetText(w.RecoverMsg2, address.empty() ? Traductor("Recover10") : ReplaceAll(Traductor("Recover9"), "[Email]", address));
    SetText(w.RecoverMsg, "");
    Clear(w.EmailField);
    Show(w.RecoverPanel, true);
  });
}

void HomeUI::closerecover() {
  ClickFX();
  Show(scene.recovery.RecoverPanel, false);
}

void HomeUI::ChangeMail() {
  RecoveryWidgets& w = scene.recovery;
  const std::string address = TrimmedText(w.EmailField);
  if (!IsUsableRecoveryAddress(address)) {
    SetText(w.RecoverMsg, Traductor("Recover1"));
    return;
  }
  SendEvent(BackendEvent(events::ChangeMail).SetString(events::kChangeMailAttributes[0].name, address),
            ErrorReaction::Nothing, [this](const ScriptData& data) {
              const std::optional<int> success = data.GetInt(doc_keys::Success);
              if (!success) return;
              if (*success == 1) {
                closerecover();
                CheckTuto("11");
                return;
              }
              SetText(scene.recovery.RecoverMsg, Traductor("Recover2"));
            });
}

// --- The device move -----------------------------------------------------------------------------

void HomeUI::openrecoverP() {
  ClickFX();
  RecoveryWidgets& w = scene.recovery;
  SetText(w.RecoverPMsg, "");
  Show(w.RecoverPPanel, true);
  Show(w.ConfirmPSend, true);
  Show(w.ConfirmPOk, false);
  Clear(w.EmailPField);
  Clear(w.ConfirmPField);
  SetEditable(w.EmailPField, true);
  SetEditable(w.ConfirmPField, false);
}

void HomeUI::closerecoverP() {
  ClickFX();
  Show(scene.recovery.RecoverPPanel, false);
}

void HomeUI::SendMail() {
  RecoveryWidgets& w = scene.recovery;
  Show(w.ConfirmPSend, false);
  const std::string address = TrimmedText(w.EmailPField);
  if (!IsUsableRecoveryAddress(address)) {
    Show(w.ConfirmPSend, true);
    SetText(w.RecoverPMsg, Traductor("Recover1"));
    return;
  }
  SendEvent(BackendEvent(events::SendMail).SetString(events::kSendMailAttributes[0].name, address),
            [this](const BackendReply& reply) {
              RecoveryWidgets& widgets = scene.recovery;
              const std::optional<int> success =
                  reply.hasErrors ? std::nullopt : reply.scriptData.GetInt(doc_keys::Success);
              if (success == 1) {
                SetEditable(widgets.EmailPField, false);
                SetEditable(widgets.ConfirmPField, true);
                Show(widgets.ConfirmPOk, true);
                SetText(widgets.RecoverPMsg, Traductor("MailSend"));
                return;
              }
              const char* message = success == 2 ? "Recover3" : success == 3 ? "Recover4" : "Recover5";
              SetText(widgets.RecoverPMsg, Traductor(message));
              Show(widgets.ConfirmPSend, true);
            });
}

void HomeUI::ChangeDevices() {
  RecoveryWidgets& w = scene.recovery;
  Show(w.ConfirmPOk, false);
  const std::string address = TrimmedText(w.EmailPField);
  const std::string code = TrimmedText(w.ConfirmPField);
  if (!IsUsableRecoveryAddress(address)) {
    Show(w.ConfirmPSend, true);
    SetText(w.RecoverPMsg, Traductor("Recover1"));
    return;
  }
  const auto& names = events::kChangeDevicesAttributes;
  SendEvent(BackendEvent(events::ChangeDevices).SetString(names[0].name, address).SetString(names[1].name, code),
            ErrorReaction::Nothing, [this](const ScriptData& data) {
              if (data.GetInt(doc_keys::Success) == 1) {
                // The account now belongs to this device's login; nothing of the placeholder the
                // game still holds may be saved over it.
                flags.dontsave = true;
                engine().app().Quit();
                return;
              }
              SetText(scene.recovery.RecoverPMsg, Traductor("Recover6"));
              Show(scene.recovery.ConfirmPOk, true);
            });
}

// --- Small account actions -------------------------------------------------------------------------

void HomeUI::OnlinePlayer() {
  SendEvent(BackendEvent(events::Online), [this](const BackendReply& reply) {
    std::string count = "0";
    if (!reply.hasErrors) {
      const std::optional<int> online = reply.scriptData.GetInt(events::Online.key);
      count = online ? ToText(*online) : std::string();
    }
    // The line's text goes by the same name as the event.
    SetKeyedText(*this, scene.recovery.OnlineText, std::string(events::Online.key), " " + count);
  });
}

void HomeUI::AcceptTerm() {
  WriteKey(prefs(), keys::Terms, 1);
  ClosePanel("TermPanel");
}

void HomeUI::OpenSecret() {
  if (IsPrivileged() && handover.sechopen == kSecretClosed) {
    for (const char* panel : kSecretPanels) OpenPanel(panel);
    if (GameObject* stats = FindObject("ActivesData")) {
      if (Text* text = stats->GetComponent<Text>()) text->text = handover.AdmAText;
    }
    handover.sechopen = kSecretOpen;
    return;
  }
  for (const char* panel : {"ActivesData", "AllChatsAdm", "AllInac", "AllNews", "Secret"}) ClosePanel(panel);
  handover.sechopen = kSecretClosed;
}

// --- Links -----------------------------------------------------------------------------------------

void HomeUI::JoinTelegram() {
  CheckTuto("17");
  OpenLink(*this, GroupLink(*this));
}
void HomeUI::JoinTwitter() {
  CheckTuto("19");
  OpenLink(*this, SocialPage(*this, 0));
}
void HomeUI::JoinInsta() {
  CheckTuto("15");
  OpenLink(*this, SocialPage(*this, 1));
}
void HomeUI::JoinFB() {
  CheckTuto("16");
  OpenLink(*this, SocialPage(*this, 2));
}
void HomeUI::JoinMail() { OpenLink(*this, settings().contactMailLink); }
void HomeUI::JoinTos() {
  OpenLink(*this, Spanish(*this) ? settings().termsLinkSpanish : settings().termsLinkEnglish);
}
void HomeUI::JoinPolicy() {
  OpenLink(*this, Spanish(*this) ? settings().privacyLinkSpanish : settings().privacyLinkEnglish);
}
void HomeUI::JoinWeb() {
  OpenLink(*this, Spanish(*this) ? settings().webSiteLinkSpanish : settings().webSiteLinkEnglish);
}
void HomeUI::Calificar() {
  CheckTuto("23");
  OpenLink(*this, settings().storePageLink);
}

}  // namespace tri
