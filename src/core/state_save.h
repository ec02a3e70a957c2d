#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tri {

class HomeUI;

// The four texts of a state save, each a compact JSON object with its keys in a fixed order:
// timers and counters of the store ("All"), the player's values, statistics and device ("Dll"),
// the item counts ("Ill") and the training completions ("Sll").
struct SaveDocuments {
  std::string All;
  std::string Dll;
  std::string Ill;
  std::string Sll;
};

// The text of a document as every save document is written: compact JSON, standard escaping, a
// text that is no valid UTF-8 sent with replacement characters.
std::string SaveDocumentText(const nlohmann::ordered_json& doc);

// Builds the documents from the current state; reads only, writes nothing.
SaveDocuments BuildSaveDocuments(const HomeUI& home);

}  // namespace tri
