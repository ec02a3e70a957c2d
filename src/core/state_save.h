#pragma once

#include <string>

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

// Builds the documents from the current state; reads only, writes nothing.
SaveDocuments BuildSaveDocuments(const HomeUI& home);

}  // namespace tri
