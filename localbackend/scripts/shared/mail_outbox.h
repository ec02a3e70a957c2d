#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/server_api.h"

namespace tri {

// The mails the backend sends to addresses outside the game. Nothing leaves the machine: they
// wait in the outbox, which the console lists.

// One mail of the outbox, as the console lists it.
struct OutboxMail {
  std::int64_t sentMs = 0;
  std::string address;
  std::string subject;
  std::string body;
};

// Puts a mail into the outbox, sent at `sent_ms`; true when stored. Runs in the transaction of
// the request that sends it, so a refused request sends nothing.
bool SendToOutbox(SqlDatabase& db, std::string_view address, std::string_view subject, std::string_view body,
                  std::int64_t sent_ms);

// Every mail the backend has "sent", oldest first.
std::vector<OutboxMail> ReadOutbox(ServerApi& server);

}  // namespace tri
