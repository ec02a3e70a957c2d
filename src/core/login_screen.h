#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/backend_client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// The login and account screen, a component of the login panel. It builds its widgets with it
// (BuildLoginScreen) and keeps them to itself: the rest of the game asks for what it wants
// shown through the methods below.
class Tester final : public Component {
 public:
  explicit Tester(HomeUI& home) : home_(home) {}
  ~Tester() override;
  Tester(const Tester&) = delete;
  Tester& operator=(const Tester&) = delete;
  std::unique_ptr<Component> Clone() const override;

  // The registered login screen: the first one that woke stays registered.
  static Tester* instance;
  void Awake();

  // The version and maintenance gate of every accepted authentication: true lets the player
  // load go on; false means the gate has shown its message. No reply at all is the no-connection
  // message.
  bool Checkver(const BackendReply* reply);
  // An accepted authentication: through the gate to the load of the existing account.
  void AcceptAuthentication(const AuthenticationReply& reply);
  // The game-services button: the game-services login name, else the device one, else a new
  // account under the game-services name.
  void AuthenticateDeviceBttn();
  // The guest button: the device login name, else a new account under it.
  void GuessDeviceBttn();
  // The alias entry of a new account.
  void newAcc();
  // The alias confirm button: checks the alias here and with the backend, then keeps it as the
  // player's display name.
  void SaveAlias();
  // The back button of the alias entry: the login choices again.
  void BackLogin();
  // The mail button: the maker's contact mail.
  void JoinMail();

  // --- What the game asks of the screen ---------------------------------------------------------
  // The login choices: the press area, the game-services and guest buttons and the warning line
  // shown, the alias entry hidden, and the panel itself shown; a new attempt may start.
  void ShowLoginChoices();
  // After a fatal message the panel shows only its press area, and a press runs `on_press`.
  void ShowOnlyPressButton(std::function<void()> on_press);
  // The filter the alias input applies to every typed character (0 drops it).
  void SetAliasFilter(char32_t (*filter)(char32_t));
  // The picture and the label of the game-services button.
  void LabelGameServicesButton(std::string sprite, std::string label_key);
  // A blocked account: the message, and a press area that then only quits.
  void ShowBlockedAccount();
  // An account without a display name is asked for its alias.
  void ShowAliasEntry();
  // The player is loaded: the login panel gives way to the home panel.
  void ShowHome();
  // Empties the screen's message line.
  void ClearMessage();
  // A loaded player changes the alias: the alias entry with `title`, an empty input and the
  // cancel button instead of the press area.
  void ShowAliasChange(const std::string& title);
  // The alias change is given up: the panel hides and the input is emptied.
  void HideAliasChange();

  // Set while a login attempt runs, so that further presses of the buttons do nothing and a
  // game-services sign-in that finishes meanwhile starts no second attempt.
  bool control = false;

 private:
  friend Tester& BuildLoginScreen(GameObject& parent, HomeUI& home, GameObject* home_panel);

  // The game-services button's fallbacks: the device login name, then a new account.
  void AfterFirstAuthentication(const AuthenticationReply& reply);
  void AfterDeviceAuthentication(const AuthenticationReply& reply);
  // What the registration of either login button leads to: the alias entry for a new player,
  // the no-connection message otherwise.
  void OnRegistration(const RegistrationReply& reply);
  void OnCheckname(const std::string& entered, const std::string& old_name, const BackendReply& reply);
  void OnAliasRefused(const std::string& entered, const std::string& old_name);

  HomeUI& home_;
  // The widgets, built with the screen by BuildLoginScreen; a copied screen has none.
  Text* Titulo = nullptr;
  GameObject* BackButton = nullptr;
  GameObject* AliasName = nullptr;  // the alias input, the object "MainNameField"
  GameObject* AliasButton = nullptr;
  GameObject* PressButton = nullptr;
  GameObject* LoginPanel = nullptr;
  GameObject* HomePanel = nullptr;
  GameObject* CancelButton = nullptr;
  GameObject* GameCenter = nullptr;
  Text* GCText = nullptr;
  Image* GCImage = nullptr;
  GameObject* Guess = nullptr;
  GameObject* WarmText = nullptr;
};

// Builds the login panel (hidden until the login choices are offered) under `parent`, with its
// controller, and wakes the controller.
Tester& BuildLoginScreen(GameObject& parent, HomeUI& home, GameObject* home_panel);

// The backend user name of this device's account (operating-system name, "-", device id) and
// of the signed-in game-services player (operating-system name, "-", player id), as formed.
std::string DeviceLoginName(const BackendClient& backend);
std::string GameServicesLoginName(const BackendClient& backend, const std::string& player_id);
// Authentication sends login names lower-cased; they are ASCII.
std::string LowerLoginName(std::string name);

}  // namespace tri
