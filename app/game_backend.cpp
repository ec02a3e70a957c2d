#include "app/game_backend.h"

#include <fmt/format.h>

#include <optional>
#include <system_error>

#include "localbackend/scripts/all_scripts.h"
#include "localbackend/sql_database.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/side_thread.h"
#include "platform/text/text_file.h"

namespace tri {
namespace {

// A value from a settings file, quoted with escapes so that odd characters in it cannot break
// the error line, and cut short so that a huge one cannot make the line huge.
std::string Quoted(std::string_view text) {
  const std::string_view kept = LeadingCodePoints(text);
  return BackendJson(std::string(kept)).dump(-1, ' ', false, BackendJson::error_handler_t::replace) +
         (kept.size() < text.size() ? "..." : "");
}

std::string Describe(const BackendJson& errors) {
  return errors.dump(-1, ' ', false, BackendJson::error_handler_t::replace);
}

}  // namespace

std::vector<std::string> ChatRoomIds(const Settings& settings) {
  std::vector<std::string> rooms{settings.globalChatRoomId};
  rooms.insert(rooms.end(), settings.adminChatRoomIds.begin(), settings.adminChatRoomIds.end());
  return rooms;
}

GameBackendOpenResult OpenGameBackend(const DataDirLayout& data_dir, const Settings& settings, const Clock& clock,
                                      const std::optional<std::filesystem::path>& config_file) {
  if (settings.backend != kLocalBackendKind) {
    return {nullptr, fmt::format("settings: unknown backend {}; the backend is \"{}\" or a server's ws://host:port",
                                 Quoted(settings.backend), kLocalBackendKind)};
  }

  LocalBackendOptions options;
  options.databaseFile = data_dir.backendDatabase();
  // Reading the configuration (its JSON and its catalogues) and registering the scripts that
  // answer by it take about as long as opening the database file with its schema, and only the
  // configuration tells whether that file is the one used. So a file there already is opened on
  // this thread while another one reads the configuration and registers the scripts, and closed
  // again if the configuration names a database of its own. A new file is made only once the
  // configuration says it is wanted.
  struct PreparedScripts {
    std::string error;
    ScriptTable scripts;
    // The configuration the scripts keep, and so the backend after them.
    const BackendConfig* config = nullptr;
  };
  auto prepare = [&config_file] {
    PreparedScripts prepared;
    BackendConfig read;
    if (config_file) {
      BackendConfigLoad loaded = LoadBackendConfig(*config_file);
      if (!loaded.ok()) {
        prepared.error = std::move(loaded.error);
        return prepared;
      }
      read = std::move(loaded.config);
    }
    prepared.config = &prepared.scripts.KeepConfig(std::move(read));
    RegisterAllScripts(prepared.scripts, *prepared.config);
    return prepared;
  };
  std::optional<SideWork<PreparedScripts>> preparing;
  if (config_file) preparing.emplace(prepare);
  std::optional<SqlDatabase::OpenResult> early;
  std::error_code no_file;
  if (std::filesystem::is_regular_file(options.databaseFile, no_file)) {
    early = SqlDatabase::Open(options.databaseFile, options.busyTimeout);
  }
  PreparedScripts prepared = preparing ? preparing->get() : prepare();
  if (!prepared.error.empty()) return {nullptr, std::move(prepared.error)};
  ScriptTable scripts = std::move(prepared.scripts);
  const BackendConfig& config = *prepared.config;
  options.database = config.database;
  options.privilegedRole = config.privilegedRole;
  options.administratorIds = config.administrators;
  options.blockedRole = config.blockedRole;
  options.blockedAccountIds = config.blockedAccounts;
  options.limits = config.limits;
  // The connection string of a shared database may hold its password: the log names its kind.
  const std::string where = options.database.empty() ? options.databaseFile.string() : std::string("(PostgreSQL)");
  if (!options.database.empty()) early.reset();
  if (early && !early->db) return {nullptr, std::move(early->error)};
  LocalBackend::OpenResult opened =
      early ? LocalBackend::OpenOver(std::move(early->db), options, clock, std::move(scripts))
            : LocalBackend::Open(options, clock, std::move(scripts));
  if (!opened.backend) return {nullptr, std::move(opened.error)};

  std::string room_error;
  const bool rooms_ready = opened.backend->Transaction([&](ServerApi& server) {
    for (const std::string& room : ChatRoomIds(settings)) {
      // The administrators' rooms admit only the accounts the configuration gives the role.
      const std::string_view role =
          room == settings.globalChatRoomId ? std::string_view() : std::string_view(options.privilegedRole);
      const ApiResult<TeamInfo> team = server.EnsureTeam(room, kChatRoomTeamType, kChatRoomTeamName, role);
      if (!team) {
        room_error = fmt::format("the chat room {} cannot be made: {}", Quoted(room), Describe(team.errors()));
        return false;
      }
    }
    return true;
  });
  if (!rooms_ready) {
    // A failure of the database itself leaves no room error of its own; the backend logged it.
    if (room_error.empty()) room_error = "the chat rooms cannot be stored";
    return {nullptr, fmt::format("backend database {}: {}", where, room_error)};
  }
  Log(fmt::format("backend: {} database {}, schema version {}", options.database.empty() ? "local" : "shared", where,
                  opened.backend->schemaVersion()));
  return {std::move(opened.backend), {}};
}

}  // namespace tri
