#include "localbackend/server_api.h"

#include <algorithm>
#include <cstdio>

#include "localbackend/sql_database.h"

namespace tri {

ServerApi::ServerApi(SqlDatabase& db, const Clock& clock, std::uint32_t password_rounds)
    : db_(db), clock_(clock), password_rounds_(password_rounds) {}

std::int64_t ServerApi::NowMillis() const { return ToUnixMillis(clock_.Now()); }

std::string ServerApi::NewId() {
  SqlStatement next = db_.Query("UPDATE id_sequence SET value = value + 1 WHERE id = 1 RETURNING value");
  if (!next.Next()) return {};
  const std::int64_t counter = next.Int(0);
  const std::int64_t seconds = std::max<std::int64_t>(0, ToUnixSeconds(clock_.Now()));
  char id[25];
  std::snprintf(id, sizeof id, "%08llx%016llx", static_cast<unsigned long long>(seconds & 0xffffffffLL),
                static_cast<unsigned long long>(counter));
  return id;
}

// --- Pushed messages ----------------------------------------------------------------------------

void ServerApi::PushToPlayer(std::string_view player_id, BackendJson message) {
  pushes_.push_back({std::string(player_id), std::move(message)});
}

void ServerApi::PushToTeam(std::string_view team_id, const BackendJson& message) {
  for (const std::string& member : TeamMembers(team_id)) PushToPlayer(member, message);
}

BackendJson ServerApi::ScriptMessageDocument(std::string_view ext_code, BackendJson data, std::string_view title,
                                             std::string_view summary) {
  BackendJson message = BackendJson::object();
  message["@class"] = "ScriptMessage";
  message["messageId"] = NewId();
  message["extCode"] = ext_code;
  message["title"] = title;
  message["summary"] = summary;
  message["data"] = data.is_object() ? std::move(data) : BackendJson::object();
  return message;
}

void ServerApi::PushScriptMessage(std::string_view player_id, std::string_view ext_code, BackendJson data,
                                  std::string_view title, std::string_view summary) {
  PushToPlayer(player_id, ScriptMessageDocument(ext_code, std::move(data), title, summary));
}

void ServerApi::PushScriptMessageToTeam(std::string_view team_id, std::string_view ext_code, BackendJson data,
                                        std::string_view title, std::string_view summary) {
  PushToTeam(team_id, ScriptMessageDocument(ext_code, std::move(data), title, summary));
}

}  // namespace tri
