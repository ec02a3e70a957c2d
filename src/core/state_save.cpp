#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void HomeUI::SaveExits(const std::string& key, const std::string& val) {
  NotBuiltYet("SaveExits(" + key + ", " + val + ")");
}

void HomeUI::SaveExitsReply(const std::string& key, const std::string& val, const BackendReply& reply) {
  if (reply.hasErrors) {
    // The game is leaving: a failed exit save has nobody left to tell.
    if (key != kExitSaveKey) nointernet();
    return;
  }
  if (key == kLogoutSaveKey && val == kLogoutSaveValue) NotBuiltYet("the logout reply");
}

}  // namespace tri
