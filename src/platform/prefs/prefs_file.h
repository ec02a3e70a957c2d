#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace tri {

using PrefsValues = std::map<std::string, PrefsStore::Value, std::less<>>;

// Reads the store kept in `file`. A missing file or an empty database is an empty store. A file
// whose content cannot be trusted (not a database, another layout, a value that does not match
// its type) is logged in one line and moved aside to "<name>.damaged-<n>", so that nothing is
// lost and the next save starts a fresh file; the result is then empty.
PrefsValues LoadPrefsFile(const std::filesystem::path& file);

// Replaces the whole content of `file` with `values` in one transaction. False (and one log
// line) when the write failed; the file then still holds the previously saved state.
bool SavePrefsFile(const std::filesystem::path& file, const PrefsValues& values);

}  // namespace tri
