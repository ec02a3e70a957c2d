#pragma once

#include <utility>

#include <nlohmann/json.hpp>

#include "localbackend/local_backend.h"

namespace tri::bench {

// One request through a connection to the local backend, which answers before it returns.
inline nlohmann::ordered_json Exchange(LocalTransport& connection, const nlohmann::ordered_json& request) {
  nlohmann::ordered_json reply;
  connection.Exchange(request, [&](nlohmann::ordered_json r) { reply = std::move(r); });
  return reply;
}

}  // namespace tri::bench
