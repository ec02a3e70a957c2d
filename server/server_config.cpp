/*
 * Checks the "server" object of a parsed configuration and copies its values over those already in
 * a ServerConfig. Two helpers each handle one key: a missing key leaves the target alone, a bad
 * value gives an error line, and an empty string means success. Later keys are still read after an
 * error, but the first error is the one returned. Some fields are written before the outcome is
 * known, so after an error the caller must not use the ServerConfig.
 */
#include "server/server_config.h"

#include <fmt/format.h>

#include <limits>

namespace tri {
namespace {

// A whole number within [least, most], or an error line.
std::string ReadWhole(const BackendJson& section, const char* key, std::int64_t least, std::int64_t most,
                      std::string_view prefix, std::int64_t& out) {
  const auto value = section.find(key);
  if (value == section.end()) return {};
  // The kind is tested first because get would throw on a text. 4.0 is refused too, being stored
  // as a floating-point number.
  if (!value->is_number_integer() || value->get<std::int64_t>() < least || value->get<std::int64_t>() > most) {
    return fmt::format("{}.{} is not a whole number from {} to {}", prefix, key, least, most);
  }
  out = value->get<std::int64_t>();
  return {};
}

std::string ReadText(const BackendJson& section, const char* key, std::string_view prefix, std::string& out) {
  const auto value = section.find(key);
  if (value == section.end()) return {};
  if (!value->is_string()) return fmt::format("{}.{} is not a text", prefix, key);
  out = value->get<std::string>();
  return {};
}

}  // namespace

std::string ReadServerConfig(const BackendJson& config, std::string_view where, ServerConfig& server) {
  const auto section = config.find("server");
  if (section == config.end()) return {};
  const std::string prefix = std::string(where) + ": \"server\"";
  if (!section->is_object()) return prefix + " is not an object";

  constexpr std::int64_t kMostPort = std::numeric_limits<std::uint16_t>::max();
  // ReadWhole writes 64-bit values, so the narrower fields go through locals; these start at the
  // current values, which a missing key therefore keeps.
  std::int64_t port = server.port;
  std::int64_t health_port = server.healthPort;
  std::int64_t workers = server.workers;
  std::int64_t io_threads = server.ioThreads;
  std::string error;
  // A braced list is evaluated left to right, so the order here decides which of several errors is
  // reported.
  for (std::string line : {
           ReadText(*section, "address", prefix, server.address),
           ReadText(*section, "certificateFile", prefix, server.certificateFile),
           ReadText(*section, "privateKeyFile", prefix, server.privateKeyFile),
           ReadWhole(*section, "port", 0, kMostPort, prefix, port),
           ReadWhole(*section, "healthPort", 0, kMostPort, prefix, health_port),
           ReadWhole(*section, "workers", 1, 256, prefix, workers),
           ReadWhole(*section, "ioThreads", 1, 256, prefix, io_threads),
           ReadWhole(*section, "maxSessions", 1, 10'000'000, prefix, server.maxSessions),
           ReadWhole(*section, "maxMessageBytes", 1024, 64 * 1024 * 1024, prefix, server.maxMessageBytes),
           ReadWhole(*section, "requestBurst", 1, 1'000'000, prefix, server.requestBurst),
           ReadWhole(*section, "maxQueuedRequests", 1, 1'000'000, prefix, server.maxQueuedRequests),
           ReadWhole(*section, "maxQueuedWrites", 1, 1'000'000, prefix, server.maxQueuedWrites),
           ReadWhole(*section, "idleSeconds", 1, 7 * 24 * 3600, prefix, server.idleSeconds),
           ReadWhole(*section, "handshakeSeconds", 1, 3600, prefix, server.handshakeSeconds),
       }) {
    if (error.empty()) error = std::move(line);
  }
  if (const auto rate = section->find("requestsPerSecond"); rate != section->end()) {
    // Whole numbers and fractions both pass, such as 20 or 0.5.
    if (!rate->is_number() || rate->get<double>() <= 0 || rate->get<double>() > 1'000'000) {
      if (error.empty()) error = prefix + ".requestsPerSecond is not a number above 0 and at most 1000000";
    } else {
      server.requestsPerSecond = rate->get<double>();
    }
  }
  if (!error.empty()) return error;
  // Both empty means plain WebSocket and both set means TLS; the two tests differ when exactly one
  // is set.
  if (server.certificateFile.empty() != server.privateKeyFile.empty()) {
    return prefix + ": a certificate needs its private key, and a private key its certificate";
  }
  // The limits above make these casts lossless: a port is at most 65535, a thread count at most
  // 256.
  server.port = static_cast<std::uint16_t>(port);
  server.healthPort = static_cast<std::uint16_t>(health_port);
  server.workers = static_cast<int>(workers);
  server.ioThreads = static_cast<int>(io_threads);
  return {};
}

}  // namespace tri
