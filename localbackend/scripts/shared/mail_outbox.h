#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/server_api.h"

namespace tri {

// The mails the backend sends to addresses outside the game. Nothing leaves the machine: they
// wait in the outbox, which the console lists.

// One mail of the outbox, as the console lists it, with the account it is sent for and the
// account that asked for it (a device-move code is asked for on the new device).
struct OutboxMail {
  std::int64_t sentMs = 0;
  std::string address;
  std::string subject;
  std::string body;
  std::string playerId;
  std::string requestedBy;
};

// Puts a mail into the outbox; true when stored. Runs in the transaction of the request that
// sends it, so a refused request sends nothing.
bool SendToOutbox(SqlDatabase& db, const OutboxMail& mail);

// The mails the backend has "sent" for the account or at its asking, oldest first; never another
// account's.
std::vector<OutboxMail> ReadOutbox(ServerApi& server, std::string_view player_id);

}  // namespace tri
