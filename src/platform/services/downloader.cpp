#include "platform/services/downloader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/engine/debug_log.h"

namespace fs = std::filesystem;

namespace tri {

struct Downloader::Running {
  std::shared_ptr<DownloadTask> task;
  Callback callback;
  double elapsed = 0;
};

namespace {

bool IsInside(const fs::path& folder, const fs::path& path) {
  auto [folder_end, path_at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folder_end == folder.end() && path_at != path.end();
}

// The file name an address asks for, or an error: the address is either the adverts' base
// address followed by a name, or a bare name.
bool NameOf(std::string_view address, std::string_view base, std::string& name, std::string& error) {
  std::string_view rest = address;
  if (!base.empty() && address.substr(0, base.size()) == base) {
    rest = address.substr(base.size());
    if (base.back() != '/') {
      if (rest.empty() || rest.front() != '/') {
        rest = address;  // only looked like the base address
      } else {
        rest.remove_prefix(1);
      }
    }
  }
  if (rest.find("://") != std::string_view::npos) {
    error = "not an address of the game's own adverts";
    return false;
  }
  if (rest.empty()) {
    error = "no file name";
    return false;
  }
  if (rest.find('\0') != std::string_view::npos) {
    error = "the file name holds a NUL character";
    return false;
  }
  name.assign(rest);
  return true;
}

}  // namespace

Downloader::Downloader(Engine& engine, fs::path folder, std::string base_address, double download_seconds)
    : engine_(engine),
      folder_(std::move(folder)),
      base_address_(std::move(base_address)),
      download_seconds_(download_seconds),
      queue_(engine) {
  hook_ = engine_.AddUpdate([this](double delta) { Update(delta); });
}

Downloader::~Downloader() { engine_.RemoveUpdate(hook_); }

std::shared_ptr<const DownloadTask> Downloader::Download(std::string address, Callback callback) {
  auto running = std::make_unique<Running>();
  running->task = std::make_shared<DownloadTask>();
  running->task->address = address;
  running->callback = std::move(callback);
  requested_.push_back(std::move(address));
  std::shared_ptr<const DownloadTask> task = running->task;
  running_.push_back(std::move(running));
  return task;
}

void Downloader::Prepare(DownloadTask& task) const {
  std::string name;
  std::string error;
  if (!NameOf(task.address, base_address_, name, error)) {
    task.error = error;
    return;
  }
  const fs::path relative(name);
  if (relative.has_root_path()) {
    task.error = "an absolute file name is refused";
    return;
  }
  for (const fs::path& part : relative) {
    if (part == "..") {
      task.error = "a file name with '..' is refused";
      return;
    }
  }
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(folder_, ec);
  if (ec) {
    task.error = "the adverts folder cannot be read";
    return;
  }
  // Symbolic links are followed before the check, so a link that points out of the folder
  // is refused like a name that climbs out of it.
  const fs::path file = fs::weakly_canonical(folder / relative, ec);
  if (ec || !IsInside(folder, file)) {
    task.error = "the file name leaves the adverts folder";
    return;
  }
  if (!fs::is_regular_file(file, ec)) {
    task.error = "not found: " + name;
    return;
  }
  // A file that cannot be opened would read as no bytes, which the game takes for an empty
  // advert; it is a failed download.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    task.error = "cannot read " + name;
    return;
  }
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    task.error = "cannot read " + name;
    return;
  }
  task.data = std::move(data);
  task.ok = true;
}

void Downloader::Update(double delta_seconds) {
  if (running_.empty()) return;
  for (auto& running : running_) {
    DownloadTask& task = *running->task;
    running->elapsed += delta_seconds;
    // Frame durations add up with rounding errors, hence the small tolerance.
    if (running->elapsed < download_seconds_ - 1e-9) {
      task.progress = static_cast<float>(running->elapsed / download_seconds_);
      continue;
    }
    Prepare(task);
    if (!task.ok) Log("Download of '" + task.address + "' failed: " + task.error);
    task.progress = 1;
    task.isDone = true;
    if (running->callback) {
      queue_.Post([task = running->task, callback = std::move(running->callback)] { callback(*task); });
    }
  }
  std::erase_if(running_, [](const auto& running) { return running->task->isDone; });
}

}  // namespace tri
