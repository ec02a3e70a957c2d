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
    return true;
  });
  if (!read.ok()) read.ids.clear();
  return read;
}

}  // namespace tri
