#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace tri {

enum class AudioKind { Music, Effect };

struct PlayedClip {
  AudioKind kind;
  std::string name;
};

// The simulated audio: clips are "played" by name and recorded; no sound is made. The record
// keeps the latest clips only, since every button click plays one.
class Audio {
 public:
  static constexpr std::size_t kHistoryLimit = 256;

  void PlayMusic(std::string name);
  void StopMusic();
  void SetMusicMuted(bool muted) { music_muted_ = muted; }
  void PlayEffect(std::string name);

  bool musicPlaying() const { return music_playing_; }
  bool musicMuted() const { return music_muted_; }
  const std::string& music() const { return music_; }  // the last music clip played
  const std::deque<PlayedClip>& history() const { return history_; }
  std::size_t effectsPlayed() const { return effects_played_; }

 private:
  void Remember(AudioKind kind, const std::string& name);

  std::string music_;
  bool music_playing_ = false;
  bool music_muted_ = false;
  std::size_t effects_played_ = 0;
  std::deque<PlayedClip> history_;
};

}  // namespace tri
