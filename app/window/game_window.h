#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/frame_driver.h"
#include "app/window/fonts.h"
#include "app/window/scene_painter.h"
#include "app/window/sprite_art.h"
#include "app/window_loader.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct ImGuiContext;
union SDL_Event;

namespace tri {

class LocalizationTable;

struct WindowOptions {
  std::string title = "Triathlon Manager";
  // A phone's proportions, 9:16; the player may resize it.
  int width = 432;
  int height = 768;
  // The game's data folder: the sprites' pictures at the sprites' paths, which start with Kesu/
  // (PNG or JPEG), lang/texts.tsv, whose characters the font atlas is built for, and
  // layout/screens.json, the places of the screens (without it every root fills the window).
  std::filesystem::path resourcesDir;
  // The texts of the buttons' labels, in the game's current language; it must outlive the window.
  const LocalizationTable* texts = nullptr;
  float fontPixels = 18;
  // Where fonts are looked for; empty means the system's font folders.
  std::vector<std::filesystem::path> fontRoots;
};

// The player-facing window of the game: an SDL window drawn with Dear ImGui through SDL's
// software renderer. It draws whatever scene the engine has (see ScenePainter) and, over it,
// what the simulated platform services put on a phone's screen: a full-screen advert with its
// countdown and a close button, banners, and a short notice for each local notification that
// comes due and each link the game opens.
//
// The window's own events become the game's: Escape is the back key (or ends the editing of an
// input field), closing the window quits the game as the console's `quit` does, and minimising
// it sends the game to the background until it is restored.
class GameWindow {
 public:
  // Opens the window; nullptr, with `error` saying why, when SDL finds no display or cannot
  // make the window. The engine and the services must outlive the window.
  static std::unique_ptr<GameWindow> Open(Engine& engine, PlatformServices& services, const WindowOptions& options,
                                          std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Takes every pending event of the window.
  void HandleEvents();
  // Draws one frame, then makes the calls the player's input of that frame asked for.
  void Draw();
  bool minimized() const { return minimized_; }

  // The pixels of the last frame drawn, RGBA, row after row; empty when they cannot be read.
  std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;
  // Saves the last frame drawn as a PNG file.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;

  const ScenePainter& painter() const { return painter_; }
  const WindowFont& font() const { return font_; }
  SDL_Window* sdlWindow() const { return window_; }
  // The size of what is drawn, in pixels.
  int width() const;
  int height() const;

 private:
  struct MouseChange {
    float x, y;
    bool down;
  };
  struct Notice {
    std::string text;
    std::uint64_t until;  // SDL ticks
  };

  GameWindow(Engine& engine, PlatformServices& services, const WindowOptions& options);
  bool Start(std::string& error);
  void HandleEvent(const SDL_Event& event);
  void BuildFont();
  SpritePicture Sprite(const std::string& sprite);
  // The picture at `stem` with a .png or .jpg ending; null when there is none.
  SDL_Texture* LoadPicture(const std::filesystem::path& stem);
  SDL_Texture* MakeTexture(const SpriteDrawing& drawing);
  // The strips banners take at the top and bottom of the window.
  void PaintBanners(Box& area);
  void PaintAdvert(const Box& area);
  void PaintNotices(const Box& area);
  void CollectNotices();

  Engine& engine_;
  PlatformServices& services_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  ImGuiContext* imgui_ = nullptr;
  bool sdl_started_ = false;
  WindowFont font_;
  ScenePainter painter_;
  std::map<std::string, SDL_Texture*, std::less<>> sprites_;  // null: no picture for that sprite
  std::deque<MouseChange> mouse_;
  TypingInput typing_;
  std::vector<std::function<void()>> window_actions_;
  std::deque<Notice> notices_;
  std::size_t links_seen_ = 0;
  std::vector<std::string> notifications_seen_;
  std::uint64_t last_ticks_ = 0;
  std::size_t overlays_ = 0;  // the window's own layers drawn over the scene in this frame
  bool minimized_ = false;
  bool paused_by_window_ = false;
};

// Plays the game in the window until it quits: each turn takes the window's events, lets the
// driver run one frame (a live driver waits for the frame's time first), and draws. Returns the
// exit code (0).
int RunWindow(GameWindow& window, FrameDriver& driver, Engine& engine);

// Live play in the window, for RunGame: nullopt (the console then takes over) when there is
// no display, or, with a warning on `err`, when the window cannot open.
std::optional<int> PlayInWindow(Engine& engine, PlatformServices& services, const std::filesystem::path& resources,
                                const LocalizationTable* texts, std::ostream& err);

// Pictures of the game for the console's `screenshot`: the first one opens a window over the
// game (on SDL's offscreen driver when there is no display), and each draws the scene as it
// stands and saves the frame as PNG. The engine, services and texts must outlive it.
std::function<bool(const std::filesystem::path& file, std::string& error)> OpenWindowCamera(
    Engine& engine, PlatformServices& services, const std::filesystem::path& resources, const LocalizationTable* texts);

}  // namespace tri
