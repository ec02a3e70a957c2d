/*
 * Keeps the music state and one bounded history shared by music and effects.
 */
#include "platform/services/audio.h"

#include <utility>

namespace tri {

void Audio::PlayMusic(std::string name) {
  // Must precede the move below, which gives the name away.
  Remember(AudioKind::Music, name);
  music_ = std::move(name);
  music_playing_ = true;
}

void Audio::StopMusic() { music_playing_ = false; }

void Audio::PlayEffect(std::string name) {
  ++effects_played_;
  Remember(AudioKind::Effect, name);
}

void Audio::Remember(AudioKind kind, const std::string& name) {
  // With 256 clips held, the oldest is dropped first; the effect counter goes on counting.
  if (history_.size() == kHistoryLimit) history_.pop_front();
  history_.push_back({kind, name});
}

}  // namespace tri
