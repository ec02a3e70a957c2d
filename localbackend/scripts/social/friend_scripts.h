#pragma once

#include <string_view>

#include "localbackend/script_table.h"

namespace tri {

struct BackendConfig;

// Friend requests and friendships, the friends lists, the energy gifts to every friend and their
// collection from the mailbox.
void RegisterFriendScripts(ScriptTable& scripts, const BackendConfig& config);

// The card's friend flags between the caller and the player `shown`: "AreFriends",
// "WaitingFriends" (a request waits, either way) and "DeclineFriends" (one was declined). All
// false on the caller's own card.
ApiStatus AddFriendCardKeys(ScriptContext& context, std::string_view shown, BackendJson& card);

}  // namespace tri
