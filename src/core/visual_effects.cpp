/*
 * Fits the camera to a portrait frame, pulses an object's scale and flips through an image's
 * sprites. The three components share no state with one another. Two of them go on working after
 * their start call: one through routines that wait between steps, the other through an update that
 * derives the frame from game time.
 */
#include "core/visual_effects.h"

#include <cmath>

#include "platform/engine/debug_log.h"
#include "platform/engine/widgets.h"

namespace tri {

Rect CameraResolution::PortraitViewport(int screen_width, int screen_height) {
  if (screen_width <= 0 || screen_height <= 0) return Rect{};
  const float s = (static_cast<float>(screen_width) / static_cast<float>(screen_height)) / 0.5625f;
  // A 1080 by 2400 screen gives s = 0.8, so the picture takes 0.8 of the height, with a band of
  // 0.1 above and below.
  if (s < 1.0f) return Rect{0.0f, (1.0f - s) * 0.5f, 1.0f, s};
  const float width = 1.0f / s;
  return Rect{(1.0f - width) * 0.5f, 0.0f, width, 1.0f};
}

void CameraResolution::Start() {
  engine_.cameraViewport() = PortraitViewport(engine_.screen().width, engine_.screen().height);
}

void GUIPingPongEfect::StartPP() {
  const RoutineId id = engine_.StartRoutine(gameObject(), PingPongSize());
  if (id != 0) pulses_.push_back(id);
}

void GUIPingPongEfect::StopPP() {
  gameObject().localScale = Vec2{1, 1};
  for (const RoutineId id : pulses_) engine_.StopRoutine(id);
  pulses_.clear();
}

Routine GUIPingPongEfect::PingPongSize() {
  constexpr float kStep = 0.01f;
  Vec2 scale = gameObject().localScale;
  bool shrinking = true;
  while (true) {
    if (shrinking) {
      scale = Vec2{scale.x - kStep, scale.y - kStep};
      if (scale.x <= minScale.x) shrinking = false;
    } else {
      scale = Vec2{scale.x + kStep, scale.y + kStep};
      if (scale.x >= 1.0f) shrinking = true;
    }
    gameObject().localScale = scale;
    co_await WaitSeconds{changeDelay};
  }
}

std::size_t animado::FrameAt(double t, float frames_per_second, std::size_t frame_count) {
  if (frame_count == 0) return 0;
  const double step = std::floor(t * static_cast<double>(frames_per_second));
  if (!std::isfinite(step) || step < 0) return 0;
  // At 2.35 s, 10 frames a second and 4 frames, step is 23 and the index 3.
  return static_cast<std::size_t>(std::fmod(step, static_cast<double>(frame_count)));
}

void animado::Start() {
  // A second call would otherwise register a second update.
  if (started_) return;
  Image* image = gameObject().GetComponent<Image>();
  if (image == nullptr || frames.empty()) {
    Log("animado on " + gameObject().Path() + ": needs an image and at least one frame");
    return;
  }
  started_ = true;
  engine_.AddUpdate(gameObject(), [this, image](double) {
    // `frames` is public and may be emptied after Start; FrameAt would then give 0, an index that
    // does not exist.
    if (frames.empty()) return;
    image->sprite = frames[FrameAt(engine_.time(), framesPorSegundo, frames.size())];
  });
}

}  // namespace tri
