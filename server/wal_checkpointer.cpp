/*
 * Runs a thread that checkpoints the write-ahead log once per period, until the destructor sets
 * the stop flag, wakes the thread and joins it. The mutex guards the flag alone and is released
 * during the checkpoint.
 */
#include "server/wal_checkpointer.h"

#include "localbackend/sql_database.h"
#include "platform/engine/debug_log.h"

namespace tri {

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(const std::filesystem::path& file,
                                                        std::chrono::milliseconds period, std::string* error) {
  auto opened = SqlDatabase::Open(file, std::chrono::seconds(5));
  if (!opened.db) {
    if (error) *error = opened.error;
    return nullptr;
  }
  return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(std::move(opened.db), period));
}

// The thread is the last member declared, so everything Loop reads is built before it starts.
WalCheckpointer::WalCheckpointer(std::unique_ptr<SqlDatabase> db, std::chrono::milliseconds period)
    : db_(std::move(db)), period_(period), thread_([this] { Loop(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void WalCheckpointer::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    // True means a stop was asked for, false that the period ran out. Both go on to a checkpoint,
    // which gives the last one before the thread ends.
    const bool stopping = wake_.wait_for(lock, period_, [this] { return stopping_; });
    lock.unlock();
    // PASSIVE: copies what no reader still needs and never waits for a writer or a reader.
    if (!db_->ExecuteScript("PRAGMA wal_checkpoint(PASSIVE)")) {
      Log("server: the write-ahead log could not be checkpointed: " + db_->failure());
      db_->ResetFailure();
    }
    if (stopping) return;
    lock.lock();
  }
}

}  // namespace tri
