#pragma once

#include <filesystem>
#include <map>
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

// Replaces the whole content of `file` with `values` in one transaction. False (and one log
// line) when the write failed; the file then still holds the previously saved state.
bool SavePrefsFile(const std::filesystem::path& file, const PrefsValues& values);

}  // namespace tri
