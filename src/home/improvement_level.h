#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tri {

class HomeUI;

// The level of improvement `improvement` (1-based): entry improvement - 1 of "Improves", read by
// position, so the raw list is used rather than a filtered one. Empty when the document, the
// entry or its level is missing, or the level is negative; callers count that as no improvement.
std::optional<std::int32_t> ImprovementLevel(const HomeUI& home, std::size_t improvement);

}  // namespace tri
