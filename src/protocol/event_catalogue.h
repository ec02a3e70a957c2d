#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "protocol/event_spec.h"
#include "protocol/events/competitions.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "protocol/events/rankings.h"
#include "protocol/events/shop.h"
#include "protocol/events/social.h"
#include "protocol/events/training.h"

// Every event key the game sends to the backend's scripts, with what each event carries. The
// keys are typed in events/<subsystem>.h and nowhere else: the game builds its requests from
// these entries, the scripted test double queues its replies under them, and the embedded
// backend registers one handler per entry and checks each request's attributes against it
// before the handler runs.
namespace tri::events {

namespace catalogue_detail {

template <std::size_t... N>
constexpr auto Join(const std::array<const EventSpec*, N>&... lists) {
  std::array<const EventSpec*, (N + ... + 0)> all{};
  std::size_t at = 0;
  auto append = [&](const auto& list) {
    for (const EventSpec* spec : list) all[at++] = spec;
  };
  (append(lists), ...);
  return all;
}

template <std::size_t N>
constexpr bool AllOf(const std::array<const EventSpec*, N>& list, Subsystem subsystem) {
  for (const EventSpec* spec : list) {
    if (spec->subsystem != subsystem) return false;
  }
  return true;
}

}  // namespace catalogue_detail

// Each subsystem's file holds the events its code sends.
static_assert(catalogue_detail::AllOf(kCoreEvents, Subsystem::Core) &&
                  catalogue_detail::AllOf(kHomeEvents, Subsystem::Home) &&
                  catalogue_detail::AllOf(kTrainingEvents, Subsystem::Training) &&
                  catalogue_detail::AllOf(kShopEvents, Subsystem::Shop) &&
                  catalogue_detail::AllOf(kCompetitionsEvents, Subsystem::Competitions) &&
                  catalogue_detail::AllOf(kRankingsEvents, Subsystem::Rankings) &&
                  catalogue_detail::AllOf(kSocialEvents, Subsystem::Social) &&
                  catalogue_detail::AllOf(kChatEvents, Subsystem::Social),
              "an event is listed in another subsystem's file than its own");

// Every entry, in subsystem order.
inline constexpr auto kAll = catalogue_detail::Join(kCoreEvents, kHomeEvents, kTrainingEvents, kShopEvents,
                                                    kCompetitionsEvents, kRankingsEvents, kSocialEvents, kChatEvents);

constexpr bool KeysAreUnique() {
  for (std::size_t i = 0; i < kAll.size(); ++i) {
    for (std::size_t j = i + 1; j < kAll.size(); ++j) {
      if (kAll[i]->key == kAll[j]->key) return false;
    }
  }
  return true;
}
static_assert(KeysAreUnique(), "an event key is in the catalogue twice");

// The entry of a key, or null for a key the game never sends.
constexpr const EventSpec* Find(std::string_view key) {
  for (const EventSpec* spec : kAll) {
    if (spec->key == key) return spec;
  }
  return nullptr;
}

}  // namespace tri::events
