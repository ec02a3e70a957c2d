#pragma once

namespace tri {

class GameObject;
class HomeUI;

// The events tab on the competitions panel: its sub-tabs, the list hosts with their no-events
// panels and filter, and the reward estimate panel (the results popup is the shared one of the
// profile screen).
void BuildEventsScreen(GameObject& pruebas_panel, HomeUI& home);

}  // namespace tri
