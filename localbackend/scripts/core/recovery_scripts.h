#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/script_table.h"

namespace tri {

// The recovery address, the device move by a mailed code, and the count of players online.
void RegisterRecoveryScripts(ScriptTable& scripts, const BackendConfig& config);

// One mail of the outbox, as the console lists it.
struct OutboxMail {
  std::int64_t sentMs = 0;
  std::string address;
  std::string subject;
  std::string body;
};

// Every mail the backend has "sent", oldest first.
std::vector<OutboxMail> ReadOutbox(ServerApi& server);

}  // namespace tri
