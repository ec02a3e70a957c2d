#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void HomeUI::SaveExits(const std::string& key, const std::string& val) {
  NotBuiltYet("SaveExits(" + key + ", " + val + ")");
}

}  // namespace tri
