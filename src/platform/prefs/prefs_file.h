#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace tri {

using PrefsValues = std::map<std::string, PrefsStore::Value, std::less<>>;

// What was found in the store's file.
struct PrefsFileContent {
  PrefsValues values;
  // The file is there but was left in place unread: it could not be read (held by another
  // process, an I/O error, no access), or it was damaged and could not be moved aside. It may
  // still hold the last saved state, so a store that never saw that state must not save over it.
  bool unread = false;
};

// Reads the store kept in `file`. A missing file or an empty database is an empty store. A file
// whose content cannot be trusted (not a database, another layout, a value that does not match
// its type) is logged in one line and moved aside to "<name>.damaged-<n>", so that nothing is
// lost and the next save starts a fresh file; the values are then empty. A file that cannot be
// read at all, or cannot be moved aside, is logged in one line, left in place and reported as
// unread.
PrefsFileContent LoadPrefsFile(const std::filesystem::path& file);

using PrefsKeys = std::set<std::string, std::less<>>;

// The store's file, held open between saves on one connection in write-ahead-log mode. Each
// save is one transaction with full syncing: a process killed at any moment leaves the file
// with one whole saved state, the last one committed (the next open recovers it from the log).
// Every write that fails returns false with one log line; the file then still holds the
// previously saved state.
class PrefsFileWriter {
 public:
  explicit PrefsFileWriter(std::filesystem::path file);
  ~PrefsFileWriter();
  PrefsFileWriter(const PrefsFileWriter&) = delete;
  PrefsFileWriter& operator=(const PrefsFileWriter&) = delete;

  // Replaces the whole content of the file with `values`.
  bool SaveAll(const PrefsValues& values);
  // Writes only `keys`: those in `values` are stored with their value, the others deleted.
  bool SaveKeys(const PrefsValues& values, const PrefsKeys& keys);

 private:
  class Connection;
  bool Write(const PrefsValues& values, const PrefsKeys* keys);

  std::filesystem::path file_;
  std::unique_ptr<Connection> connection_;
};

// Replaces the whole content of `file` with `values` in one transaction (a writer of its own,
// closed afterwards).
bool SavePrefsFile(const std::filesystem::path& file, const PrefsValues& values);

}  // namespace tri
