#pragma once

namespace tri {

// What the ranking, record and prize-table screens keep on the state holder (as
// `HomeUI::rankings`): their caches, flags, hand-over values and screen pointers.
struct RankingsState {};

}  // namespace tri
