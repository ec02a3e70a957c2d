#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_core.h"
#include "platform/services/service_queue.h"

namespace tri {

// One download, read by the game's routine frame after frame: the progress climbs to 1 and
// `isDone` turns true in the frame the result is ready.
struct DownloadTask {
  std::string address;
  float progress = 0;
  bool isDone = false;
  bool ok = false;
  std::string error;       // why it failed; empty on success
  std::vector<char> data;  // the file's bytes (empty on failure)
};

// The HTTP download of the game's own adverts, served from a folder of the data folder. An
// address is the adverts' base address followed by a file name, or the file name alone; a
// name that would leave the folder (absolute, "..", a symbolic link pointing outside) or an
// address of another server is refused with an error. Nothing goes to the network.
class Downloader {
 public:
  using Callback = std::function<void(const DownloadTask&)>;

  Downloader(Engine& engine, std::filesystem::path folder, std::string base_address, double download_seconds = 0.3);
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  // Finishes after `download_seconds` of frame time, never inside this call: the task is done
  // (and readable by a routine) in that frame; the callback, when given, runs in the next.
  std::shared_ptr<const DownloadTask> Download(std::string address, Callback callback = {});

  const std::filesystem::path& folder() const { return folder_; }
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  struct Running;
  void Update(double delta_seconds);
  void Prepare(DownloadTask& task) const;

  Engine& engine_;
  std::filesystem::path folder_;
  std::string base_address_;
  double download_seconds_;
  ServiceQueue queue_;
  HookId hook_ = 0;
  std::vector<std::unique_ptr<Running>> running_;
  std::vector<std::string> requested_;
};

}  // namespace tri
