#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

namespace {

// The save's key says who asked for it: the exits, the logout, or any other save.
constexpr const char* kExitSaveKey = "OnExit";
constexpr const char* kLogoutKey = "5";
constexpr const char* kLogoutValue = "5555";

}  // namespace

void HomeUI::SaveExits(const std::string& key, const std::string& val) {
  NotBuiltYet("SaveExits(" + key + ", " + val + ")");
}

void HomeUI::SaveExitsReply(const std::string& key, const std::string& val, const BackendReply& reply) {
  if (reply.hasErrors) {
    // The game is leaving: a failed exit save has nobody left to tell.
    if (key != kExitSaveKey) nointernet();
    return;
  }
  if (key == kLogoutKey && val == kLogoutValue) NotBuiltYet("the logout reply");
}

}  // namespace tri
