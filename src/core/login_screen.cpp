#include "core/login_screen.h"

#include <string>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "home/translation.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/utf8.h"
#include "platform/text/alias_rules.h"
#include "platform/text/name_rules.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

void SetShown(std::initializer_list<GameObject*> objects, bool shown) {
  for (GameObject* object : objects) {
    if (object != nullptr) object->SetActive(shown);
  }
}

// In these languages (Spanish, English, French, Portuguese, Italian, German, Dutch) an alias
// needs four characters; the others write a name in fewer.
bool NeedsFourCharacters(int language_index) {
  return (language_index >= 0 && language_index <= 5) || language_index == 8;
}

}  // namespace

std::string DeviceLoginName(const BackendClient& backend) {
  return backend.operatingSystemName() + "-" + backend.deviceId();
}

std::string GameServicesLoginName(const BackendClient& backend, const std::string& player_id) {
  return backend.operatingSystemName() + "-" + player_id;
}

std::string LowerLoginName(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// --- The screen ------------------------------------------------------------------------------

Tester* Tester::instance = nullptr;

Tester::~Tester() {
  if (instance == this) instance = nullptr;
}

std::unique_ptr<Component> Tester::Clone() const { return std::make_unique<Tester>(home_); }

void Tester::Awake() {
  if (instance == nullptr) instance = this;
}

Tester& BuildLoginScreen(GameObject& parent, HomeUI& home, GameObject* home_panel) {
  GameObject& panel = parent.AddChild("LoginPanel");
  panel.SetActive(false);
  Tester& tester = panel.AddComponent<Tester>(home);
  tester.LoginPanel = &panel;
  tester.HomePanel = home_panel;

  tester.Titulo = &panel.AddChild("Titulo").AddComponent<Text>();

  GameObject& alias = panel.AddChild("MainNameField");
  alias.AddComponent<InputField>();
  alias.SetActive(false);
  tester.AliasName = &alias;
  tester.AliasButton = &AddLabelledButton(panel, "AliasButton", home, "Aceptar").gameObject();
  tester.AliasButton->GetComponent<Button>()->onClick.Add([&tester] { tester.SaveAlias(); });
  tester.AliasButton->SetActive(false);
  tester.BackButton = &AddLabelledButton(panel, "BackButton", home, "Cancelar").gameObject();
  tester.BackButton->GetComponent<Button>()->onClick.Add([&tester] { tester.BackLogin(); });
  tester.BackButton->SetActive(false);
  // Shown only by the alias change of a loaded player, whose own screen handles it.
  tester.CancelButton = &AddLabelledButton(panel, "CancelButton", home, "Cancelar").gameObject();
  tester.CancelButton->GetComponent<Button>()->onClick.Add([&tester] { tester.home_.CancelChangeName(); });
  tester.CancelButton->SetActive(false);

  GameObject& press = panel.AddChild("PressButton");
  press.AddComponent<Button>();
  tester.PressButton = &press;

  GameObject& game_center = panel.AddChild("GameCenter");
  game_center.AddComponent<Button>().onClick.Add([&tester] { tester.AuthenticateDeviceBttn(); });
  tester.GameCenter = &game_center;
  tester.GCImage = &game_center.AddChild("GCImage").AddComponent<Image>();
  tester.GCText = &game_center.AddChild("GCText").AddComponent<Text>();

  GameObject& guest = AddLabelledButton(panel, "Guess", home, "Invitado").gameObject();
  guest.GetComponent<Button>()->onClick.Add([&tester] { tester.GuessDeviceBttn(); });
  tester.Guess = &guest;

  GameObject& mail = panel.AddChild("MailButton");
  mail.AddComponent<Button>().onClick.Add([&tester] { tester.JoinMail(); });
  mail.AddComponent<Image>("Kesu/Mail");

  GameObject& warm = panel.AddChild("WarmText");
  warm.AddComponent<Text>();
  tester.WarmText = &warm;

  tester.Awake();
  return tester;
}

bool Tester::Checkver(const BackendReply* reply) {
  if (reply == nullptr) {
    home_.nointernet();
    return false;
  }
  const ScriptData& data = reply->scriptData;
  if (data.empty()) {
    // Nothing to gate on: the device's own clock stands in for the server's.
    home_.STime = home_.engine().clock().Now();
    return true;
  }
  const std::string min_version = data.GetString("Version").value_or("");
  // The server's clock, in milliseconds since 1970. A reply without one leaves the device's
  // clock standing in, as a reply without any script data does: every timer counts from STime.
  const std::optional<std::int64_t> server_millis = data.GetLong("STime");
  home_.STime = server_millis ? FromUnixMillis(*server_millis) : home_.engine().clock().Now();
  home_.vitals.TimeLifeFin = home_.STime + std::chrono::minutes{10};
  home_.vitals.TimeBuffFin = home_.STime + std::chrono::minutes{10};
  home_.vitals.TimeLesionFin = home_.STime + std::chrono::minutes{10};
  // An empty window keeps the one shown before.
  if (auto start = data.GetString("CloseTime"); start && !start->empty()) home_.config.CloseTime = *start;
  if (auto end = data.GetString("CloseEnd"); end && !end->empty()) home_.config.CloseEnd = *end;

  const std::string& privileged = home_.settings().privilegedRoleCode;
  if (!privileged.empty() && data.GetString("Happy") == privileged) return true;

  const std::string& app_version = home_.engine().app().version;
  if (!app_version.empty()) {
    const std::optional<float> mine = VersionNumber(app_version);
    const std::optional<float> least = VersionNumber(min_version);
    if (mine && least) {
      if (*mine < *least) {
        home_.newversion();
        return false;
      }
    } else {
      // A version that is not a decimal number cannot be ordered; the gate lets the player in
      // rather than lock everyone out over a bad text.
      Log("Checkver: cannot compare the version " + app_version + " with \"" + min_version + "\"");
    }
  }
  if (data.GetString("Open") == "0") {
    home_.closeserver();
    return false;
  }
  return true;
}

void Tester::AcceptAuthentication(const AuthenticationReply& reply) {
  if (Checkver(&reply)) home_.LoadData(false);
}

void Tester::OnRegistration(const RegistrationReply& reply) {
  if (!reply.hasErrors && reply.newPlayer) {
    newAcc();
  } else {
    home_.nointernet();
  }
}

void Tester::AuthenticateDeviceBttn() {
  if (!home_.flags.Login || control) return;
  control = true;
  if (!home_.engine().app().reachable()) {
    home_.nointernet();
    return;
  }
  BackendClient& backend = home_.backend();
  GameServices& game_services = home_.platform().gameServices();
  std::string name = DeviceLoginName(backend);
  if (game_services.IsSignedIn()) {
    const std::string player_id = game_services.LocalPlayerId();
    if (player_id.empty()) {
      home_.GCLogin();
      return;
    }
    name = GameServicesLoginName(backend, player_id);
    WriteKey(home_.prefs(), keys::GCUser, name);
  } else {
    // The platform sign-in starts and may finish while the device login name is tried.
    home_.GCLogin();
  }

  backend.Authenticate(LowerLoginName(name), home_.settings().accountPassword,
                       home_.Guarded<AuthenticationReply>(
                           [this](const AuthenticationReply& reply) { AfterFirstAuthentication(reply); }));
}

void Tester::AfterFirstAuthentication(const AuthenticationReply& reply) {
  if (!reply.hasErrors) {
    AcceptAuthentication(reply);
    return;
  }
  home_.backend().Authenticate(LowerLoginName(DeviceLoginName(home_.backend())), home_.settings().accountPassword,
                               home_.Guarded<AuthenticationReply>(
                                   [this](const AuthenticationReply& second) { AfterDeviceAuthentication(second); }));
}

void Tester::AfterDeviceAuthentication(const AuthenticationReply& reply) {
  BackendClient& backend = home_.backend();
  const std::string& password = home_.settings().accountPassword;
  // The game-services player may have signed in since the attempt began.
  const std::string player_id = home_.platform().gameServices().LocalPlayerId();
  if (reply.hasErrors) {
    const std::string user_name =
        player_id.empty() ? LowerLoginName(DeviceLoginName(backend)) : GameServicesLoginName(backend, player_id);
    backend.Register(
        "", user_name, password,
        home_.Guarded<RegistrationReply>([this](const RegistrationReply& registered) { OnRegistration(registered); }));
    return;
  }
  if (!player_id.empty()) {
    // The device's account moves to the game-services login name, so the player finds it again
    // from any device signed in to the same game-services player.
    BackendClient::UserDetails details;
    details.userName = GameServicesLoginName(backend, player_id);
    details.newPassword = password;
    backend.ChangeUserDetails(details, [](const BackendReply&) {});
  }
  AcceptAuthentication(reply);
}

void Tester::GuessDeviceBttn() {
  home_.ClosePanel("LogOutButtonLogin");
  if (!home_.flags.Login || control) return;
  control = true;
  if (!home_.engine().app().reachable()) {
    home_.nointernet();
    return;
  }
  const std::string name = DeviceLoginName(home_.backend());
  WriteKey(home_.prefs(), keys::GCUser, name);
  home_.backend().Authenticate(LowerLoginName(name), home_.settings().accountPassword,
                               home_.Guarded<AuthenticationReply>([this, name](const AuthenticationReply& reply) {
                                 if (!reply.hasErrors) {
                                   AcceptAuthentication(reply);
                                   return;
                                 }
                                 home_.backend().Register(
                                     "", LowerLoginName(name), home_.settings().accountPassword,
                                     home_.Guarded<RegistrationReply>(
                                         [this](const RegistrationReply& registered) { OnRegistration(registered); }));
                               }));
}

void Tester::newAcc() {
  if (Titulo != nullptr) Titulo->text = home_.Traductor("Bienvenido, introduce tu alias");
  SetShown({PressButton, GameCenter, Guess}, false);
  SetShown({AliasName, AliasButton, BackButton}, true);
}

void Tester::BackLogin() {
  DeleteKey(home_.prefs(), keys::GCUser);
  ShowLoginChoices();
  ClearMessage();
}

void Tester::JoinMail() { home_.platform().links().Open(home_.settings().contactMailLink); }

void Tester::ShowLoginChoices() {
  control = false;
  SetShown({PressButton, GameCenter, Guess, WarmText}, true);
  SetShown({AliasName, AliasButton, BackButton}, false);
  SetShown({LoginPanel}, true);
}

void Tester::ShowOnlyPressButton(std::function<void()> on_press) {
  if (PressButton != nullptr) {
    if (auto* press = PressButton->GetComponent<Button>()) press->onClick.Add(std::move(on_press));
  }
  SetShown({GameCenter, Guess, WarmText}, false);
  SetShown({LoginPanel}, true);
}

void Tester::SetAliasFilter(char32_t (*filter)(char32_t)) {
  if (AliasName == nullptr) return;
  if (auto* field = AliasName->GetComponent<InputField>()) {
    field->onValidateInput = [filter](std::u32string_view, std::size_t, char32_t c) { return filter(c); };
  }
}

void Tester::LabelGameServicesButton(std::string sprite, std::string label_key) {
  if (GCImage != nullptr) GCImage->sprite = std::move(sprite);
  SetKeyedText(home_, GCText, std::move(label_key));
}

void Tester::ShowBlockedAccount() {
  SetShown({BackButton, GameCenter, Guess}, false);
  // A stored login reaches the load without the login screen ever having been shown: it comes
  // up now, or the player would face an empty home screen with no way out.
  SetShown({PressButton, LoginPanel}, true);
  if (Titulo != nullptr) Titulo->text = home_.Traductor("BlockAcc");
  if (PressButton == nullptr) return;
  if (auto* press = PressButton->GetComponent<Button>()) {
    // The screen wires no handler of its own on this button; every one it carries was added by
    // an earlier step of the login and must not run any more.
    press->onClick.Clear();
    press->onClick.Add(home_.ButtonAction(&HomeUI::CloseApp));
  }
}

void Tester::ShowAliasEntry() {
  if (Titulo != nullptr) Titulo->text = home_.Traductor("Bienvenido, introduce tu alias");
  if (BackButton != nullptr) BackButton->SetActive(true);
  if (PressButton != nullptr) PressButton->SetActive(false);
  if (AliasName != nullptr) AliasName->SetActive(true);
  if (AliasButton != nullptr) AliasButton->SetActive(true);
  if (LoginPanel != nullptr) LoginPanel->SetActive(true);
}

void Tester::ShowHome() {
  for (GameObject* hidden : {BackButton, GameCenter, Guess, WarmText, LoginPanel}) {
    if (hidden != nullptr) hidden->SetActive(false);
  }
  if (HomePanel != nullptr) HomePanel->SetActive(true);
}

void Tester::ClearMessage() {
  if (Titulo != nullptr) Titulo->text.clear();
}

void Tester::ShowAliasChange(const std::string& title) {
  if (Titulo != nullptr) Titulo->text = title;
  if (InputField* field = AliasName != nullptr ? AliasName->GetComponent<InputField>() : nullptr) field->SetText("");
  SetShown({PressButton}, false);
  SetShown({AliasName, AliasButton, LoginPanel, CancelButton}, true);
}

void Tester::HideAliasChange() {
  SetShown({LoginPanel}, false);
  if (InputField* field = AliasName != nullptr ? AliasName->GetComponent<InputField>() : nullptr) field->SetText("");
}

void Tester::SaveAlias() {
  const Text* shown_name = home_.progression.header.AliasName;
  const std::string old_name = shown_name != nullptr ? shown_name->text : std::string();
  InputField* field = AliasName != nullptr ? AliasName->GetComponent<InputField>() : nullptr;
  // The name is checked, sent and stored as it shows, without the white space at its ends: the
  // backend counts what it is sent, so spaces the player cannot see must not reach it.
  const std::u32string decoded = DecodeUtf8(field != nullptr ? field->text() : std::string());
  const std::u32string_view trimmed = TrimAliasWhiteSpace(decoded);
  const std::string entered = EncodeUtf8(trimmed);
  const std::size_t length = Utf16Length(trimmed);
  const int language = LanguageByName(home_.context().texts.currentLanguage()).index;

  const char* error = nullptr;
  if (length == 0 || (length < 4 && NeedsFourCharacters(language))) {
    error = "Error 1";
  } else if (length > kMaxAliasLength) {
    error = "Error 2";
  }
  if (error != nullptr) {
    if (Titulo != nullptr) Titulo->text = home_.Traductor(error);
    return;
  }
  BackendEvent(events::Checkname)
      .SetString(events::kChecknameAttributes[0].name, entered)
      .Send(home_.backend(), home_.Guarded<BackendReply>([this, entered, old_name](const BackendReply& reply) {
        OnCheckname(entered, old_name, reply);
      }));
}

void Tester::OnCheckname(const std::string& entered, const std::string& old_name, const BackendReply& reply) {
  if (reply.hasErrors) return;
  const std::optional<bool> success = reply.scriptData.GetBool(doc_keys::Success);
  if (!success) return;
  if (!*success) {
    if (Titulo != nullptr) Titulo->text = ReplaceAll(home_.Traductor("Error 0"), "[Name]", entered);
    if (InputField* field = AliasName != nullptr ? AliasName->GetComponent<InputField>() : nullptr) {
      field->SetText("");
    }
    return;
  }
  SetShown({AliasName, AliasButton}, false);
  BackendClient::UserDetails details;
  details.displayName = entered;
  home_.backend().ChangeUserDetails(details,
                                    home_.Guarded<BackendReply>([this, entered, old_name](const BackendReply& changed) {
                                      if (changed.hasErrors) {
                                        OnAliasRefused(entered, old_name);
                                        return;
                                      }
                                      if (old_name.empty()) return;
                                      BackendEvent(events::ChangeRecords)
                                          .SetString(events::kChangeRecordsAttributes[0].name, old_name)
                                          .SetString(events::kChangeRecordsAttributes[1].name, entered)
                                          .Send(home_.backend(), [](const BackendReply&) {});
                                    }));
  SetShown({LoginPanel}, false);
  SetShown({HomePanel}, true);
  SetShown({CancelButton}, false);
  if (home_.flags.isStart) {
    home_.ShowPlayerName(entered);
  } else {
    home_.LoadData(false);
  }
}

// The backend refused the name after the check let it pass (another player took it meanwhile,
// or it holds what the backend does not accept): the player keeps the name they had and is
// asked for another, as when the check refuses it.
void Tester::OnAliasRefused(const std::string& entered, const std::string& old_name) {
  if (Text* shown_name = home_.progression.header.AliasName; shown_name != nullptr && shown_name->text == entered) {
    home_.ShowPlayerName(old_name);
  }
  ShowAliasChange(ReplaceAll(home_.Traductor("Error 0"), "[Name]", entered));
}

// --- The login path of the controller --------------------------------------------------------

void CoreUI::StartLogin() {
  home().flags.Login = true;
  // No player is loaded while the login choices are offered, so there is nobody to log out: a
  // logout button here would do nothing at all.
  home().ClosePanel("LogOutButtonLogin");
  if (Tester* tester = Tester::instance) tester->ShowLoginChoices();
}

void CoreUI::GCLogin() {
  HomeUI& home = this->home();
  GameServices& game_services = home.platform().gameServices();
  if (game_services.IsSignedIn() && !game_services.LocalPlayerId().empty() &&
      ReadKey(home.prefs(), keys::OnExit) != 0) {
    home.flags.Login = true;
    if (Tester* tester = Tester::instance) {
      tester->control = false;
      tester->AuthenticateDeviceBttn();
    }
    return;
  }
  if (game_services.IsSignedIn()) {
    // Signed in without a usable player id: this device cannot keep an account.
    LogOutFailLogin();
    return;
  }
  game_services.Authenticate();
}

void CoreUI::OnAuthStatusChange(GameServicesStatus status, const std::optional<std::string>& error) {
  HomeUI& home = this->home();
  // A login attempt under way (the game-services button starts the sign-in beside its own
  // authentication) reads the signed-in player itself when it comes to register or move the
  // account. Offering the choices again or starting a second attempt beside it would have two
  // attempts register one name, and the one that loses would show the no-connection message
  // over the other's success.
  Tester* tester = Tester::instance;
  const bool attempt_running = tester != nullptr && tester->control;
  if (error) {
    if (!attempt_running) StartLogin();
    return;
  }
  Log("Received auth status change event");
  Log(std::string("Auth status: ") + GameServicesStatusName(status));
  if (status != GameServicesStatus::Authenticated) return;
  Log("Local player: " + home.platform().gameServices().LocalPlayerLoginName());
  if (home.flags.isStart || attempt_running) return;
  home.flags.Login = true;
  if (tester != nullptr) tester->AuthenticateDeviceBttn();
}

void CoreUI::LogOutFailLogin() {
  HomeUI& home = this->home();
  if (home.progression.header.AliasName != nullptr) home.progression.header.AliasName->text.clear();
  home.flags.Login = false;
  home.flags.isStart = false;
  home.flags.dontsave = true;
  if (Tester* tester = Tester::instance) tester->ClearMessage();
  home.prefs().DeleteAll();
  home.handover.toChange = {};
  home.platform().gameServices().SignOut();
  StartLogin();
  ShowMessage(home, home.Traductor("ForceClose"));
  home.ClosePanel("CloseButtonBP");
  home.ClosePanel("AceptarButtonBP");
  for (const char* name : {"LesionButton1", "LesionButton2", "LesionButton3", "LesionButton4", "TimeLesionText"}) {
    home.ClosePanel(name);
  }
  home.engine().app().Quit();
}

void CoreUI::LogOut() { SaveExits(kLogoutSaveKey, kLogoutSaveValue); }

char32_t CoreUI::nameValidation(char32_t c) {
  return IsForbiddenAliasCharacter(c) || IsInvisibleNameCharacter(c) ? 0 : c;
}

}  // namespace tri
