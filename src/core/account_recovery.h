#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

class HomeUI;

// The recovery address panel and the device-move panel.
struct RecoveryWidgets {
  GameObject* RecoverPanel = nullptr;
  InputField* EmailField = nullptr;
  Text* RecoverMsg = nullptr;
  Text* RecoverMsg2 = nullptr;
  GameObject* RecoverPPanel = nullptr;
  InputField* EmailPField = nullptr;
  InputField* ConfirmPField = nullptr;
  Text* RecoverPMsg = nullptr;
  GameObject* ConfirmPSend = nullptr;
  GameObject* ConfirmPOk = nullptr;
  Text* OnlineText = nullptr;
};

// Builds the two panels (hidden), the terms panel, the administrators' panels, the online count
// and the link buttons of the options under `root`.
void BuildAccountScreens(GameObject& root, HomeUI& home);

}  // namespace tri
