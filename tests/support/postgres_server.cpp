/*
 * Finds the PostgreSQL programs, creates a cluster in a fresh temporary folder, starts it, and
 * later stops and deletes it. The constructor takes these steps in order and returns at the first
 * that fails, with the reason in error_ and running_ still false, so a caller checks running()
 * before using Connection. The shell commands go through Run, which writes their output to logs in
 * that same folder.
 */
#include "support/postgres_server.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace tri::test {
namespace {

namespace fs = std::filesystem;

bool HasPrograms(const fs::path& folder) { return fs::exists(folder / "pg_ctl") && fs::exists(folder / "initdb"); }

// The folder of pg_ctl and initdb: TRI_POSTGRES_BIN when set (and then that one alone), else
// the newest of Debian's versions, else the PATH's.
fs::path FindPostgresPrograms() {
  if (const char* chosen = std::getenv("TRI_POSTGRES_BIN"); chosen != nullptr && chosen[0] != '\0') {
    return HasPrograms(chosen) ? fs::path(chosen) : fs::path();
  }
  std::vector<fs::path> found;
  std::error_code code;
  // With the error code passed in, a missing folder gives an empty loop instead of an exception,
  // and the search goes on to the PATH.
  for (const fs::directory_entry& version : fs::directory_iterator("/usr/lib/postgresql", code)) {
    if (HasPrograms(version.path() / "bin")) found.push_back(version.path() / "bin");
  }
  std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    const std::string x = a.parent_path().filename().string(), y = b.parent_path().filename().string();
    return x.size() != y.size() ? x.size() > y.size() : x > y;
  });
  if (!found.empty()) return found.front();
  if (const char* path = std::getenv("PATH")) {
    std::stringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
      if (!folder.empty() && HasPrograms(folder)) return folder;
    }
  }
  return {};
}

// Keeps the last 2000 bytes, where a failing program usually states its reason: of a 5000-byte
// log, the first 3000 are dropped. A log that cannot be opened gives an empty string.
std::string Tail(const fs::path& log) {
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

}  // namespace

// The static's destructor stops the server at normal program exit. A forked child that ends
// through _exit or a signal does not run it, and so leaves the parent's server alone.
PostgresServer& PostgresServer::Shared() {
  static PostgresServer server;
  return server;
}

PostgresServer::PostgresServer() {
  bin_ = FindPostgresPrograms();
  if (bin_.empty()) {
    error_ =
        "no PostgreSQL server programs (initdb, pg_ctl) in TRI_POSTGRES_BIN, under /usr/lib/postgresql/*/bin or"
        " on the PATH";
    return;
  }
  std::error_code code;
  fs::path temp = fs::temp_directory_path(code);
  if (code) temp = "/tmp";
  std::string pattern = (temp / "tri-pg-XXXXXX").string();
  // mkdtemp writes the final name into the buffer itself, so root_ can be taken from it only after
  // the call.
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = "cannot make a temporary folder for PostgreSQL";
    return;
  }
  root_ = pattern;
  // mkdtemp opens the folder to its owner alone, so it must change hands before initdb runs as the
  // other user.
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr || chown(root_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
      error_ = "running as root, and the folder cannot be given to the user nobody to run PostgreSQL as";
      return;
    }
    // setpriv changes to the user without a login session, which a container may not have.
    as_owner_ = "setpriv --reuid=" + std::to_string(nobody->pw_uid) + " --regid=" + std::to_string(nobody->pw_gid) +
                " --clear-groups ";
  }
  const std::string data = (root_ / "data").string();
  // No durability is needed of a cluster that lives as long as one test program.
  if (!Run(as_owner_ + (bin_ / "initdb").string() + " -D " + data +
               " -U tri -A trust -E UTF8 --locale=C --no-sync --no-instructions",
           root_ / "initdb.log")) {
    return;
  }
  // The socket folder given by -k must stay the one Connection names as host, since the empty
  // listen_addresses turns TCP off.
  const std::string options = "-k " + root_.string() +
                              " -c listen_addresses= -F -c synchronous_commit=off -c full_page_writes=off"
                              " -c max_connections=100";
  // -w waits up to 60 seconds until the server is ready, so running_ is not set too early.
  if (!Run(as_owner_ + (bin_ / "pg_ctl").string() + " -D " + data + " -l " + (root_ / "server.log").string() +
               " -w -t 60 -o \"" + options + "\" start",
           root_ / "pg_ctl.log")) {
    error_ += "\n" + Tail(root_ / "server.log");
    return;
  }
  running_ = true;
}

PostgresServer::~PostgresServer() {
  // An immediate stop skips the shutdown checkpoint, which is wasted on data about to be deleted;
  // -w holds the removal back until the server is gone.
  if (running_) {
    Run(as_owner_ + (bin_ / "pg_ctl").string() + " -D " + (root_ / "data").string() + " -m immediate -w stop",
        root_ / "stop.log");
  }
  std::error_code code;
  if (!root_.empty()) fs::remove_all(root_, code);
}

bool PostgresServer::Run(const std::string& command, const fs::path& log) {
  // From the cluster's own folder: the owner may not enter the current one.
  const std::string line = "cd " + root_.string() + " && " + command + " > " + log.string() + " 2>&1";
  if (std::system(line.c_str()) == 0) return true;
  error_ = "PostgreSQL cannot start here: " + command + " failed: " + Tail(log);
  return false;
}

// libpq takes a host that begins with a slash as a socket folder, and the port then only forms
// part of the socket's file name, so servers in different folders do not collide.
std::string PostgresServer::Connection(std::string_view schema) const {
  std::string connection = "host=" + root_.string() + " port=5432 user=tri dbname=postgres";
  if (!schema.empty()) connection += " options='-c search_path=" + std::string(schema) + "'";
  return connection;
}

}  // namespace tri::test
