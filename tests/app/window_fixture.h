#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_driver.h"
#include "app/window/game_window.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"
#include "support/temp_dir.h"

namespace tri::test {

// Drives a GameWindow the way a player does, through SDL events, on SDL's offscreen video
// driver (a test may point SDL_VIDEODRIVER elsewhere to watch it on a real display).
class WindowDriver {
 public:
  WindowDriver(Engine& engine, FrameDriver& frames) : engine_(engine), frames_(frames) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }

  // Opens the window over the engine; false (with the reason in the test's failure) when it
  // cannot.
  bool Open(PlatformServices& services, WindowOptions options) {
    std::string error;
    window = GameWindow::Open(engine_, services, options, error);
    EXPECT_NE(window, nullptr) << error;
    return window != nullptr;
  }

  // One turn of play: the window's events, one frame of the game, one drawn frame.
  void Turn(int count = 1) {
    for (int i = 0; i < count; ++i) {
      window->HandleEvents();
      if (engine_.app().quitDone()) return;
      frames_.RunFrames(1);
      window->Draw();
    }
  }

  void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // A press and release of the left button at (x, y), and the turns that carry them out.
  void ClickAt(float x, float y) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window->sdlWindow());
    motion.motion.x = static_cast<int>(x);
    motion.motion.y = static_cast<int>(y);
    Push(motion);
    for (const bool down : {true, false}) {
      SDL_Event button{};
      button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      button.button.windowID = motion.motion.windowID;
      button.button.button = SDL_BUTTON_LEFT;
      button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      button.button.clicks = 1;
      button.button.x = motion.motion.x;
      button.button.y = motion.motion.y;
      Push(button);
    }
    Turn(3);
  }

  // The wheel turned by `steps` notches (negative: towards the player, down the page) over (x, y).
  void WheelAt(float x, float y, int steps) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window->sdlWindow());
    motion.motion.x = static_cast<int>(x);
    motion.motion.y = static_cast<int>(y);
    Push(motion);
    Turn(1);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = motion.motion.windowID;
    wheel.wheel.y = steps;
    Push(wheel);
    Turn(2);
  }

  void ClickOn(const DrawnItem& item) {
    ClickAt(item.visible.x + item.visible.width / 2, item.visible.y + item.visible.height / 2);
  }

  void Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window->sdlWindow());
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    Push(event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    Push(event);
    Turn(1);
  }

  void TypeText(const std::string& utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(window->sdlWindow());
    std::strncpy(event.text.text, utf8.c_str(), sizeof event.text.text - 1);
    Push(event);
    Turn(1);
  }

  void WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window->sdlWindow());
    event.window.event = static_cast<Uint8>(id);
    Push(event);
    Turn(1);
  }

  const ScenePainter& painter() const { return window->painter(); }
  Box WindowBox() const { return Box{0, 0, static_cast<float>(window->width()), static_cast<float>(window->height())}; }

  // The share of the pixels of `box` in the last frame for which `test(r, g, b)` holds.
  template <typename Test>
  double ShareOfPixels(const Box& box, Test test) const {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> pixels = window->ReadPixels(w, h);
    EXPECT_FALSE(pixels.empty());
    int hits = 0, total = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()) && y < h; ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()) && x < w; ++x) {
        if (x < 0 || y < 0) continue;
        const std::uint8_t* p =
            &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
        ++total;
        if (test(p[0], p[1], p[2])) ++hits;
      }
    }
    return total == 0 ? 0.0 : static_cast<double>(hits) / total;
  }

  std::unique_ptr<GameWindow> window;

 private:
  Engine& engine_;
  FrameDriver& frames_;
};

}  // namespace tri::test
