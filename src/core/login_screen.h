#pragma once

#include <memory>

#include "platform/backend/backend_client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// The login and account screen's controller, a component of the login panel. Its widgets are
// built with it by BuildLoginScreen.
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
  // load go on; false means the gate has shown its message.
  bool Checkver(const BackendReply* reply);
  // The game-services button and the guest button.
  void AuthenticateDeviceBttn();
  void GuessDeviceBttn();

  Text* Titulo = nullptr;
  GameObject* BackButton = nullptr;
  GameObject* AliasName = nullptr;  // the alias input, the object "MainNameField"
  GameObject* AliasButton = nullptr;
  GameObject* PressButton = nullptr;
  GameObject* LoginPanel = nullptr;
  GameObject* HomePanel = nullptr;
  GameObject* GameCenter = nullptr;
  Text* GCText = nullptr;
  Image* GCImage = nullptr;
  GameObject* Guess = nullptr;
  GameObject* WarmText = nullptr;
  // Set while a login attempt runs, so that further presses of the buttons do nothing.
  bool control = false;

 private:
  HomeUI& home_;
};

// Builds the login panel (hidden until the login choices are offered) under `parent`, with its
// controller, and wakes the controller.
Tester& BuildLoginScreen(GameObject& parent, HomeUI& home, GameObject* home_panel);

}  // namespace tri
