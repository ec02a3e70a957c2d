/*
 * Simulates push registration: Start stores the application id and derives the player id from it,
 * and an accepted permission prompt then derives the push token from that player id. Prompt
 * answers and opened notifications both pass through the service queue, so handlers run after the
 * call that caused them.
 */
#include "platform/services/push_service.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/debug_log.h"

namespace tri {

namespace {

std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash = 0xcbf29ce484222325ull) {
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// A stable id in the shape of a UUID, derived from the given texts, so one installation keeps
// its id from run to run without drawing from the game's random source.
std::string StableId(std::string_view a, std::string_view b) {
  // The hash of the first text seeds that of the second, and high seeds low, so both halves depend
  // on both texts.
  const std::uint64_t high = Fnv1a(b, Fnv1a(a));
  const std::uint64_t low = Fnv1a("#", high);
  // 32 digits, 4 dashes and the terminator take 37 of the 40 bytes.
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffull));
  return text;
}

}  // namespace

bool PushService::Start(std::string app_id, PushOptions options) {
  if (app_id.empty()) {
    Log("Push: no application id; the push service is not started");
    return false;
  }
  app_id_ = std::move(app_id);
  options_ = options;
  started_ = true;
  state_.userId = StableId(app_id_, queue_.engine().app().device.uniqueId);
  // This comes after userId is set, because the token is derived from it.
  if (options_.autoPrompt) PromptForPermission({});
  return true;
}

void PushService::PromptForPermission(PermissionHandler handler) {
  ++prompts_;
  // The answer is fixed here, so changing it later affects only later prompts; started_ is read on
  // delivery instead.
  const bool accept = answer_;
  queue_.Post([this, accept, handler = std::move(handler)] {
    state_.permissionGranted = accept;
    state_.subscribed = accept && started_;
    state_.pushToken = state_.subscribed ? StableId("token", state_.userId) : std::string();
    if (handler) handler(accept);
  });
}

void PushService::OpenNotification(PushNotification notification) {
  queue_.Post([this, notification = std::move(notification)] {
    if (opened_) opened_(notification);
  });
}

}  // namespace tri
