/*
 * Turns three kinds of XML catalogue text into plain records, each returned with an error string
 * that is empty on success. Each reader parses the document first, then walks its outermost
 * elements of one name with a callback that returns true to go on and false to stop. The two event
 * readers share one template, to which each gives a table of whole-number fields and a callback
 * for what the table cannot hold. A failure at any element empties the whole result, so a caller
 * gets the full list or an error, not a part of the list.
 */
#include "platform/static_data/trial_catalogue.h"

#include <array>
#include <optional>
#include <utility>

#include <pugixml.hpp>

#include "platform/static_data/document_reader.h"

namespace tri {

TrialIdsRead ReadTrialIds(std::string_view document_name, std::string_view text) {
  TrialIdsRead read;
  DocumentReader reader(document_name, text);
  pugi::xml_document document;
  if (!reader.Parse(document)) {
    read.error = reader.error();
    return read;
  }
  ForEachOutermostElementNamed(document, "Trial", [&](pugi::xml_node trial) {
    const pugi::xml_node id = trial.child("idTrial");
    // Leaving here, before either list grows, keeps `ids` and `prestige` the same length; true
    // goes on to the next trial.
    if (!id) return true;
    const std::string content = ElementContent(id);
    const std::optional<std::int32_t> value = ReadInteger(content);
    if (!value) {
      read.error = std::string(document_name) + ": idTrial \"" + content + "\" is not an integer";
      return false;
    }
    read.ids.push_back(*value);
    // Pushed once for each id, so index i means the same trial in both lists. A prestige that
    // yields no number becomes 0 and is no error here, whereas ReadClubEventCatalogue fails on
    // one.
    read.prestige.push_back(ReadSingle(ElementContent(trial.child("Prestige"))).value_or(0.0f));
    return true;
  });
  // The walk may have stored trials before it met the bad id, so they are dropped.
  if (!read.ok()) {
    read.ids.clear();
    read.prestige.clear();
  }
  return read;
}

namespace {

// Reads the whole-number fields of every "Event" element that has `id_field` into a record of
// its own, `finish` taking the rest; the first value that is no integer stops the walk with an
// error naming the document.
template <typename Record, std::size_t N, typename Finish>
std::string ReadEventElements(std::string_view document_name, std::string_view text, const char* id_field,
                              const std::array<std::pair<const char*, int Record::*>, N>& fields,
                              std::vector<Record>& into, Finish finish) {
  DocumentReader reader(document_name, text);
  pugi::xml_document document;
  if (!reader.Parse(document)) return reader.error();
  std::string error;
  ForEachOutermostElementNamed(document, "Event", [&](pugi::xml_node element) {
    // Only the presence of the id is tested here; its value is read with the others, since both
    // tables list the id field too.
    if (!element.child(id_field)) return true;
    // Starts from the record's default member values, so a field whose element is absent stays 0.
    Record record;
    for (const auto& [name, member] : fields) {
      const pugi::xml_node child = element.child(name);
      if (!child) continue;
      const std::string content = ElementContent(child);
      const std::optional<std::int32_t> value = ReadInteger(content);
      if (!value) {
        // The text is quoted as it was read, so the message shows the field and the value to look
        // for.
        error = std::string(document_name) + ": " + name + " \"" + content + "\" is not an integer";
        return false;
      }
      record.*member = *value;
    }
    // Runs after the table's fields are set and before the record is stored. A `finish` that
    // returns false must also set `error`: the check after the walk looks at nothing else, and
    // without it a shortened list would pass as complete.
    if (!finish(element, record, error)) return false;
    into.push_back(record);
    return true;
  });
  if (!error.empty()) into.clear();
  return error;
}

}  // namespace

EventCatalogueRead ReadEventCatalogue(std::string_view document_name, std::string_view text) {
  using E = ShippedEvent;
  // Pairs each child element with the member it fills. The fields are read in this order, so with
  // two bad values in one event the first listed is the one reported. The array's size is spelled
  // out and must follow when a field is added.
  static constexpr std::array<std::pair<const char*, int E::*>, 7> kFields{{{"idEvent", &E::id},
                                                                            {"Day", &E::day},
                                                                            {"idTrial", &E::trial},
                                                                            {"Level", &E::level},
                                                                            {"Type1", &E::type1},
                                                                            {"Type2", &E::type2},
                                                                            {"WC", &E::wc}}};
  EventCatalogueRead read;
  // A special event races on up to four days of its cycle ("Day1" to "Day4").
  read.error = ReadEventElements(document_name, text, "idEvent", kFields, read.events,
                                 [document_name](pugi::xml_node element, E& event, std::string& error) {
                                   // Needs one name for each slot of `ShippedEvent::days`, as the
                                   // loop below runs over the slots and indexes the names.
                                   static constexpr const char* kDays[] = {"Day1", "Day2", "Day3", "Day4"};
                                   for (std::size_t i = 0; i < event.days.size(); ++i) {
                                     const pugi::xml_node day = element.child(kDays[i]);
                                     // A missing day leaves 0 in its own slot and the later ones
                                     // do not move up: Day1 of 3 and Day3 of 17 give {3, 0, 17,
                                     // 0}.
                                     if (!day) continue;
                                     const std::string content = ElementContent(day);
                                     const std::optional<std::int32_t> value = ReadInteger(content);
                                     if (!value) {
                                       error = std::string(document_name) + ": " + kDays[i] + " \"" + content +
                                               "\" is not an integer";
                                       return false;
                                     }
                                     event.days[i] = *value;
                                   }
                                   return true;
                                 });
  return read;
}

ClubEventCatalogueRead ReadClubEventCatalogue(std::string_view document_name, std::string_view text) {
  using E = ShippedClubEvent;
  // The element names differ from the members in places: "Date" fills `day` and "TrialType" fills
  // `type`.
  static constexpr std::array<std::pair<const char*, int E::*>, 6> kFields{{{"idClubTrial", &E::id},
                                                                            {"Date", &E::day},
                                                                            {"idTrial", &E::trial},
                                                                            {"TrialType", &E::type},
                                                                            {"Athletes", &E::athletes},
                                                                            {"Need", &E::need}}};
  ClubEventCatalogueRead read;
  read.error = ReadEventElements(document_name, text, "idClubTrial", kFields, read.events,
                                 [document_name](pugi::xml_node element, E& event, std::string& error) {
                                   // Prestige is a float, so it cannot go through the table of int
                                   // members.
                                   const pugi::xml_node prestige = element.child("Prestige");
                                   // An event without prestige is still kept, with 0.
                                   if (!prestige) return true;
                                   const std::string content = ElementContent(prestige);
                                   const std::optional<float> value = ReadSingle(content);
                                   if (!value) {
                                     error =
                                         std::string(document_name) + ": Prestige \"" + content + "\" is not a number";
                                     return false;
                                   }
                                   event.prestige = *value;
                                   return true;
                                 });
  return read;
}

}  // namespace tri
