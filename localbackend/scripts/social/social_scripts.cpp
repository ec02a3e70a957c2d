#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/social/friend_scripts.h"
#include "localbackend/scripts/social/mail_scripts.h"
#include "localbackend/scripts/social/profile_card_scripts.h"
#include "localbackend/scripts/social/sponsor_scripts.h"
#include "protocol/document_keys.h"

namespace tri {

// The event scripts of friends, mail and chat. Each event family of this folder has a file of its
// own with one registration function for its handlers, leaderboards and day-end jobs; this
// function calls them in turn, and resets at the day's end the values of the subsystem that no
// family of it keeps.
void RegisterSocialScripts(ScriptTable& scripts, const BackendConfig& config) {
  RegisterProfileCardScripts(scripts, config);
  RegisterMailScripts(scripts, config);
  RegisterFriendScripts(scripts, config);
  RegisterSponsorScripts(scripts, config);
  // Energy may be sent to the friends again each game day.
  scripts.AddDayEndReset("energy for friends", [](BackendJson& values) { values[doc_keys::F2Energy] = 1; });
}

}  // namespace tri
