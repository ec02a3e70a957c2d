/*
 * Gives request handlers the current time, fresh ids and a queue of messages for players and
 * teams. Pushing only appends to pushes_; nothing is sent until the backend takes the queue after
 * a commit. Script messages are first built as one document, then go through the same two queueing
 * methods.
 */
#include "localbackend/server_api.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "localbackend/sql_database.h"
#include "localbackend/verified_logins.h"

namespace tri {

// The database and the clock are kept by reference and must outlive this object. A negative cache
// limit is raised to 0 before the cast, which would otherwise turn -1 into a huge size.
ServerApi::ServerApi(SqlDatabase& db, const Clock& clock, std::uint32_t password_rounds, BackendLimits limits)
    : db_(db),
      clock_(clock),
      password_rounds_(password_rounds),
      limits_(limits),
      verified_logins_(std::make_shared<VerifiedLoginCache>(
          static_cast<std::size_t>(std::max<std::int64_t>(0, limits.verifiedLoginCacheEntries)))) {}

std::int64_t ServerApi::NowMillis() const { return ToUnixMillis(clock_.Now()); }

std::optional<std::uint64_t> ServerApi::SecureRandom() {
  std::uint64_t random = 0;
  auto* bytes = reinterpret_cast<unsigned char*>(&random);
  // getrandom may give fewer bytes than asked: after 5 of 8, the next call asks for 3 at offset 5.
  // An interrupted call is repeated; other failures give up.
  for (std::size_t got = 0; got < sizeof random;) {
    const ssize_t n = getrandom(bytes + got, sizeof random - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  return random;
}

std::string ServerApi::NewId() {
  // The random part comes from the operating system's cryptographic source: an id one player
  // sees (a team, a message, a mail) tells nothing about the next one.
  const std::optional<std::uint64_t> drawn = SecureRandom();
  if (!drawn) return {};
  const std::uint64_t random = *drawn;
  const std::int64_t seconds = std::max<std::int64_t>(0, ToUnixSeconds(clock_.Now()));
  // 8 digits of seconds, 16 of random bits and the closing zero make 25. The mask keeps the
  // seconds within 8 digits; 255 is written as 000000ff.
  char id[25];
  std::snprintf(id, sizeof id, "%08llx%016llx", static_cast<unsigned long long>(seconds & 0xffffffffLL),
                static_cast<unsigned long long>(random));
  return id;
}

// --- Pushed messages ----------------------------------------------------------------------------

void ServerApi::PushToPlayer(std::string_view player_id, BackendJson message) {
  // The values follow the field order of QueuedPush. The id is copied because the entry outlives
  // the caller's view.
  pushes_.push_back({QueuedPush::Kind::ToPlayer, std::string(player_id), {}, {}, std::move(message)});
}

void ServerApi::PushToTeam(std::string_view team_id, const BackendJson& message) {
  pushes_.push_back({QueuedPush::Kind::ToTeam, {}, std::string(team_id), {}, message});
}

BackendJson ServerApi::ScriptMessageDocument(std::string_view ext_code, BackendJson data, std::string_view title,
                                             std::string_view summary) {
  BackendJson message = BackendJson::object();
  message["@class"] = "ScriptMessage";
  message["messageId"] = NewId();
  message["extCode"] = ext_code;
  message["title"] = title;
  message["summary"] = summary;
  // Anything but an object is replaced by {}, so "data" is an object in every script message.
  message["data"] = data.is_object() ? std::move(data) : BackendJson::object();
  return message;
}

void ServerApi::PushScriptMessage(std::string_view player_id, std::string_view ext_code, BackendJson data,
                                  std::string_view title, std::string_view summary) {
  PushToPlayer(player_id, ScriptMessageDocument(ext_code, std::move(data), title, summary));
}

void ServerApi::PushScriptMessageToTeam(std::string_view team_id, std::string_view ext_code, BackendJson data,
                                        std::string_view title, std::string_view summary) {
  // Built once for the whole team, so every member gets the same messageId.
  PushToTeam(team_id, ScriptMessageDocument(ext_code, std::move(data), title, summary));
}

}  // namespace tri
