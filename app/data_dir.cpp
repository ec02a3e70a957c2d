#include "app/data_dir.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/debug_log.h"

namespace tri {

namespace {

constexpr std::size_t kMaxIdLength = 128;

// An identifier is one word of printable characters; what a person or an older version wrote
// there is kept as long as it is that.
bool IsDeviceId(std::string_view text) {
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
    id += fmt::format("{:08x}", static_cast<std::uint32_t>(random.Range64(0, 0xFFFFFFFFLL)));
  }
  return id;
}

// Writes the file whole or not at all: a temporary file, flushed to disk, then renamed over.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error) {
  const std::filesystem::path temp = file.string() + ".tmp";
  FILE* out = std::fopen(temp.c_str(), "wb");
  if (out == nullptr) {
    error = fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
    return false;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), out) == content.size() &&
                       std::fflush(out) == 0 && fsync(fileno(out)) == 0;
  const bool closed = std::fclose(out) == 0;
  std::error_code ec;
  if (!written || !closed) {
    error = fmt::format("cannot write {}", temp.string());
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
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
  if (ec || !std::filesystem::is_directory(layout.logDir())) {
    error = fmt::format("cannot create the data folder {}: {}", layout.root.string(),
                        ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  return true;
}

std::optional<std::string> LoadOrCreateDeviceId(const DataDirLayout& layout, RandomSource& random,
                                                std::string& error) {
  const std::filesystem::path file = layout.deviceIdFile();
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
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
    std::filesystem::rename(file, aside, ec);
    if (ec) {
      error = fmt::format("cannot move the unreadable {} aside: {}", file.string(), ec.message());
      return std::nullopt;
    }
    Log(fmt::format("device-id: the file held no identifier; kept it as {} and made a new one", aside.string()));
  }

  std::string id = NewDeviceId(random);
  if (!WriteFileAtomically(file, id + "\n", error)) return std::nullopt;
  return id;
}

}  // namespace tri
