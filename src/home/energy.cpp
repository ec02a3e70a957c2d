#include <string>

#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "core/numbers.h"

namespace tri {

// The energy timer runs every frame; until it is built it does nothing, rather than filling the
// debug log.
void HomeUI::RemainLife() {}

void HomeUI::NotiVidas(int seconds, const std::string&, const std::string&) {
  NotBuiltYet("NotiVidas(" + ToText(seconds) + ")");
}

}  // namespace tri
