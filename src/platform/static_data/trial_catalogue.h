#pragma once

#include <array>

#include <string>
#include <string_view>
#include <vector>

namespace tri {

// The ids of the trials a trial catalogue ships ("idTrial" of every "Trial" element), in
// document order, for a reader that needs no more of the records than which trials exist.
struct TrialIdsRead {
  std::vector<int> ids;
  // The prestige of each trial, in the order of `ids` (0 where the record gives none).
  std::vector<float> prestige;
  std::string error;  // empty when the document was read
  bool ok() const { return error.empty(); }
};

// A document that is not well-formed, or an id that is no whole number, is an error naming the
// document; a trial without an id is left out.
TrialIdsRead ReadTrialIds(std::string_view document_name, std::string_view text);

// The regular events a catalogue ships, as the backend checks and resolves entries by them.
struct ShippedEvent {
  int id = 0, day = 0, trial = 0, level = 0, type1 = 0, type2 = 0, wc = 0;
  // A special event's base day in each month of the four-month cycle ("Day1".."Day4").
  std::array<int, 4> days{};
};
struct EventCatalogueRead {
  std::vector<ShippedEvent> events;
  std::string error;  // empty when the document was read
  bool ok() const { return error.empty(); }
};

// Every "Event" element with its "idEvent", "Day", "idTrial", "Level", "Type1", "Type2", "WC" and
// a special event's "Day1".."Day4";
// a document that is not well-formed or a value that is no whole number is an error naming the
// document, an event without an id is left out.
EventCatalogueRead ReadEventCatalogue(std::string_view document_name, std::string_view text);

// The club events a catalogue ships, as the backend checks the bookings and ranks the clubs.
struct ShippedClubEvent {
  int id = 0, day = 0, trial = 0, type = 0, athletes = 0, need = 0;
  float prestige = 0;
};
struct ClubEventCatalogueRead {
  std::vector<ShippedClubEvent> events;
  std::string error;  // empty when the document was read
  bool ok() const { return error.empty(); }
};

// Every "Event" element with its "idClubTrial", "Date", "idTrial", "TrialType", "Athletes",
// "Need" and "Prestige"; as above, a value that is no number is an error and an event without
// an id is left out.
ClubEventCatalogueRead ReadClubEventCatalogue(std::string_view document_name, std::string_view text);

}  // namespace tri
