/*
 * Tells whether the total from getinvEtotal is still below the `SEAlm` limit, and shows a
 * translated message when it is not.
 */
#include <string>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void ShopUI::ChangeEquip() { NotBuiltYet("ChangeEquip"); }

// A total equal to the limit already counts as full.
bool ShopUI::CheckEUse() {
  if (getinvEtotal() < home().caches.SEAlm) return true;
  ShowMessage(home(), home().Traductor("LimitEOut"));
  return false;
}

void ShopUI::OpenCard(int IDEquip, int Level, int /*sound*/) {
  NotBuiltYet("OpenCard(" + std::to_string(IDEquip) + ", " + std::to_string(Level) + ")");
}

void ShopUI::OpenEquip() { NotBuiltYet("OpenEquip"); }

}  // namespace tri
