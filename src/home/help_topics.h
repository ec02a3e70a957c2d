#pragma once

#include <functional>

namespace tri {

class HomeUI;

// A click handler that opens help topic `topic`, while the controller's object lives.
std::function<void()> OpenHelpAction(HomeUI& home, int topic);

}  // namespace tri
