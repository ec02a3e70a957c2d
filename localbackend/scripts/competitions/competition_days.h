#pragma once

namespace tri {

// The competitions run on the first 28 days of each month: the days after them have no events,
// no club events and no automatic roster.
inline constexpr int kLastCompetitionDay = 28;

}  // namespace tri
