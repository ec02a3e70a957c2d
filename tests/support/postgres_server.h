#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tri::test {

// A PostgreSQL server of its own for one test program: a new cluster in a temporary folder,
// reached only through a unix socket in that folder, stopped and removed when the program ends.
// The server's programs are those of the folder TRI_POSTGRES_BIN names, or Debian's
// (/usr/lib/postgresql/<version>/bin, the newest first), or those on the PATH. Run as root, the cluster belongs to the unprivileged "nobody", since
// PostgreSQL refuses to run as root.
class PostgresServer {
 public:
  // The program's one server, started at the first call.
  static PostgresServer& Shared();

  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  bool running() const { return running_; }
  // Why the server is not running: no PostgreSQL found, or what failed and its log.
  const std::string& error() const { return error_; }

  // A libpq connection string to the server's database, whose search path is the given schema
  // (which the caller creates), or the default one without.
  std::string Connection(std::string_view schema = {}) const;

 private:
  PostgresServer();
  bool Run(const std::string& command, const std::filesystem::path& log);

  std::filesystem::path root_;
  std::filesystem::path bin_;
  std::string as_owner_;  // the prefix that runs a command as the cluster's owner
  bool running_ = false;
  std::string error_;
};

}  // namespace tri::test
