#include "home/translation.h"

#include <string>

#include "core/home_ui.h"

namespace tri {

const LanguageRow& LanguageByName(std::string_view name) {
  for (const LanguageRow& row : kLanguageTable) {
    if (row.name == name) return row;
  }
  return kLanguageTable[0];
}

std::string HomeUI::Traductor(std::string_view key) const { return ctx_.texts.Get(key); }

}  // namespace tri
