#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace tri {

// Fits the picture to a 9:16 portrait frame: on a narrower screen bands appear above and below,
// on a wider one left and right. It sets the camera's viewport once, when its scene starts; a
// later change of the screen size is not followed.
class CameraResolution final : public Component {
 public:
  explicit CameraResolution(Engine& engine) : engine_(engine) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CameraResolution>(*this); }

  void Start();
  // The normalised viewport for a screen of that size.
  static Rect PortraitViewport(int screen_width, int screen_height);

 private:
  Engine& engine_;
};

// A button that pulses: its object's scale shrinks step by step to `minScale` and grows back to
// 1, over and over, until StopPP. Only the first component of the scale is compared.
class GUIPingPongEfect final : public Component {
 public:
  explicit GUIPingPongEfect(Engine& engine) : engine_(engine) {}
  GUIPingPongEfect(const GUIPingPongEfect& other)
      : Component(other), minScale(other.minScale), changeDelay(other.changeDelay), engine_(other.engine_) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<GUIPingPongEfect>(*this); }

  // Starts one more pulse on the object; two pulses at once step twice as often.
  void StartPP();
  // Sets the scale back to 1 and ends every pulse.
  void StopPP();

  Vec2 minScale{0.7f, 0.7f};
  float changeDelay = 0.02f;  // seconds between two steps

 private:
  Routine PingPongSize();

  Engine& engine_;
  std::vector<RoutineId> pulses_;
};

// Cycles the sprite of the object's image through `frames` at `framesPorSegundo`. The frame
// shown depends only on the engine's game time, so every cycle of the same rate shows the same
// frame at the same moment.
class animado final : public Component {
 public:
  animado(Engine& engine, std::vector<std::string> sprite_frames, float frames_per_second = 10)
      : frames(std::move(sprite_frames)), framesPorSegundo(frames_per_second), engine_(engine) {}
  animado(const animado& other)
      : Component(other), frames(other.frames), framesPorSegundo(other.framesPorSegundo), engine_(other.engine_) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<animado>(*this); }

  // Starts choosing the frame every frame; the object needs an Image.
  void Start();
  // The index of the frame shown at game time `t`.
  static std::size_t FrameAt(double t, float frames_per_second, std::size_t frame_count);

  std::vector<std::string> frames;
  float framesPorSegundo = 10;

 private:
  Engine& engine_;
  bool started_ = false;
};

}  // namespace tri
