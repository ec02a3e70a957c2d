#pragma once

#include <vector>

#include "core/home_state.h"
#include "core/static_data/catalogue_records.h"

namespace tri {

// The special events listed for list kind `kind` on `day` of a month of `cycle` (1..4), by a
// player of general level `level`: the catalogue positions, from the last record to the first.
// Kind 0 takes only the events whose race day (the cycle's base day + 7) is `day`.
struct SpecialEventListBuild {
  std::vector<int> positions;
  bool below_level = false;  // under level 25: no special event at all
};
SpecialEventListBuild SpecialEventRows(int kind, int day, int cycle, double level,
                                       const RecordList<Events21Manager>& events);

// The race day of a special event in a month of `cycle`.
int SpecialRaceDay(const Events21Manager& event, int cycle);

// The gems of the next special run: the counter times 25, nothing while it is below 1.
std::int64_t SpecialRunPrice(std::int32_t counter);

}  // namespace tri
