#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "localbackend/api_result.h"
#include "platform/backend/wire_format.h"

namespace tri {

// A document the backend stores comes back inside a reply, two levels down ({"scriptData":
// {"player_Data": document}}); the game's client refuses a reply deeper than the wire allows, and
// with it every later start of that player. So no JSON the backend takes in may nest deeper than
// this, whatever its configuration says.
inline constexpr int kReplyEnvelopeDepth = 2;
inline constexpr int kMaxJsonDepth = wire::kMaxDocumentDepth - kReplyEnvelopeDepth;

// How much one player may make the backend read and keep. Many players share one backend, so
// none of them may fill its memory, its disk or its rooms; a request past a limit is refused with
// an error and changes nothing.
struct BackendLimits {
  // How deeply objects and arrays may nest in any JSON the backend reads: a request, and a JSON
  // document a request carries as a text (the saved documents).
  int jsonDepth = 32;
  // A request's size, its texts and names in bytes with a few bytes for each value.
  std::int64_t requestBytes = 2 * 1024 * 1024;
  // Each saved document's JSON text, as sent and as stored after the save is merged in.
  std::int64_t documentBytes = 256 * 1024;
  // A player's activity history and shared records: beyond this many, the oldest go.
  std::int64_t historyEntries = 500;
  // The teams (clubs) one player may create; teams are never deleted, so this is for good.
  std::int64_t teamsCreated = 10;
  // The chat messages one player may send in any minute, in all rooms together.
  std::int64_t chatMessagesPerMinute = 20;
  // The device-move codes mailed within any day, for one address (and its account) and for one
  // asking account; once that many were mailed, the next waits this many hours after the last.
  std::int64_t recoveryCodesPerDay = 5;
  std::int64_t recoveryCoolDownHours = 24;
  // A request that crossed a concurrent one on a shared database changed nothing and is tried
  // again whole, up to this many tries in all; before each new try it waits a random part of a
  // pause that starts at conflictPauseMs and doubles with every try, so that the two requests
  // that crossed do not cross again at once.
  std::int64_t conflictAttempts = 8;
  std::int64_t conflictPauseMs = 2;
  // The accounts whose last login passed the full password check and whose next login with the
  // same password is let in without it (VerifiedLoginCache), the least recently logged in going
  // first beyond this many; 0 checks every login in full.
  std::int64_t verifiedLoginCacheEntries = 50'000;
};

// More verified logins than this would be damage in the configuration, not a setting: each
// keeps about 250 bytes.
inline constexpr std::int64_t kMostVerifiedLoginCacheEntries = 10'000'000;

// Reads the "limits" object of the backend's configuration into `limits`: each key is a whole
// number of at least 1, the depth at most kMaxJsonDepth, the verified logins from 0 to
// kMostVerifiedLoginCacheEntries; keys left out keep their defaults. An
// error line (starting with `where`) for anything else, empty when all is well.
std::string ReadBackendLimits(const BackendJson& config, std::string_view where, BackendLimits& limits);

// The JSON document of `text` when it is at most `max_bytes` long, well-formed and nests at most
// `max_depth` levels; otherwise a discarded value, and `why` says which ("too large", "nested too
// deeply", "not JSON"). The depth is measured on the text before anything is built, so a text of
// any depth is refused without recursion.
BackendJson ParseLimitedJson(std::string_view text, int max_depth, std::int64_t max_bytes, std::string* why = nullptr);

// Whether the document, written out, would take at most `max_bytes`: its texts and names count
// their bytes and every value a few more. Walks the document without recursion and stops at the
// limit, so a huge request costs no more than the limit to measure.
bool WithinSize(const BackendJson& doc, std::int64_t max_bytes);

}  // namespace tri
