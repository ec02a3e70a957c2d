/*
 * Sets up the data folder, claims it for one process and keeps the device's identifier in it.
 * PrepareDataDir has to come first, because the lock file and the identifier file are created
 * inside a folder that must already exist. The functions report failure through their return value
 * and a message in `error`. The identifier is replaced by way of a temporary file, so an
 * interrupted write does not leave half of one behind.
 */
#include "app/data_dir.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/debug_log.h"

namespace tri {

namespace {

constexpr std::size_t kMaxIdLength = 128;

// An identifier is one word of printable characters; what a person or an older version wrote
// there is kept as long as it is that.
bool IsDeviceId(std::string_view text) {
  // The length is in bytes, and exactly 128 still passes. Spaces, control characters and non-ASCII
  // bytes are refused, so a second line in the file makes it invalid.
  if (text.empty() || text.size() > kMaxIdLength) return false;
  for (const char c : text) {
    if (c <= ' ' || c > '~') return false;
  }
  return true;
}

std::string_view TrimLineEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string NewDeviceId(RandomSource& random) {
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // Padding each part to eight digits keeps the length at 32: a draw of 0x1a gives "0000001a".
    id += fmt::format("{:08x}", static_cast<std::uint32_t>(random.Range64(0, 0xFFFFFFFFLL)));
  }
  return id;
}

// Writes the file whole or not at all: a temporary file, flushed to disk, then renamed over.
// The temporary file has a name of its own, so no other writer can write into it or rename it.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, RandomSource& random,
                         std::string& error) {
  // Built from the target's full path, so it lies in the same folder; a rename cannot cross file
  // systems.
  const std::filesystem::path temp = fmt::format("{}.{}-{:08x}.tmp", file.string(), getpid(),
                                                 static_cast<std::uint32_t>(random.Range64(0, 0xFFFFFFFFLL)));
  // "x": made new here, never an existing file opened.
  FILE* out = std::fopen(temp.c_str(), "wbx");
  // Nothing is removed on this path: if the open failed because the name was taken, that file
  // belongs to someone else.
  if (out == nullptr) {
    error = fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
    return false;
  }
  // The order matters: fflush hands the C library's buffer to the system, and only then can fsync
  // put it on the disk. The file is closed below even if a step fails.
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size() && std::fflush(out) == 0 &&
                       fsync(fileno(out)) == 0;
  const bool closed = std::fclose(out) == 0;
  std::error_code ec;
  if (!written || !closed) {
    error = fmt::format("cannot write {}", temp.string());
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // The message is built before the clean-up, because remove overwrites `ec`.
    error = fmt::format("cannot write {}: {}", file.string(), ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

bool PrepareDataDir(const DataDirLayout& layout, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(layout.logDir(), ec);
  // Tests `ec` and not the return value, which is also false when the folder already exists.
  // Creating the log folder creates the root above it.
  if (ec || !std::filesystem::is_directory(layout.logDir())) {
    error = fmt::format("cannot create the data folder {}: {}", layout.root.string(),
                        ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  return true;
}

std::optional<DataDirLock> DataDirLock::Acquire(const DataDirLayout& layout, std::string& error) {
  const std::filesystem::path file = layout.lockFile();
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would hold
  // the lock after the game has gone.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = fmt::format("cannot lock the data folder {}: {}", layout.root.string(), std::strerror(errno));
    return std::nullopt;
  }
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved before close, which may change errno.
    const int reason = errno;
    close(fd);
    error = reason == EWOULDBLOCK
                ? fmt::format("the data folder {} is in use by another game; quit that one, or give another --data-dir",
                              layout.root.string())
                : fmt::format("cannot lock the data folder {}: {}", layout.root.string(), std::strerror(reason));
    return std::nullopt;
  }
  return DataDirLock(fd);
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);  // closing the only descriptor releases the lock
}

// Leaves -1 behind so that the moved-from object closes nothing. Acquire depends on this: its
// temporary is moved into the optional and then destroyed, which would otherwise release the lock
// at once.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

std::optional<std::string> LoadOrCreateDeviceId(const DataDirLayout& layout, RandomSource& random, std::string& error) {
  const std::filesystem::path file = layout.deviceIdFile();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    // A file that exists but cannot be opened is an error and not a reason to make a new
    // identifier, since the old one may still be good.
    if (!in.is_open()) {
      error = fmt::format("cannot read {}", file.string());
      return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    const std::string_view id = TrimLineEnd(text);
    if (IsDeviceId(id)) return std::string(id);

    const std::filesystem::path aside = file.string() + ".damaged";
    // Moved, not deleted, so its content can still be looked at. An earlier ".damaged" file is
    // replaced.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      error = fmt::format("cannot move the unreadable {} aside: {}", file.string(), ec.message());
      return std::nullopt;
    }
    Log(fmt::format("device-id: the file held no identifier; kept it as {} and made a new one", aside.string()));
  }

  std::string id = NewDeviceId(random);
  // The new identifier is handed out only once it is stored; otherwise the next run would make up
  // a different one.
  if (!WriteFileAtomically(file, id + "\n", random, error)) return std::nullopt;
  return id;
}

}  // namespace tri
