#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tri {

class SqlDatabase;

// Moves SQLite's write-ahead log into the database file on a thread and connection of its own,
// once a period, so the copy and its sync to disk never happen inside a request: left to
// SQLite, the commit that fills the log does it, and every request queued behind that one
// waits for the disk. The workers' connections then leave the log to it (their automatic
// checkpoints are off).
class WalCheckpointer {
 public:
  // Nothing, with `error` saying why, when the database cannot be opened.
  static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& file, std::chrono::milliseconds period,
                                                std::string* error);
  // A last checkpoint, then the thread ends.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

 private:
  WalCheckpointer(std::unique_ptr<SqlDatabase> db, std::chrono::milliseconds period);
  void Loop();

  std::unique_ptr<SqlDatabase> db_;
  const std::chrono::milliseconds period_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tri
