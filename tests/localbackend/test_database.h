#pragma once

#include <filesystem>
#include <string>

#include "localbackend/local_backend.h"
#include "localbackend/sql_database.h"

namespace tri::test {

// The backend's tests run twice: on SQLite files, and with TRI_TEST_POSTGRES=1 on the program's
// own PostgreSQL server (support/postgres_server.h), where each database file a test names
// stands for a schema of its own, made at its first use: a test reopening its file finds its
// data again, and no two tests see each other's.
bool OnPostgres();

// The connection string of the file's schema; empty on SQLite.
std::string PostgresFor(const std::filesystem::path& file);

// Points the options at the file's database of this run (options.databaseFile given).
void UseTestStorage(LocalBackendOptions& options);

// Opens the file's database of this run, without its schema steps.
SqlDatabase::OpenResult OpenTestDatabase(const std::filesystem::path& file);

}  // namespace tri::test
