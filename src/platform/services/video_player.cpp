/*
 * Ties playback to one download task: Prepare replaces the task, and isPrepared and error work out
 * their answer from it on each call, so no completion callback is needed.
 */
#include "platform/services/video_player.h"

#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/services/media_files.h"

namespace tri {

void VideoPlayer::Prepare(std::string url) {
  playing_ = false;
  url_ = std::move(url);
  task_ = downloader_.Download(url_);
}

bool VideoPlayer::isPrepared() const {
  // The order matters: the null test guards the rest, and the data is examined only after a
  // successful finish.
  return task_ != nullptr && task_->isDone && task_->ok && IsVideoFile(task_->data);
}

std::string VideoPlayer::error() const {
  if (task_ == nullptr || !task_->isDone) return {};
  if (!task_->ok) return task_->error;
  if (!IsVideoFile(task_->data)) return "not a video: " + url_;
  return {};
}

void VideoPlayer::Play() {
  if (!isPrepared()) {
    Log("Video player: " + url_ + " is not prepared; nothing plays");
    return;
  }
  playing_ = true;
}

}  // namespace tri
