#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "localbackend/api_result.h"

namespace tri {

class ScriptTable;
class ServerApi;

// One request being answered: the request document, the session's player (empty before a
// login) and the backend inside the request's transaction.
struct RequestContext {
  const BackendJson& request;
  const std::string& playerId;
  ServerApi& server;
  const ScriptTable& scripts;
};

// What a request handler decided: the reply document, whether the transaction commits, and
// the player the session is authenticated as from now on (applied only after the commit).
struct RequestOutcome {
  BackendJson reply;
  bool ok = false;
  std::optional<std::string> authenticatedPlayer;

  static RequestOutcome Success(BackendJson reply) { return {std::move(reply), true, std::nullopt}; }
  static RequestOutcome Failure(const ApiError& error) { return {BackendJson{{"error", error.errors}}, false, {}}; }
};

enum class Access { Anyone, Player };

struct RequestRoute {
  Access access;
  RequestOutcome (*handle)(RequestContext& context);
  // Slow work of the request that needs no transaction (password hashing), run before the
  // request takes the write lock; it may only prepare what the handler checks again.
  void (*prepare)(const BackendJson& request, ServerApi& server) = nullptr;
};

// The handler of a request class ("LogEventRequest", "AuthenticationRequest", ...), or null.
const RequestRoute* FindRoute(std::string_view request_class);

}  // namespace tri
