#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/random.h"

namespace tri {

// The files the game keeps in its data folder.
struct DataDirLayout {
  std::filesystem::path root;

  std::filesystem::path prefsFile() const { return root / "prefs.db"; }
  std::filesystem::path backendDatabase() const { return root / "backend.db"; }
  std::filesystem::path deviceIdFile() const { return root / "device-id"; }
  std::filesystem::path lockFile() const { return root / "lock"; }
  std::filesystem::path logDir() const { return root / "logs"; }
  std::filesystem::path debugLog() const { return logDir() / "debug.log"; }
};

// Creates the data folder and its log folder when missing; false with `error` set otherwise.
bool PrepareDataDir(const DataDirLayout& layout, std::string& error);

// The one game that plays on a data folder: an exclusive lock on the folder's lock file, held
// from Acquire until the object goes (the operating system releases it too when the process
// ends, however it ends). A second game cannot keep its own copy of the store and the backend
// beside the first one's and write it back over the other's progress.
class DataDirLock {
 public:
  // The lock, or nullopt with `error` set: the folder is in use by another game, or the lock
  // file cannot be made.
  static std::optional<DataDirLock> Acquire(const DataDirLayout& layout, std::string& error);

  ~DataDirLock();
  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&&) = delete;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The device's identifier: read from the data folder, or made up (32 hexadecimal digits from
// `random`) and written there on the first run, so it stays the same from one run to the next.
// A file that does not hold an identifier is kept aside as "device-id.damaged" and replaced.
// nullopt with `error` set when the file cannot be written.
std::optional<std::string> LoadOrCreateDeviceId(const DataDirLayout& layout, RandomSource& random, std::string& error);

}  // namespace tri
