#pragma once

namespace tri {

// What the event, league, calendar and club screens keep on the state holder (as
// `HomeUI::competitions`): their caches, flags, hand-over values and screen pointers.
struct CompetitionsState {};

}  // namespace tri
