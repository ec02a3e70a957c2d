/*
 * Picks the storage behind each database file a test names: the SQLite file itself, or a schema on
 * the shared PostgreSQL server. The flag read by OnPostgres decides. On PostgreSQL the work goes
 * through PostgresFor, whose file-to-schema map and admin connection live until the process ends.
 */
#include "tests/localbackend/test_database.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "support/postgres_server.h"

namespace tri::test {
namespace {

// Without a server the run on PostgreSQL has nothing to test; every test says so as it skips.
class PostgresEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!OnPostgres()) return;
    const PostgresServer& server = PostgresServer::Shared();
    if (!server.running()) {
      GTEST_SKIP() << "PostgreSQL unavailable, so the backend's tests ran on SQLite only: " << server.error();
    }
  }
};

// Registered during static initialization, so before the tests run; GoogleTest takes ownership of
// the object.
[[maybe_unused]] const ::testing::Environment* const kPostgresEnvironment =
    ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

}  // namespace

bool OnPostgres() {
  static const bool on = [] {
    const char* flag = std::getenv("TRI_TEST_POSTGRES");
    return flag != nullptr && std::string(flag) == "1";
  }();
  return on;
}

std::string PostgresFor(const std::filesystem::path& file) {
  if (!OnPostgres()) return {};
  PostgresServer& server = PostgresServer::Shared();
  static std::map<std::string, std::string> schemas;
  static std::unique_ptr<SqlDatabase> admin;
  // Different spellings of a path must give one key: x/../a.db and a.db share a schema. Symbolic
  // links are not resolved.
  const std::string key = std::filesystem::absolute(file).lexically_normal().string();
  auto it = schemas.find(key);
  if (it != schemas.end()) return server.Connection(it->second);
  if (admin == nullptr) {
    auto opened = SqlDatabase::OpenPostgres(server.Connection());
    EXPECT_TRUE(opened.db) << opened.error;
    admin = std::move(opened.db);
    // Nothing enters the map here, so the next call tries to connect again.
    if (admin == nullptr) return server.Connection("missing");
  }
  // Entries are never removed, so the count gives a fresh number: test_1 for the first file,
  // test_2 for the second.
  const std::string schema = "test_" + std::to_string(schemas.size() + 1);
  EXPECT_TRUE(admin->ExecuteScript("CREATE SCHEMA " + schema)) << admin->failure();
  schemas.emplace(key, schema);
  return server.Connection(schema);
}

void UseTestStorage(LocalBackendOptions& options) { options.database = PostgresFor(options.databaseFile); }

SqlDatabase::OpenResult OpenTestDatabase(const std::filesystem::path& file) {
  if (OnPostgres()) return SqlDatabase::OpenPostgres(PostgresFor(file));
  return SqlDatabase::Open(file, std::chrono::milliseconds(1000));
}

}  // namespace tri::test
