#pragma once

#include <string>
#include <string_view>

#include "platform/engine/game_object.h"

namespace tri {

class HomeUI;

// Builds the shared message box `BackPanel` with its text `BackMsg` and the reward panel that
// its close button also hides, both hidden, under `parent`.
void BuildMessageBox(GameObject& parent, HomeUI& home);

// Shows the message box with `text`, its buttons as they are.
void ShowMessage(HomeUI& home, const std::string& text);

// The maintenance text: "[Time]" and "[End]" of the template replaced by the window's start and
// end. The template is read once from left to right, so a value that itself holds a
// placeholder stays as it is.
std::string FillMaintenanceText(std::string_view text, std::string_view start, std::string_view end);

}  // namespace tri
