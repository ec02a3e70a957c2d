#include "core/login_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {
namespace {

// The characters an alias may not hold besides the ASCII punctuation: symbols, quotation marks,
// currency signs and a few letters. Kept sorted for the binary search.
constexpr std::array<char32_t, 45> kForbiddenAliasCharacters{
    U'\u00A1', U'\u00A2', U'\u00A3', U'\u00A5', U'\u00A7', U'\u00A8', U'\u00A9', U'\u00AA', U'\u00AB',
    U'\u00AC', U'\u00AE', U'\u00B4', U'\u00B5', U'\u00B6', U'\u00B7', U'\u00BA', U'\u00BB', U'\u00BF',
    U'\u00DF', U'\u00E5', U'\u00E6', U'\u00F7', U'\u00F8', U'\u0153', U'\u0192', U'\u03A9', U'\u03C0',
    U'\u2013', U'\u201A', U'\u201C', U'\u201D', U'\u201E', U'\u2020', U'\u2026', U'\u20AC', U'\u2122',
    U'\u2202', U'\u2211', U'\u221A', U'\u221E', U'\u222B', U'\u2260', U'\u2264', U'\u2265', U'\uF8FF',
};
static_assert(std::is_sorted(kForbiddenAliasCharacters.begin(), kForbiddenAliasCharacters.end()));

bool IsAsciiPunctuation(char32_t c) {
  return c >= U'!' && c <= U'~' && !(c >= U'0' && c <= U'9') && !(c >= U'A' && c <= U'Z') &&
         !(c >= U'a' && c <= U'z');
}

GameObject& AddLabelledButton(GameObject& parent, std::string name, std::string label) {
  GameObject& object = parent.AddChild(std::move(name));
  object.AddComponent<Button>();
  object.AddChild("Text").AddComponent<Text>(std::move(label));
  return object;
}

}  // namespace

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
  tester.AliasButton = &AddLabelledButton(panel, "AliasButton", home.Traductor("Aceptar"));
  tester.AliasButton->SetActive(false);
  tester.BackButton = &AddLabelledButton(panel, "BackButton", home.Traductor("Cancelar"));
  tester.BackButton->SetActive(false);

  GameObject& press = panel.AddChild("PressButton");
  press.AddComponent<Button>();
  tester.PressButton = &press;

  GameObject& game_center = panel.AddChild("GameCenter");
  game_center.AddComponent<Button>().onClick.Add([&tester] { tester.AuthenticateDeviceBttn(); });
  tester.GameCenter = &game_center;
  tester.GCImage = &game_center.AddChild("GCImage").AddComponent<Image>();
  tester.GCText = &game_center.AddChild("GCText").AddComponent<Text>();

  GameObject& guest = AddLabelledButton(panel, "Guess", home.Traductor("Invitado"));
  guest.GetComponent<Button>()->onClick.Add([&tester] { tester.GuessDeviceBttn(); });
  tester.Guess = &guest;

  GameObject& warm = panel.AddChild("WarmText");
  warm.AddComponent<Text>();
  tester.WarmText = &warm;

  tester.Awake();
  return tester;
}

bool Tester::Checkver(const BackendReply* reply) {
  // Until the version and maintenance gate exists every authenticated player goes on to the
  // load; the gate will refuse with its own messages.
  (void)reply;
  NotBuiltYet("Checkver");
  return true;
}

void Tester::ShowLoginChoices() {
  control = false;
  for (GameObject* shown : {PressButton, GameCenter, Guess, WarmText}) {
    if (shown != nullptr) shown->SetActive(true);
  }
  for (GameObject* hidden : {AliasName, AliasButton, BackButton}) {
    if (hidden != nullptr) hidden->SetActive(false);
  }
  if (LoginPanel != nullptr) LoginPanel->SetActive(true);
}

void Tester::ShowOnlyPressButton(std::function<void()> on_press) {
  if (PressButton != nullptr) {
    if (auto* press = PressButton->GetComponent<Button>()) press->onClick.Add(std::move(on_press));
  }
  for (GameObject* hidden : {GameCenter, Guess, WarmText}) {
    if (hidden != nullptr) hidden->SetActive(false);
  }
  if (LoginPanel != nullptr) LoginPanel->SetActive(true);
}

void Tester::SetAliasFilter(char32_t (*filter)(char32_t)) {
  if (AliasName == nullptr) return;
  if (auto* field = AliasName->GetComponent<InputField>()) {
    field->onValidateInput = [filter](std::u32string_view, std::size_t, char32_t c) { return filter(c); };
  }
}

void Tester::LabelGameServicesButton(std::string sprite, std::string label) {
  if (GCImage != nullptr) GCImage->sprite = std::move(sprite);
  if (GCText != nullptr) GCText->text = std::move(label);
}

void Tester::ShowBlockedAccount() {
  for (GameObject* hidden : {BackButton, GameCenter, Guess}) {
    if (hidden != nullptr) hidden->SetActive(false);
  }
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

void Tester::AuthenticateDeviceBttn() { NotBuiltYet("AuthenticateDeviceBttn"); }

void Tester::GuessDeviceBttn() { NotBuiltYet("GuessDeviceBttn"); }

// --- The login path of the controller --------------------------------------------------------

void HomeUI::StartLogin() {
  flags.Login = true;
  OpenPanel("LogOutButtonLogin");
  if (Tester* tester = Tester::instance) tester->ShowLoginChoices();
}

void HomeUI::GCLogin() { NotBuiltYet("GCLogin"); }

void HomeUI::OnAuthStatusChange(GameServicesStatus status, const std::optional<std::string>& error) {
  NotBuiltYet(std::string("OnAuthStatusChange(") + GameServicesStatusName(status) + (error ? ", " + *error : "") +
              ")");
}

char32_t HomeUI::nameValidation(char32_t c) {
  if (IsAsciiPunctuation(c)) return 0;
  if (std::binary_search(kForbiddenAliasCharacters.begin(), kForbiddenAliasCharacters.end(), c)) return 0;
  return c;
}

}  // namespace tri
