#pragma once

#include <array>
#include <optional>
#include <string>

namespace tri {

// The eight perk switches in their order: Bonus, Bonus1 .. Bonus7.
using PerkSwitches = std::array<bool, 8>;

// The picture of the perk button for the switches that are on, or none when every switch is
// off (the button is hidden then). The last switch that is on names the picture; two
// combinations have pictures of their own.
std::optional<std::string> PerkButtonPicture(const PerkSwitches& switches);

}  // namespace tri
