#include "platform/static_data/trial_catalogue.h"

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
  ForEachElementNamed(document, "Trial", [&](pugi::xml_node trial) {
    const pugi::xml_node id = trial.child("idTrial");
    if (!id) return true;
    const std::string content = ElementContent(id);
    const std::optional<std::int32_t> value = ReadInteger(content);
    if (!value) {
      read.error = std::string(document_name) + ": idTrial \"" + content + "\" is not an integer";
      return false;
    }
    read.ids.push_back(*value);
    read.prestige.push_back(ReadSingle(ElementContent(trial.child("Prestige"))).value_or(0.0f));
    return true;
  });
  if (!read.ok()) {
    read.ids.clear();
    read.prestige.clear();
  }
  return read;
}

EventCatalogueRead ReadEventCatalogue(std::string_view document_name, std::string_view text) {
  EventCatalogueRead read;
  DocumentReader reader(document_name, text);
  pugi::xml_document document;
  if (!reader.Parse(document)) {
    read.error = reader.error();
    return read;
  }
  ForEachElementNamed(document, "Event", [&](pugi::xml_node element) {
    if (!element.child("idEvent")) return true;
    ShippedEvent event;
    const std::pair<const char*, int*> fields[] = {
        {"idEvent", &event.id},   {"Day", &event.day},      {"idTrial", &event.trial}, {"Level", &event.level},
        {"Type1", &event.type1},  {"Type2", &event.type2},  {"WC", &event.wc},         {"Day1", &event.days[0]},
        {"Day2", &event.days[1]}, {"Day3", &event.days[2]}, {"Day4", &event.days[3]}};
    for (const auto& [name, into] : fields) {
      const pugi::xml_node child = element.child(name);
      if (!child) continue;
      const std::string content = ElementContent(child);
      const std::optional<std::int32_t> value = ReadInteger(content);
      if (!value) {
        read.error = std::string(document_name) + ": " + name + " \"" + content + "\" is not an integer";
        return false;
      }
      *into = *value;
    }
    read.events.push_back(event);
    return true;
  });
  if (!read.ok()) read.events.clear();
  return read;
}

}  // namespace tri
