#pragma once

#include <memory>
#include <string>

#include "platform/services/downloader.h"

namespace tri {

// The simulated video player of the own-advert panel. Preparing fetches the video through the
// downloader; the player is prepared once the download has finished with a playable video
// file, and a failed download or a file that is no video leaves it unprepared for good (the
// caller decides how long to wait). Playing only records that it plays; nothing is decoded.
class VideoPlayer {
 public:
  explicit VideoPlayer(Downloader& downloader) : downloader_(downloader) {}

  // Starts preparing the video at `url`, dropping whatever was prepared or playing before.
  void Prepare(std::string url);
  bool isPrepared() const;
  // Why the last preparation cannot succeed; empty while it may still or did succeed.
  std::string error() const;
  // Plays a prepared video; an unprepared one does not start.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  const std::string& url() const { return url_; }

 private:
  Downloader& downloader_;
  std::shared_ptr<const DownloadTask> task_;
  std::string url_;
  bool playing_ = false;
};

}  // namespace tri
