/*
 * Runs the game in an SDL window: it turns window events into game calls and ImGui input, draws
 * the engine's active scene with banners, notices and adverts around and over it, and reads frames
 * back as pixels or PNG. RunWindow() repeats a turn of HandleEvents(), one driver frame and
 * Draw(). Clicks and typing are queued by HandleEvents() and consumed by Draw(), and the calls
 * raised by clicks on banners and adverts wait in a list until the frame has been presented.
 * Open() is the way in, because Start() must have made the renderer and the ImGui context before
 * anything can be drawn.
 */
#include "app/window/game_window.h"

#include <SDL.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/window/sprite_art.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/utf8.h"

namespace tri {

namespace {

constexpr std::uint64_t kNoticeMillis = 4000;
// When more are waiting, the oldest go first: with five pending, the first two are dropped even if
// their time is not up.
constexpr std::size_t kNoticesShown = 3;
constexpr float kMinimumBannerPixels = 24;

// Sprites are names chosen by the game, but a name that climbs out of the sprite folder or is
// an absolute path names no sprite.
bool IsPlainSpriteName(const std::string& sprite) {
  // Backslashes are refused outright, so the loop below has to split on '/' alone.
  if (sprite.empty() || sprite.front() == '/' || sprite.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  // The bound is <= so that a trailing slash is caught: "Kesu/" has size 5, the second turn starts
  // at 5, and its part is empty, which is refused. "Kesu/a" gives the parts "Kesu" and "a", then
  // start becomes 7, beyond the size of 6, and the loop ends.
  while (start <= sprite.size()) {
    const std::size_t end = std::min(sprite.find('/', start), sprite.size());
    const std::string_view part = std::string_view(sprite).substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// ImGui gives an item's rectangle as two corners, while a Box holds a corner and a size: (10, 20)
// to (110, 50) becomes x 10, y 20, width 100, height 30.
Box ToBoxOf(const ImVec2& min, const ImVec2& max) { return Box{min.x, min.y, max.x - min.x, max.y - min.y}; }

// A file that cannot be opened reads as an empty string, with no error, so this suits only files
// the window can do without.
std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The code places and sizes each overlay itself in every frame, so the player may not move, resize
// or collapse one, and ImGui keeps no settings for it.
constexpr ImGuiWindowFlags kOverlayFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar;

}  // namespace

// painter_ is built from font_ and relies on font_ being declared before it in the class. It also
// holds a callback that captures this, so the object must stay at one address.
GameWindow::GameWindow(Engine& engine, PlatformServices& services, const WindowOptions& options)
    : engine_(engine),
      services_(services),
      options_(options),
      font_(options.fontRoots.empty() ? FindFonts() : FindFonts(options.fontRoots), options.fontPixels),
      painter_(font_, [this](const std::string& sprite) { return Sprite(sprite); }) {}

std::unique_ptr<GameWindow> GameWindow::Open(Engine& engine, PlatformServices& services, const WindowOptions& options,
                                             std::string& error) {
  // The constructor is private, so make_unique cannot be used. If Start() fails halfway, the
  // destructor releases whatever it had made by then, which is why Start() itself cleans up
  // nothing.
  std::unique_ptr<GameWindow> window(new GameWindow(engine, services, options));
  if (!window->Start(error)) return nullptr;
  return window;
}

bool GameWindow::Start(std::string& error) {
  // The layout first: a malformed one keeps the window shut before SDL starts.
  if (!options_.resourcesDir.empty()) {
    const std::filesystem::path file = options_.resourcesDir / "layout" / "screens.json";
    if (std::filesystem::exists(file)) {
      std::optional<WindowLayout> layout = WindowLayout::Load(file, error);
      if (!layout) return false;
      painter_.SetLayout(std::move(*layout));
    } else {
      Log("window: no layout at " + file.string() + "; every screen fills the window");
    }
  }
  painter_.SetTexts(options_.texts);

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video: ") + SDL_GetError();
    return false;
  }
  // Set as soon as SDL runs, so that the destructor calls SDL_Quit() even if a later step here
  // fails.
  sdl_started_ = true;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 270, 480);
  // The software renderer draws the same everywhere, with or without a graphics driver, and
  // its pixels can always be read back. It draws into the window's own framebuffer rather than
  // one SDL would otherwise keep in a texture of a graphics driver, so no such driver is loaded.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    Log(std::string("window: ") + SDL_GetCurrentVideoDriver() + " video, " + info.name + " renderer");
  }
  IMGUI_CHECKVERSION();
  imgui_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from reading or writing its settings and log files in the working
  // directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendPlatformName = "triathlon";
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0;
  style.FrameRounding = 6;
  style.ChildRounding = 6;
  style.PopupRounding = 10;
  style.ScrollbarSize = 6;
  style.WindowBorderSize = 0;
  style.ItemSpacing = ImVec2(6, 6);
  style.WindowPadding = ImVec2(6, 4);
  // A phone game's colours: deep blue screens, brighter sheets for what opens over them, and
  // buttons a player sees at a glance.
  ImVec4* colors = style.Colors;
  colors[ImGuiCol_WindowBg] = ImVec4(0.07f, 0.11f, 0.20f, 1.0f);
  colors[ImGuiCol_PopupBg] = ImVec4(0.14f, 0.20f, 0.34f, 1.0f);
  colors[ImGuiCol_ChildBg] = ImVec4(0.05f, 0.08f, 0.15f, 1.0f);
  colors[ImGuiCol_Border] = ImVec4(0.30f, 0.42f, 0.65f, 0.8f);
  colors[ImGuiCol_Button] = ImVec4(0.16f, 0.42f, 0.78f, 1.0f);
  colors[ImGuiCol_ButtonHovered] = ImVec4(0.24f, 0.52f, 0.90f, 1.0f);
  colors[ImGuiCol_ButtonActive] = ImVec4(0.10f, 0.32f, 0.66f, 1.0f);
  colors[ImGuiCol_FrameBg] = ImVec4(0.10f, 0.16f, 0.28f, 1.0f);
  colors[ImGuiCol_SliderGrab] = ImVec4(0.98f, 0.66f, 0.18f, 1.0f);
  colors[ImGuiCol_PlotHistogram] = ImVec4(0.98f, 0.66f, 0.18f, 1.0f);
  colors[ImGuiCol_CheckMark] = ImVec4(0.98f, 0.66f, 0.18f, 1.0f);

  for (const auto& missing : font_.search().missing) Log("window: no font found for " + missing);
  // The characters of the game's texts are asked for before the first BuildFont(), so that the
  // first atlas is built with them in mind rather than rebuilt once the texts turn up.
  if (!options_.resourcesDir.empty()) font_.Want(ReadWholeFile(options_.resourcesDir / "lang" / "texts.tsv"));
  // The backend must be initialised before BuildFont(), which creates its font texture through it.
  // No step between creating the context and this one returns early, so a non-null imgui_ tells
  // the destructor that the backend needs shutting down too.
  ImGui_ImplSDLRenderer_Init(renderer_);
  BuildFont();
  // Without this the first frame's time step would count from SDL's start and take in all the
  // loading above.
  last_ticks_ = SDL_GetTicks64();
  return true;
}

GameWindow::~GameWindow() {
  // Everything goes in the reverse order of its making. Textures belong to the renderer, so the
  // sprites and the backend's font texture are released while it still exists, and SDL_Quit()
  // comes after all of it.
  for (auto& [name, texture] : sprites_) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
  if (imgui_ != nullptr) {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui::DestroyContext(imgui_);
  }
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (sdl_started_) SDL_Quit();
}

// Rebuilds the atlas and its texture together, since glyph positions in the one are useless with
// the other's old pixels. It must run outside an ImGui frame, as the atlas is locked during one;
// Draw() therefore calls it before NewFrame().
void GameWindow::BuildFont() {
  ImGuiIO& io = ImGui::GetIO();
  ImGui_ImplSDLRenderer_DestroyFontsTexture();
  io.FontDefault = font_.Build(*io.Fonts);
  ImGui_ImplSDLRenderer_CreateFontsTexture();
  painter_.FontRebuilt();
}

// Asks the renderer and not the window, because the two sizes can differ on a high-density
// display, and pixels are what ReadPixels() and ImGui's display size need.
int GameWindow::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int GameWindow::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void GameWindow::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void GameWindow::HandleEvent(const SDL_Event& event) {
  Application& app = engine_.app();
  switch (event.type) {
    case SDL_QUIT:
      // Closing the last window makes SDL send both a close event and SDL_QUIT, so both cases
      // check first and the game is told to quit once.
      if (!app.quitRequested()) app.Quit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (!app.quitRequested()) app.Quit();
      } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        minimized_ = true;
        // An advert already holds the game in the background; the window then leaves it be.
        if (!app.paused()) {
          // Remembers that this pause is the window's own. Restoring the window then resumes only
          // a game the window paused, and one held in the background by an advert stays there.
          paused_by_window_ = true;
          app.SetPaused(true);
        }
      } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                 event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        minimized_ = false;
        if (paused_by_window_) {
          paused_by_window_ = false;
          app.SetPaused(false);
        }
      }
      break;
    case SDL_MOUSEMOTION:
      ImGui::GetIO().MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        // Presses and releases are queued with their positions instead of being written to ImGui,
        // because a press and release handled in the same turn would otherwise cancel out before
        // Draw() saw them.
        mouse_.push_back({static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                          event.type == SDL_MOUSEBUTTONDOWN});
      }
      break;
    case SDL_MOUSEWHEEL:
      // Added up, as several wheel events can arrive between two frames; ImGui resets the sum when
      // the frame ends.
      ImGui::GetIO().MouseWheel += static_cast<float>(event.wheel.y);
      ImGui::GetIO().MouseWheelH += static_cast<float>(event.wheel.x);
      break;
    case SDL_TEXTINPUT:
      if (painter_.editing()) typing_.typed += event.text.text;
      break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          if (painter_.editing()) {
            typing_.escape = true;
          } else {
            app.PressBackKey();
          }
          break;
        case SDLK_BACKSPACE:
          // SDL repeats the key-down event while a key is held, so one frame can carry several
          // backspaces; hence a count and not a flag.
          ++typing_.backspaces;
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          typing_.enter = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void GameWindow::Draw() {
  if (painter_.fontNeedsRebuild()) BuildFont();
  ImGuiIO& io = ImGui::GetIO();
  const std::uint64_t now = SDL_GetTicks64();
  // ImGui needs a time step above zero, and two frames drawn within the same millisecond would
  // give exactly 0. That happens when the camera draws twice in a row: 0 ms becomes 0.001 s, while
  // 16 ms stays 0.016 s.
  io.DeltaTime = std::max(static_cast<float>(now - last_ticks_) / 1000.0f, 1.0f / 1000.0f);
  last_ticks_ = now;
  io.DisplaySize = ImVec2(static_cast<float>(width()), static_cast<float>(height()));
  // One press or release a frame, so a click shorter than a frame still reaches the widget.
  if (!mouse_.empty()) {
    const MouseChange change = mouse_.front();
    mouse_.pop_front();
    // The position travels with the press, so the widget under the click gets it even if motion
    // events handled in the same turn have already moved the pointer on.
    io.MousePos = ImVec2(change.x, change.y);
    io.MouseDown[0] = change.down;
  }
  if (painter_.editing()) {
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  } else if (SDL_IsTextInputActive()) {
    SDL_StopTextInput();
  }

  ImGui_ImplSDLRenderer_NewFrame();
  ImGui::NewFrame();
  // Numbers the overlays of this frame from zero again; their recorded layers are stacked on top
  // of the scene's own.
  overlays_ = 0;
  Box area{0, 0, io.DisplaySize.x, io.DisplaySize.y};
  // Banners come first because they cut their strips out of area, and the scene is then laid out
  // in what is left. Notices and the advert get the full window instead, and the advert is painted
  // last so that it covers everything.
  PaintBanners(area);
  if (const Scene* scene = engine_.activeScene()) painter_.Paint(*scene, area, typing_);
  // Typing counts for one frame only. It is cleared even when there was no scene to take it, so
  // old keys cannot land in a field opened later.
  typing_ = {};
  CollectNotices();
  PaintNotices(Box{0, 0, io.DisplaySize.x, io.DisplaySize.y});
  PaintAdvert(Box{0, 0, io.DisplaySize.x, io.DisplaySize.y});
  ImGui::Render();

  // Clears to the colour of ImGui's own windows, so parts of the window the scene leaves bare
  // blend in. Channels go from 0..1 to bytes by truncation: 0.07 becomes 17.
  const ImVec4 background = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(background.x * 255), static_cast<Uint8>(background.y * 255),
                         static_cast<Uint8>(background.z * 255), 255);
  SDL_RenderClear(renderer_);
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  SDL_RenderPresent(renderer_);

  // Game calls wait until the frame is finished, since they may change or remove the very objects
  // being painted.
  painter_.RunActions();
  std::vector<std::function<void()>> actions;
  // The list is emptied before anything runs, so an action that leads to new ones adds them to a
  // fresh list and not to the one being walked.
  actions.swap(window_actions_);
  for (auto& action : actions) action();
}

// Takes the free part of the window and shrinks it by one strip for each visible banner, so
// several banners at one edge stack up instead of overlapping.
void GameWindow::PaintBanners(Box& area) {
  const Screen& screen = engine_.screen();
  for (AdObject* ad : services_.ads().ads()) {
    if (ad->kind() != AdKind::Banner) continue;
    auto* banner = static_cast<BannerAd*>(ad);
    if (!banner->IsVisible()) continue;
    // The banner's height on the game's screen, scaled to the window.
    const float pixels = std::max(kMinimumBannerPixels, static_cast<float>(banner->HeightInPixels()) * area.height /
                                                            static_cast<float>(std::max(screen.height, 1)));
    // A banner of 100 pixels on a game screen 1920 high, in a free area 768 high, gets 100 * 768 /
    // 1920 = 40 pixels. The cap of a quarter is applied last and beats the minimum: in an area 80
    // high the strip is 20, not 24.
    const float height = std::min(pixels, area.height / 4);
    Box strip{area.x, area.y, area.width, height};
    // A bottom strip leaves the top of the area where it is; any other strip pushes it down. The
    // height shrinks in both cases.
    if (banner->position() == AdPosition::Bottom) {
      strip.y = area.bottom() - height;
    } else {
      area.y += height;
    }
    area.height -= height;
    char name[48];
    // The address makes the ImGui window name unique, so two banners with the same unit id do not
    // end up in one window. ImGui does not display what follows the "##".
    std::snprintf(name, sizeof name, "##banner%p", static_cast<const void*>(banner));
    ImGui::SetNextWindowPos(ImVec2(strip.x, strip.y));
    ImGui::SetNextWindowSize(ImVec2(strip.width, strip.height));
    ImGui::Begin(name, nullptr, kOverlayFlags);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    const std::string label = std::string(AdKindName(banner->kind())) + "  " + banner->unitId();
    if (ImGui::Button(label.c_str(), ImVec2(-1, -1))) {
      window_actions_.push_back([this, banner] {
        // The banner may have gone in the frame between.
        for (AdObject* live : services_.ads().ads()) {
          if (live == banner && banner->IsVisible()) banner->Tap();
        }
      });
    }
    ImGui::End();
  }
}

void GameWindow::PaintAdvert(const Box& area) {
  const auto left = services_.ads().showingSecondsLeft();
  const AdObject* ad = services_.ads().showing();
  // No advert on show, so no window is begun and no layer is used up.
  if (!left || ad == nullptr) return;
  ImGui::SetNextWindowPos(ImVec2(area.x, area.y));
  ImGui::SetNextWindowSize(ImVec2(area.width, area.height));
  ImGui::SetNextWindowBgAlpha(1.0f);
  ImGui::Begin("##advert", nullptr, kOverlayFlags);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  const ImVec2 pos = ImGui::GetWindowPos();
  DrawnItem panel;
  panel.kind = DrawnKind::Layer;
  // If the scene has 3 layers, numbered from 0, and the notices have taken layer 3, the advert
  // gets layer 4; without notices it gets 3.
  panel.layer = painter_.layerCount() + overlays_++;
  panel.box = panel.visible = area;
  panel.text = "advert";
  painter_.Record(panel);

  // Rounded up, so the count reaches 0 only when no time is left: 4.2 seconds show as "5" and 0.3
  // as "1".
  const std::string countdown = std::to_string(static_cast<int>(std::ceil(*left)));
  const float close_size = ImGui::GetFrameHeight() * 1.5f;
  ImGui::SetCursorScreenPos(ImVec2(pos.x + area.width - close_size - 8, pos.y + 8));
  const ImVec2 close_at = ImGui::GetCursorScreenPos();
  if (ImGui::Button("X", ImVec2(close_size, close_size))) {
    // The advert may end by itself before this runs, so it is looked up again at that moment.
    window_actions_.push_back([this] {
      if (services_.ads().IsShowing()) services_.ads().CloseShowing();
    });
  }
  DrawnItem close;
  close.kind = DrawnKind::Button;
  close.layer = panel.layer;
  close.box = close.visible = Box{close_at.x, close_at.y, close_size, close_size};
  close.text = "X";
  painter_.Record(close);

  const std::string title = std::string(AdKindName(ad->kind())) + "  " + ad->unitId();
  const ImVec2 title_size = ImGui::CalcTextSize(title.c_str());
  ImGui::SetCursorScreenPos(
      ImVec2(pos.x + std::max((area.width - title_size.x) / 2, 8.0f), pos.y + area.height / 2 - 40));
  ImGui::PushTextWrapPos(area.width - 8);
  ImGui::TextUnformatted(title.c_str());
  ImGui::PopTextWrapPos();
  // The scale must change before the text is measured, or the countdown would be centred by its
  // small size. It is set back once the text is drawn.
  ImGui::SetWindowFontScale(3.0f);
  const ImVec2 count_size = ImGui::CalcTextSize(countdown.c_str());
  ImGui::SetCursorScreenPos(ImVec2(pos.x + (area.width - count_size.x) / 2, pos.y + area.height / 2));
  ImGui::TextUnformatted(countdown.c_str());
  ImGui::SetWindowFontScale(1.0f);
  DrawnItem count;
  count.kind = DrawnKind::Text;
  count.layer = panel.layer;
  // ImGui reports the rectangle of the last item submitted, so this has to come before any other
  // widget.
  count.box = count.visible = ToBoxOf(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  count.text = countdown;
  painter_.Record(count);
  ImGui::End();
}

void GameWindow::CollectNotices() {
  const std::uint64_t now = SDL_GetTicks64();
  const auto& links = services_.links().opened();
  // links_seen_ is the index of the first link not yet announced, which relies on opened() only
  // ever growing at its end.
  for (; links_seen_ < links.size(); ++links_seen_)
    notices_.push_back({"link: " + links[links_seen_], now + kNoticeMillis});
  for (const ScheduledNotification* due : services_.notifications().Due()) {
    // Due() may return the same notification frame after frame, so each is remembered by id and
    // due time. The same id scheduled for another time makes a new key and is announced again.
    const std::string key = due->notification.id + '@' + std::to_string(ToUnixMillis(due->dueAt));
    if (std::find(notifications_seen_.begin(), notifications_seen_.end(), key) != notifications_seen_.end()) continue;
    notifications_seen_.push_back(key);
    // Every notice gets the same lifetime, so the queue is in order of expiry and the clean-up
    // below needs to look only at its front.
    notices_.push_back({due->notification.title + "\n" + due->notification.body, now + kNoticeMillis});
  }
  while (!notices_.empty() && notices_.front().until <= now) notices_.pop_front();
  while (notices_.size() > kNoticesShown) notices_.pop_front();
}

void GameWindow::PaintNotices(const Box& area) {
  if (notices_.empty()) return;
  const float margin = 8;
  ImGui::SetNextWindowPos(ImVec2(area.x + margin, area.y + margin));
  // Equal minimum and maximum widths fix the width, while the height follows the text up to a
  // third of the window.
  ImGui::SetNextWindowSizeConstraints(ImVec2(area.width - 2 * margin, 0),
                                      ImVec2(area.width - 2 * margin, area.height / 3));
  ImGui::SetNextWindowBgAlpha(0.92f);
  // NoInputs lets clicks through to the scene or banner underneath, so a notice never blocks a
  // button.
  ImGui::Begin("##notices", nullptr, kOverlayFlags | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  DrawnItem panel;
  panel.kind = DrawnKind::Layer;
  panel.layer = painter_.layerCount() + overlays_++;
  const ImVec2 at = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  panel.box = panel.visible = Box{at.x, at.y, size.x, size.y};
  panel.text = "notices";
  painter_.Record(panel);
  ImGui::PushTextWrapPos(0);
  for (const Notice& notice : notices_) {
    ImGui::TextUnformatted(notice.text.c_str());
    DrawnItem line;
    line.kind = DrawnKind::Text;
    line.layer = panel.layer;
    line.box = line.visible = ToBoxOf(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    line.text = notice.text;
    painter_.Record(line);
  }
  ImGui::PopTextWrapPos();
  ImGui::End();
}

SDL_Texture* GameWindow::LoadPicture(const std::filesystem::path& stem) {
  // The order decides: with both files present the PNG is used, and the JPEG is tried only if the
  // PNG cannot be loaded.
  for (const char* extension : {".png", ".jpg"}) {
    std::filesystem::path file = stem;
    // Appended rather than replacing an extension, so a sprite name containing a dot keeps all of
    // it: "a.b" becomes "a.b.png".
    file += extension;
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image return four bytes a pixel whatever the file holds;
    // channels receives the file's own count, which is not needed here.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) continue;
    SDL_Texture* texture = MakeTexture(SpriteDrawing{w, h, std::vector<std::uint8_t>(pixels, pixels + 4 * w * h)});
    stbi_image_free(pixels);
    return texture;
  }
  return nullptr;
}

SDL_Texture* GameWindow::MakeTexture(const SpriteDrawing& drawing) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, drawing.width, drawing.height);
  if (texture != nullptr) {
    // The pitch is the number of bytes in a row with no padding: 64 pixels make 256 bytes.
    SDL_UpdateTexture(texture, nullptr, drawing.rgba.data(), 4 * drawing.width);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return texture;
}

// Looks a sprite up in the cache and loads it on first use. The map owns the texture until the
// window closes; the returned picture only refers to it, and stays default-made when there is
// none.
SpritePicture GameWindow::Sprite(const std::string& sprite) {
  auto found = sprites_.find(sprite);
  if (found == sprites_.end()) {
    SDL_Texture* texture = nullptr;
    if (IsSpritePath(sprite) && IsPlainSpriteName(sprite)) {
      // A picture in the data folder wins; otherwise the game draws its own.
      if (!options_.resourcesDir.empty()) texture = LoadPicture(options_.resourcesDir / sprite);
      if (texture == nullptr) {
        if (const std::optional<SpriteDrawing> drawing = DrawSpriteArt(sprite)) texture = MakeTexture(*drawing);
      }
    }
    // A failure is cached as null too, otherwise a sprite without a picture would send every frame
    // back to the disk.
    found = sprites_.emplace(sprite, texture).first;
  }
  SpritePicture picture;
  if (found->second != nullptr) {
    int w = 0, h = 0;
    SDL_QueryTexture(found->second, nullptr, nullptr, &w, &h);
    picture = {found->second, static_cast<float>(w), static_cast<float>(h)};
  }
  return picture;
}

// Both sizes are set even when reading fails, so callers must judge success by whether the result
// is empty. At 432 by 768 it holds 1,327,104 bytes.
std::vector<std::uint8_t> GameWindow::ReadPixels(int& width, int& height) const {
  width = this->width();
  height = this->height();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (pixels.empty() ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
    pixels.clear();
  }
  return pixels;
}

bool GameWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
  int w = 0, h = 0;
  const auto pixels = ReadPixels(w, h);
  if (pixels.empty()) {
    error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    return false;
  }
  if (stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4) == 0) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

int RunWindow(GameWindow& window, FrameDriver& driver, Engine& engine) {
  // Events and the game's own frame can each finish the quit, so it is checked after both; no
  // further frame is run or drawn once the game has ended.
  while (!engine.app().quitDone()) {
    window.HandleEvents();
    if (engine.app().quitDone()) break;
    driver.RunFrames(1);
    if (engine.app().quitDone()) break;
    // The null event pointer leaves what arrives in the queue for the next HandleEvents(). The
    // wait is at most 100 ms, so the driver keeps getting its turns while the window is hidden.
    if (window.minimized()) {
      // Nothing to draw: sleep until the window has news, and let the clock run meanwhile.
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    window.Draw();
  }
  return 0;
}

std::optional<int> PlayInWindow(Engine& engine, PlatformServices& services, const std::filesystem::path& resources,
                                const LocalizationTable* texts, std::ostream& err) {
  if (!DisplayAvailable()) return std::nullopt;
  WindowOptions options;
  options.resourcesDir = resources;
  options.texts = texts;
  std::string error;
  const std::unique_ptr<GameWindow> window = GameWindow::Open(engine, services, options, error);
  if (window == nullptr) {
    // The message can contain file names and SDL's own text, so it is escaped before it reaches
    // the terminal; the log gets it as it is.
    err << "triathlon: warning: " << EscapeForTerminal(error) << "; playing in the console\n";
    Log("window: " + error);
    return std::nullopt;
  }
  RealTimeFrameDriver driver(engine, services);
  return RunWindow(*window, driver, engine);
}

std::function<bool(const std::filesystem::path& file, std::string& error)> OpenWindowCamera(
    Engine& engine, PlatformServices& services, const std::filesystem::path& resources,
    const LocalizationTable* texts) {
  struct Camera {
    std::unique_ptr<GameWindow> window;
    std::string failure;  // why the window could not open; it is not tried again
  };
  // std::function needs a callable that can be copied, and a unique_ptr cannot be. Sharing the
  // state also means that all copies of the function use one window, which closes with the last of
  // them.
  auto camera = std::make_shared<Camera>();
  return [camera, &engine, &services, resources, texts](const std::filesystem::path& file, std::string& error) {
    // The window opens at the first picture, not when the function is made. A non-empty failure
    // marks an attempt that went wrong, which is why an empty reason is replaced by a fixed text
    // below.
    if (camera->window == nullptr && camera->failure.empty()) {
      // Without a display the pictures are drawn all the same, in memory.
      if (!DisplayAvailable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      WindowOptions options;
      options.resourcesDir = resources;
      options.texts = texts;
      std::string why;
      camera->window = GameWindow::Open(engine, services, options, why);
      if (camera->window == nullptr) camera->failure = why.empty() ? "the window cannot open" : why;
    }
    if (camera->window == nullptr) {
      error = "no picture: " + camera->failure;
      return false;
    }
    // Twice: a list measures its rows in the first frame it draws, and a text in a script the
    // font lacked is in the atlas by the second.
    camera->window->Draw();
    camera->window->Draw();
    return camera->window->SaveScreenshot(file, error);
  };
}

}  // namespace tri
